// The window over its deal library: the list comes back after a restart, every action is one
// undoable step that writes the library, files open into the list (several at once, dropped
// on the window), and the title marks a current file that differs from its deal.
#include "screens/DealInputView.h"
#include "screens/DealListModel.h"
#include "screens/EmptyStateView.h"
#include "screens/SidebarView.h"
#include "store/DealLibrary.h"
#include "tests/app/AppFixture.h"

#include <chrono>
#include <functional>
#include <limits>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

QStringList names(const QList<Deal>& deals)
{
    QStringList result;
    for (const Deal& deal : deals) {
        result.append(deal.name);
    }
    return result;
}

class LibraryTest : public AppFixture
{
public:
    QStringList listNames() const { return names(store().deals()); }
    QString selectedName() const
    {
        return store().selectedDeal() ? store().selectedDeal()->name : QString();
    }

    // What the library file holds now, by name.
    QStringList libraryNames() const
    {
        const auto stored = app->library().readDeals();
        EXPECT_TRUE(stored.has_value());
        return names(stored.value_or(QList<Deal>{}));
    }

    void restart()
    {
        app.reset();
        startApp();
        QCoreApplication::processEvents();
    }

    // Fills in the new deal sheet with a name and a price and presses Create.
    void createInSheet(const QString& name)
    {
        press(Qt::Key_N, Qt::ControlModifier);
        DealInputView* form = content().newDealSheet();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        const auto field = [form](const QString& label) -> QLineEdit* {
            for (QLineEdit* candidate : form->findChildren<QLineEdit*>()) {
                if (candidate->accessibleName() == label) {
                    return candidate;
                }
            }
            return nullptr;
        };
        ASSERT_NE(field(u"Deal Name"_s), nullptr);
        ASSERT_NE(field(u"Purchase Price"_s), nullptr);
        form->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(form));
        QTest::keyClicks(field(u"Deal Name"_s), name);
        QLineEdit* price = field(u"Purchase Price"_s);
        price->setFocus();
        price->selectAll();
        QTest::keyClicks(price, u"100000"_s);
        QTest::keyClick(price, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QPushButton* create = nullptr;
        for (QPushButton* candidate : form->findChildren<QPushButton*>()) {
            if (candidate->text() == u"Create"_s) {
                create = candidate;
            }
        }
        ASSERT_NE(create, nullptr);
        ASSERT_TRUE(create->isEnabled());
        QTest::mouseClick(create, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Presses Create once more in the new deal sheet that is still open.
    void createAgainInSheet()
    {
        DealInputView* form = content().newDealSheet();
        ASSERT_NE(form, nullptr) << "the sheet stays open after a failed create";
        for (QPushButton* candidate : form->findChildren<QPushButton*>()) {
            if (candidate->text() == u"Create"_s) {
                QTest::mouseClick(candidate, Qt::LeftButton);
            }
        }
        QCoreApplication::processEvents();
    }

    void drop(const QStringList& files)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& file : files) {
            urls.append(QUrl::fromLocalFile(file));
        }
        data->setUrls(urls);
        const QPoint centre = window().rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &enter);
        ASSERT_TRUE(enter.isAccepted()) << "deal files are accepted as a drop";
        QDropEvent dropped(QPointF(centre), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &dropped);
        delete data;
        QCoreApplication::processEvents();
    }
};

TEST_F(LibraryTest, TheListComesBackAfterARestartInItsOrderWithTheFirstSelected)
{
    EXPECT_TRUE(QFile::exists(libraryPath())) << "the library is made at the first start";
    addDeal(u"Oak"_s);
    addDeal(u"Pine"_s, 120000);
    addDeal(u"Elm"_s);
    actions().deleteDeal->trigger();
    Deal pine = store().deals().at(1);
    pine.monthlyRent = 1234;
    store().updateDeal(pine);

    restart();
    EXPECT_EQ(listNames(), (QStringList{u"Oak"_s, u"Pine"_s}));
    EXPECT_EQ(store().deals().at(1).monthlyRent, 1234);
    EXPECT_EQ(selectedName(), u"Oak"_s);
    EXPECT_TRUE(content().detailView()) << "the first deal is shown, not the welcome view";
    EXPECT_FALSE(content().showingAlert());
}

