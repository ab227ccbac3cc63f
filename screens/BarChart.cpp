/*
 * Turns groups of stacked amounts into a painted bar chart. setGroups derives the ticks and the
 * value range from the amounts; after that nothing is stored but the text widths, and each
 * rectangle is computed on request from the widget's current size. Across, the text widths set the
 * least slot, the slot decides whether labels are staggered, and bars are centred in their slots.
 * Down, the number of label rows sets the band that amounts are scaled into. Painting uses the
 * same geometry methods that callers can query.
 */
#include "screens/BarChart.h"

#include "model/Money.h"
#include "screens/TabStatePages.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <cmath>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace glimmox {

namespace {

constexpr int labelGap = 4;
constexpr int axisGap = 6;
// About this many steps between the lowest and the highest tick.
constexpr double stepsWanted = 5;

// Round ticks from at most `lowest` to at least `highest` (lowest ≤ 0 ≤ highest): a step of 1,
// 2, 2.5 or 5 times a power of ten.
QList<double> roundTicks(double lowest, double highest)
{
    // With nothing but zeros the range is empty and its logarithm useless, so the axis becomes 0
    // to 1000, with a step of 200.
    if (!(highest - lowest > 0)) {
        highest = 1000;
    }
    // For -300 to 1200, raw is 300 and magnitude 100; 300 exceeds 250 but not 500, so the step is
    // 500 and the ticks run from -500 to 1500.
    const double raw = (highest - lowest) / stepsWanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // Kept when raw is above five magnitudes: a raw step of 700 becomes 1000.
    double step = 10 * magnitude;
    for (const double multiple : {1.0, 2.0, 2.5, 5.0}) {
        if (raw <= multiple * magnitude) {
            step = multiple * magnitude;
            break;
        }
    }
    // Rounding outwards to whole multiples of the step keeps both ends inside the axis and makes
    // zero one of the ticks.
    const double first = std::floor(lowest / step);
    const double last = std::ceil(highest / step);
    QList<double> ticks;
    for (double k = first; k <= last; ++k) {
        ticks.append(k * step);
    }
    return ticks;
}

// The height of an amount, whatever its sign. Zero, NaN and a scale of 0 give no height; any other
// finite size gets at least minimumPartHeight, so a stack of tiny parts can come out taller than
// its exact sum.
int pixels(double amount, double scale)
{
    const double size = std::abs(amount) * scale;
    if (!(size > 0) || !std::isfinite(size)) {
        return 0;
    }
    return std::max(BarChart::minimumPartHeight, static_cast<int>(std::lround(size)));
}

} // namespace

// The minimum bar width must not exceed the maximum, because barWidth passes both to std::clamp,
// which requires that order.
BarChart::BarChart(int minimumBarWidth, int maximumBarWidth, QWidget* parent)
    : QWidget(parent)
    , m_minimumBarWidth(minimumBarWidth)
    , m_maximumBarWidth(maximumBarWidth)
    , m_ticks(roundTicks(0, 0))
{
    setFont(tabfonts::caption2(font()));
}

QColor BarChart::toneColor(Tone tone, double amount, const QPalette& colours)
{
    switch (tone) {
    case Tone::bySign:
        // NaN fails the comparison and counts as negative.
        return amount >= 0 ? palette::green(colours) : palette::red(colours);
    case Tone::red:
        return palette::red(colours);
    case Tone::blue:
        return palette::blue(colours);
    case Tone::orange:
        return palette::orange(colours);
    case Tone::purple:
        return palette::purple(colours);
    case Tone::text:
        break;
    }
    return colours.color(QPalette::WindowText);
}

// Replaces all the data and rebuilds what depends on it. Rising and hanging parts are summed
// separately for each bar, since they stack away from zero on opposite sides: parts of 500, 250
// and -100 need a range from -100 to 750, not a height of 650.
void BarChart::setGroups(QList<Group> groups)
{
    m_groups = std::move(groups);
    double lowest = 0;
    double highest = 0;
    for (const Group& group : m_groups) {
        for (const Bar& bar : group.bars) {
            double up = 0;
            double down = 0;
            for (const Part& part : bar.parts) {
                // One infinite or NaN amount would otherwise spoil the scale for every bar.
                if (!std::isfinite(part.amount)) {
                    continue;
                }
                (part.amount > 0 ? up : down) += part.amount;
            }
            highest = std::max(highest, up);
            lowest = std::min(lowest, down);
        }
    }
    if (!std::isfinite(highest - lowest)) {
        // Amounts near the largest double: the scale keeps to what can be measured.
        highest = std::min(highest, 1e300);
        lowest = std::max(lowest, -1e300);
    }
    m_ticks = roundTicks(lowest, highest);
    m_lowest = m_ticks.first();
    m_highest = m_ticks.last();
    // The cached widths belong to the old groups and ticks, and valueLabels is indexed by group,
    // so they must go before anything asks for the size hint again.
    m_textWidths.reset();
    updateGeometry();
    // A scroll area is told of a new size hint through its layout request only; the request
    // goes to the chart's parent, the area's viewport.
    if (QWidget* viewport = parentWidget();
        viewport && qobject_cast<QAbstractScrollArea*>(viewport->parentWidget())) {
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(viewport->parentWidget(), &request);
    }
    update();
}

