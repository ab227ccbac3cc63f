#pragma once

#include <optional>
#include <QColor>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

namespace glimmox {

// What the bar charts of the tabs share: one group of bars a year along the width, on a value
// axis that takes in the highest and the lowest amount shown, so that every bar fits the
// chart's height. Amounts above zero rise from the zero line and amounts below it hang from it;
// a bar can stack several parts. The y axis is labelled with round dollar amounts, each group
// carries its value label above its bars (below them when the value is negative) and its year
// label under the plot. The groups share the width they are given. Where the value labels
// would run into each other side by side, every other one goes a line further out
// (staggered); the chart asks for more width (and its scroll area scrolls) only when a bar
// would be narrower than its minimum or even staggered labels would meet.
class BarChart : public QWidget
{
    Q_OBJECT

public:
    // Colours are named rather than stored, so that they follow the palette (dark mode).
    enum class Tone
    {
        // Green for 0 or more, red below (and for NaN).
        bySign,
        red,
        blue,
        orange,
        purple,
        // The window's text colour.
        text,
    };

    struct Part
    {
        double amount = 0;
        Tone tone = Tone::bySign;
    };
    struct Bar
    {
        QList<Part> parts;
    };
    struct Group
    {
        QList<Bar> bars;
        double labelAmount = 0;
        Tone labelTone = Tone::bySign;
        QString year;
        // A group set apart (a refinance year): a faint band of this tone behind its bars and
        // its year label in the tone.
        std::optional<Tone> mark;
    };

    static constexpr int barSpacing = 2;
    static constexpr int groupSpacing = 8;
    // A part that is not zero stays visible.
    static constexpr int minimumPartHeight = 2;

    static QColor toneColor(Tone tone, double amount, const QPalette& palette);

    qsizetype groupCount() const { return m_groups.size(); }
    qsizetype barCount(qsizetype group) const { return m_groups.at(group).bars.size(); }
    qsizetype partCount(qsizetype group, qsizetype bar) const
    {
        return m_groups.at(group).bars.at(bar).parts.size();
    }
    double partAmount(qsizetype group, qsizetype bar, qsizetype part) const
    {
        return m_groups.at(group).bars.at(bar).parts.at(part).amount;
    }
    // The value label of a group: its amount in whole dollars with thousands separators.
    QString valueLabel(qsizetype group) const;
    QString yearLabel(qsizetype group) const;

    // The geometry at the chart's current size, in the chart's coordinates. The plot is the
    // area right of the y axis and above the year labels.
    QRect plotRect() const;
    int zeroY() const;
    // Pixels per dollar.
    double scale() const;
    // The whole bar (all its parts); empty for a bar of nothing.
    QRect barRect(qsizetype group, qsizetype bar) const;
    QRect partRect(qsizetype group, qsizetype bar, qsizetype part) const;
    QRect valueLabelRect(qsizetype group) const;
    QRect yearLabelRect(qsizetype group) const;
    QList<double> axisTicks() const { return m_ticks; }
    QString axisLabel(double tick) const;
    int barWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    BarChart(int minimumBarWidth, int maximumBarWidth, QWidget* parent);

    void setGroups(QList<Group> groups);
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The widths of the chart's texts in its font, measured once for its groups and ticks:
    // every rectangle of the geometry is made of them, and a paint asks for thousands.
    struct TextWidths
    {
        int widestTick = 0;
        int widestValueLabel = 0;
        int widestYearLabel = 0;
        QList<int> valueLabels; // one per group
    };
    const TextWidths& textWidths() const;

    int lineHeight() const;
    int axisWidth() const;
    int barsPerGroup() const;
    int widestValueLabel() const;
    // The least slot of a group with the value labels side by side, and staggered on two
    // lines; the chart staggers them only when the first does not fit.
    int sideBySideSlot() const;
    int minimumSlot() const;
    int endInset() const;
    bool staggered() const;
    int labelRows() const;
    int slotWidth() const;
    // Where a value label goes across, and the line it takes clear of the bars below it.
    QRect labelSpan(qsizetype group) const;
    bool labelBelow(qsizetype group) const;
    int labelClearY(qsizetype group) const;
    // The band the amounts are mapped into: the plot less a label's room above the highest
    // bar and below the lowest.
    int valueTop() const;
    int valueBottom() const;
    int yOf(double amount) const;
    int groupLeft(qsizetype group) const;

    int m_minimumBarWidth;
    int m_maximumBarWidth;
    QList<Group> m_groups;
    QList<double> m_ticks;
    double m_lowest = 0;
    double m_highest = 0;
    // Measured when first asked for after the groups or the font changed.
    mutable std::optional<TextWidths> m_textWidths;
};

} // namespace glimmox
