// What stands at a path chosen for writing or opening is not always a regular file. Every
// writer (deal file, CSV, PDF) and the Open panel meet each such target with its own message,
// and leave it as it was.
#include "model/DealJson.h"
#include "store/DealExports.h"
#include "store/DealFileManager.h"
#include "store/RecentFiles.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/SpecialFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>
#include <thread>

namespace glimmox {
namespace {

using testing::fileContents;
using testing::FileTest;
using testing::sampleDeal;
using testing::writeContents;

// A fixed locale for both the writers and the expected bytes, so number formats do not depend on
// the machine running the tests.
const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);

// Pairs a way of writing with the exact bytes it should produce, so the same checks can run over
// all three formats.
struct Writer
{
    const char* what;
    std::function<std::expected<void, FileError>(const QString&)> write;
    QByteArray bytes; // what a successful write leaves
};

// The lambdas hold the deal by value, since they are called after this function has returned. The
// expected bytes come from the same deal, so the comparisons rest on encoding it twice giving the
// same result.
std::vector<Writer> writers()
{
    const Deal deal = sampleDeal(QStringLiteral("Oak"));
    return {
        {"deal file", [deal](const QString& path) { return writeDealFile(path, deal); },
         *encodeDealFile(deal)},
        {"CSV",
         [deal](const QString& path) {
             return writeCsvFile(path, {deal}, unitedStates, QTimeZone::utc());
         },
         csvText({deal}, unitedStates, QTimeZone::utc())},
        {"PDF", [deal](const QString& path) { return writePdfFile(path, {deal}, unitedStates); },
         *pdfDocument({deal}, unitedStates)},
    };
}

class HostileFiles : public FileTest
{
protected:
    // QDir::System is what makes QDir list FIFOs, sockets, devices and broken links; without it
    // those targets would be missing from both lists being compared. Sorting by name makes the two
    // lists comparable.
    QStringList folderEntries() const
    {
        return QDir(path(QString()))
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System, QDir::Name);
    }
};

TEST_F(HostileFiles, WritersNeverReplaceWhatIsNotARegularFile)
{
    // A kind of target with the outcome expected of a write to it: the text the error must
    // contain, or success, and the test that it is still what it was.
    struct Target
    {
        const char* what;
        std::function<bool(const QString&)> make; // false: this case cannot be made here
        const char* message;                      // empty: the write succeeds
        std::function<bool(const QString&)> unchanged;
        // True when something must hold the FIFO open for reading before the write begins.
        bool reader = false;
    };
    const auto isLink = [](const QString& p) { return QFileInfo(p).isSymLink(); };
    const std::vector<Target> targets{
        {"FIFO without a reader", testing::makeFifo, "no program is reading from it",
         testing::isFifo},
        {"FIFO with a reader", testing::makeFifo, "", testing::isFifo, true},
        {"socket", testing::makeSocket, "it is a socket, not a regular file", testing::isSocket},
        {"device", testing::makeNullDevice, "", testing::isCharacterDevice},
        {"loop of symbolic links",
         [](const QString& p) { return testing::makeSymlinkLoop(p, p + QStringLiteral(".other")); },
         "too many levels of symbolic links", isLink},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }, "it is a folder",
         [](const QString& p) { return QFileInfo(p).isDir(); }},
    };
    // Gives each pair of writer and target its own file name, so nothing left by one pair can
    // affect the next.
    int index = 0;
    for (const Writer& writer : writers()) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(writer.what) + " to a " + target.what);
            const QString file = path(QStringLiteral("target-%1").arg(index++));
            if (!target.make(file)) {
                // Other targets may be skipped where they cannot be made, but a plain FIFO must
                // work, so the test cannot pass by skipping everything.
                ASSERT_STRNE(target.what, "FIFO without a reader") << "cannot make the target";
                continue; // a device needs root
            }
            // Taken after the target is made, so the later comparison covers the target itself as
            // well as stray files beside it.
            const QStringList before = folderEntries();
            std::optional<testing::FifoReader> reader;
            if (target.reader) {
                // Opened before the write, and closed when this round of the loop ends.
                reader.emplace(file);
                ASSERT_TRUE(reader->isOpen());
            }
            const auto written = writer.write(file);
            if (*target.message == '\0') {
                EXPECT_TRUE(written) << written.error().localizedDescription.toStdString();
                if (reader) {
                    EXPECT_EQ(reader->readAll(), writer.bytes) << "the bytes went down the pipe";
                }
            } else {
                ASSERT_FALSE(written);
                EXPECT_EQ(written.error().domain, QStringLiteral("WriteError"));
                const QString message = written.error().localizedDescription;
                EXPECT_TRUE(message.contains(QString::fromUtf8(target.message)))
                    << message.toStdString();
                EXPECT_TRUE(message.contains(file)) << message.toStdString();
            }
            EXPECT_TRUE(target.unchanged(file)) << "the target is what it was";
            EXPECT_EQ(folderEntries(), before) << "no temporary file is left, nothing replaced";
        }
    }
}

