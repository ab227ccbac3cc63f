/*
 * Scrolls, selects and paints a column of equally sized rows by arithmetic on the row number and
 * the row size. updateGeometries() turns the row count into scroll ranges, scrollTo() picks a
 * value for them, and paintEvent() draws just the rows that the exposed rectangle crosses. The
 * scroll bar's value is a row number when scrolling per item and a pixel offset otherwise, so
 * updateGeometries() and verticalValueFor() must agree on the unit. The row under the mouse is
 * stored by viewportEvent() and read back while painting.
 */
#include "compact/DealListView.h"

#include <algorithm>
#include <QEvent>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStylePainter>

namespace glimmox::compact {

DealListView::DealListView(QWidget* parent)
    : UniformRowListView(parent)
{
}

void DealListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn()) {
        return;
    }
    // The scroll range must already cover rows that were just added.
    executeDelayedItemsLayout();
    const QRect rect = visualRect(index);
    if (!rect.isValid()) {
        return;
    }
    // A row that is already wholly on screen is repainted but not moved, so selecting it does not
    // make the list jump.
    if (hint == EnsureVisible && viewport()->rect().contains(rect)) {
        viewport()->update(rect);
        return;
    }
    verticalScrollBar()->setValue(verticalValueFor(index.row(), rect, hint));
}

int DealListView::verticalValueFor(int row, const QRect& rect, ScrollHint hint) const
{
    const QRect area = viewport()->rect();
    const int value = verticalScrollBar()->value();
    // Becomes a top or bottom hint depending on which edge the row crosses; a row within both
    // edges leaves the scroll value alone.
    if (hint == EnsureVisible) {
        if (rect.top() < area.top()) {
            hint = PositionAtTop;
        } else if (rect.bottom() > area.bottom()) {
            hint = PositionAtBottom;
        } else {
            return value;
        }
    }
    if (scrollsPerItem()) {
        // The value is the top row; the rows that fit below the top one, at least one.
        const int fitting = std::clamp(area.height() / rect.height(), 1, row + 1);
        switch (hint) {
        case PositionAtTop:
            return row;
        case PositionAtBottom:
            return row - fitting + 1;
        case PositionAtCenter:
            return row - fitting / 2;
        case EnsureVisible:
            break;
        }
        return value;
    }
    // Here the value is in pixels and rect is relative to the viewport, so adding the two gives a
    // position in the content.
    switch (hint) {
    case PositionAtTop:
        return value + rect.top();
    case PositionAtBottom:
        // A row from 120 to 149 in a viewport 100 high moves the value by 149 - 100 + 1 = 50. For
        // a row taller than the viewport the minimum picks its top, so its beginning stays
        // visible.
        return value + std::min(rect.top(), rect.bottom() - area.height() + 1);
    case PositionAtCenter:
        return value + rect.top() - (area.height() - rect.height()) / 2;
    case EnsureVisible:
        break;
    }
    return value;
}

bool DealListView::event(QEvent* event)
{
    // The delegate derives the row height from the font, so the remembered size must go before the
    // base class reacts to the change.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forgetRowSize();
    }
    return UniformRowListView::event(event);
}

bool DealListView::viewportEvent(QEvent* event)
{
    const bool handled = UniformRowListView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Held as a persistent index, so the hover mark stays with its deal when rows are inserted
        // or removed above it.
        m_hover = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return handled;
}

QModelIndex DealListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int count = rowCount();
    const QModelIndex current = currentIndex();
    // Without a current row, whatever key was pressed leads to the first row, or to no row in an
    // empty list. Past this point the list has at least one row, so count - 1 is a valid row.
    if (!current.isValid()) {
        return count > 0 ? rowIndex(0) : QModelIndex();
    }
    const int row = current.row();
    const int height = rowSize().height();
    const int visible = viewport()->height();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        return row > 0 ? rowIndex(row - 1) : current;
    case MoveDown:
    case MoveNext:
        return row + 1 < count ? rowIndex(row + 1) : current;
    // A page keeps the row left and the row reached on one screen: a page of a rows
    // moves a - 1 rows, and a screen that holds less than two rows does not move at all.
    case MovePageUp:
        // For a row taller than the viewport, visible / height is 0 and the formula below would
        // step one row the wrong way, so such a page moves by a single row instead.
        if (height >= visible) {
            return moveCursor(MoveUp, modifiers);
        }
        // With a viewport of 100 and rows of 30, a page is 3 rows and moves 2: from row 10 up to
        // row 8, stopping at row 0.
        return rowIndex(std::max(0, row - visible / height + 1));
    case MovePageDown:
        if (height >= visible) {
            return moveCursor(MoveDown, modifiers);
        }
        return rowIndex(std::min(count - 1, row + visible / height - 1));
    case MoveHome:
        return rowIndex(0);
    case MoveEnd:
        return rowIndex(count - 1);
    case MoveLeft:
    case MoveRight:
        return current;
    }
    return current;
}

void DealListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel()) {
        return;
    }
    QItemSelection selection;
    const auto select = [this, &selection](int first, int last) {
        selection.select(rowIndex(first), rowIndex(last));
    };
    if ((rect.width() == 1 && rect.height() == 1) || state() == DragSelectingState) {
        // A click, or a drag: the rows the rectangle touches.
        const QRect area = rect.normalized();
        const auto [first, last] = rowsBetween(area.top(), area.bottom());
        if (first <= last) {
            select(first, last);
        }
    } else {
        // From the row at one corner to the row at the other, as keys extend a selection.
        const int offset = verticalOffset();
        // The rectangle is in viewport coordinates; adding the scroll offset gives content
        // positions, so an end that has scrolled out of view is still found.
        const int from = rowAtContentY(rect.top() + offset);
        const int to = rowAtContentY(rect.bottom() + offset);
        if (from >= 0 && to >= 0) {
            // Extending upwards puts the second corner above the first, so the rows are ordered
            // before the range is built.
            select(std::min(from, to), std::max(from, to));
        }
    }
    // Runs with an empty selection too: a command that clears first then deselects everything when
    // the rectangle touches no row.
    selectionModel()->select(selection, command);
}

