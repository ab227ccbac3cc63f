#pragma once

#include <QTableView>

namespace glimmox {

// Keeps the first column of a table (the year) in view while the table scrolls sideways: a
// second view of the same model and selection, showing only that column, lies over the
// table's left edge and follows its row heights, its first column's width and its vertical
// scrolling. Screen readers read the table itself; the copy is hidden from them.
class FrozenYearColumn : public QTableView
{
    Q_OBJECT

public:
    // Lies over `table`, whose model must be set already; `table` owns it.
    explicit FrozenYearColumn(QTableView* table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followColumns();
    void place();

    QTableView* m_table;
};

// Sets up a read-only yearly table wider than its place can be: columns as wide as their
// content (the last one takes what is left), a horizontal scroll bar whenever the columns are
// wider than the view, and the year column frozen at the left edge.
void setUpWideYearlyTable(QTableView* table, const QString& accessibleName);

} // namespace glimmox