// A start with deals shows the first one and makes the welcome view only once the detail
// column has no deal to show; made then, it still answers its buttons. The list's scores are
// computed once its first frame is on the screen, and they arrive.
TEST_F(LibraryTest, AStartWithDealsMakesTheWelcomeViewWhenItIsFirstNeeded)
{
    addDeal(u"Oak"_s);
    addDeal(u"Pine"_s, 120000);
    restart();
    ASSERT_TRUE(content().detailView());
    EXPECT_EQ(window().findChild<EmptyStateView*>(), nullptr);
    DealListModel& model = *content().sidebar()->model();
    QTRY_VERIFY_WITH_TIMEOUT(!model.computingScores(), 10000);
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_TRUE(model.index(row).data(DealListModel::ScoreRole).isValid()) << row;
    }

    // The first need: a search that hides every deal, and its Clear Search.
    QLineEdit* search = content().sidebar()->searchField();
    search->setText(u"no such deal"_s);
    auto* empty = window().findChild<EmptyStateView*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty, content().emptyState());
    EXPECT_TRUE(empty->isVisible());
    EXPECT_TRUE(empty->showingNoMatches());
    QTest::mouseClick(empty->clearSearchButton(), Qt::LeftButton);
    EXPECT_TRUE(search->text().isEmpty());
    ASSERT_TRUE(content().detailView());
    EXPECT_FALSE(empty->isVisible());

    // No deal left: the welcome, whose buttons add deals.
    actions().deleteDeal->trigger();
    actions().deleteDeal->trigger();
    ASSERT_TRUE(store().deals().isEmpty());
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(empty->showingNoMatches());
    QTest::mouseClick(empty->createButton(), Qt::LeftButton);
    ASSERT_NE(content().newDealSheet(), nullptr);
    content().newDealSheet()->reject();
    QCoreApplication::processEvents();
    QTest::mouseClick(empty->examplesButton(), Qt::LeftButton);
    EXPECT_FALSE(store().deals().isEmpty());
    EXPECT_TRUE(content().detailView());
}

// One row per action: what it does, the undo text it leaves, and the list after it. Undo gives
// back the list, the selection and the library file as they were; redo the ones after.
TEST_F(LibraryTest, EveryActionIsOneUndoableStepThatWritesTheLibrary)
{
    const QString opened =
        writeDealFileFor(Deal{.name = u"From File"_s, .purchasePrice = 9}, u"from.json"_s);
    const QString csv = writeFile(u"import.csv"_s, "Name,Purchase Price\nCsv One,1\nCsv Two,2\n");
    struct Case
    {
        const char* what;
        std::function<void(LibraryTest&)> act;
        QString undoText;
        QStringList after;
        QString selectedAfter;
    };
    const std::vector<Case> cases{
        {"add",
         [](LibraryTest& t) { t.addDeal(u"Fir"_s); },
         u"Undo Add Fir"_s,
         {u"Main St Duplex"_s, u"Oak"_s, u"Pine"_s, u"Fir"_s},
         u"Fir"_s},
        {"edit",
         [](LibraryTest& t) {
             Deal oak = t.store().deals().at(1);
             oak.name = u"Oak Renamed"_s;
             t.store().updateDeal(oak);
         },
         u"Undo Edit Oak"_s,
         {u"Main St Duplex"_s, u"Oak Renamed"_s, u"Pine"_s},
         u"Oak Renamed"_s},
        {"duplicate",
         [](LibraryTest& t) { t.actions().duplicateDeal->trigger(); },
         u"Undo Duplicate Oak"_s,
         {u"Main St Duplex"_s, u"Oak"_s, u"Pine"_s, u"Oak Copy"_s},
         u"Oak Copy"_s},
        {"delete",
         [](LibraryTest& t) { t.actions().deleteDeal->trigger(); },
         u"Undo Delete Oak"_s,
         {u"Main St Duplex"_s, u"Pine"_s},
         u"Main St Duplex"_s},
        {"move down by its keys",
         [](LibraryTest& t) { t.press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier); },
         u"Undo Move Oak"_s,
         {u"Main St Duplex"_s, u"Pine"_s, u"Oak"_s},
         u"Oak"_s},
        {"move up",
         [](LibraryTest& t) { t.actions().moveDealUp->trigger(); },
         u"Undo Move Oak"_s,
         {u"Oak"_s, u"Main St Duplex"_s, u"Pine"_s},
         u"Oak"_s},
        {"import",
         [csv](LibraryTest& t) {
             t.chooser->answers.push_back(csv);
             t.actions().importCSV->trigger();
         },
         u"Undo Import 2 Deals"_s,
         {u"Main St Duplex"_s, u"Oak"_s, u"Pine"_s, u"Csv One"_s, u"Csv Two"_s},
         u"Csv Two"_s},
        {"open",
         [opened](LibraryTest& t) {
             t.chooser->answers.push_back(opened);
             t.actions().openDeal->trigger();
         },
         u"Undo Open From File"_s,
         {u"Main St Duplex"_s, u"Oak"_s, u"Pine"_s, u"From File"_s},
         u"From File"_s},
    };
    QUndoStack* undo = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setDeals({});
        addDeal(u"Main St Duplex"_s);
        addDeal(u"Oak"_s);
        addDeal(u"Pine"_s);
        // The middle deal is the selected one: a deleted deal must come back at its place.
        store().setSelectedDeal(store().deals().at(1));
        undo = store().undoStack();
        ASSERT_NE(undo, nullptr);
        undo->clear();
        const QStringList before = listNames();

        c.act(*this);
        QCoreApplication::processEvents();
        EXPECT_FALSE(content().showingAlert()) << content().alertMessage().toStdString();
        EXPECT_EQ(listNames(), c.after);
        EXPECT_EQ(selectedName(), c.selectedAfter);
        EXPECT_EQ(libraryNames(), c.after);
        EXPECT_EQ(undo->count(), 1) << "one step per action";
        EXPECT_EQ(actions().undo->text(), c.undoText);
        EXPECT_TRUE(actions().undo->isEnabled());

        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(listNames(), before);
        EXPECT_EQ(selectedName(), u"Oak"_s);
        EXPECT_EQ(libraryNames(), before);
        EXPECT_EQ(actions().redo->text(), u"Redo "_s + c.undoText.mid(5));

        actions().redo->trigger();
        EXPECT_EQ(listNames(), c.after);
        EXPECT_EQ(selectedName(), c.selectedAfter);
        EXPECT_EQ(libraryNames(), c.after);
    }
}

