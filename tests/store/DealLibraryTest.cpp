// The deal library against real SQLite files in a temporary folder: what the store writes
// through reads back whole and in order, an older schema is migrated, and a file the program
// cannot read as its own is kept exactly as found.
#include "store/DealLibrary.h"

#include "model/DealJsonObject.h"
#include "store/DealStore.h"
#include "tests/store/StoreTestSupport.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUndoStack>
#include <unistd.h>

namespace glimmox {
namespace {

using testing::sampleDeal;

// Reduces a list to its names in list order, so that one comparison checks both which deals are
// there and their order.
QStringList names(const QList<Deal>& deals)
{
    QStringList result;
    for (const Deal& deal : deals) {
        result.append(deal.name);
    }
    return result;
}

// The deal-file form the library keeps: instants in whole seconds.
std::string jsonOf(const QList<Deal>& deals)
{
    // One line of JSON for each deal, so comparing two texts covers the order and every field that
    // the JSON holds. A deal without a JSON form makes value() throw, which fails the test.
    std::string text;
    for (const Deal& deal : deals) {
        text += dealToJson(deal).value().dump() + '\n';
    }
    return text;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that
// compares contents must first check that there are some.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs statements on a file through a connection of its own, as another program would.
void runSql(const QString& path, const QStringList& statements)
{
    // Qt keeps connections by name for the whole process. The path keeps files apart, and the
    // prefix differs from the one in sqlValue, so neither helper replaces the other's connection.
    const QString name = QStringLiteral("test-") + path;
    {
        // The inner block destroys the database and query objects before removeDatabase runs; Qt
        // requires that no object still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Gives the first column of the first row, or an invalid value if the file does not open, the
// statement fails or there is no row. An invalid value turns into 0 or an empty string, so callers
// expect something other than those.
QVariant sqlValue(const QString& path, const QString& statement)
{
    const QString name = QStringLiteral("read-") + path;
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // A query stands before its first row after exec, so next() must succeed before a
            // value can be read.
            if (query.exec(statement) && query.next()) {
                value = query.value(0);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

class DealLibraryTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The subfolder does not exist at the start. The library creates it when it opens, but a test
    // that makes the file by other means must create it first.
    QString libraryPath() const
    {
        return folder.filePath(QStringLiteral("library/Deal Library.sqlite"));
    }

    // The framework builds a new fixture for each test, so each has an empty folder, which is
    // deleted with the fixture.
    QTemporaryDir folder;
};

TEST_F(DealLibraryTest, EveryChangeIsWrittenThroughAndReadsBackInOrder)
{
    // Kept outside the block, to be compared with the deal that comes back from the reopened file.
    Deal kept = sampleDeal(QStringLiteral("Main St Duplex"));
    kept.filePath = QStringLiteral("/deals/main.json");
    {
        // Declared before the store, which is given its address, so that it outlives the store.
        DealLibrary library(libraryPath());
        ASSERT_TRUE(library.isOpen()) << library.problem().toStdString();
        DealStore store;
        QUndoStack undo;
        store.setUndoStack(&undo);
        store.attachLibrary(&library);
        EXPECT_TRUE(store.keepsLibrary());

        // The list becomes A, Main St Duplex, B and Gone; then Gone is deleted, A is renamed A2,
        // and Main St Duplex leaves and returns to row 1. The order expected after reopening is
        // therefore A2, Main St Duplex, B.
        store.addDeal(sampleDeal(QStringLiteral("A")));
        store.putDeal(kept);
        store.addDeal(sampleDeal(QStringLiteral("B")));
        store.addDeal(sampleDeal(QStringLiteral("Gone")));
        store.deleteDeal(store.deals().constLast());
        Deal renamed = store.deals().constFirst();
        renamed.name = QStringLiteral("A2");
        store.updateDeal(renamed);
        // The middle deal deleted and brought back by undo: it returns to its place.
        store.deleteDeal(kept);
        undo.undo();

        // Read from the file while the library is still open, so this shows that changes are
        // written at once and not when the library closes.
        const auto inFile = library.readDeals();
        ASSERT_TRUE(inFile.has_value()) << inFile.error().toStdString();
        EXPECT_EQ(jsonOf(*inFile), jsonOf(store.deals()))
            << "the file holds what the list holds after every change";
    }

    // Can open only because the block above has ended and its library has let go of the file.
    DealLibrary reopened(libraryPath());
    ASSERT_TRUE(reopened.isOpen());
    DealStore store;
    store.attachLibrary(&reopened);
    EXPECT_EQ(
        names(store.deals()),
        (QStringList{QStringLiteral("A2"), QStringLiteral("Main St Duplex"), QStringLiteral("B")}));
    EXPECT_EQ(store.deals().at(1), kept) << "every field, instants and file path included";
    ASSERT_TRUE(store.selectedDeal());
    EXPECT_EQ(store.selectedDeal()->name, QStringLiteral("A2"))
        << "the first deal is selected at start";
    EXPECT_EQ(store.rowOf(kept.id), 1);
}

// The owner holds the file: a second library on it, in this process or another, is in use
// and reads nothing; once the owner is gone, the next one opens it, also over the lock file
// the owner left behind.
// A small library is decoded on the calling thread, a large one on the pool: both read back
// every deal in order, and a row that is not a deal is found by its number either way.
TEST_F(DealLibraryTest, SmallAndLargeLibrariesReadInOrderAndNameTheirBadRow)
{
    // One count for each way of decoding, with the same checks for both.
    for (const int count : {3, 5000}) {
        SCOPED_TRACE(count);
        const QString path = folder.filePath(QStringLiteral("%1/Deal Library.sqlite").arg(count));
        QList<Deal> deals;
        for (int i = 0; i < count; ++i) {
            deals.append(sampleDeal(QStringLiteral("Deal %1").arg(i)));
        }
        {
            // In a block of its own, so that the file is released before the next library opens
            // it.
            DealLibrary library(path);
            ASSERT_TRUE(library.replaceAll(deals));
        }
        {
            DealLibrary library(path);
            ASSERT_EQ(library.state(), DealLibrary::State::Open) << library.problem().toStdString();
            EXPECT_EQ(jsonOf(library.takeDeals()), jsonOf(deals));
        }
        // The middle row's text no longer a deal.
        runSql(path, {QStringLiteral("UPDATE deals SET json = '{\"id\": 3}' WHERE position = "
                                     "(SELECT position FROM deals ORDER BY position LIMIT 1 "
                                     "OFFSET %1)")
                          .arg(count / 2),
                      QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")});
        // runSql changed the row at offset count / 2, picked by order and not by an assumed
        // position value. Problems count deals from 1: of 3 deals offset 1 is deal 2, and of 5000
        // offset 2500 is deal 2501.
        DealLibrary library(path);
        EXPECT_EQ(library.state(), DealLibrary::State::Damaged);
        EXPECT_TRUE(library.problem().contains(QStringLiteral("deal %1:").arg(count / 2 + 1)))
            << library.problem().toStdString();
    }
}

TEST_F(DealLibraryTest, OneLibraryOwnsTheFileAtATime)
{
    {
        DealLibrary owner(libraryPath());
        ASSERT_TRUE(owner.isOpen());
        ASSERT_TRUE(owner.insertDeal(sampleDeal(QStringLiteral("Owned"))));
        // Opened while the owner is still alive. Both are in this process, so the process named in
        // the problem is the test's own.
        DealLibrary second(libraryPath());
        EXPECT_EQ(second.state(), DealLibrary::State::InUse);
        EXPECT_TRUE(second.problem().contains(
            QStringLiteral("is in use by another program (process %1)").arg(::getpid())))
            << second.problem().toStdString();
        EXPECT_TRUE(second.takeDeals().isEmpty());
        EXPECT_FALSE(second.insertDeal(sampleDeal(QStringLiteral("Refused"))));
    }
    // The lock file outlasts its owner, so its mere presence must not count as being in use; the
    // next library has to open in spite of it.
    EXPECT_TRUE(QFile::exists(libraryPath() + QStringLiteral(".lock")));
    DealLibrary next(libraryPath());
    ASSERT_TRUE(next.isOpen()) << next.problem().toStdString();
    EXPECT_EQ(names(next.takeDeals()), QStringList{QStringLiteral("Owned")});
}

// In SQL an update or delete that matches no row is not an error, so the library itself has to
// report that nothing was changed. A store whose list had drifted from the file would otherwise go
// on unaware.
TEST_F(DealLibraryTest, AnUpdateOrRemovalOfADealNotInTheFileFails)
{
    DealLibrary library(libraryPath());
    ASSERT_TRUE(library.insertDeal(sampleDeal(QStringLiteral("Kept"))));
    const Deal missing = sampleDeal(QStringLiteral("Missing"));
    const struct
    {
        const char* what;
        std::function<std::expected<void, QString>()> write;
    } cases[] = {
        {"update", [&] { return library.updateDeal(missing); }},
        {"removal", [&] { return library.removeDeal(missing.id); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto written = c.write();
        ASSERT_FALSE(written.has_value());
        EXPECT_EQ(written.error(),
                  QStringLiteral("The deal library could not be written: the deal is not in it"));
        // The failed write must leave the one deal in the file untouched.
        EXPECT_EQ(names(*library.readDeals()), QStringList{QStringLiteral("Kept")});
    }
}

TEST_F(DealLibraryTest, AWriteWaitsFiveSecondsForAnotherProgramsLock)
{
    DealLibrary library(libraryPath());
    // Reads the setting instead of holding a lock, so the test does not take the five seconds.
    EXPECT_EQ(library.lockWait(), std::chrono::milliseconds(5000));
}

// SQLite's result codes, primary or extended, and the bare text of a failed commit.
TEST(DealLibraryWriteProblem, NamesTheCauseInWords)
{
    const QString locked = QStringLiteral("The deal library is locked by another program.");
    const QString full = QStringLiteral("The disk is full.");
    // The cause is found from the code or, where that is empty, from the text. An extended code
    // holds its primary code in the low byte: 517 is 2 * 256 + 5, so it reads as 5, the busy code.
    const struct
    {
        const char* code;
        const char* text;
        QString problem;
    } cases[] = {
        {"5", "database is locked", locked},
        {"517", "database is locked", locked}, // SQLITE_BUSY_SNAPSHOT
        {"6", "database table is locked", locked},
        {"", "database is locked", locked},
        {"13", "database or disk is full", full},
        {"", "database or disk is full", full},
        {"19", "UNIQUE constraint failed: deals.id",
         QStringLiteral("The deal library could not be written: UNIQUE constraint failed: "
                        "deals.id Unable to fetch row")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The driver's text comes first here and the database's second, but QSqlError::text()
        // joins them the other way round, which is why the last case ends in the driver's words.
        const QSqlError error(QStringLiteral("Unable to fetch row"), QString::fromLatin1(c.text),
                              QSqlError::StatementError, QString::fromLatin1(c.code));
        EXPECT_EQ(DealLibrary::writeProblem(error), c.problem);
    }
}

TEST_F(DealLibraryTest, ContentThatLooksLikeSqlIsStoredAsText)
{
    // The apostrophe would end a quoted SQL value and the rest would run as a statement if the
    // name were pasted into the SQL instead of being bound as a value.
    const Deal tricky = sampleDeal(QStringLiteral("O'Brien\"); DROP TABLE deals; --"));
    {
        DealLibrary library(libraryPath());
        ASSERT_TRUE(library.insertDeal(tricky));
    }
    DealLibrary reopened(libraryPath());
    ASSERT_TRUE(reopened.isOpen());
    EXPECT_EQ(reopened.takeDeals(), QList<Deal>{tricky});
}

TEST_F(DealLibraryTest, AnActionIsOneTransactionAndAFailedOneLeavesTheFileAsItWas)
{
    DealLibrary library(libraryPath());
    ASSERT_TRUE(library.insertDeal(sampleDeal(QStringLiteral("Before"))));
    {
        // Covers the writes up to the end of its block; without a commit its destructor undoes
        // them.
        DealLibrary::Transaction transaction(library);
        ASSERT_TRUE(library.insertDeal(sampleDeal(QStringLiteral("One"))));
        ASSERT_TRUE(library.insertDeal(sampleDeal(QStringLiteral("Two"))));
        // Another connection sees nothing of the action until it commits.
        EXPECT_EQ(sqlValue(libraryPath(), QStringLiteral("SELECT count(*) FROM deals")).toInt(), 1);
        // Ends without commit: rolled back.
    }
    // A failed read gives an empty list here, which does not match the one name expected.
    EXPECT_EQ(names(library.readDeals().value_or(QList<Deal>{})),
              QStringList{QStringLiteral("Before")});

    Deal notJson = sampleDeal(QStringLiteral("NaN"));
    // Like infinity, NaN has no JSON number, so the deal is refused before it reaches the file.
    notJson.purchasePrice = std::numeric_limits<double>::quiet_NaN();
    {
        // A refused deal must not spoil the transaction around it: Three was inserted before the
        // refusal and has to survive the commit.
        DealLibrary::Transaction transaction(library);
        ASSERT_TRUE(library.insertDeal(sampleDeal(QStringLiteral("Three"))));
        EXPECT_FALSE(library.insertDeal(notJson)) << "a deal JSON cannot carry is refused";
        EXPECT_TRUE(transaction.commit()) << "the refused deal wrote nothing";
    }
    EXPECT_EQ(names(library.readDeals().value_or(QList<Deal>{})),
              (QStringList{QStringLiteral("Before"), QStringLiteral("Three")}));
    // SQLite records write-ahead logging in the file itself, so a separate connection sees the
    // mode the library chose.
    EXPECT_EQ(sqlValue(libraryPath(), QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("wal"));
}

TEST_F(DealLibraryTest, ASchemaOneFileIsMigratedInPlace)
{
    const Deal deal = sampleDeal(QStringLiteral("From version 1"));
    const QString json = QString::fromStdString(dealToJson(deal).value().dump());
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(libraryPath()).absolutePath());
    // Builds the old schema by hand, without the position index. The deal sits at position 7, so a
    // deal added later must be placed after the highest position in use and not by the number of
    // rows, which would give 1 and put it first.
    runSql(libraryPath(),
           {QStringLiteral("CREATE TABLE deals (id TEXT PRIMARY KEY NOT NULL, position INTEGER NOT "
                           "NULL, json TEXT NOT NULL)"),
            QStringLiteral("INSERT INTO deals VALUES ('%1', 7, '%2')")
                .arg(deal.id.toString(QUuid::WithoutBraces).toUpper(), json),
            QStringLiteral("PRAGMA user_version = 1")});

    {
        DealLibrary library(libraryPath());
        ASSERT_TRUE(library.isOpen()) << library.problem().toStdString();
        EXPECT_EQ(library.takeDeals(), QList<Deal>{deal});
        ASSERT_TRUE(library.insertDeal(sampleDeal(QStringLiteral("Added after"))));
    }
    // The version in the file is raised as well, so the next opening takes it for a current
    // library.
    EXPECT_EQ(sqlValue(libraryPath(), QStringLiteral("PRAGMA user_version")).toInt(),
              DealLibrary::schemaVersion);
    // Looks for the index by name in SQLite's own catalogue, since a missing index would change
    // only the speed of reading and not the deals read.
    EXPECT_EQ(sqlValue(libraryPath(),
                       QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                      "name = 'deals_by_position'"))
                  .toInt(),
              1);
    // The second opening shows that the migrated file and the deal added to it were both kept.
    DealLibrary reopened(libraryPath());
    EXPECT_EQ(names(reopened.takeDeals()),
              (QStringList{QStringLiteral("From version 1"), QStringLiteral("Added after")}));
}

// A file that the library must refuse, with the state it must report.
struct UnreadableCase
{
    const char* description;
    DealLibrary::State state;
    // Makes the file at the path.
    std::function<void(const QString&)> make;
};

class UnreadableLibrary : public DealLibraryTest,
                          public ::testing::WithParamInterface<UnreadableCase>
{
};

// The file is made and its bytes are noted; a library and a store then work on it, and the bytes
// are compared once both are gone. The store must carry on with a list in memory, since the
// library takes no writes.
TEST_P(UnreadableLibrary, IsKeptAsFoundAndLeavesTheListInMemory)
{
    const UnreadableCase& c = GetParam();
    QDir().mkpath(QFileInfo(libraryPath()).absolutePath());
    c.make(libraryPath());
    const QByteArray before = contents(libraryPath());
    // Guards the comparison at the end: a file that was never made would read as empty both times
    // and seem unchanged.
    ASSERT_FALSE(before.isEmpty());

    {
        // The block ends before the last comparison, so a write made while the library closes
        // would be noticed too.
        DealLibrary library(libraryPath());
        EXPECT_EQ(library.state(), c.state) << c.description;
        EXPECT_FALSE(library.problem().isEmpty());
        EXPECT_TRUE(library.problem().contains(libraryPath())) << library.problem().toStdString();

        DealStore store;
        store.attachLibrary(&library);
        EXPECT_FALSE(store.keepsLibrary());
        EXPECT_TRUE(store.deals().isEmpty());
        store.addDeal(sampleDeal(QStringLiteral("In memory")));
        EXPECT_EQ(store.deals().size(), 1);
    }
    EXPECT_EQ(contents(libraryPath()), before) << c.description << ": the file is never written";
    // A write-ahead log left beside the file would mean that the library had begun to use it as
    // its own.
    EXPECT_FALSE(QFile::exists(libraryPath() + QStringLiteral("-wal")));
}

// The library closes on return, so the caller may then alter the file. The check is not a fatal
// one because those can be used only in functions that return nothing.
QString validLibraryWith(const QString& path, const Deal& deal)
{
    DealLibrary library(path);
    EXPECT_TRUE(library.insertDeal(deal));
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    DealLibrary, UnreadableLibrary,
    ::testing::Values(
        UnreadableCase{
            "not SQLite at all", DealLibrary::State::Damaged,
            [](const QString& path) { testing::writeContents(path, QByteArray(4096, 'x')); }},
        UnreadableCase{"a library cut short", DealLibrary::State::Damaged,
                       [](const QString& path) {
                           validLibraryWith(path, sampleDeal(QStringLiteral("Cut")));
                           QFile file(path);
                           ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                           // The first 100 bytes are SQLite's file header. With them kept and 1000
                           // zero bytes in place of the pages, the file still starts as a database
                           // but has no usable content. They must be read before the file is
                           // emptied.
                           const QByteArray head = file.read(100);
                           file.resize(0);
                           file.write(head + QByteArray(1000, '\0'));
                       }},
        UnreadableCase{"a row that is not a deal", DealLibrary::State::Damaged,
                       [](const QString& path) {
                           validLibraryWith(path, sampleDeal(QStringLiteral("Fine")));
                           // The bad row comes after a good one, so a single unreadable deal is
                           // enough to refuse the whole file. The checkpoint moves it from the
                           // write-ahead log into the main file, whose bytes the test compares.
                           runSql(path, {QStringLiteral(
                                             "INSERT INTO deals VALUES ('X', 99, '{\"id\": 3}')"),
                                         QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")});
                       }},
        // Of the older schema and in the rollback journal: found bad before it is migrated.
        UnreadableCase{
            "a version 1 library with a row that is not a deal", DealLibrary::State::Damaged,
            [](const QString& path) {
                runSql(path, {QStringLiteral("CREATE TABLE deals (id TEXT PRIMARY KEY NOT NULL, "
                                             "position INTEGER NOT NULL, json TEXT NOT NULL)"),
                              QStringLiteral("INSERT INTO deals VALUES ('X', 0, '{\"id\": 3}')"),
                              QStringLiteral("PRAGMA user_version = 1")});
            }},
        UnreadableCase{"another program's database", DealLibrary::State::Damaged,
                       [](const QString& path) {
                           // A sound SQLite file, but without the deals table, so opening as a
                           // database is not enough to be accepted.
                           runSql(path, {QStringLiteral("CREATE TABLE songs (title TEXT)")});
                       }},
        UnreadableCase{"a newer version's library", DealLibrary::State::NewerVersion,
                       [](const QString& path) {
                           validLibraryWith(path, sampleDeal(QStringLiteral("Future")));
                           // Changing the journal mode moves everything into the main file and
                           // removes the write-ahead log, so the later check for a log file starts
                           // from none.
                           runSql(path, {QStringLiteral("PRAGMA user_version = 99"),
                                         QStringLiteral("PRAGMA journal_mode = DELETE")});
                       }}),
    [](const ::testing::TestParamInfo<UnreadableCase>& param) {
        // Test names may hold only letters, digits and underscores, which the descriptions do not
        // keep to, so the cases are named by their index.
        return std::to_string(param.index);
    });

} // namespace
} // namespace glimmox
