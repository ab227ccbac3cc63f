#pragma once

#include "Deal.h"

#include <QWidget>

namespace glimmox {

// The Cash Flow tab: the deal's yearly projection as a bar chart and a table.
class CashFlowView : public QWidget
{
    Q_OBJECT

public:
    explicit CashFlowView(const Deal& deal, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

private:
    Deal m_deal;
};

} // namespace glimmox
