#include "DetailsView.h"

namespace glimmox {

DetailsView::DetailsView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
{
}

void DetailsView::setDeal(const Deal& deal)
{
    m_deal = deal;
}

} // namespace glimmox
