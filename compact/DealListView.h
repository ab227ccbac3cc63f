#pragma once

#include <QListView>
#include <QPersistentModelIndex>
#include <utility>

namespace glimmox::compact {

// The sidebar's list of deals: a QListView in list mode whose rows all have one size, the
// delegate's size hint, and are placed by arithmetic (a row's top is its number times the
// row height). QListView itself lays out every row again after each insertion or removal,
// a cost that grows with the list; here a change costs the rows on screen. It scrolls,
// pages, selects and paints the way QListView does with uniform item sizes, so nothing
// the user sees or does changes.
class DealListView : public QListView
{
    Q_OBJECT

public:
    explicit DealListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize viewportSizeHint() const override;

private:
    int rowCount() const;
    // Every row's size, as QListView takes it with uniform item sizes: the size hint of the
    // last row, measured once per layout.
    QSize itemSize() const;
    // Rows are as wide as the viewport, or as their size hint when the viewport is narrower.
    int rowWidth() const;
    bool scrollsPerItem() const;
    // The row at this vertical position in content coordinates, or -1.
    int rowAtContentY(int y) const;
    // The rows the vertical span [top, bottom] of the viewport touches, clamped to the rows.
    std::pair<int, int> rowsBetween(int top, int bottom) const;
    // The vertical scroll value that shows `row` as the hint asks; the value itself when
    // the row needs no scrolling.
    int verticalValueFor(int row, const QRect& rect, ScrollHint hint) const;

    mutable QSize m_itemSize;
    // The row under the mouse, painted with the hover state as QListView paints it.
    QPersistentModelIndex m_hover;
};

} // namespace glimmox::compact
