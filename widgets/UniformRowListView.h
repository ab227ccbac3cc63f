#pragma once

#include <QListView>
#include <utility>

namespace glimmox {

// A QListView in list mode whose rows all have one size, measured once per layout, and are
// placed by arithmetic: a row's top is its number times the row height, and a row is as wide
// as the viewport, or as its size hint when the viewport is narrower. QListView itself lays
// out every row again after each insertion or removal, a cost that grows with the list; here
// a change costs the rows on screen. This is the geometry both programs' deal lists share;
// each list says how it scrolls to a row, moves the cursor, selects and paints.
class UniformRowListView : public QListView
{
    Q_OBJECT

public:
    explicit UniformRowListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

    // The height of every row.
    int rowHeight() const;

protected:
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void resizeEvent(QResizeEvent* event) override;

    // Every row's size as measured now. By default the size hint of the last row, as QListView
    // takes it with uniform item sizes; a row as wide as the viewport measures a width of 0.
    virtual QSize measureRowSize() const;
    // The size measured once per layout, or since forgetRowSize().
    QSize rowSize() const;
    void forgetRowSize();

    int rowCount() const;
    QModelIndex rowIndex(int row) const;
    int rowWidth() const;
    bool scrollsPerItem() const;
    // The row at this vertical position in content coordinates, or -1.
    int rowAtContentY(int y) const;
    // The rows the vertical span [top, bottom] of the viewport touches, clamped to the rows.
    std::pair<int, int> rowsBetween(int top, int bottom) const;

private:
    mutable QSize m_rowSize;
};

} // namespace glimmox
