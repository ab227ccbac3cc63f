#include "AnalysisView.h"

namespace glimmox {

AnalysisView::AnalysisView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
{
}

void AnalysisView::setDeal(const Deal& deal)
{
    m_deal = deal;
}

} // namespace glimmox
