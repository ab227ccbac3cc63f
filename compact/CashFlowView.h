#pragma once

#include "compact/Deal.h"

#include <QWidget>

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QBarSeries;
class QChartView;
class QValueAxis;
class QTableWidget;
QT_END_NAMESPACE

namespace glimmox::compact {

// The Cash Flow tab: the deal's yearly projection as a bar chart, green or red by sign, and
// as a table of annual and cumulative amounts.
class CashFlowView : public QWidget
{
    Q_OBJECT

public:
    explicit CashFlowView(const Deal& deal = {}, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

    QChartView* chartView() const { return m_chartView; }
    QTableWidget* table() const { return m_table; }

private:
    void refresh();

    Deal m_deal;
    QChartView* m_chartView;
    // Owned by the chart once added to it.
    QBarSeries* m_series;
    QBarCategoryAxis* m_xAxis;
    QValueAxis* m_yAxis;
    QTableWidget* m_table;
};

} // namespace glimmox::compact