QString BarChart::valueLabel(qsizetype group) const
{
    return wholeDollarText(m_groups.at(group).labelAmount);
}

QString BarChart::yearLabel(qsizetype group) const
{
    return m_groups.at(group).year;
}

QString BarChart::axisLabel(double tick) const
{
    return wholeDollarText(tick);
}

// Measures on the first call after a reset and returns the cache from then on. The reference is
// good only until the next reset.
const BarChart::TextWidths& BarChart::textWidths() const
{
    if (!m_textWidths) {
        const QFontMetrics metrics = fontMetrics();
        TextWidths widths;
        for (const double tick : m_ticks) {
            widths.widestTick =
                std::max(widths.widestTick, metrics.horizontalAdvance(axisLabel(tick)));
        }
        widths.valueLabels.reserve(m_groups.size());
        for (qsizetype i = 0; i < m_groups.size(); ++i) {
            const int label = metrics.horizontalAdvance(valueLabel(i));
            widths.valueLabels.append(label);
            widths.widestValueLabel = std::max(widths.widestValueLabel, label);
            widths.widestYearLabel =
                std::max(widths.widestYearLabel, metrics.horizontalAdvance(yearLabel(i)));
        }
        m_textWidths = std::move(widths);
    }
    return *m_textWidths;
}

// A new font or style can change the text widths, and with them the slots and the size hint, so
// both are renewed.
void BarChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_textWidths.reset();
        updateGeometry();
    }
}

int BarChart::lineHeight() const
{
    return fontMetrics().height();
}

int BarChart::axisWidth() const
{
    return textWidths().widestTick + axisGap;
}

// At least 1, even without groups, because barWidth divides by it.
int BarChart::barsPerGroup() const
{
    qsizetype most = 1;
    for (const Group& group : m_groups) {
        most = std::max(most, group.bars.size());
    }
    return static_cast<int>(most);
}

int BarChart::widestValueLabel() const
{
    return textWidths().widestValueLabel;
}

int BarChart::sideBySideSlot() const
{
    return std::max(minimumSlot(), widestValueLabel() + groupSpacing);
}

int BarChart::minimumSlot() const
{
    // Staggered, a value label may take two slots: it only needs to clear the labels two
    // groups away.
    const int bars = barsPerGroup();
    // The slot must hold the fullest group at its narrowest bars, and the widest year label. Half
    // the value label is rounded up: a 61 pixel label gives (61 + 8 + 1) / 2 = 35, and two such
    // slots hold the label and its spacing.
    const int widest =
        std::max(bars * m_minimumBarWidth + (bars - 1) * barSpacing, textWidths().widestYearLabel);
    return std::max(widest + groupSpacing, (widestValueLabel() + groupSpacing + 1) / 2);
}

// Uses minimumSlot rather than slotWidth, which itself depends on this inset. With a 61 pixel
// label and a least slot of 35, the inset is (61 + 4 - 35 + 1) / 2 = 15.
int BarChart::endInset() const
{
    // A staggered label is wider than its slot: the first and the last would stick out of the
    // plot without this room at its ends.
    return std::max(0, (widestValueLabel() + groupSpacing / 2 - minimumSlot() + 1) / 2);
}

bool BarChart::staggered() const
{
    return slotWidth() < sideBySideSlot();
}

// Shares the plot's width equally but never goes below the least slot, so in a chart narrower than
// its size hint the groups run past the plot's right edge. Counting at least one group avoids a
// division by zero.
int BarChart::slotWidth() const
{
    const auto count = static_cast<int>(std::max<qsizetype>(m_groups.size(), 1));
    return std::max(minimumSlot(), (plotRect().width() - 2 * endInset()) / count);
}

int BarChart::barWidth() const
{
    const int bars = barsPerGroup();
    // In a slot of 37 pixels with two bars, each gets (37 - 8 - 2) / 2 = 13 before the limits
    // apply.
    const int room = (slotWidth() - groupSpacing - (bars - 1) * barSpacing) / bars;
    return std::clamp(room, m_minimumBarWidth, m_maximumBarWidth);
}

