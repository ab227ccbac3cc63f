#pragma once

#include <QLayout>
#include <QList>

namespace glimmox {

// The grid of the Analysis tab: three adaptive column definitions share the width equally,
// and each fits as many columns of 200 to 400 pixels as its share allows (at least one), so
// the grid always has a multiple of three columns. Items run in reading order across all
// columns, each as wide as its column; rows are 20 pixels apart.
class MetricCardGrid : public QLayout
{
public:
    static constexpr int minimumColumnWidth = 200;
    static constexpr int maximumColumnWidth = 400;
    static constexpr int columnSpacing = 8;
    static constexpr int rowSpacing = 20;
    static constexpr int definitionCount = 3;

    explicit MetricCardGrid(QWidget* parent = nullptr);
    ~MetricCardGrid() override;

    // The number of columns one definition fits in its share of a width inside the margins.
    static int columnsPerDefinitionFor(int width);
    // The number of columns of all definitions for a width inside the margins.
    static int columnCountFor(int width)
    {
        return definitionCount * columnsPerDefinitionFor(width);
    }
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