// A reader that takes a little of the export and goes away: the write fails with a message
// instead of a SIGPIPE ending the program.
TEST_F(HostileFiles, AFifoReaderThatLeavesMidStreamIsAWriteError)
{
    const QString fifo = path(QStringLiteral("fifo"));
    ASSERT_TRUE(testing::makeFifo(fifo));
    // Without O_NONBLOCK, opening a FIFO for reading would wait for a writer that has not started
    // yet.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::thread leaving([reader] {
        // The descriptor does not block, so a read made too early would return with nothing. The
        // thread waits up to 10 seconds for data, takes at most 100 bytes and closes the reading
        // end.
        pollfd waiting{reader, POLLIN, 0};
        ::poll(&waiting, 1, 10000);
        char some[100];
        static_cast<void>(::read(reader, some, sizeof some));
        ::close(reader);
    });
    // The names alone come to 4000 times 30, or 120000 characters, more than the 65536 bytes a
    // Linux pipe holds by default. The writer therefore still has data to send when the reader
    // leaves.
    const QList<Deal> many(4000, sampleDeal(QStringLiteral("A deal with a name long enough")));
    const auto written = writeCsvFile(fifo, many, unitedStates, QTimeZone::utc());
    // Joined before the first ASSERT, because an early return with the thread still joinable would
    // end the program.
    leaving.join();
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().localizedDescription.contains(QStringLiteral("Broken pipe")))
        << written.error().localizedDescription.toStdString();
    EXPECT_TRUE(testing::isFifo(fifo));
}

TEST_F(HostileFiles, WritingThroughALinkReplacesTheFileItLeadsTo)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.what);
        const QString real = path(QStringLiteral("real-%1").arg(QString::fromUtf8(writer.what)));
        const QString link = real + QStringLiteral(".link");
        writeContents(real, "old");
        ASSERT_TRUE(QFile::link(real, link));
        ASSERT_TRUE(writer.write(link));
        // Renaming a new file onto the link's own path would turn the link into a regular file;
        // the link has to survive and the new bytes have to arrive at its target.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(fileContents(real), writer.bytes);
    }
}

