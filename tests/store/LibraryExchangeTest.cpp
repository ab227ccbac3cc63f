// The library beyond the program: its online backup while it is written to, and the deals as
// JSON Lines, written and read back.
#include "store/LibraryExchange.h"

#include "model/DealJson.h"
#include "store/DealLibrary.h"
#include "StoreTestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace glimmox {
namespace {

using namespace Qt::StringLiterals;
using testing::fileContents;
using testing::sampleDeal;
using testing::writeContents;

// Deals that use every part of the format: the base inputs only, the underwriting
// assumptions, a syndication with tiers, offer targets, a name with quotes, a line feed and
// non-ASCII letters.
QList<Deal> variedDeals()
{
    // This deal keeps what sampleDeal gives it, so the optional parts stay as they are there.
    Deal plain = sampleDeal(u"Plain"_s);
    // The line feed in this name matters most: written out raw it would break the deal into two
    // lines, so it has to be escaped for one line to hold one deal.
    Deal assumptions = sampleDeal(u"Hauptstraße 5, \"Oak\"\nUnit 2"_s);
    assumptions.closingCosts = 4500;
    assumptions.rehabCost = 12000.5;
    assumptions.rentGrowth = 2.25;
    assumptions.discountRate = 9;
    Deal syndicated = sampleDeal(u"Łódź Syndicate"_s);
    syndicated.syndication = Syndication::standard();
    syndicated.syndication->acquisitionFeeRate = 1.5;
    // A tier beyond those of the standard syndication, so that the list of tiers is seen to grow
    // and come back in order.
    syndicated.syndication->tiers.append({.hurdle = 12, .lpShare = 60});
    syndicated.offerTargets.irr = 11;
    syndicated.offerTargets.glimmoxScore = 70;
    return {plain, assumptions, syndicated};
}

TEST(JsonLines, EveryDealComesBackAsItWasAndEachLineIsItsDealFile)
{
    const QList<Deal> deals = variedDeals();
    const std::expected<QByteArray, QString> text = dealJsonLines(deals);
    ASSERT_TRUE(text.has_value()) << text.error().toStdString();
    const QList<QByteArray> lines = text->split('\n');
    // Splitting after the final line feed leaves one empty piece at the end, so three deals give
    // four pieces.
    ASSERT_EQ(lines.size(), deals.size() + 1);
    EXPECT_TRUE(lines.last().isEmpty()) << "every line ends with a line feed";
    for (qsizetype i = 0; i < deals.size(); ++i) {
        SCOPED_TRACE(i);
        // The deal file's object on one line: the same keys, in the same order, as the file.
        const std::expected<QByteArray, QString> file = encodeDealFile(deals[i]);
        ASSERT_TRUE(file.has_value());
        // Both sides are decoded first, so the comparison is between the deals they hold and not
        // between their layouts.
        EXPECT_EQ(decodeDealFile(lines[i]), decodeDealFile(*file));
        EXPECT_FALSE(lines[i].contains('\n'));
    }
    const std::expected<QList<Deal>, QStringList> read = readDealJsonLines(*text);
    ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
    EXPECT_EQ(*read, deals);
}

TEST(JsonLines, ReadsWhatOtherToolsWriteAndRefusesAFileWithABadLine)
{
    // This text is one line and ends with its line feed, which the cases below rely on: chopped(1)
    // takes off just that character.
    const QByteArray deal = *dealJsonLines({sampleDeal(u"Oak"_s)});
    const QByteArray listing = R"({"purchasePrice": 200000, "downPayment": 40000,
        "loanAmount": 160000, "interestRate": 6, "loanTerm": 30, "monthlyRent": 1800,
        "vacancy": 5, "expenses": 5000, "appreciation": 3, "holdPeriod": 5})";
    // The raw string above spans three lines. Its line feeds become spaces, since the reader takes
    // each line as a deal of its own and would otherwise see three broken ones.
    const QByteArray listingLine = QByteArray(listing).replace('\n', ' ') + '\n';

    const struct
    {
        const char* what;
        QByteArray text;
        // How many deals the text should give. In the first case two copies of the same deal are
        // kept apart by an empty line and one of spaces, and neither counts, which leaves 2.
        qsizetype deals;
    } good[] = {
        {"a byte-order mark, CRLF lines and blank lines",
         "\xEF\xBB\xBF" + QByteArray(deal).replace("\n", "\r\n") + "\r\n   \n" + deal, 2},
        {"no line feed after the last line", deal.chopped(1), 1},
        {"a listing without id, name or dates", listingLine, 1},
        {"nothing at all", "", 0},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.what);
        const auto read = readDealJsonLines(c.text);
        ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
        EXPECT_EQ(read->size(), c.deals);
        // The listing has no id or dates, so the reader has to fill them in; a deal that came with
        // its own passes the same checks.
        for (const Deal& d : *read) {
            EXPECT_FALSE(d.id.isNull());
            EXPECT_TRUE(d.createdDate.isValid());
            EXPECT_TRUE(d.modifiedDate.isValid());
        }
    }

    // Every bad line is named with its number (blank lines count), and no deal is kept.
    const auto read = readDealJsonLines(deal + "{\"name\": \"half\n\n" + deal + "[1, 2]\n");
    ASSERT_FALSE(read.has_value());
    ASSERT_EQ(read.error().size(), 2) << read.error().join(u'\n').toStdString();
    EXPECT_TRUE(read.error()[0].startsWith(u"Line 2: "_s)) << read.error()[0].toStdString();
    EXPECT_TRUE(read.error()[1].startsWith(u"Line 5: "_s)) << read.error()[1].toStdString();
}

