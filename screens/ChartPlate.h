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

// One entry of a chart's legend: a square in the series' colour and its name; the square is
// hidden from screen readers, the name tells the series.
QWidget* chartLegendEntry(const QString& name, const QColor& color, QWidget* parent);

} // namespace glimmox
