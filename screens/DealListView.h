#pragma once

#include <QListView>

namespace glimmox {

// A QListView whose rows all have the delegate's height, placed by arithmetic: a row's
// place is its number times that height. QListView itself lays out every row again after
// each insertion or removal, which costs a frame per change at 100,000 deals; here a change
// costs the rows on screen.
class DealListView : public QListView
{
    Q_OBJECT

public:
    explicit DealListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

    int rowHeight() const;

protected:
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
    int measuredRowHeight() const;
    // The rows the vertical span [top, bottom] of the viewport touches, clamped to the model.
    std::pair<int, int> rowsBetween(int top, int bottom) const;

    mutable int m_rowHeight = 0;
};

} // namespace glimmox
