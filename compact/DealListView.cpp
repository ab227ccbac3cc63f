#include "DealListView.h"

#include <algorithm>
#include <QEvent>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStylePainter>

namespace glimmox::compact {

DealListView::DealListView(QWidget* parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
}

int DealListView::rowCount() const
{
    return model() && model()->columnCount(rootIndex()) > 0 ? model()->rowCount(rootIndex()) : 0;
}

QSize DealListView::itemSize() const
{
    if (m_itemSize.isValid()) {
        return m_itemSize;
    }
    const int count = rowCount();
    if (count == 0) {
        return {0, 1};
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex last = model()->index(count - 1, modelColumn(), rootIndex());
    QSize size = itemDelegateForIndex(last)->sizeHint(option, last);
    size.setHeight(std::max(1, size.height()));
    m_itemSize = size;
    return size;
}

int DealListView::rowWidth() const
{
    return std::max(itemSize().width(), viewport()->width());
}

bool DealListView::scrollsPerItem() const
{
    return verticalScrollMode() == ScrollPerItem;
}

int DealListView::rowAtContentY(int y) const
{
    if (y < 0) {
        return -1;
    }
    const int row = y / itemSize().height();
    return row < rowCount() ? row : -1;
}

std::pair<int, int> DealListView::rowsBetween(int top, int bottom) const
{
    const int height = itemSize().height();
    const int offset = verticalOffset();
    const int contentTop = top + offset;
    const int contentBottom = bottom + offset;
    const int count = rowCount();
    if (count == 0 || contentBottom < 0 || contentTop >= count * height) {
        return {0, -1};
    }
    return {std::max(0, contentTop) / height, std::min(count - 1, contentBottom / height)};
}

QRect DealListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn()) {
        return {};
    }
    const int height = itemSize().height();
    return {-horizontalOffset(), index.row() * height - verticalOffset(), rowWidth(), height};
}

QModelIndex DealListView::indexAt(const QPoint& point) const
{
    if (!model()) {
        return {};
    }
    const int x = point.x() + horizontalOffset();
    if (x < 0 || x >= rowWidth()) {
        return {};
    }
    const int row = rowAtContentY(point.y() + verticalOffset());
    return row < 0 ? QModelIndex() : model()->index(row, modelColumn(), rootIndex());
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
    switch (hint) {
    case PositionAtTop:
        return value + rect.top();
    case PositionAtBottom:
        return value + std::min(rect.top(), rect.bottom() - area.height() + 1);
    case PositionAtCenter:
        return value + rect.top() - (area.height() - rect.height()) / 2;
    case EnsureVisible:
        break;
    }
    return value;
}

void DealListView::doItemsLayout()
{
    // Nothing to lay out: the geometry is arithmetic. The row size is measured again, as a
    // layout follows every change of the model, the font, the style or the delegate.
    m_itemSize = QSize();
    QAbstractItemView::doItemsLayout();
}

bool DealListView::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_itemSize = QSize();
    }
    return QListView::event(event);
}

bool DealListView::viewportEvent(QEvent* event)
{
    const bool handled = QListView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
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
    const auto rowIndex = [this](int row) {
        return model()->index(row, modelColumn(), rootIndex());
    };
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return count > 0 ? rowIndex(0) : QModelIndex();
    }
    const int row = current.row();
    const int height = itemSize().height();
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
        if (height >= visible) {
            return moveCursor(MoveUp, modifiers);
        }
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

int DealListView::horizontalOffset() const
{
    const QScrollBar* bar = horizontalScrollBar();
    return isRightToLeft() ? bar->maximum() - bar->value() : bar->value();
}

int DealListView::verticalOffset() const
{
    const int value = verticalScrollBar()->value();
    return scrollsPerItem() ? value * itemSize().height() : value;
}

void DealListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel()) {
        return;
    }
    QItemSelection selection;
    const auto select = [this, &selection](int first, int last) {
        selection.select(model()->index(first, modelColumn(), rootIndex()),
                         model()->index(last, modelColumn(), rootIndex()));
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
        const int from = rowAtContentY(rect.top() + offset);
        const int to = rowAtContentY(rect.bottom() + offset);
        if (from >= 0 && to >= 0) {
            select(std::min(from, to), std::max(from, to));
        }
    }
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
        const QRect top = visualRect(model()->index(range.top(), modelColumn(), rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), modelColumn(), rootIndex()));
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
    if (geometry().isEmpty() || count == 0) {
        horizontal->setRange(0, 0);
        vertical->setRange(0, 0);
    } else {
        const QSize item = itemSize();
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
        const bool wantsHorizontal =
            contentWidth > area.width() - (wantsVertical ? vertical->width() : 0);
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
    QAbstractItemView::updateGeometries();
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
    QListView::scrollContentsBy(0, 0);
    viewport()->update();
}

void DealListView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
}

QSize DealListView::viewportSizeHint() const
{
    const int count = rowCount();
    if (count == 0) {
        return QListView::viewportSizeHint();
    }
    return {itemSize().width(), count * itemSize().height()};
}

void DealListView::paintEvent(QPaintEvent* event)
{
    if (!model()) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QStylePainter painter(viewport());
    const auto [first, last] = rowsBetween(event->rect().top(), event->rect().bottom());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State viewItemState = option.state;
    const bool enabled = viewItemState & QStyle::State_Enabled;
    const bool editing = state() == EditingState;
    const int maxWidth = std::max(viewport()->width(), itemSize().width());
    const QItemSelectionModel* selection = selectionModel();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        option.rect.setWidth(std::min(maxWidth, option.rect.width()));
        option.state = viewItemState;
        if (selection && selection->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (enabled) {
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
            rowBackground.state &= ~QStyle::State_Selected;
            painter.drawPrimitive(QStyle::PE_PanelItemViewRow, rowBackground);
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

} // namespace glimmox::compact
