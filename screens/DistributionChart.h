#pragma once

#include "model/SyndicationResult.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace glimmox {

// The yearly distributions of a syndication as stacked bars, the LPs' at the bottom and the
// GP's above, drawn like the Cash Flow chart: 30-pixel bars 4 pixels apart on the bottom
// edge, the year's total above its bar ("$%lld") and "Yr N" below, one pixel per thousand
// dollars, scaled down only when the tallest bar would not fit the chart's height.
class DistributionChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barWidth = 30;
    static constexpr int columnSpacing = 4;
    // A share of a year that is not zero stays visible.
    static constexpr int minimumSegmentHeight = 2;

    explicit DistributionChart(QWidget* parent = nullptr);

    void setYears(const QList<SyndicationYear>& years);

    // Pixels per dollar for the years shown at the chart's current height.
    double scale() const;
    // The heights of the LP and GP parts of a year's bar at the current scale.
    std::pair<int, int> segmentHeights(qsizetype year) const;
    QColor lpColor() const;
    QColor gpColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columnWidth() const;
    int labelHeight() const;

    struct Column
    {
        double lp;
        double gp;
        QString value;
        QString year;
    };
    QList<Column> m_columns;
};

} // namespace glimmox
