#pragma once

#include "widgets/UniformRowListView.h"

namespace glimmox {

// The sidebar's list of deals: rows of one height placed by arithmetic (UniformRowListView),
// always as wide as the viewport, scrolled by the pixel. At 100,000 deals a change costs the
// rows on screen, not a frame.
class DealListView : public UniformRowListView
{
    Q_OBJECT

public:
    explicit DealListView(QWidget* parent = nullptr);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    QSize measureRowSize() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize viewportSizeHint() const override;
};

} // namespace glimmox
