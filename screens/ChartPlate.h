#pragma once

#include <QColor>
#include <QPalette>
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

// The square of a legend entry, painted in a colour chosen for its palette at every paint, so
// that it changes with the palette (dark mode) as the chart's bars do.
class ChartLegendSwatch : public QWidget
{
    Q_OBJECT

public:
    using Color = QColor (*)(const QPalette&);

    ChartLegendSwatch(Color colorOf, QWidget* parent);

    // The colour it paints now, at the bars' opacity.
    QColor color() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color m_color;
};

// One entry of a chart's legend: a square in the series' colour and its name; the square is
// hidden from screen readers, the name tells the series.
QWidget* chartLegendEntry(const QString& name, ChartLegendSwatch::Color color, QWidget* parent);

} // namespace glimmox
