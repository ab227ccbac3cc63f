#include "CashFlowView.h"

namespace glimmox {

CashFlowView::CashFlowView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
{
}

void CashFlowView::setDeal(const Deal& deal)
{
    m_deal = deal;
}

} // namespace glimmox
