#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace glimmox {

// The light grey rounded plate the charts of the tabs stand on.
class ChartPlate : public QWidget
{
public:
    explicit ChartPlate(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A plate of `height` holding `chart` in a frameless scroll area that scrolls sideways when
// the chart is wider than the plate; the scroll area is named `accessibleName`.
ChartPlate* chartOnPlate(QWidget* chart, int height, const QString& accessibleName,
                         QWidget* parent);

// One entry of a chart's legend: a square in the series' colour and its name; the square is
// hidden from screen readers, the name tells the series.
QWidget* chartLegendEntry(const QString& name, const QColor& color, QWidget* parent);

} // namespace glimmox