TEST_F(LibraryTest, ACsvWithBadRowsImportsNothingAndNamesEachLine)
{
    addDeal(u"Kept"_s);
    store().undoStack()->clear();
    const QString csv = path(u"bad.csv"_s);
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "Name,Purchase Price,Loan Term\nGood,1,30\nBad Price,lots,30\nBad Term,1,thirty\n");
    }
    chooser->answers.push_back(csv);
    actions().importCSV->trigger();
    ASSERT_TRUE(content().showingAlert());
    EXPECT_EQ(content().alertMessage(), u"Failed to import: nothing was imported.\n"
                                        u"Line 3: Purchase Price is not a number: \"lots\"\n"
                                        u"Line 4: Loan Term is not a whole number: \"thirty\""_s);
    EXPECT_EQ(chooser->requests.back().title, u"Import Deals from CSV"_s);
    EXPECT_EQ(listNames(), QStringList{u"Kept"_s});
    EXPECT_EQ(libraryNames(), QStringList{u"Kept"_s});
    EXPECT_EQ(store().undoStack()->count(), 0);
}

// A change the library cannot take (JSON has no NaN) is named in the alert and taken back in
// the list as well: the list and the file keep the deal as it was, and no step is left to undo.
TEST_F(LibraryTest, AFailedWriteIsReportedAndTakenBackInTheList)
{
    addDeal(u"Oak"_s, 100);
    store().undoStack()->clear();
    Deal broken = store().deals().at(0);
    broken.purchasePrice = std::numeric_limits<double>::quiet_NaN();
    store().updateDeal(broken);
    QCoreApplication::processEvents();
    ASSERT_TRUE(content().showingAlert());
    EXPECT_TRUE(content().alertMessage().startsWith(u"The deal library could not be written: "_s))
        << content().alertMessage().toStdString();
    EXPECT_TRUE(content().alertMessage().endsWith(u"\nThe change was not made."_s));
    const auto stored = app->library().readDeals();
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), 1);
    EXPECT_EQ(stored->at(0).purchasePrice, 100);
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).purchasePrice, 100);
    EXPECT_EQ(store().undoStack()->count(), 0);
}

// Another program's connection to the library file, which can hold SQLite's write lock.
class OtherProgram
{
public:
    explicit OtherProgram(const QString& path)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        database.setDatabaseName(path);
        EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
    }
    ~OtherProgram()
    {
        QSqlDatabase::database(name).close();
        QSqlDatabase::removeDatabase(name);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void run(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name));
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }
    void lock() { run(u"BEGIN EXCLUSIVE"_s); }
    void unlock() { run(u"COMMIT"_s); }

