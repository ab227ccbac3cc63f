#pragma once

#include "model/CashFlow.h"
#include "screens/BarChart.h"

#include <QList>

namespace glimmox {

// Each year's cash flow as one bar, green rising from the zero line when it is 0 or more, red
// hanging from it when it is negative, scaled so that the largest fits the chart's height; the
// amount with thousands separators beside the bar and "Yr N" below the plot.
class CashFlowChart : public BarChart
{
    Q_OBJECT

public:
    static constexpr int minimumBarWidth = 16;
    static constexpr int maximumBarWidth = 48;

    explicit CashFlowChart(QWidget* parent = nullptr);

    void setCashFlows(const QList<CashFlow>& cashFlows);
    // Green for a cash flow of 0 or more, red below (and for NaN).
    QColor barColor(qsizetype year) const;

private:
    QList<double> m_amounts;
};

} // namespace glimmox
