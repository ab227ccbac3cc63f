/*
 * Lays out, scrolls, selects and paints a vertical list by multiplying row numbers by one row
 * height, so no position is stored per row. measureRowSize supplies the height, and
 * updateGeometries turns row count and viewport height into the scroll range. Positions are
 * content pixels until verticalOffset is subtracted, which gives viewport pixels. Painting visits
 * just the rows that cross the dirty rectangle, so its cost follows the screen and not the model.
 */
#include "screens/DealListView.h"

#include <algorithm>
#include <QCursor>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace glimmox {

DealListView::DealListView(QWidget* parent)
    : UniformRowListView(parent)
{
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize DealListView::measureRowSize() const
{
    // Rows are as wide as the viewport: only the height is measured, from the first row.
    if (rowCount() == 0) {
        return {0, std::max(1, fontMetrics().height())};
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The floor of 1 keeps the measured height positive even when the delegate's hint is empty;
    // moveCursor divides by the row height.
    return {0, std::max(1, itemDelegate()->sizeHint(option, rowIndex(0)).height())};
}

void DealListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid()) {
        return;
    }
    // The scroll range must already cover rows that were just added.
    executeDelayedItemsLayout();
    const int height = rowHeight();
    const int top = index.row() * height;
    const int visible = viewport()->height();
    const int offset = verticalOffset();
    int target = offset;
    switch (hint) {
    case PositionAtTop:
        target = top;
        break;
    case PositionAtBottom:
        target = top + height - visible;
        break;
    case PositionAtCenter:
        // Half the free space goes above the row: row 20 of height 40 in a viewport of 400 gives
        // 800 - 180 = 620.
        target = top - (visible - height) / 2;
        break;
    case EnsureVisible:
        if (top < offset) {
            target = top;
        } else if (top + height > offset + visible) {
            target = top + height - visible;
        }
        break;
    }
    // The scroll bar clamps the value to its range, so a negative target near the first row or one
    // past the end needs no check here.
    verticalScrollBar()->setValue(target);
}

QModelIndex DealListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = rowCount();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    // Without a current row, -1 makes MoveDown land on row 0, and a page of 10 rows lands on row
    // 9.
    const int row = current.isValid() ? current.row() : -1;
    const int page = std::max(1, viewport()->height() / rowHeight());
    int next = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        next = row < 0 ? 0 : row - 1;
        break;
    case MoveDown:
    case MoveNext:
        next = row + 1;
        break;
    case MovePageUp:
        next = row - page;
        break;
    case MovePageDown:
        next = row + page;
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return current;
    }
    // Moves past either end stop at the first or last row. The count is at least 1 here, so the
    // bounds are ordered as std::clamp requires.
    return rowIndex(std::clamp(next, 0, count - 1));
}

void DealListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel() || rowCount() == 0) {
        return;
    }
    const QRect normal = rect.normalized();
    const auto [first, last] = rowsBetween(normal.top(), normal.bottom());
    if (first > last) {
        // A rectangle over no row still applies the command, so one that clears first empties the
        // selection.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    const QItemSelection selection(rowIndex(first), rowIndex(last));
    selectionModel()->select(selection, command);
}

QRegion DealListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const int height = rowHeight();
    const int offset = verticalOffset();
    const int visibleTop = offset;
    const int visibleBottom = offset + viewport()->height();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex()) {
            continue;
        }
        // Clips the range to the viewport. With height 40, offset 100 and a viewport of 400, rows
        // 2 to 4 span 80 to 200, clipped to 100 to 200, which is y 0 and height 100 on screen.
        const int top = std::max(range.top() * height, visibleTop);
        const int bottom = std::min((range.bottom() + 1) * height, visibleBottom);
        if (top < bottom) {
            region += QRect(0, top - offset, viewport()->width(), bottom - top);
        }
    }
    return region;
}

void DealListView::updateGeometries()
{
    const int height = rowHeight();
    const int content = rowCount() * height;
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(height);
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, content - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

void DealListView::scrollContentsBy(int, int dy)
{
    // Shifts the pixels already drawn, which leaves the uncovered strip to repaint. The horizontal
    // delta is ignored because rows are as wide as the viewport.
    viewport()->scroll(0, dy);
}

void DealListView::resizeEvent(QResizeEvent* event)
{
    UniformRowListView::resizeEvent(event);
    updateGeometries();
}

QSize DealListView::viewportSizeHint() const
{
    return {viewport()->width(), rowCount() * rowHeight()};
}

void DealListView::paintEvent(QPaintEvent* event)
{
    if (!model()) {
        return;
    }
    QPainter painter(viewport());
    const QRect area = event->rect();
    const auto [first, last] = rowsBetween(area.top(), area.bottom());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int height = rowHeight();
    const int offset = verticalOffset();
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    QItemSelectionModel* selection = selectionModel();
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = rowIndex(row);
        // Each row starts from a fresh copy, so the selected, focus or hover state of one row does
        // not carry over to the next.
        QStyleOptionViewItem item = option;
        item.rect = QRect(0, row * height - offset, viewport()->width(), height);
        item.state |= QStyle::State_Enabled;
        if (selection && selection->isSelected(index)) {
            item.state |= QStyle::State_Selected;
        }
        if (focused && index == current) {
            item.state |= QStyle::State_HasFocus;
        }
        if (item.rect.contains(cursor) && underMouse()) {
            item.state |= QStyle::State_MouseOver;
        }
        if (!isEnabled()) {
            item.state &= ~QStyle::State_Enabled;
        }
        itemDelegateForIndex(index)->paint(&painter, item, index);
    }
}

} // namespace glimmox