// The open panel's answer is examined before it is read: nothing waits on a FIFO, nothing
// reads 16 MiB to learn that a file is too large, nothing builds a document 100,000 levels
// deep. The list of recent files stays as it was and the file is unchanged.
TEST_F(HostileFiles, OpeningWhatIsNotADealFileSaysWhy)
{
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    struct Case
    {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* message;
    };
    // The sizes in the message are 17 x 1024 x 1024 = 17825792 for the file and 16 x 1024 x 1024 =
    // 16777216 for the limit.
    const std::vector<Case> cases{
        {"FIFO", testing::makeFifo, "This is a FIFO, not a deal file"},
        {"socket", testing::makeSocket, "This is a socket, not a deal file"},
        {"device", testing::makeNullDevice, "This is a device, not a deal file"},
        {"loop of symbolic links",
         [](const QString& p) { return testing::makeSymlinkLoop(p, p + QStringLiteral(".other")); },
         "too many levels of symbolic links"},
        {"17 MiB file",
         [](const QString& p) {
             // Sets the length without writing any content, which is enough because the refusal
             // goes by size.
             QFile file(p);
             return file.open(QIODevice::WriteOnly) && file.resize(17 * 1024 * 1024);
         },
         "The file is too large to be a deal file (17825792 bytes; at most 16777216)"},
        {"deep nesting",
         [&deep](const QString& p) {
             writeContents(p, deep);
             return true;
         },
         "more than 64 levels deep"},
    };
    const QString recent = path(QStringLiteral("recent.json"));
    writeContents(recent, *encodeDealFile(sampleDeal(QStringLiteral("R"))));
    // With one entry in the list beforehand, both an added and a lost entry would show in the
    // comparison.
    RecentFiles::add(recent);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("open-%1.json").arg(index++));
        if (!c.make(file)) {
            continue; // a device needs root
        }
        // QFileInfo keeps what it has once looked up, so this one holds the state from before the
        // load; the comparison afterwards builds a new one.
        const QFileInfo before(file);
        // Bytes are read just for regular files under 1 MiB, since reading a FIFO would wait. The
        // nested file, 200000 bytes, is compared in full, the 17 MiB one by size.
        const QByteArray contents =
            before.isFile() && before.size() < 1024 * 1024 ? fileContents(file) : QByteArray();
        chooser->answers = {file};
        const auto opened = DealFileManager::shared().loadDealFromFile();
        ASSERT_FALSE(opened);
        const QString message = opened.error().localizedDescription;
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_TRUE(message.contains(QFileInfo(file).fileName())) << message.toStdString();
        // Keeps the message fit to show, whatever the size or content of the refused file.
        EXPECT_LT(message.size(), 300);
        if (before.isFile()) {
            EXPECT_EQ(QFileInfo(file).size(), before.size());
            if (!contents.isEmpty()) {
                EXPECT_EQ(fileContents(file), contents);
            }
        }
        EXPECT_EQ(RecentFiles::list(), QStringList{recent});
    }
}

// A deal the reader would refuse is not written at all: the old file stays whole, nothing is
// registered, and the message does not carry the megabytes of the name.
TEST_F(HostileFiles, ADealThatCouldNotBeOpenedAgainIsNotSaved)
{
    const QString file = path(QStringLiteral("deal.json"));
    const QByteArray old = *encodeDealFile(sampleDeal(QStringLiteral("Old")));
    writeContents(file, old);
    Deal beyondTheYear9999 = sampleDeal(QStringLiteral("Late"));
    // Half an hour after the year 9999 ends in UTC, the first year that needs five digits.
    beyondTheYear9999.modifiedDate = QDateTime(QDate(10000, 1, 1), QTime(0, 30), QTimeZone::utc());
    // One deal is too large through its name alone, 17 MiB against a limit of 16; the other is
    // small but has a date that cannot be written.
    const struct
    {
        const char* what;
        Deal deal;
        const char* message;
    } cases[] = {
        {"17 MiB name", sampleDeal(QString(17 * 1024 * 1024, QLatin1Char('n'))),
         "The deal is too large for a deal file"},
        {"date past 9999", beyondTheYear9999,
         "\"modifiedDate\" is not a date a deal file can hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel's answer is the file that already holds the old deal, so a write begun before
        // the deal was refused would show as changed bytes.
        chooser->answers = {file};
        const auto saved = DealFileManager::shared().saveDealToFile(c.deal);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().domain, QStringLiteral("EncodeError"));
        // The printed text is cut to 300 characters, so a failure here does not pour the huge name
        // into the test log.
        EXPECT_TRUE(saved.error().localizedDescription.contains(QString::fromUtf8(c.message)))
            << saved.error().localizedDescription.left(300).toStdString();
        EXPECT_LT(saved.error().localizedDescription.size(), 300);
        EXPECT_EQ(fileContents(file), old);
        EXPECT_TRUE(RecentFiles::list().isEmpty());
    }
}

} // namespace
} // namespace glimmox
