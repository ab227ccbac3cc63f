#pragma once

#include "engine/FinancialCalculator.h"
#include "screens/BarChart.h"

#include <QColor>
#include <QList>

namespace glimmox {

// The property value, the loan balance and the equity of each year side by side as three
// bars, after a year-0 bar of what the owner put in at the purchase, drawn below the zero
// line; each year's equity is its value label, "Yr N" below the plot. A negative equity hangs
// below the zero line, in red.
class EquityChart : public BarChart
{
    Q_OBJECT

public:
    static constexpr int minimumBarWidth = 6;
    static constexpr int maximumBarWidth = 20;

    explicit EquityChart(QWidget* parent = nullptr);

    // `contribution` is the cash the owner paid at the purchase; 0 draws no year-0 bar.
    void setYears(const QList<AmortizationYear>& years, double contribution = 0);
    // The years shown, year 0 included when it is drawn.
    qsizetype yearCount() const { return groupCount(); }

    QColor propertyValueColor() const;
    QColor balanceColor() const;
    QColor equityColor() const;
    QColor contributionColor() const;
};

} // namespace glimmox