QRect BarChart::plotRect() const
{
    const int left = tabPadding + axisWidth();
    const int bottom = height() - tabPadding - lineHeight() - labelGap;
    // QRect's corner points are inclusive, hence the - 1 on both; code that needs the edge just
    // past the plot adds 1 to bottom().
    return QRect(QPoint(left, tabPadding), QPoint(width() - tabPadding - 1, bottom - 1));
}

int BarChart::labelRows() const
{
    return staggered() ? 2 : 1;
}

int BarChart::valueTop() const
{
    return plotRect().top() + labelRows() * (lineHeight() + labelGap);
}

int BarChart::valueBottom() const
{
    const int bottom = plotRect().bottom() + 1;
    // Room for labels under the bars is taken only when the axis goes below zero.
    return m_lowest < 0 ? bottom - labelRows() * (lineHeight() + labelGap) : bottom;
}

double BarChart::scale() const
{
    const int room = valueBottom() - valueTop();
    // A chart too low for its labels gets scale 0: parts then have no height and every amount maps
    // to valueTop.
    if (room <= 0) {
        return 0;
    }
    return room / (m_highest - m_lowest);
}

int BarChart::yOf(double amount) const
{
    // Screen y grows downwards, so the distance is measured from the highest tick. With valueTop
    // 20, a highest tick of 1500 and a scale of 0.2, zero lies at 320 and -500 at 420.
    return valueTop() + static_cast<int>(std::lround((m_highest - amount) * scale()));
}

int BarChart::zeroY() const
{
    return yOf(0);
}

int BarChart::groupLeft(qsizetype group) const
{
    return plotRect().left() + endInset() + static_cast<int>(group) * slotWidth();
}

// Stacks the parts in list order up to the wanted one, with separate offsets above and below zero.
// With zero at 320 and a scale of 0.2, parts of 500 and 250 cover rows 220 to 319 and 170 to 219.
// The result is empty for a part without height.
QRect BarChart::partRect(qsizetype group, qsizetype bar, qsizetype part) const
{
    const Group& shown = m_groups.at(group);
    const int bars = static_cast<int>(shown.bars.size());
    const int width = barWidth();
    // The width comes from the fullest group but the count from this one, so a group with fewer
    // bars is centred in its slot.
    const int groupWidth = bars * width + (bars - 1) * barSpacing;
    const int left = groupLeft(group) + (slotWidth() - groupWidth) / 2 +
                     static_cast<int>(bar) * (width + barSpacing);
    const double s = scale();
    const int zero = zeroY();
    int up = 0;
    int down = 0;
    const QList<Part>& parts = shown.bars.at(bar).parts;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const int height = pixels(parts.at(i).amount, s);
        QRect rect;
        if (parts.at(i).amount > 0) {
            up += height;
            // Minimum heights and rounding can push a stack past the band, into the labels' room;
            // the clamp cuts it there.
            rect = QRect(left, std::max(zero - up, valueTop()), width, 0);
            rect.setBottom(zero - (up - height) - 1);
        } else {
            rect = QRect(left, zero + down, width, 0);
            down += height;
            rect.setBottom(std::min(zero + down, valueBottom()) - 1);
        }
        if (i == part) {
            return rect.height() > 0 ? rect : QRect();
        }
    }
    return {};
}

QRect BarChart::barRect(qsizetype group, qsizetype bar) const
{
    QRect whole;
    for (qsizetype part = 0; part < m_groups.at(group).bars.at(bar).parts.size(); ++part) {
        // Uniting with a null rectangle leaves the other unchanged, so parts without height do not
        // stretch the bar.
        whole |= partRect(group, bar, part);
    }
    return whole;
}

// Only the horizontal extent and the height count here; the top of 0 is a placeholder that
// valueLabelRect moves.
QRect BarChart::labelSpan(qsizetype group) const
{
    const int slot = slotWidth();
    if (!staggered()) {
        return QRect(groupLeft(group), 0, slot, lineHeight());
    }
    const int width = textWidths().valueLabels.at(group) + groupSpacing / 2;
    return QRect(groupLeft(group) + (slot - width) / 2, 0, width, lineHeight());
}

bool BarChart::labelBelow(qsizetype group) const
{
    // NaN counts as negative, as its colour does.
    return !(m_groups.at(group).labelAmount >= 0);
}

