/*
 * Lays out cards in rows under a fixed number of definitions, giving each definition an equal
 * share of the width and as many columns as fit in it. arrange() does the work for both measuring
 * and placing: heightForWidth() runs it without moving anything, and setGeometry() runs it again
 * to position the items. Using one routine keeps the reported height equal to the height used.
 */
#include "screens/MetricCardGrid.h"

#include <algorithm>
#include <QWidget>

namespace glimmox {

MetricCardGrid::MetricCardGrid(QWidget* parent)
    : QLayout(parent)
{
}

// The layout owns its items and must delete them here, because takeAt() no longer reaches this
// class once the QLayout destructor runs.
MetricCardGrid::~MetricCardGrid()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

namespace {

// The width each definition gets: the whole width less the spacing between definitions,
// shared equally.
int shareOf(int width)
{
    return (width - (MetricCardGrid::definitionCount - 1) * MetricCardGrid::columnSpacing) /
           MetricCardGrid::definitionCount;
}

// The least width that shows every definition's one column at its minimum.
int leastWidth()
{
    return MetricCardGrid::definitionCount * MetricCardGrid::minimumColumnWidth +
           (MetricCardGrid::definitionCount - 1) * MetricCardGrid::columnSpacing;
}

} // namespace

int MetricCardGrid::columnsPerDefinitionFor(int width)
{
    // With n columns there are n - 1 gaps, so adding one spacing to the share lets each column
    // count as its width plus a gap. At least one column is kept however narrow the width is.
    return std::max(1, (shareOf(width) + columnSpacing) / (minimumColumnWidth + columnSpacing));
}

void MetricCardGrid::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* MetricCardGrid::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* MetricCardGrid::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int MetricCardGrid::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize MetricCardGrid::minimumSize() const
{
    // The height depends on the width (heightForWidth); one row is the least it needs.
    const QMargins margins = contentsMargins();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        rowHeight = std::max(rowHeight, item->minimumSize().height());
    }
    return {leastWidth() + margins.left() + margins.right(),
            rowHeight + margins.top() + margins.bottom()};
}

QSize MetricCardGrid::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = definitionCount * maximumColumnWidth + (definitionCount - 1) * columnSpacing +
                      margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void MetricCardGrid::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the full height for the rectangle's width, margins included, and moves items only when
// place is true. The rectangle's height is not used, so heightForWidth() can pass 0.
int MetricCardGrid::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Below the least width the grid keeps its minimum columns and is cut at the right.
    const int width = std::max(area.width(), leastWidth());
    const int share = shareOf(width);
    const int perDefinition = columnsPerDefinitionFor(width);
    const int columns = definitionCount * perDefinition;
    const int columnWidth =
        std::clamp((share - (perDefinition - 1) * columnSpacing) / perDefinition,
                   minimumColumnWidth, maximumColumnWidth);
    // Each definition's columns sit centred in its share.
    const int definitionWidth = perDefinition * columnWidth + (perDefinition - 1) * columnSpacing;
    const int inset = std::max(0, (share - definitionWidth) / 2);
    // With two columns per definition, columns 0 and 1 fall in definition 0 and column 2 starts
    // definition 1, one share plus one spacing further right.
    const auto columnLeft = [&](int column) {
        const int definition = column / perDefinition;
        return area.x() + definition * (share + columnSpacing) + inset +
               (column % perDefinition) * (columnWidth + columnSpacing);
    };
    // Measuring may try widths that are never used, so only a placing run records the column
    // count.
    if (place) {
        m_columnCount = columns;
    }

    int y = area.y();
    for (qsizetype first = 0; first < m_items.size(); first += columns) {
        const qsizetype end = std::min<qsizetype>(first + columns, m_items.size());
        int rowHeight = 0;
        for (qsizetype i = first; i < end; ++i) {
            QLayoutItem* item = m_items.at(i);
            const int height = item->hasHeightForWidth() ? item->heightForWidth(columnWidth)
                                                         : item->sizeHint().height();
            rowHeight = std::max(rowHeight, height);
        }
        // Placing waits until the whole row is measured, because its cards all get the tallest
        // one's height.
        if (place) {
            for (qsizetype i = first; i < end; ++i) {
                m_items.at(i)->setGeometry(
                    QRect(columnLeft(static_cast<int>(i - first)), y, columnWidth, rowHeight));
            }
        }
        y += rowHeight;
        if (end < m_items.size()) {
            y += rowSpacing;
        }
    }
    // y began below the top margin, so only the bottom one is added. Without items the result is
    // just the two margins.
    return y - rect.y() + contentsMargins().bottom();
}

} // namespace glimmox
