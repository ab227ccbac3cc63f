#include "screens/TextTableModel.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace glimmox;

namespace {

// The base with its setters open, as each tab's model uses them.
class Table : public TextTableModel
{
public:
    explicit Table(EmptyTable empty, QStringList titles = {u"Year"_qs, u"Amount"_qs})
        : TextTableModel(std::move(titles), empty, nullptr)
    {
    }
    using EmptyTable = TextTableModel::EmptyTable;
    using TextTableModel::setRows;
    using TextTableModel::setTable;
};

const QList<TextTableModel::Row> twoYears{{{u"Year 1"_qs, {}}, {u"$-5"_qs, Qt::red}},
                                          {{u"Year 2"_qs, {}}, {u"$7"_qs, Qt::green}}};

int horizontalAlignment(const QVariant& value)
{
    // The views read the role as an integer, the tests as flags: both must give the side.
    EXPECT_EQ(value.toInt(), int(value.value<Qt::Alignment>()));
    return int(value.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask);
}

// A screen reader reaches a header through the column's first cell, so a table it reads
// has no columns until it has rows; the others keep theirs.
TEST(TextTableModelTest, ColumnsWhileEmptyFollowTheTablesRule)
{
    struct Case
    {
        Table::EmptyTable empty;
        bool withRows;
        int columns;
    };
    const Case cases[] = {
        {Table::EmptyTable::hidesColumns, false, 0},
        {Table::EmptyTable::hidesColumns, true, 2},
        {Table::EmptyTable::keepsColumns, false, 2},
        {Table::EmptyTable::keepsColumns, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.empty) << " " << c.withRows);
        Table table(c.empty);
        EXPECT_EQ(table.columnCount(), c.empty == Table::EmptyTable::keepsColumns ? 2 : 0);
        table.setRows(twoYears);
        table.setRows(c.withRows ? twoYears : QList<TextTableModel::Row>());
        EXPECT_EQ(table.rowCount(), c.withRows ? 2 : 0);
        EXPECT_EQ(table.columnCount(), c.columns);
        // The titles are there for the view to read as soon as the columns are.
        EXPECT_EQ(table.headerData(1, Qt::Horizontal).toString(), u"Amount"_qs);
    }
}

TEST(TextTableModelTest, CellsShowAndReadTheirTextInTheirColourAndSide)
{
    Table table(Table::EmptyTable::hidesColumns);
    table.setRows(twoYears);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            SCOPED_TRACE(testing::Message() << row << ", " << column);
            const QModelIndex index = table.index(row, column);
            const TextTableModel::Cell& cell = twoYears.at(row).at(column);
            EXPECT_EQ(index.data(Qt::DisplayRole).toString(), cell.text);
            EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(), cell.text);
            // A cell without a colour leaves the view's own: no value at all.
            EXPECT_EQ(index.data(Qt::ForegroundRole).isValid(), cell.color.isValid());
            if (cell.color.isValid()) {
                EXPECT_EQ(index.data(Qt::ForegroundRole).value<QColor>(), cell.color);
            }
            EXPECT_EQ(horizontalAlignment(index.data(Qt::TextAlignmentRole)),
                      column == 0 ? Qt::AlignLeft : Qt::AlignRight);
            EXPECT_FALSE(index.data(Qt::ToolTipRole).isValid());
        }
    }
    EXPECT_FALSE(table.data(QModelIndex()).isValid());
    // Nothing hangs below a cell.
    EXPECT_EQ(table.rowCount(table.index(0, 0)), 0);
    EXPECT_EQ(table.columnCount(table.index(0, 0)), 0);
}

TEST(TextTableModelTest, HeadersGiveTheTitlesOnTheirCellsSide)
{
    Table table(Table::EmptyTable::keepsColumns);
    for (int section = 0; section < 2; ++section) {
        SCOPED_TRACE(section);
        const QString title = section == 0 ? u"Year"_qs : u"Amount"_qs;
        EXPECT_EQ(table.headerData(section, Qt::Horizontal).toString(), title);
        EXPECT_EQ(table.headerData(section, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                  title);
        EXPECT_EQ(
            horizontalAlignment(table.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole)),
            section == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    // Rows have no titles, nor does a column past the last.
    EXPECT_NE(table.headerData(0, Qt::Vertical).toString(), u"Year"_qs);
    EXPECT_NE(table.headerData(2, Qt::Horizontal).toString(), u"Amount"_qs);
    EXPECT_FALSE(table.headerData(-1, Qt::Horizontal, Qt::TextAlignmentRole).isValid());
}

// A table whose columns depend on its rows (the waterfall's tiers) changes both at once, so a
// view never sees rows of one width under titles of another.
TEST(TextTableModelTest, NewTitlesAndRowsArriveInOneReset)
{
    Table table(Table::EmptyTable::keepsColumns, {});
    EXPECT_EQ(table.columnCount(), 0);
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    table.setTable({u"Year"_qs, u"LP"_qs, u"GP"_qs},
                   {{{u"Year 1"_qs, {}}, {u"$1"_qs, {}}, {u"$2"_qs, {}}}});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.headerData(2, Qt::Horizontal).toString(), u"GP"_qs);
    EXPECT_EQ(table.index(0, 2).data().toString(), u"$2"_qs);

    table.setTable({u"Year"_qs}, {});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(table.columnCount(), 1);
    EXPECT_EQ(table.rowCount(), 0);
}

} // namespace
