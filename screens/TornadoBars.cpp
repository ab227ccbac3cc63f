/*
 * Draws a horizontal bar chart around a base value, with all positions computed from the current
 * widget size and font whenever they are needed. setBars filters, sorts and stores the bars and
 * asks for a repaint; geometry() then derives the columns, the value scale and the row height, and
 * xOf turns a value into an x position. Painting, barRect and baseX go through these same two
 * functions, so the rectangles handed out match what is on the screen.
 */
#include "screens/TornadoBars.h"

#include <algorithm>
#include <cmath>
#include <QPainter>

namespace glimmox {

double TornadoBars::Bar::spread() const
{
    // The metric may fall when the input rises, which makes high the smaller number; the absolute
    // value ranks such a bar by its width all the same.
    return std::abs(high - low);
}

TornadoBars::TornadoBars(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Tornado Chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TornadoBars::setBars(double base, const QString& baseLabel, QList<Bar> bars)
{
    // This has to come before the sort: a NaN spread compares false with everything and would
    // break the ordering std::stable_sort relies on. An infinite end would also stretch the scale
    // until no other bar had a width.
    bars.removeIf(
        [](const Bar& bar) { return !std::isfinite(bar.low) || !std::isfinite(bar.high); });
    std::stable_sort(bars.begin(), bars.end(),
                     [](const Bar& a, const Bar& b) { return a.spread() > b.spread(); });
    m_base = base;
    m_baseLabel = baseLabel;
    m_bars = std::move(bars);
    QStringList description;
    for (const Bar& bar : std::as_const(m_bars)) {
        description.append(tr("%1: %2 to %3").arg(bar.name, bar.lowLabel, bar.highLabel));
    }
    setAccessibleDescription(description.join(QStringLiteral("; ")));
    updateGeometry();
    update();
}

// An empty list makes paintEvent write its notice in place of a chart.
void TornadoBars::clear()
{
    setBars(0, QString(), {});
}

// From left to right: the names, a gap of 12, room for an end label, a gap of 6, the plot, then
// room for the other end label. With names 80 wide, labels 60 wide and a widget of 560, the plot
// runs from 80 + 12 + 60 + 6 = 158 to 560 - 60 - 10 = 490.
TornadoBars::Geometry TornadoBars::geometry() const
{
    const QFontMetrics metrics = fontMetrics();
    double nameWidth = 0;
    double endWidth = 0;
    for (const Bar& bar : m_bars) {
        nameWidth = std::max<double>(nameWidth, metrics.horizontalAdvance(bar.name));
        endWidth = std::max<double>(endWidth, metrics.horizontalAdvance(bar.lowLabel));
        endWidth = std::max<double>(endWidth, metrics.horizontalAdvance(bar.highLabel));
    }
    // The scale starts at the base value so that its line lies within the plot even when all bars
    // are on one side of it.
    double lowest = m_base;
    double highest = m_base;
    for (const Bar& bar : m_bars) {
        lowest = std::min({lowest, bar.low, bar.high});
        highest = std::max({highest, bar.low, bar.high});
    }
    const double line = metrics.height();
    const double plotLeft = nameWidth + 12 + endWidth + 6;
    // The plot keeps at least 40 pixels, running past the right edge of a widget too narrow for
    // it.
    const double plotRight = std::max(plotLeft + 40, width() - endWidth - 10);
    const double top = line + 8;
    const double rows = std::max<qsizetype>(1, m_bars.size());
    // The rows share the height within limits: with a line of 16, a height of 300 and 5 bars, (300
    // - 24 - 4) / 5 = 54.4 is cut to 3 * 16 = 48.
    const double rowHeight = std::clamp((height() - top - 4) / rows, line + 6, 3 * line);
    return {nameWidth, plotLeft, plotRight, lowest, highest, rowHeight, top};
}

double TornadoBars::xOf(const Geometry& g, double value) const
{
    // When all values are equal there is no range to divide by, and everything goes to the middle.
    // Otherwise the value is placed in proportion: 9 on a scale from 8 to 12 lies a quarter of the
    // way, at 241 on a plot from 158 to 490.
    if (g.highest <= g.lowest) {
        return (g.plotLeft + g.plotRight) / 2;
    }
    return g.plotLeft + (value - g.lowest) / (g.highest - g.lowest) * (g.plotRight - g.plotLeft);
}

double TornadoBars::baseX() const
{
    return xOf(geometry(), m_base);
}

QRectF TornadoBars::barRect(int index) const
{
    if (index < 0 || index >= m_bars.size()) {
        return {};
    }
    const Geometry g = geometry();
    const Bar& bar = m_bars.at(index);
    const double left = xOf(g, std::min(bar.low, bar.high));
    const double right = xOf(g, std::max(bar.low, bar.high));
    const double top = g.top + index * g.rowHeight + 3;
    // Three pixels are left free above and below, and a bar without spread stays visible as a line
    // one pixel wide.
    return {left, top, std::max(1.0, right - left), g.rowHeight - 6};
}

QSize TornadoBars::sizeHint() const
{
    const int line = fontMetrics().height();
    return {560, int(line + 12 + std::max<qsizetype>(4, m_bars.size()) * (line + 12))};
}

QSize TornadoBars::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {320, int(line + 12 + std::max<qsizetype>(1, m_bars.size()) * (line + 6))};
}

void TornadoBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Geometry g = geometry();
    const QColor text = palette().color(QPalette::WindowText);
    if (m_bars.isEmpty()) {
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, tr("No inputs to move"));
        return;
    }
    // The part of a bar where the input went down, and where it went up.
    const QColor down = QColor(0xE0, 0x7B, 0x39);
    const QColor up = palette().color(QPalette::Highlight);
    const double baseLine = xOf(g, m_base);
    for (int index = 0; index < m_bars.size(); ++index) {
        const Bar& bar = m_bars.at(index);
        const QRectF whole = barRect(index);
        const double lowX = xOf(g, bar.low);
        const double highX = xOf(g, bar.high);
        // Each part runs from the base line to its own end. When both ends lie on the same side of
        // the line the parts overlap, and the one painted second covers the first where they do.
        painter.fillRect(QRectF(QPointF(std::min(lowX, baseLine), whole.top()),
                                QPointF(std::max(lowX, baseLine), whole.bottom())),
                         down);
        painter.fillRect(QRectF(QPointF(std::min(highX, baseLine), whole.top()),
                                QPointF(std::max(highX, baseLine), whole.bottom())),
                         up);
        painter.setPen(text);
        const QRectF row(0, whole.top(), width(), whole.height());
        painter.drawText(QRectF(0, row.top(), g.nameWidth, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.name);
        // Each end's label sits outside the bar, on the side of its end.
        const bool lowOnLeft = lowX <= highX;
        const QString leftLabel = lowOnLeft ? bar.lowLabel : bar.highLabel;
        const QString rightLabel = lowOnLeft ? bar.highLabel : bar.lowLabel;
        painter.drawText(QRectF(0, row.top(), whole.left() - 4, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter, leftLabel);
        painter.drawText(QRectF(whole.right() + 4, row.top(), width(), row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, rightLabel);
    }
    QPen basePen(text);
    basePen.setStyle(Qt::DashLine);
    painter.setPen(basePen);
    const double bottom = g.top + m_bars.size() * g.rowHeight;
    painter.drawLine(QPointF(baseLine, g.top - 2), QPointF(baseLine, bottom));
    painter.setPen(text);
    const double line = fontMetrics().height();
    // The label is centred in a box 400 wide around the line, in the strip at the top that
    // geometry() keeps free of rows.
    painter.drawText(QRectF(baseLine - 200, 0, 400, line + 4), Qt::AlignCenter, m_baseLabel);
}

} // namespace glimmox