int BarChart::labelClearY(qsizetype group) const
{
    // Clear of every bar under the label's width, the neighbours' included.
    const QRect span = labelSpan(group);
    const bool below = labelBelow(group);
    const int zero = zeroY();
    int edge = zero;
    // One neighbour on each side is enough: two slots are at least as wide as the widest label
    // plus groupSpacing, so a centred label reaches less than half a slot into the next one.
    for (qsizetype near = std::max<qsizetype>(group - 1, 0);
         near <= std::min(group + 1, m_groups.size() - 1); ++near) {
        for (qsizetype bar = 0; bar < m_groups.at(near).bars.size(); ++bar) {
            const QRect rect = barRect(near, bar);
            if (rect.isEmpty() || rect.right() < span.left() || rect.left() > span.right()) {
                continue;
            }
            // Starting from the zero line, the edge only moves outwards, so bars on the other side
            // of zero have no effect.
            edge = below ? std::max(edge, rect.bottom() + 1) : std::min(edge, rect.top());
        }
    }
    return below ? edge + labelGap : edge - labelGap - lineHeight();
}

QRect BarChart::valueLabelRect(qsizetype group) const
{
    QRect label = labelSpan(group);
    int y = labelClearY(group);
    // Staggered, every other label goes a line further out than the labels beside it.
    if (staggered() && group % 2 == 1) {
        const int step = lineHeight() + labelGap;
        const bool below = labelBelow(group);
        for (const qsizetype near : {group - 1, group + 1}) {
            // A neighbour whose label lies on the other side of the zero line cannot collide with
            // this one.
            if (near < 0 || near >= m_groups.size() || labelBelow(near) != below) {
                continue;
            }
            // Neighbours of an odd group are even and stay on their own clear line, so this is
            // their final position. With a step of 18, an own line at 200 and neighbours at 190
            // and 210, the label goes to 172.
            const int theirs = labelClearY(near);
            y = below ? std::max(y, theirs + step) : std::min(y, theirs - step);
        }
    }
    label.moveTop(y);
    return label;
}

QRect BarChart::yearLabelRect(qsizetype group) const
{
    return QRect(groupLeft(group), plotRect().bottom() + 1 + labelGap, slotWidth(), lineHeight());
}

QSize BarChart::sizeHint() const
{
    const auto count = static_cast<int>(m_groups.size());
    // At exactly this width slotWidth comes out as minimumSlot. The height of 0 makes no demand,
    // so the layout decides it.
    return {2 * tabPadding + axisWidth() + 2 * endInset() + count * minimumSlot(), 0};
}

QSize BarChart::minimumSizeHint() const
{
    return sizeHint();
}

// Paints from back to front: grid and axis labels, then for each group its band, bars and labels,
// and the zero line last so that the bars do not cover it.
void BarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette colours = palette();
    const QRect plot = plotRect();
    const int line = lineHeight();

    painter.setPen(palette::withAlpha(colours.color(QPalette::WindowText), 0.12f));
    for (const double tick : m_ticks) {
        const int y = yOf(tick);
        painter.drawLine(plot.left(), y, plot.right(), y);
    }
    painter.setPen(palette::secondaryText(colours));
    for (const double tick : m_ticks) {
        painter.drawText(QRect(tabPadding, yOf(tick) - line / 2, axisWidth() - axisGap, line),
                         Qt::AlignRight | Qt::AlignVCenter, axisLabel(tick));
    }

    for (qsizetype group = 0; group < m_groups.size(); ++group) {
        const Group& shown = m_groups.at(group);
        if (shown.mark) {
            const QRect slot = yearLabelRect(group);
            // The band takes its sides from the year label, which spans the whole slot, and its
            // height from the plot. It must come before the bars, which are translucent and drawn
            // over it.
            painter.fillRect(
                QRect(slot.left(), plotRect().top(), slot.width(), plotRect().height()),
                palette::withAlpha(toneColor(*shown.mark, 0, colours), 0.12f));
        }
        for (qsizetype bar = 0; bar < shown.bars.size(); ++bar) {
            const QList<Part>& parts = shown.bars.at(bar).parts;
            for (qsizetype part = 0; part < parts.size(); ++part) {
                const Part& drawn = parts.at(part);
                painter.fillRect(
                    partRect(group, bar, part),
                    palette::withAlpha(toneColor(drawn.tone, drawn.amount, colours), 0.7f));
            }
        }
        painter.setPen(shown.mark ? toneColor(*shown.mark, 0, colours)
                                  : palette::secondaryText(colours));
        painter.drawText(yearLabelRect(group), Qt::AlignCenter, shown.year);
        painter.setPen(toneColor(shown.labelTone, shown.labelAmount, colours));
        painter.drawText(valueLabelRect(group), Qt::AlignCenter, valueLabel(group));
    }

    painter.setPen(palette::withAlpha(colours.color(QPalette::WindowText), 0.5f));
    const int zero = zeroY();
    painter.drawLine(plot.left(), zero, plot.right(), zero);
}

} // namespace glimmox
