/*
 * Draws a titled bar chart from the bins last given to it. plotRect() reserves a strip for the
 * title above and one for the range's ends below, barRect() places each bin inside what is left,
 * and painting only fills those rectangles. Everything is computed from the current widget size
 * and font on each call, so nothing has to be refreshed after a resize.
 */
#include "screens/RiskHistogramChart.h"

#include "model/Money.h"

#include <algorithm>
#include <QPainter>

namespace glimmox {

RiskHistogramChart::RiskHistogramChart(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RiskHistogramChart::setHistogram(const RiskHistogram& histogram)
{
    m_bins = histogram;
    // Gives assistive technology a summary of a chart it cannot read, and clears it when there are
    // no bins.
    setAccessibleDescription(m_bins.counts.isEmpty() ? QString()
                                                     : tr("%1 bins from %2 to %3")
                                                           .arg(m_bins.counts.size())
                                                           .arg(percentText(m_bins.low, 1),
                                                                percentText(m_bins.high, 1)));
    update();
}

QSize RiskHistogramChart::sizeHint() const
{
    // Heights are counted in text lines so that the chart grows with the font: with 16-pixel lines
    // it prefers 128 and accepts 80.
    const int line = fontMetrics().height();
    return {360, 8 * line};
}

QSize RiskHistogramChart::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {160, 5 * line};
}

QRectF RiskHistogramChart::plotRect() const
{
    const int line = fontMetrics().height();
    // With 16-pixel lines, a widget of 360 by 128 leaves a plot of 352 by 86. The margins must
    // stay at least as large as the title and axis strips that paintEvent() draws.
    return QRectF(rect()).adjusted(4, line + 6, -4, -(line + 4));
}

QRectF RiskHistogramChart::barRect(int bin) const
{
    // This also catches a chart without bins, where every index is out of range. Past this point
    // there is a largest count to dereference and the width is not divided by zero.
    if (bin < 0 || bin >= m_bins.counts.size()) {
        return {};
    }
    const QRectF plot = plotRect();
    const std::int64_t fullest = *std::max_element(m_bins.counts.cbegin(), m_bins.counts.cend());
    const double width = plot.width() / m_bins.counts.size();
    // In a plot 300 wide and 80 high with 10 bins, a count of 5 against a fullest of 20 gives a
    // slot of 30 and a bar 29 wide and 20 high, the spare pixel being the gap. When every count is
    // zero the height is 0 rather than a division by zero.
    const double height =
        fullest > 0 ? plot.height() * m_bins.counts.at(bin) / static_cast<double>(fullest) : 0;
    return {plot.left() + bin * width, plot.bottom() - height, std::max(1.0, width - 1), height};
}

void RiskHistogramChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF plot = plotRect();
    const int line = fontMetrics().height();

    painter.setPen(palette().color(QPalette::WindowText));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRectF(0, 0, width(), line + 4), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.setFont(font());

    if (m_bins.counts.isEmpty()) {
        painter.drawText(plot, Qt::AlignCenter, tr("No figures"));
        return;
    }
    const QColor bar = palette().color(QPalette::Highlight);
    for (int bin = 0; bin < m_bins.counts.size(); ++bin) {
        painter.fillRect(barRect(bin), bar);
    }
    // The base line comes after the bars so that they do not paint over its ends or middle.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF axis(plot.left(), plot.bottom() + 2, plot.width(), line);
    painter.drawText(axis, Qt::AlignLeft | Qt::AlignTop, percentText(m_bins.low, 1));
    painter.drawText(axis, Qt::AlignRight | Qt::AlignTop, percentText(m_bins.high, 1));
}

} // namespace glimmox