private:
    const QString name = u"OtherProgram"_s;
};

// While another program holds the library's lock, no action is kept in the list without the
// library: each is taken back, the alert says why, and no step is left to undo for it. The
// list always shows what the library holds, also after a restart.
TEST_F(LibraryTest, WhileAnotherProgramLocksTheLibraryEveryActionIsTakenBackWithAnAlert)
{
    const QString csv = writeFile(u"import.csv"_s, "Name,Purchase Price\nCsv One,1\nCsv Two,2\n");
    struct Case
    {
        const char* what;
        std::function<void(LibraryTest&)> act;
        // The same action once the lock is gone; the action itself when not given.
        std::function<void(LibraryTest&)> retry = {};
    };
    const std::vector<Case> cases{
        {"create in the new deal sheet", [](LibraryTest& t) { t.createInSheet(u"Fir"_s); },
         // What was typed is still in the sheet: Create again keeps it.
         [](LibraryTest& t) { t.createAgainInSheet(); }},
        {"edit",
         [](LibraryTest& t) {
             Deal pine = t.store().deals().at(1);
             pine.name = u"Pine Renamed"_s;
             pine.monthlyRent = 999;
             t.store().updateDeal(pine);
         }},
        {"delete", [](LibraryTest& t) { t.actions().deleteDeal->trigger(); }},
        {"import of several deals, one action",
         [csv](LibraryTest& t) {
             t.chooser->answers.push_back(csv);
             t.actions().importCSV->trigger();
         }},
        {"undo of the last step", [](LibraryTest& t) { t.actions().undo->trigger(); }},
    };
    OtherProgram other(libraryPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        app->library().setLockWait(std::chrono::milliseconds(50));
        store().setDeals({});
        addDeal(u"Oak"_s);
        addDeal(u"Pine"_s);
        const QStringList before = listNames();
        const int steps = store().undoStack()->count();
        const int stepIndex = store().undoStack()->index();

        other.lock();
        c.act(*this);
        QCoreApplication::processEvents();
        ASSERT_TRUE(content().showingAlert());
        EXPECT_EQ(content().alertMessage(),
                  u"The deal library is locked by another program.\nThe change was not made."_s);
        EXPECT_EQ(listNames(), before);
        EXPECT_EQ(store().deals().at(1).monthlyRent, 2000);
        EXPECT_EQ(libraryNames(), before);
        EXPECT_LE(store().undoStack()->count(), steps) << "the step is not kept";
        EXPECT_EQ(store().undoStack()->index(), std::min(stepIndex, store().undoStack()->count()));
        answer(content().alert(), QMessageBox::Ok);
        other.unlock();

        // The same action once the lock is gone is kept, and stays after a restart.
        (c.retry ? c.retry : c.act)(*this);
        QCoreApplication::processEvents();
        EXPECT_FALSE(content().showingAlert()) << content().alertMessage().toStdString();
        const QStringList shown = listNames();
        EXPECT_NE(shown, before);
        restart();
        EXPECT_EQ(listNames(), shown);
    }
}

// A change of a deal the library no longer holds (another program removed it) is no success:
// it is named and taken back.
TEST_F(LibraryTest, AnEditOfADealMissingFromTheLibraryIsAFailure)
{
    addDeal(u"Oak"_s);
    {
        OtherProgram other(libraryPath());
        other.run(u"DELETE FROM deals"_s);
    }
    Deal oak = store().deals().at(0);
    oak.name = u"Oak Renamed"_s;
    store().updateDeal(oak);
    QCoreApplication::processEvents();
    ASSERT_TRUE(content().showingAlert());
    EXPECT_EQ(content().alertMessage(), u"The deal library could not be written: the deal is not "
                                        u"in it\nThe change was not made."_s);
    EXPECT_EQ(listNames(), QStringList{u"Oak"_s});
}