QRegion DealListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect viewportRect = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex()) {
            continue;
        }
        const QRect top = visualRect(rowIndex(range.top()));
        const QRect bottom = visualRect(rowIndex(range.bottom()));
        // The rows of a range lie directly below one another, so its first and last row are enough
        // to span it, however many lie between.
        const QRect rect(top.topLeft(), bottom.bottomRight());
        if (viewportRect.intersects(rect)) {
            region += rect;
        }
    }
    return region;
}

void DealListView::updateGeometries()
{
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    const int count = rowCount();
    // Empty ranges also keep the size arithmetic below from running without a row to measure.
    if (geometry().isEmpty() || count == 0) {
        horizontal->setRange(0, 0);
        vertical->setRange(0, 0);
    } else {
        const QSize item = rowSize();
        const int contentWidth = item.width();
        const int contentHeight = count * item.height();
        const QSize area = contentsRect().size();
        // Both bars shown only as needed could each make room for the other forever, so a
        // bar whose content fits is hidden through an empty range.
        const bool bothAsNeeded = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                                  horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;

        horizontal->setSingleStep(item.width());
        horizontal->setPageStep(viewport()->width());
        const bool wantsVertical = contentHeight > area.height();
        // A vertical bar takes width from the rows: content 200 wide fits an area of 210, but not
        // once a bar of 15 leaves 195.
        const bool wantsHorizontal =
            contentWidth > area.width() - (wantsVertical ? vertical->width() : 0);
        // The difference is negative when the content is narrower than the viewport; setRange()
        // then raises the maximum to the minimum, 0.
        horizontal->setRange(
            0, bothAsNeeded && !wantsHorizontal ? 0 : contentWidth - viewport()->width());

        if (scrollsPerItem()) {
            // The value counts rows: a page is the rows that fit whole.
            const int pageSteps = contentHeight <= viewport()->height()
                                      ? count + 1
                                      : viewport()->height() / item.height();
            vertical->setSingleStep(1);
            vertical->setPageStep(pageSteps);
            vertical->setRange(0, count - pageSteps);
        } else {
            vertical->setSingleStep(item.height());
            vertical->setPageStep(viewport()->height());
            const bool showsHorizontal = contentWidth > area.width();
            const bool showsVertical =
                contentHeight > area.height() - (showsHorizontal ? horizontal->height() : 0);
            vertical->setRange(
                0, bothAsNeeded && !showsVertical ? 0 : contentHeight - viewport()->height());
        }
    }
    // Calls QAbstractItemView directly, because QListView's version would set the bars from its
    // own layout and undo the ranges above.
    QAbstractItemView::updateGeometries();
    // A hidden bar with a range could still be scrolled, so it gets none; this comes last to
    // override the range set above.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        horizontal->setRange(0, 0);
    }
}

void DealListView::scrollContentsBy(int, int)
{
    // QListView's own handler also stops the scroll to a clicked row that a click schedules,
    // as the user scrolled instead; asked to move nothing, that is all it does, since its
    // layout is never built here. Then the rows on screen are painted afresh, which also
    // covers repaints that were queued before the scroll.
    UniformRowListView::scrollContentsBy(0, 0);
    viewport()->update();
}

QSize DealListView::viewportSizeHint() const
{
    const int count = rowCount();
    if (count == 0) {
        return UniformRowListView::viewportSizeHint();
    }
    // Asks for room for all rows at once, so that a view sized to its contents needs no scrolling.
    return {rowSize().width(), count * rowSize().height()};
}

void DealListView::paintEvent(QPaintEvent* event)
{
    if (!model()) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QStylePainter painter(viewport());
    // Only the rows in the exposed strip are visited, which keeps painting independent of the
    // number of deals.
    const auto [first, last] = rowsBetween(event->rect().top(), event->rect().bottom());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State viewItemState = option.state;
    const bool enabled = viewItemState & QStyle::State_Enabled;
    const bool editing = state() == EditingState;
    const int maxWidth = std::max(viewport()->width(), rowSize().width());
    const QItemSelectionModel* selection = selectionModel();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = rowIndex(row);
        option.rect = visualRect(index);
        option.rect.setWidth(std::min(maxWidth, option.rect.width()));
        // One option serves all rows, so the state starts afresh each time; otherwise a selected
        // or focused row would pass its flags on to the next.
        option.state = viewItemState;
        if (selection && selection->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (enabled) {
            // The colour group is set for enabled rows as well, since the shared palette may still
            // be in the disabled group from the row before.
            QPalette::ColorGroup group = QPalette::Normal;
            if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                option.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            }
            option.palette.setCurrentColorGroup(group);
        }
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
            if (editing) {
                option.state |= QStyle::State_Editing;
            }
        }
        option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
        if (alternatingRowColors()) {
            option.features.setFlag(QStyleOptionViewItem::Alternate, (row & 1) != 0);
            QStyleOptionViewItem rowBackground = option;
            // The stripe is drawn without the selected flag, as the delegate paints the selection
            // over it.
            rowBackground.state &= ~QStyle::State_Selected;
            painter.drawPrimitive(QStyle::PE_PanelItemViewRow, rowBackground);
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

} // namespace glimmox::compact
