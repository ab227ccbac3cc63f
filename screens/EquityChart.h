#pragma once

#include "engine/FinancialCalculator.h"
#include "screens/BarChart.h"

#include <cstdint>
#include <optional>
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
    // `refinanceYear`, when the loan is refinanced at the end of a year shown, is marked by a
    // band behind its bars and its label in the refinance colour.
    void setYears(const QList<AmortizationYear>& years, double contribution = 0,
                  std::optional<std::int64_t> refinanceYear = std::nullopt);
    // The years shown, year 0 included when it is drawn.
    qsizetype yearCount() const { return groupCount(); }

    QColor propertyValueColor() const;
    QColor balanceColor() const;
    QColor equityColor() const;
    QColor contributionColor() const;
    QColor refinanceColor() const;
    // The refinance year's place among the groups shown, when there is one.
    std::optional<qsizetype> refinanceColumn() const { return m_refinanceColumn; }

private:
    std::optional<qsizetype> m_refinanceColumn;
};

} // namespace glimmox
