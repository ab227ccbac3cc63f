// The deal list: its rows, the selection bound to the store both ways, deletion from the
// context menu and the Delete key, and the new-deal buttons.
#include "screens/AppState.h"
#include "screens/DealInputView.h"
#include "screens/DealListModel.h"
#include "screens/EmptyStateView.h"
#include "screens/SidebarView.h"
#include "tests/app/AppFixture.h"
#include "widgets/FirstFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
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

    QString rowText(int row, int role) const
    {
        return list().model()->index(row, 0).data(role).toString();
    }

    void clickRow(int row)
    {
        const QRect rect = list().visualRect(list().model()->index(row, 0));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents();
    }

    QString selectedName() const
    {
        return store().selectedDeal() ? store().selectedDeal()->name : QString();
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
    EXPECT_EQ(rowText(0, DealListModel::DateTextRole),
              QLocale().toString(today, QLocale::ShortFormat));
    EXPECT_EQ(rowText(0, Qt::AccessibleTextRole),
              u"Main St, $250,000, "_s + QLocale().toString(today, QLocale::ShortFormat));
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
            store().setSelectedDeal(c.selectBefore < 0
                                        ? std::nullopt
                                        : std::optional<Deal>(store().deals().at(c.selectBefore)));
            if (useKey) {
                activate();
                list().setFocus();
                QTest::keyClick(&list(), Qt::Key_Delete);
            } else {
                const QRect rect = list().visualRect(list().model()->index(c.deleteRow, 0));
                emit list().customContextMenuRequested(rect.center());
                auto* menu = sidebar().findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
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
            const QString selected =
                store().selectedDeal() ? store().selectedDeal()->name : QString();
            EXPECT_EQ(selected, c.selectedAfter);
            EXPECT_EQ(selectedRow() < 0 ? QString()
                                        : rowText(selectedRow(), DealListModel::TitleRole),
                      c.selectedAfter);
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
    const auto selectedName = [this] {
        return store().selectedDeal() ? store().selectedDeal()->name : QString();
    };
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

    auto* toolbarButton =
        qobject_cast<QToolButton*>(window().toolBar()->widgetForAction(content().newDealAction()));
    ASSERT_NE(toolbarButton, nullptr);
    EXPECT_EQ(toolbarButton->toolTip(), u"New Deal"_s);
    QTest::mouseClick(toolbarButton, Qt::LeftButton);
    ASSERT_NE(content().newDealSheet(), nullptr);
    closeSheet();
}

// Search and order: what the list shows as the user types into the search field and picks an
// order from the sort menu; the selection stays the store's throughout.
TEST_F(SidebarTest, SearchFiltersByNameWithCaseAndAccentsAside)
{
    for (const QString& name :
         {u"Café Müller"_s, u"Main St Duplex"_s, u"CAFE ROW"_s, u"Ocean View"_s}) {
        addDeal(name);
    }
    auto* model = sidebar().model();
    const auto shown = [&] {
        QStringList names;
        for (int row = 0; row < list().model()->rowCount(); ++row) {
            names.append(rowText(row, DealListModel::TitleRole));
        }
        return names;
    };
    struct Case
    {
        QString typed;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {u"cafe"_s, {u"Café Müller"_s, u"CAFE ROW"_s}},
        {u"MÜLL"_s, {u"Café Müller"_s}},
        {u"muller"_s, {u"Café Müller"_s}},
        {u"st d"_s, {u"Main St Duplex"_s}},
        {u"nothing like it"_s, {}},
        {u""_s, {u"Café Müller"_s, u"Main St Duplex"_s, u"CAFE ROW"_s, u"Ocean View"_s}},
    };
    activate();
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(sidebar().searchField()->hasFocus()) << "Ctrl+F puts the focus in the search field";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        sidebar().searchField()->clear();
        QTest::keyClicks(sidebar().searchField(), c.typed);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(model->searchText(), c.typed);
    }

    // The selected deal stays selected while it is shown, wherever its row is now.
    QTest::keyClicks(sidebar().searchField(), u"cafe"_s);
    store().setSelectedDeal(store().deals().at(2));
    EXPECT_EQ(selectedRow(), 1);
    clickRow(0);
    EXPECT_EQ(store().selectedDeal()->name, u"Café Müller"_s)
        << "a click selects the deal of the row shown";

    // A deal added while searching joins the filtered list only when it matches.
    addDeal(u"Cafe Three"_s);
    addDeal(u"Elsewhere"_s);
    EXPECT_EQ(shown(), (QStringList{u"Café Müller"_s, u"CAFE ROW"_s, u"Cafe Three"_s}));

    QTest::keyClick(sidebar().searchField(), Qt::Key_Escape);
    EXPECT_TRUE(sidebar().searchField()->text().isEmpty()) << "Escape clears the search";
    EXPECT_EQ(list().model()->rowCount(), 6);
    EXPECT_EQ(selectedRow(), 5) << "the last added deal is selected, in its place in the list";
}

