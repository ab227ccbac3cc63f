/*
 * Answers a view's questions from a list of text rows and a list of titles, both held here and
 * replaced as a whole. A derived class pushes new content through setRows or setTable; the first
 * passes the current titles on to the second, so there is one place where the model is reset.
 * Cells and headers take their alignment from the same function and stay in line.
 */
#include "screens/TextTableModel.h"

#include <algorithm>
#include <utility>

namespace glimmox {

TextTableModel::TextTableModel(QStringList titles, EmptyTable empty, QObject* parent)
    : QAbstractTableModel(parent)
    , m_titles(std::move(titles))
    , m_empty(empty)
{
}

void TextTableModel::setRows(QList<Row> rows)
{
    setTable(m_titles, std::move(rows));
}

void TextTableModel::setTable(QStringList titles, QList<Row> rows)
{
    // data() picks a cell by its column without looking at the row's length, so a short row would
    // be read past its end. The assertion checks this in debug builds only.
    Q_ASSERT(std::all_of(rows.cbegin(), rows.cend(),
                         [&](const Row& row) { return row.size() == titles.size(); }));
    beginResetModel();
    m_titles = std::move(titles);
    m_rows = std::move(rows);
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    // A screen reader reaches a column's header through the column's first cell, which an
    // empty table does not have: the tables it reads hide their columns until there are rows.
    if (parent.isValid() || (m_empty == EmptyTable::hidesColumns && m_rows.isEmpty())) {
        return 0;
    }
    return static_cast<int>(m_titles.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    // Refuses invalid indexes, those of another model and those outside the current rows and
    // columns, which makes the two lookups below stay in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Cell& cell = m_rows.at(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell.text;
    case Qt::ForegroundRole:
        return cell.color.isValid() ? QVariant(cell.color) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(index.column()));
    default:
        return {};
    }
}

Qt::Alignment TextTableModel::alignmentOf(int column)
{
    // Amounts line up on their last digit, under headers aligned the same way.
    return (column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections outside the titles get the base class's answer, which for display
    // is the section's number counted from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_titles.at(section);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(section));
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

} // namespace glimmox