TEST_F(LibraryTest, UndoneDeleteComesBackAfterARestartAtItsPlace)
{
    addDeal(u"A"_s);
    addDeal(u"B"_s);
    addDeal(u"C"_s);
    store().setSelectedDeal(store().deals().at(1));
    actions().deleteDeal->trigger();
    actions().undo->trigger();
    restart();
    EXPECT_EQ(listNames(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
}

TEST_F(LibraryTest, FilesOpenIntoTheListSeveralAtOnceAndByDrop)
{
    const Deal oak{.name = u"Oak"_s, .purchasePrice = 1};
    addDeal(u"Already Here"_s);
    const QString oakFile = writeDealFileFor(oak, u"oak.json"_s);
    const QString pineFile = writeDealFileFor(Deal{.name = u"Pine"_s}, u"pine.json"_s);
    const QString broken = path(u"broken.json"_s);
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }

    drop({oakFile, broken, pineFile});
    EXPECT_EQ(listNames(), (QStringList{u"Already Here"_s, u"Oak"_s, u"Pine"_s}));
    EXPECT_EQ(selectedName(), u"Pine"_s);
    EXPECT_EQ(store().currentFileURL(), pineFile);
    ASSERT_TRUE(content().showingAlert()) << "the file that could not be read is named";
    EXPECT_TRUE(content().alertMessage().startsWith(u"Failed to open file: "_s));
    EXPECT_TRUE(content().alertMessage().contains(u"broken.json"_s))
        << content().alertMessage().toStdString();
    answer(content().alert(), QMessageBox::Ok);
    EXPECT_EQ(actions().undo->text(), u"Undo Open 2 Deals"_s);

    // The same deal, changed in its file and opened again, replaces itself where it stands.
    Deal changed = oak;
    changed.name = u"Oak Changed"_s;
    writeDealFileFor(changed, u"oak.json"_s);
    app->openFiles({oakFile});
    EXPECT_EQ(listNames(), (QStringList{u"Already Here"_s, u"Oak Changed"_s, u"Pine"_s}));
    EXPECT_EQ(selectedName(), u"Oak Changed"_s);

    // Files named on the command line open the same way.
    app.reset();
    startApp(QString());
    app->start(QStringList{pineFile, oakFile});
    QCoreApplication::processEvents();
    EXPECT_EQ(listNames(), (QStringList{u"Already Here"_s, u"Oak Changed"_s, u"Pine"_s}));
    EXPECT_EQ(selectedName(), u"Oak Changed"_s);
}

TEST_F(LibraryTest, TheTitleMarksACurrentFileThatDiffersFromItsDeal)
{
    const QString file =
        writeDealFileFor(Deal{.name = u"Oak"_s, .purchasePrice = 1}, u"oak.json"_s);
    app->openFiles({file});
    QCoreApplication::processEvents();
    EXPECT_FALSE(window().isWindowModified());
    const QString clean = window().windowHandle()->title();
    EXPECT_EQ(clean, u"Glimmox Starvel Syndication Analyzer"_s);

    addDeal(u"Another"_s);
    EXPECT_FALSE(window().isWindowModified())
        << "a change of another deal leaves the file as it is";
    Deal oak = store().deals().at(0);
    oak.purchasePrice = 2;
    store().updateDeal(oak);
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_NE(window().windowHandle()->title(), clean);

    actions().undo->trigger();
    EXPECT_FALSE(window().isWindowModified()) << "undo brings back the deal the file holds";
    actions().redo->trigger();
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window().isWindowModified()) << "saved";
    EXPECT_TRUE(chooser->requests.empty()) << "saving the current file's own deal asks nothing";
}

TEST_F(LibraryTest, AHundredThousandDealsStartInOrderWithTheFirstSelected)
{
    app.reset();
    constexpr int count = 100'000;
    {
        QList<Deal> deals;
        deals.reserve(count);
        for (int i = 0; i < count; ++i) {
            deals.append(Deal{.name = u"Deal %1"_s.arg(i), .purchasePrice = 1000.0 + i});
        }
        QFile::remove(libraryPath());
        DealLibrary library(libraryPath());
        ASSERT_TRUE(library.replaceAll(deals));
    }
    startApp();
    ASSERT_EQ(store().deals().size(), count);
    EXPECT_EQ(store().deals().at(0).name, u"Deal 0"_s);
    EXPECT_EQ(store().deals().at(count - 1).purchasePrice, 1000.0 + count - 1);
    EXPECT_EQ(selectedName(), u"Deal 0"_s);
    EXPECT_EQ(content().sidebar()->listView()->model()->rowCount(), count);
    EXPECT_EQ(store().rowOf(store().deals().at(77'777).id), 77'777);
}

} // namespace
} // namespace glimmox::testing