// Letters that are more than a base letter with an accent fold as they are typed on an
// English keyboard, whichever side holds them.
TEST_F(SidebarTest, SearchFoldsLatinLettersToTheirAsciiSpelling)
{
    for (const QString& name : {u"Hauptstraße 12"_s, u"Łódź Lofts"_s, u"Søndergade 4"_s,
                                u"Æbeløgade"_s, u"Strasbourg"_s, u"Москва Плаза"_s}) {
        addDeal(name);
    }
    const auto shown = [&] {
        QStringList names;
        for (int row = 0; row < list().model()->rowCount(); ++row) {
            names.append(rowText(row, DealListModel::TitleRole));
        }
        return names;
    };
    const struct
    {
        QString typed;
        QStringList expected;
    } cases[] = {
        {u"strasse"_s, {u"Hauptstraße 12"_s}},
        {u"STRAẞE"_s, {u"Hauptstraße 12"_s}},
        {u"stras"_s, {u"Hauptstraße 12"_s, u"Strasbourg"_s}},
        {u"lodz"_s, {u"Łódź Lofts"_s}},
        {u"ŁÓDŹ"_s, {u"Łódź Lofts"_s}},
        {u"sondergade"_s, {u"Søndergade 4"_s}},
        {u"aebelo"_s, {u"Æbeløgade"_s}},
        {u"gade"_s, {u"Søndergade 4"_s, u"Æbeløgade"_s}},
        {u"плаза"_s, {u"Москва Плаза"_s}},
    };
    // QTest's key clicks know Latin-1 only: the other letters arrive as key events carrying
    // their text, as a keyboard layout sends them.
    const auto type = [&](const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(sidebar().searchField(), &press);
            QApplication::sendEvent(sidebar().searchField(), &release);
        }
    };
    activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        sidebar().searchField()->clear();
        type(c.typed);
        EXPECT_EQ(sidebar().model()->searchText(), c.typed);
        EXPECT_EQ(shown(), c.expected);
    }
}

// A list made while a starting window's first frame is held computes no score before that
// frame is on the screen, and every score after it.
TEST_F(SidebarTest, ScoresWaitForAStartingWindowsFirstFrame)
{
    addDeal(u"Oak"_s, 300000);
    addDeal(u"Pine"_s, 100000);
    const auto scored = [](const DealListModel& model) {
        int known = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            known += model.index(row).data(DealListModel::ScoreRole).isValid() ? 1 : 0;
        }
        return known;
    };

    QWidget starting;
    starting.resize(300, 200);
    firstframe::holdUntilPainted(&starting);
    DealListModel model(store());
    // Whatever had been put on the pool would be done by now.
    workPool()->waitForDone();
    EXPECT_TRUE(model.computingScores());
    EXPECT_EQ(scored(model), 0);
    starting.show();
    QTRY_VERIFY_WITH_TIMEOUT(!model.computingScores(), 10000);
    EXPECT_EQ(scored(model), 2);
}

