#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace glimmox {

// The base of the tabs' read-only tables: rows of text cells under a row of column titles,
// the first column (the year) left and every other right, each cell read out by a screen
// reader as it is shown. A table either keeps its columns while it has no rows or hides them.
class TextTableModel : public QAbstractTableModel
{
public:
    // A cell's text and its colour; an invalid colour leaves the view's own.
    struct Cell
    {
        QString text;
        QColor color;
    };
    using Row = QList<Cell>;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The titles' count, or none while there are no rows where the table hides them.
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Where a column's cells and header put their text: the year left, amounts right.
    static Qt::Alignment alignmentOf(int column);

protected:
    enum class EmptyTable
    {
        keepsColumns,
        hidesColumns
    };

    TextTableModel(QStringList titles, EmptyTable empty, QObject* parent);

    // Replaces the rows, each a cell per title, in one reset.
    void setRows(QList<Row> rows);
    // Replaces the titles and the rows together, in one reset.
    void setTable(QStringList titles, QList<Row> rows);

private:
    QStringList m_titles;
    QList<Row> m_rows;
    EmptyTable m_empty;
};

} // namespace glimmox
