/*
 * Builds the parts the charts share: a tinted plate with the chart in a scroll area on it, and
 * legend entries that pair a colour square with a name. The builder functions return a widget for
 * the caller to lay out, and Qt's parent links own everything inside it.
 */
#include "screens/ChartPlate.h"

#include "screens/TabStatePages.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace glimmox {

ChartPlate::ChartPlate(QWidget* parent)
    : QWidget(parent)
{
}

void ChartPlate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no pen there is no outline, only a fill at a tenth of full opacity that tints whatever
    // lies behind.
    painter.setPen(Qt::NoPen);
    QColor gray(Qt::gray);
    gray.setAlphaF(0.1f);
    painter.setBrush(gray);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

ChartPlate* chartOnPlate(QWidget* chart, int height, const QString& accessibleName, QWidget* parent)
{
    auto* plate = new ChartPlate(parent);
    plate->setFixedHeight(height);
    auto* scrollArea = new QScrollArea(plate);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The chart grows to fill the plate but is not squeezed below its minimum width; beyond that
    // it scrolls.
    scrollArea->setWidgetResizable(true);
    // The scroll area takes ownership, so a chart made without a parent is deleted with the plate.
    scrollArea->setWidget(chart);
    // The plate shows through both.
    scrollArea->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns background filling on for the widget it is given.
    chart->setAutoFillBackground(false);
    scrollArea->setAccessibleName(accessibleName);
    auto* plateLayout = new QVBoxLayout(plate);
    plateLayout->setContentsMargins(0, 0, 0, 0);
    plateLayout->addWidget(scrollArea);
    return plate;
}

ChartLegendSwatch::ChartLegendSwatch(Color colorOf, QWidget* parent)
    : QWidget(parent)
    , m_color(colorOf)
{
    setFixedSize(sizeHint());
}

QColor ChartLegendSwatch::color() const
{
    return palette::withAlpha(m_color(palette()), 0.7f);
}

QSize ChartLegendSwatch::sizeHint() const
{
    return {12, 12};
}

void ChartLegendSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color());
}

QWidget* chartLegendEntry(const QString& name, ChartLegendSwatch::Color color, QWidget* parent)
{
    auto* entry = new QWidget(parent);
    auto* swatch = new ChartLegendSwatch(color, entry);
    hideFromScreenReaders(swatch);
    auto* label = new QLabel(name, entry);
    label->setFont(tabfonts::caption(label->font()));
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(swatch);
    layout->addWidget(label);
    return entry;
}

} // namespace glimmox
