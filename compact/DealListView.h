#pragma once

#include "widgets/UniformRowListView.h"

#include <QPersistentModelIndex>

namespace glimmox::compact {

// The sidebar's list of deals: rows of one size placed by arithmetic (UniformRowListView) that
// scroll, page, select and paint the way QListView does with uniform item sizes, so nothing
// the user sees or does changes.
class DealListView : public UniformRowListView
{
    Q_OBJECT

public:
    explicit DealListView(QWidget* parent = nullptr);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    QSize viewportSizeHint() const override;

private:
    // The vertical scroll value that shows `row` as the hint asks; the value itself when
    // the row needs no scrolling.
    int verticalValueFor(int row, const QRect& rect, ScrollHint hint) const;

    // The row under the mouse, painted with the hover state as QListView paints it.
    QPersistentModelIndex m_hover;
};

} // namespace glimmox::compact
