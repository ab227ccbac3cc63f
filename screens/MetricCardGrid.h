#pragma once

#include <QLayout>
#include <QList>

namespace glimmox {

// The adaptive grid of the Analysis tab: as many columns of 200 to 400 pixels as the width
// allows, items in reading order, each item as wide as its column, rows 20 pixels apart.
class MetricCardGrid : public QLayout
{
public:
    static constexpr int minimumColumnWidth = 200;
    static constexpr int maximumColumnWidth = 400;
    static constexpr int columnSpacing = 8;
    static constexpr int rowSpacing = 20;

    explicit MetricCardGrid(QWidget* parent = nullptr);
    ~MetricCardGrid() override;

    // The number of columns for a width inside the margins.
    static int columnCountFor(int width);
    int columnCount() const { return m_columnCount; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in rect (with margins) and returns the height used; moves the
    // items only when place is true.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    mutable int m_columnCount = 1;
};

} // namespace glimmox