TEST_F(SidebarTest, SortMenuOrdersTheListAndScoresArriveInTheBackground)
{
    // Prices and rents that give different scores; the names out of order.
    addDeal(u"beta"_s, 300000);
    addDeal(u"Alpha"_s, 100000);
    addDeal(u"Gamma"_s, 200000);
    Deal strong = store().deals().at(2);
    strong.monthlyRent = 4000;
    // Modified dates count milliseconds: the edit comes after the last addition's millisecond,
    // so that "last modified first" has one answer however fast the deals were added.
    const QDateTime lastAdded = store().deals().at(2).modifiedDate;
    QTRY_VERIFY(QDateTime::currentDateTimeUtc() > lastAdded);
    store().updateDeal(strong);
    auto* model = sidebar().model();
    QTRY_VERIFY_WITH_TIMEOUT(!model->computingScores(), 10000);
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(list().model()->index(row, 0).data(DealListModel::ScoreRole).isValid()) << row;
    }

    const auto order = [&] {
        QStringList names;
        for (int row = 0; row < list().model()->rowCount(); ++row) {
            names.append(rowText(row, DealListModel::TitleRole));
        }
        return names;
    };
    const auto scoreAt = [&](int row) {
        return list().model()->index(row, 0).data(DealListModel::ScoreRole).toLongLong();
    };
    const QList<QAction*> choices = sidebar().sortActions();
    ASSERT_EQ(choices.size(), 6);
    QStringList titles;
    for (const QAction* choice : choices) {
        titles.append(choice->text());
    }
    EXPECT_EQ(titles,
              (QStringList{u"List Order"_s, u"Name (A to Z)"_s, u"Created Date (Newest First)"_s,
                           u"Modified Date (Newest First)"_s, u"Price (Highest First)"_s,
                           u"Glimmox Score (Highest First)"_s}));

    choices.at(1)->trigger();
    EXPECT_EQ(order(), (QStringList{u"Alpha"_s, u"beta"_s, u"Gamma"_s}));
    choices.at(4)->trigger();
    EXPECT_EQ(order(), (QStringList{u"beta"_s, u"Gamma"_s, u"Alpha"_s}));
    choices.at(3)->trigger();
    EXPECT_EQ(order().constFirst(), u"Gamma"_s) << "the last modified first";
    choices.at(5)->trigger();
    EXPECT_GE(scoreAt(0), scoreAt(1));
    EXPECT_GE(scoreAt(1), scoreAt(2));
    EXPECT_EQ(selectedName(), u"Gamma"_s);
    EXPECT_EQ(rowText(selectedRow(), DealListModel::TitleRole), u"Gamma"_s)
        << "the selection follows its deal";
    choices.at(0)->trigger();
    EXPECT_EQ(order(), (QStringList{u"beta"_s, u"Alpha"_s, u"Gamma"_s}));
}

