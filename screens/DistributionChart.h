#pragma once

#include "model/SyndicationResult.h"
#include "screens/BarChart.h"

#include <QColor>
#include <QList>

namespace glimmox {

// The yearly distributions of a syndication as stacked bars, the LPs' at the bottom and the
// GP's above, rising from the zero line; the contributions (the equity at closing, a capital
// call) hang below it in the same colours. A year's value label is what it distributes less
// what it calls in; "Yr N" below the plot.
class DistributionChart : public BarChart
{
    Q_OBJECT

public:
    static constexpr int minimumBarWidth = 16;
    static constexpr int maximumBarWidth = 48;

    explicit DistributionChart(QWidget* parent = nullptr);

    void setYears(const QList<SyndicationYear>& years);

    QColor lpColor() const;
    QColor gpColor() const;
};

} // namespace glimmox
