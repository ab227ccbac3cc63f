/*
 * Turns row numbers into viewport positions and back by arithmetic on one cached row size.
 * Painting and hit testing work in content coordinates, which are viewport coordinates plus the
 * scroll offsets. A layout drops the cached size, and the next question about geometry measures it
 * again.
 */
#include "widgets/UniformRowListView.h"

#include <algorithm>
#include <QResizeEvent>
#include <QScrollBar>

namespace glimmox {

UniformRowListView::UniformRowListView(QWidget* parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
}

int UniformRowListView::rowCount() const
{
    return model() && model()->columnCount(rootIndex()) > 0 ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex UniformRowListView::rowIndex(int row) const
{
    // Needs a model: callers first check for one or for a row count above zero.
    return model()->index(row, modelColumn(), rootIndex());
}

QSize UniformRowListView::measureRowSize() const
{
    const int count = rowCount();
    if (count == 0) {
        // The height of at least 1, here and below, keeps the divisions by the row height from
        // dividing by zero.
        return {0, 1};
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex last = rowIndex(count - 1);
    QSize size = itemDelegateForIndex(last)->sizeHint(option, last);
    size.setHeight(std::max(1, size.height()));
    return size;
}

QSize UniformRowListView::rowSize() const
{
    // An invalid size stands for "not measured yet"; the size of an empty list, 0 by 1, is valid
    // and so is kept too.
    if (!m_rowSize.isValid()) {
        m_rowSize = measureRowSize();
    }
    return m_rowSize;
}

void UniformRowListView::forgetRowSize()
{
    m_rowSize = QSize();
}

int UniformRowListView::rowHeight() const
{
    return rowSize().height();
}

int UniformRowListView::rowWidth() const
{
    return std::max(rowSize().width(), viewport()->width());
}

bool UniformRowListView::scrollsPerItem() const
{
    return verticalScrollMode() == ScrollPerItem;
}

int UniformRowListView::rowAtContentY(int y) const
{
    // Checked before dividing, since integer division rounds towards zero: -5 / 20 would give row
    // 0.
    if (y < 0) {
        return -1;
    }
    const int row = y / rowHeight();
    return row < rowCount() ? row : -1;
}

std::pair<int, int> UniformRowListView::rowsBetween(int top, int bottom) const
{
    const int height = rowHeight();
    const int offset = verticalOffset();
    const int contentTop = top + offset;
    const int contentBottom = bottom + offset;
    const int count = rowCount();
    if (count == 0 || contentBottom < 0 || contentTop >= count * height) {
        // Last before first, so a loop from first to last runs no times.
        return {0, -1};
    }
    // With rows 20 high, an offset of 50 and a span from 0 to 100, the content span is 50 to 150:
    // rows 2 to 7, if the list has that many.
    return {std::max(0, contentTop) / height, std::min(count - 1, contentBottom / height)};
}

QRect UniformRowListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn()) {
        return {};
    }
    const int height = rowHeight();
    return {-horizontalOffset(), index.row() * height - verticalOffset(), rowWidth(), height};
}

QModelIndex UniformRowListView::indexAt(const QPoint& point) const
{
    if (!model()) {
        return {};
    }
    const int x = point.x() + horizontalOffset();
    if (x < 0 || x >= rowWidth()) {
        return {};
    }
    const int row = rowAtContentY(point.y() + verticalOffset());
    return row < 0 ? QModelIndex() : rowIndex(row);
}

void UniformRowListView::doItemsLayout()
{
    // Nothing to lay out: the geometry is arithmetic. The row size is measured again, as a
    // layout follows every change of the model, the font, the style or the delegate.
    forgetRowSize();
    // Calls the grandparent's version on purpose: QListView's would place each row itself.
    QAbstractItemView::doItemsLayout();
}

int UniformRowListView::horizontalOffset() const
{
    const QScrollBar* bar = horizontalScrollBar();
    // Right to left, the bar's maximum is the unscrolled position, so the offset is counted back
    // from it.
    return isRightToLeft() ? bar->maximum() - bar->value() : bar->value();
}

int UniformRowListView::verticalOffset() const
{
    const int value = verticalScrollBar()->value();
    // Scrolling per item, the bar counts rows: value 3 with rows 20 high is an offset of 60
    // pixels.
    return scrollsPerItem() ? value * rowHeight() : value;
}

void UniformRowListView::resizeEvent(QResizeEvent* event)
{
    // QListView's own would lay its rows out again.
    QAbstractItemView::resizeEvent(event);
}

} // namespace glimmox
