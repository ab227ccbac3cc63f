#pragma once

#include "model/CashFlow.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;

namespace glimmox {

// One year of the cash-flow chart: its value label, its bar and its year label, stacked and
// centred. The bar is one pixel per thousand dollars, at least 10 pixels.
class CashFlowBarColumn : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barWidth = 30;
    static constexpr int minimumBarHeight = 10;

    explicit CashFlowBarColumn(QWidget* parent = nullptr);

    // Shows another year; the chart reuses its columns from one projection to the next.
    void setRow(const CashFlow& row);

    QLabel* valueLabel() const { return m_valueLabel; }
    QWidget* bar() const { return m_bar; }
    QLabel* yearLabel() const { return m_yearLabel; }
    // Green for a cash flow of 0 or more, red below (and for NaN).
    QColor barColor() const { return m_barColor; }

    // max(|cash flow| ÷ 1000, 10), whole pixels, with a ceiling far above any chart so that
    // huge values stay drawable (the chart cuts such a bar off at its top anyway).
    static int barHeight(double cashFlow);

private:
    QLabel* m_valueLabel;
    QWidget* m_bar;
    QLabel* m_yearLabel;
    QColor m_barColor;
    QColor m_shownColor;
};

// The bars of a projection side by side, 4 pixels apart, standing on the bottom edge of the
// chart area; what rises above the area's top is cut off.
class CashFlowChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnSpacing = 4;

    explicit CashFlowChart(QWidget* parent = nullptr);

    void setCashFlows(const QList<CashFlow>& cashFlows);
    // The columns in use, year 0 first.
    QList<CashFlowBarColumn*> columns() const { return m_columns.first(m_columnCount); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeColumns();

    QList<CashFlowBarColumn*> m_columns;
    qsizetype m_columnCount = 0;
    int m_contentWidth = 0;
};

} // namespace glimmox