// Each test gets a new temporary folder, which QTemporaryDir removes together with the fixture.
class LibraryBackup : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    static std::expected<QList<Deal>, QString> dealsIn(const QString& file)
    {
        // The copy is opened the way the program opens a library, so a file that merely exists is
        // not enough. The local object closes it again on return, after the deals have been read
        // out.
        DealLibrary copy(file);
        if (!copy.isOpen()) {
            return std::unexpected(copy.problem());
        }
        return copy.readDeals();
    }

private:
    QTemporaryDir m_folder;
};

// The copy is the library as the backup found it, though the owner commits a deal between
// two of its steps, and it is one file that reads as a library of its own.
TEST_F(LibraryBackup, CopiesASnapshotWhileTheOwnerWrites)
{
    DealLibrary library(path(u"Deal Library.sqlite"_s));
    ASSERT_TRUE(library.isOpen()) << library.problem().toStdString();
    // Enough deals for several steps of the copy.
    const QList<Deal> kinds = variedDeals();
    // The three kinds are repeated 4,000 times each. Repeats of a kind would share its id, so each
    // deal gets a new one, and the number in its name shows its place in the list.
    QList<Deal> deals;
    for (int i = 0; i < 12000; ++i) {
        deals.append(kinds[i % 3]);
        deals.last().id = QUuid::createUuid();
        deals.last().name = u"Deal %1"_s.arg(i);
    }
    ASSERT_TRUE(library.replaceAll(deals).has_value());

    // The two semaphores fix the order between the threads: the backup reports its first step and
    // stops, this thread inserts a deal, and then the backup goes on. Without them the insert
    // could fall before or after the whole copy and prove nothing.
    QSemaphore firstStep;
    QSemaphore written;
    // The callback writes these on the backup's thread and the test reads them on its own, hence
    // atomics. lastCopied starts at -1 so that a first report of 0 passes the check that progress
    // does not go back.
    std::atomic<int> steps = 0;
    std::atomic<int> lastCopied = -1;
    std::atomic<int> lastTotal = -1;
    const QString out = path(u"backup.sqlite"_s);
    auto backup = QtConcurrent::run([&] {
        return backUpLibrary(library.path(), out, [&](int copied, int total) {
            // steps++ gives the count before this call, so the wait happens on the first call
            // alone; later steps run through.
            if (steps++ == 0) {
                firstStep.release();
                written.acquire();
            }
            EXPECT_LE(copied, total);
            EXPECT_GE(copied, lastCopied.load());
            lastCopied = copied;
            lastTotal = total;
        });
    });
    firstStep.acquire();
    const Deal later = sampleDeal(u"Written during the backup"_s);
    // The result is kept and not asserted here. A failed ASSERT returns at once, and the backup's
    // thread would then still be waiting for written while using locals of this function by
    // reference. The assertions come after waitForFinished.
    const auto inserted = library.insertDeal(later);
    written.release();
    backup.waitForFinished();
    ASSERT_TRUE(inserted.has_value()) << inserted.error().toStdString();
    ASSERT_TRUE(backup.result().has_value()) << backup.result().error().toStdString();
    // With a single step, the insert would not have fallen between two steps of the copy.
    EXPECT_GT(steps.load(), 1);
    EXPECT_EQ(lastCopied.load(), lastTotal.load());

    // This is checked before dealsIn opens the copy, because an SQLite database in WAL mode can
    // get such a file as soon as it is used.
    EXPECT_FALSE(QFileInfo::exists(out + u"-wal"_s));
    const auto copied = dealsIn(out);
    ASSERT_TRUE(copied.has_value()) << copied.error().toStdString();
    // The deal inserted during the backup must be absent here, and the order of the deals must be
    // kept.
    EXPECT_EQ(*copied, deals);
    // The library itself went on: it holds the later deal too.
    EXPECT_EQ(library.readDeals()->size(), deals.size() + 1);
    // Nothing is left beside the copy.
    EXPECT_EQ(QDir(QFileInfo(out).absolutePath())
                  .entryList({u".backup*"_s}, QDir::Files | QDir::Hidden)
                  .size(),
              0);
}

