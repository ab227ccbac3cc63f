#include "MetricCardGrid.h"

#include <QWidget>

#include <algorithm>

namespace glimmox {

MetricCardGrid::MetricCardGrid(QWidget* parent)
    : QLayout(parent)
{
}

MetricCardGrid::~MetricCardGrid()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

int MetricCardGrid::columnCountFor(int width)
{
    return std::max(1, (width + columnSpacing) / (minimumColumnWidth + columnSpacing));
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
    return {minimumColumnWidth + margins.left() + margins.right(),
            rowHeight + margins.top() + margins.bottom()};
}

QSize MetricCardGrid::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int columns = std::min<int>(3, std::max<qsizetype>(1, m_items.size()));
    const int width = columns * maximumColumnWidth + (columns - 1) * columnSpacing + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void MetricCardGrid::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int MetricCardGrid::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int columns = columnCountFor(area.width());
    const int columnWidth = std::clamp((area.width() - (columns - 1) * columnSpacing) / columns,
                                       minimumColumnWidth, maximumColumnWidth);
    const int gridWidth = columns * columnWidth + (columns - 1) * columnSpacing;
    const int left = area.x() + std::max(0, (area.width() - gridWidth) / 2);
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
        if (place) {
            for (qsizetype i = first; i < end; ++i) {
                const int column = static_cast<int>(i - first);
                m_items.at(i)->setGeometry(
                    QRect(left + column * (columnWidth + columnSpacing), y, columnWidth, rowHeight));
            }
        }
        y += rowHeight;
        if (end < m_items.size()) {
            y += rowSpacing;
        }
    }
    return y - rect.y() + contentsMargins().bottom();
}

} // namespace glimmox
