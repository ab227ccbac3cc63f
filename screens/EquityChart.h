#pragma once

#include "engine/FinancialCalculator.h"

#include <array>
#include <cstdint>
#include <optional>
#include <QColor>
#include <QList>
#include <QWidget>

namespace glimmox {

// The property value, the loan balance and the equity of each year side by side as three
// bars, drawn like the Cash Flow chart: each year's group on the bottom edge, 4 pixels from
// the next, its equity above it ("$%lld") and "Yr N" below; one pixel per thousand dollars,
// scaled down only when the tallest bar would not fit the chart's height. A negative
// equity is drawn by its size, in red.
class EquityChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barWidth = 10;
    static constexpr int barSpacing = 2;
    static constexpr int columnSpacing = 4;
    // A value that is not zero stays visible.
    static constexpr int minimumBarHeight = 2;

    explicit EquityChart(QWidget* parent = nullptr);

    // `refinanceYear`, when the loan is refinanced at the end of a year shown, is marked by a
    // band behind its bars and its label in the refinance colour.
    void setYears(const QList<AmortizationYear>& years,
                  std::optional<std::int64_t> refinanceYear = std::nullopt);
    qsizetype yearCount() const { return m_columns.size(); }

    // Pixels per dollar for the years shown at the chart's current height.
    double scale() const;
    // The heights of a year's property value, loan balance and equity bars at that scale.
    std::array<int, 3> barHeights(qsizetype year) const;
    QColor propertyValueColor() const;
    QColor balanceColor() const;
    QColor equityColor() const;
    QColor refinanceColor() const;
    // The refinance year's place among the years shown, when there is one.
    std::optional<qsizetype> refinanceColumn() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columnWidth() const;
    int labelHeight() const;

    struct Column
    {
        double propertyValue;
        double balance;
        double equity;
        QString value;
        QString year;
        bool refinanced;
    };
    QList<Column> m_columns;
};

} // namespace glimmox