TEST_F(LibraryBackup, ReplacesAnOldCopyWholeAndRefusesWhatItCannotReplace)
{
    DealLibrary library(path(u"Deal Library.sqlite"_s));
    ASSERT_TRUE(library.isOpen());
    const QList<Deal> deals = variedDeals();
    ASSERT_TRUE(library.replaceAll(deals).has_value());

    // The old file is plain text and no database, so the backup can't succeed by opening it and
    // updating it in place.
    const QString old = path(u"old.sqlite"_s);
    writeContents(old, "an older backup");
    ASSERT_TRUE(backUpLibrary(library.path(), old).has_value());
    EXPECT_EQ(dealsIn(old), deals);

    QDir().mkpath(path(u"folder"_s));
    // A named pipe has a path like a file, but opening one can block until its other end is
    // opened, so it has to be told apart from a file beforehand.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"pipe"_s)).constData(), 0600), 0);
    // This file serves twice: as a target that must survive when the library to copy is not there,
    // and as a source that is not SQLite.
    const QString kept = path(u"kept.sqlite"_s);
    writeContents(kept, "keep me");
    const struct
    {
        const char* what;
        QString library;
        QString out;
        // A part of the message that must appear; the rest of the wording is free.
        const char* reason;
    } refused[] = {
        {"the library itself", library.path(), library.path(), "the deal library itself"},
        {"the library's log", library.path(), library.path() + u"-wal"_s,
         "the deal library itself"},
        {"a folder", library.path(), path(u"folder"_s), "folder"},
        {"a pipe", library.path(), path(u"pipe"_s), "not a regular file"},
        {"a library that is not there", path(u"none.sqlite"_s), kept, "not there"},
        {"a library that is not SQLite", kept, path(u"new.sqlite"_s), ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const auto backedUp = backUpLibrary(c.library, c.out);
        ASSERT_FALSE(backedUp.has_value());
        EXPECT_TRUE(backedUp.error().contains(QLatin1StringView(c.reason)))
            << backedUp.error().toStdString();
        // The message names the output file in each case, even where the library to be copied is
        // at fault.
        EXPECT_TRUE(backedUp.error().contains(QFileInfo(c.out).fileName()))
            << backedUp.error().toStdString();
    }
    // The refusals must leave things as they were: the old target keeps its text, no new file
    // appears, and the library that was named as its own target still holds its deals.
    EXPECT_EQ(fileContents(kept), "keep me");
    EXPECT_FALSE(QFileInfo::exists(path(u"new.sqlite"_s)));
    EXPECT_EQ(library.readDeals(), deals);
    // Hidden files whose names end in a dot and six characters would be temporary files left
    // behind. QDir::Hidden is needed, as names that start with a dot are not listed otherwise.
    EXPECT_EQ(QDir(path(QString())).entryList({u".*.??????"_s}, QDir::Files | QDir::Hidden),
              QStringList());
}

} // namespace
} // namespace glimmox