// The order chosen is the one checked in the menu and named by the button's tooltip, and the
// next start shows the list in it; a kept word the program does not know is the list order.
TEST_F(SidebarTest, ChosenOrderIsShownAndKeptAcrossRestarts)
{
    addDeal(u"beta"_s, 300000);
    addDeal(u"Alpha"_s, 100000);
    const auto checkedTitle = [this] {
        for (const QAction* choice : sidebar().sortActions()) {
            if (choice->isChecked()) {
                return choice->text();
            }
        }
        return QString();
    };
    EXPECT_EQ(checkedTitle(), u"List Order"_s);
    // The menu runs its own loop while it is open: the click comes from inside it.
    QMenu* menu = sidebar().sortButton()->menu();
    QTimer::singleShot(0, menu, [this, menu] {
        const QRect nameItem = menu->actionGeometry(sidebar().sortActions().at(1));
        QTest::mouseClick(menu, Qt::LeftButton, {}, nameItem.center());
    });
    sidebar().sortButton()->showMenu();
    EXPECT_EQ(checkedTitle(), u"Name (A to Z)"_s);
    EXPECT_EQ(sidebar().sortButton()->toolTip(), u"Sort: Name (A to Z)"_s);
    EXPECT_EQ(rowText(0, DealListModel::TitleRole), u"Alpha"_s);

    app.reset();
    startApp();
    EXPECT_EQ(sidebar().model()->sortOrder(), DealListModel::SortOrder::Name);
    EXPECT_EQ(checkedTitle(), u"Name (A to Z)"_s);
    EXPECT_EQ(rowText(0, DealListModel::TitleRole), u"Alpha"_s);

    app.reset();
    QSettings().setValue(QLatin1StringView(AppState::sortOrderKey), u"sideways"_s);
    startApp();
    EXPECT_EQ(sidebar().model()->sortOrder(), DealListModel::SortOrder::ListOrder);
    EXPECT_EQ(checkedTitle(), u"List Order"_s);
}

// A search that hides every deal says so in the list, and the detail column shows no deal the
// list does not: the empty state says nothing matches and clears the search on request.
TEST_F(SidebarTest, SearchThatHidesEveryDealSaysSo)
{
    addDeal(u"Oak"_s);
    addDeal(u"Elm"_s);
    EXPECT_FALSE(sidebar().noMatchesLabel()->isVisible());
    QTest::keyClicks(sidebar().searchField(), u"o"_s);
    EXPECT_FALSE(sidebar().noMatchesLabel()->isVisible()) << "one deal still matches";
    EXPECT_EQ(selectedName(), u"Elm"_s);
    EXPECT_EQ(content().emptyState()->isVisible(), false)
        << "a selected deal the search hides while others show stays in the detail column";

    QTest::keyClicks(sidebar().searchField(), u"zz"_s);
    EXPECT_TRUE(sidebar().noMatchesLabel()->isVisible());
    EXPECT_EQ(sidebar().noMatchesLabel()->text(), u"No matching deals"_s);
    EmptyStateView* empty = content().emptyState();
    ASSERT_TRUE(empty->isVisible());
    EXPECT_EQ(content().detailView(), nullptr);
    EXPECT_TRUE(empty->showingNoMatches());
    EXPECT_FALSE(empty->createButton()->isVisible());
    EXPECT_FALSE(actions().editDeal->isEnabled()) << "no hidden deal is edited";
    EXPECT_EQ(selectedName(), u"Elm"_s) << "the store keeps its selection";

    // A deal that matches brings the list and the detail back.
    addDeal(u"Ozz"_s);
    EXPECT_FALSE(sidebar().noMatchesLabel()->isVisible());
    ASSERT_NE(content().detailView(), nullptr);
    store().deleteDeal(*store().selectedDeal());
    EXPECT_TRUE(sidebar().noMatchesLabel()->isVisible());
    EXPECT_TRUE(content().emptyState()->isVisible());

    QTest::mouseClick(empty->clearSearchButton(), Qt::LeftButton);
    EXPECT_TRUE(sidebar().searchField()->text().isEmpty());
    EXPECT_FALSE(sidebar().noMatchesLabel()->isVisible());
    EXPECT_FALSE(empty->showingNoMatches());
    EXPECT_EQ(list().model()->rowCount(), 2);

    // An empty library is the welcome, not "no matches".
    QTest::keyClicks(sidebar().searchField(), u"zz"_s);
    store().deleteDeal(store().deals().at(0));
    store().deleteDeal(store().deals().at(0));
    EXPECT_FALSE(sidebar().noMatchesLabel()->isVisible());
    EXPECT_FALSE(content().emptyState()->showingNoMatches());
}

} // namespace
} // namespace glimmox::testing
