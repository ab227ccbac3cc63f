// The deal list: its rows, the selection bound to the store both ways, deletion from the
// context menu and the Delete key, and the new-deal buttons.
#include "AppFixture.h"

#include "DealInputView.h"
#include "DealListModel.h"
#include "SidebarView.h"

#include <QListView>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

class SidebarTest : public AppFixture
{
protected:
    SidebarView& sidebar() const { return *content().sidebar(); }
    QListView& list() const { return *sidebar().listView(); }

    QString rowText(int row, int role) const { return list().model()->index(row, 0).data(role).toString(); }

    void clickRow(int row)
    {
        const QRect rect = list().visualRect(list().model()->index(row, 0));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents();
    }

    int selectedRow() const
    {
        const QModelIndexList rows = list().selectionModel()->selectedIndexes();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    void closeSheet()
    {
        if (DealInputView* sheet = content().newDealSheet()) {
            sheet->reject();
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(SidebarTest, RowsShowTitlePriceAndDate)
{
    struct Case
    {
        QString name;
        double price;
        QString title;
        QString priceText;
    };
    const std::vector<Case> cases{
        {u"Main St"_s, 250000, u"Main St"_s, u"$250,000"_s},
        {u""_s, 12.9, u"Unnamed Deal"_s, u"$12"_s},
        {u" "_s, 0, u" "_s, u"$0"_s},
        {u"Loss"_s, -5.5, u"Loss"_s, u"$-5"_s},
        {u"Big"_s, 1234567.99, u"Big"_s, u"$1,234,567"_s},
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        store().addDeal(Deal{.name = c.name, .purchasePrice = c.price});
    }
    ASSERT_EQ(list().model()->rowCount(), static_cast<int>(cases.size()));
    for (int row = 0; row < static_cast<int>(cases.size()); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rowText(row, DealListModel::TitleRole), cases[row].title);
        EXPECT_EQ(rowText(row, Qt::DisplayRole), cases[row].title);
        EXPECT_EQ(rowText(row, DealListModel::PriceTextRole), cases[row].priceText);
    }
    const QDate today = QDateTime::currentDateTime().date();
    EXPECT_EQ(rowText(0, DealListModel::DateTextRole), QLocale().toString(today, QLocale::ShortFormat));
    EXPECT_EQ(rowText(0, Qt::AccessibleTextRole), u"Main St, $250,000, "_s + QLocale().toString(today, QLocale::ShortFormat));
    QLocale::setDefault(QLocale::system());
}

TEST_F(SidebarTest, SelectionIsTheStoresSelectedDealBothWays)
{
    const Deal a = addDeal(u"A"_s);
    const Deal b = addDeal(u"B"_s);
    EXPECT_EQ(selectedRow(), 1) << "an added deal is selected";

    clickRow(0);
    EXPECT_EQ(store().selectedDeal(), a);
    ASSERT_NE(content().detailView(), nullptr);

    store().setSelectedDeal(b);
    EXPECT_EQ(selectedRow(), 1);

    // A selection equal to no row (a changed copy) highlights nothing.
    Deal changed = b;
    changed.name = u"B changed"_s;
    store().setSelectedDeal(changed);
    EXPECT_EQ(selectedRow(), -1);

    store().setSelectedDeal(std::nullopt);
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(content().detailView(), nullptr);

    // Clearing the list's selection clears the store's.
    clickRow(1);
    EXPECT_EQ(store().selectedDeal(), b);
    list().selectionModel()->clearSelection();
    EXPECT_FALSE(store().selectedDeal().has_value());
}

TEST_F(SidebarTest, EditedDealStaysSelectedWithItsNewValues)
{
    addDeal(u"A"_s);
    Deal b = addDeal(u"B"_s, 100);
    b.purchasePrice = 200;
    store().updateDeal(b);
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(rowText(1, DealListModel::PriceTextRole), QLocale().toString(200).prepend(u'$'));
}

// What the list shows after a deletion follows the store's rules.
TEST_F(SidebarTest, DeletionRules)
{
    struct Case
    {
        const char* what;
        int selectBefore; // -1: none
        int deleteRow;
        std::vector<QString> remaining;
        QString selectedAfter; // empty: none
    };
    const std::vector<Case> cases{
        {"selected middle goes to first", 1, 1, {u"A"_s, u"C"_s}, u"A"_s},
        {"other row keeps selection", 2, 0, {u"B"_s, u"C"_s}, u"C"_s},
        {"no selection stays none", -1, 2, {u"A"_s, u"B"_s}, {}},
        {"selected first goes to new first", 0, 0, {u"B"_s, u"C"_s}, u"B"_s},
    };
    for (const bool useKey : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (useKey ? " (Delete key)" : " (context menu)"));
            if (useKey && c.selectBefore != c.deleteRow) {
                continue; // the key deletes the selected row
            }
            store().setDeals({});
            store().setSelectedDeal(std::nullopt);
            for (const char* name : {"A", "B", "C"}) {
                addDeal(QString::fromLatin1(name));
            }
            store().setSelectedDeal(c.selectBefore < 0 ? std::nullopt
                                                       : std::optional<Deal>(store().deals().at(c.selectBefore)));
            if (useKey) {
                activate();
                list().setFocus();
                QTest::keyClick(&list(), Qt::Key_Delete);
            } else {
                const QRect rect = list().visualRect(list().model()->index(c.deleteRow, 0));
                emit list().customContextMenuRequested(rect.center());
                auto* menu = list().findChild<QMenu*>();
                ASSERT_NE(menu, nullptr);
                ASSERT_EQ(menu->actions().size(), 1);
                EXPECT_EQ(menu->actions().at(0)->text(), u"Delete"_s);
                menu->actions().at(0)->trigger();
                menu->close();
            }
            QCoreApplication::processEvents();
            std::vector<QString> names;
            for (int row = 0; row < list().model()->rowCount(); ++row) {
                names.push_back(rowText(row, DealListModel::TitleRole));
            }
            EXPECT_EQ(names, c.remaining);
            const QString selected = store().selectedDeal() ? store().selectedDeal()->name : QString();
            EXPECT_EQ(selected, c.selectedAfter);
            EXPECT_EQ(selectedRow() < 0 ? QString() : rowText(selectedRow(), DealListModel::TitleRole), c.selectedAfter);
            EXPECT_EQ(frontDialog<QMessageBox>(), nullptr) << "deleted without confirmation";
        }
    }
}

// A long list: keys, scrolling and clicks reach the right deal wherever it is.
TEST_F(SidebarTest, KeysScrollingAndClicksReachEveryRow)
{
    QList<Deal> deals;
    for (int i = 0; i < 1000; ++i) {
        deals.append(Deal{.name = u"Deal %1"_s.arg(i), .purchasePrice = 1000.0 + i});
    }
    store().setDeals(deals);
    activate();
    list().setFocus();
    const auto selectedName = [this] { return store().selectedDeal() ? store().selectedDeal()->name : QString(); };
    const auto rowIsVisible = [this](int row) {
        return list().viewport()->rect().contains(list().visualRect(list().model()->index(row, 0)));
    };

    QTest::keyClick(&list(), Qt::Key_End);
    EXPECT_EQ(selectedName(), u"Deal 999"_s);
    EXPECT_TRUE(rowIsVisible(999));
    QTest::keyClick(&list(), Qt::Key_Up);
    EXPECT_EQ(selectedName(), u"Deal 998"_s);
    QTest::keyClick(&list(), Qt::Key_Home);
    EXPECT_EQ(selectedName(), u"Deal 0"_s);
    EXPECT_TRUE(rowIsVisible(0));
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(selectedName(), u"Deal 1"_s);
    QTest::keyClick(&list(), Qt::Key_PageDown);
    const int afterPage = selectedRow();
    EXPECT_GT(afterPage, 1);
    EXPECT_TRUE(rowIsVisible(afterPage));

    // Selecting from elsewhere scrolls the row into view; a click picks the row under it.
    store().setSelectedDeal(store().deals().at(700));
    EXPECT_EQ(selectedRow(), 700);
    EXPECT_TRUE(rowIsVisible(700));
    const QModelIndex below = list().model()->index(701, 0);
    ASSERT_TRUE(rowIsVisible(701) || rowIsVisible(699));
    const QModelIndex target = rowIsVisible(701) ? below : list().model()->index(699, 0);
    EXPECT_EQ(list().indexAt(list().visualRect(target).center()), target);
    clickRow(target.row());
    EXPECT_EQ(selectedName(), u"Deal %1"_s.arg(target.row()));
}

TEST_F(SidebarTest, PlusButtonsOpenTheNewDealSheet)
{
    ASSERT_EQ(list().model()->rowCount(), 0);
    QToolButton* header = sidebar().newDealButton();
    EXPECT_EQ(header->toolTip(), u"New Deal"_s);
    EXPECT_EQ(header->accessibleName(), u"New Deal"_s);
    QTest::mouseClick(header, Qt::LeftButton);
    ASSERT_NE(content().newDealSheet(), nullptr);
    EXPECT_FALSE(content().newDealSheet()->isEditing());
    closeSheet();
    EXPECT_EQ(content().newDealSheet(), nullptr);

    auto* toolbarButton = qobject_cast<QToolButton*>(window().toolBar()->widgetForAction(content().newDealAction()));
    ASSERT_NE(toolbarButton, nullptr);
    EXPECT_EQ(toolbarButton->toolTip(), u"New Deal"_s);
    QTest::mouseClick(toolbarButton, Qt::LeftButton);
    ASSERT_NE(content().newDealSheet(), nullptr);
    closeSheet();
}

} // namespace
} // namespace glimmox::testing
