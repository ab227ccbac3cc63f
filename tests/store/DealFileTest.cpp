/*
 * Runs the deal file manager against a scripted file chooser and a folder of the test's own. A
 * test first queues the answers that the panels will give, then calls save, open or export, and
 * last checks the returned value or error, the bytes on disk and the recent files list. The
 * answers must be queued before the call, because the panel takes its answer while the call runs.
 * A save or open that succeeds is entered in the recent files, and one that fails leaves both that
 * list and the files already there as they were.
 */
#include "model/DealJsonObject.h"
#include "store/DealFileManager.h"
#include "store/RecentFiles.h"
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <QDir>
#include <QFile>

namespace glimmox {
namespace {

using testing::fileContents;
using testing::FileTest;
using testing::sampleDeal;
using testing::writeContents;

class DealFile : public FileTest
{
protected:
    // Taken from shared() and not built here, so whatever state the manager holds carries over
    // between the tests of one process.
    DealFileManager& manager = DealFileManager::shared();
};

TEST_F(DealFile, SaveThenOpenGivesTheSameDealWithItsPath)
{
    Deal deal = sampleDeal(QStringLiteral("Main St"));
    // Gives the deal a sub-second part, which the file format drops: 12:00:00.750 is written as
    // 12:00:00Z and reads back as 12:00:00.000.
    deal.createdDate = deal.createdDate.addMSecs(750);
    // One answer for each panel in the order they open, the save first and then the open.
    chooser->answers = {path(QStringLiteral("main.json")), path(QStringLiteral("main.json"))};

    const auto saved = manager.saveDealToFile(deal);
    ASSERT_TRUE(saved) << saved.error().localizedDescription.toStdString();
    EXPECT_EQ(*saved, path(QStringLiteral("main.json")));
    const QByteArray bytes = fileContents(*saved);
    // The space after the colon belongs to the indented layout, so this checks the layout as well
    // as the whole-second UTC form.
    EXPECT_TRUE(bytes.contains("\"createdDate\": \"2024-12-25T12:00:00Z\"")) << bytes.constData();
    EXPECT_TRUE(bytes.contains('\n')) << "pretty-printed";

    const auto opened = manager.loadDealFromFile();
    ASSERT_TRUE(opened) << opened.error().localizedDescription.toStdString();
    // Built anew and not copied from deal, so that its created date lacks the 750 milliseconds.
    // The id must then be carried over, and the path is the one that opening sets.
    Deal expected = sampleDeal(QStringLiteral("Main St"));
    expected.id = deal.id;
    expected.filePath = *saved;
    EXPECT_EQ(opened->first, expected) << "equal but for the dropped sub-second part";
    EXPECT_EQ(opened->second, *saved);
    // The same path was saved and then opened, and still has a single entry.
    EXPECT_EQ(RecentFiles::list(), QStringList{*saved});

    // The chooser records each panel it was asked for, so request 0 is the save and request 1 the
    // open.
    ASSERT_EQ(chooser->requests.size(), 2);
    EXPECT_TRUE(chooser->requests.at(0).save);
    EXPECT_EQ(chooser->requests.at(0).title, QStringLiteral("Save Deal"));
    EXPECT_EQ(chooser->requests.at(0).proposedName, QStringLiteral("Main St.json"));
    EXPECT_EQ(chooser->requests.at(0).nameFilter, QStringLiteral("JSON files (*.json)"));
    EXPECT_EQ(chooser->requests.at(0).defaultSuffix, QStringLiteral("json"));
    EXPECT_FALSE(chooser->requests.at(1).save);
    EXPECT_EQ(chooser->requests.at(1).title, QStringLiteral("Open Deal"));
    EXPECT_EQ(chooser->requests.at(1).nameFilter, QStringLiteral("JSON files (*.json)"));
}

TEST_F(DealFile, SavingWritesTheDealUnchanged)
{
    Deal deal = sampleDeal(QStringLiteral("Oak"));
    // Differs from the path chosen below, so the comparison would fail if saving put the chosen
    // path into the deal it writes.
    deal.filePath = QStringLiteral("/elsewhere/oak.json");
    chooser->answers = {path(QStringLiteral("oak.json"))};
    ASSERT_TRUE(manager.saveDealToFile(deal));
    EXPECT_EQ(decodeDealFile(fileContents(path(QStringLiteral("oak.json")))), deal)
        << "filePath and modifiedDate are not touched by saving";
}

TEST_F(DealFile, OpenedDealCarriesThePathOfTheFileOpened)
{
    Deal deal = sampleDeal(QStringLiteral("Oak"));
    deal.filePath = QStringLiteral("/somewhere/else.json");
    // Written without the manager, so that the file itself holds a path that is not its own;
    // opening must replace it with the path chosen.
    ASSERT_TRUE(writeDealFile(path(QStringLiteral("oak.json")), deal));
    chooser->answers = {path(QStringLiteral("oak.json"))};
    const auto opened = manager.loadDealFromFile();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->first.filePath, path(QStringLiteral("oak.json")));
}

// The suffix is added whatever the name ends in, and spaces are kept. Slashes and backslashes
// become hyphens so that a name cannot lead into another folder: ../../etc/passwd has four parts
// joined by three slashes and gives ..-..-etc-passwd.json.
TEST(ProposedFileName, FollowsTheDealsName)
{
    const struct
    {
        QString name;
        QString proposed;
    } cases[] = {
        {QString(), QStringLiteral("Untitled Deal.json")},
        {QStringLiteral("Main St"), QStringLiteral("Main St.json")},
        {QStringLiteral(" Oak "), QStringLiteral(" Oak .json")},
        {QStringLiteral("Oak.json"), QStringLiteral("Oak.json.json")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("..-..-etc-passwd.json")},
        {QStringLiteral("A\\B"), QStringLiteral("A-B.json")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DealFileManager::proposedFileName(Deal{.name = c.name}), c.proposed)
            << c.name.toStdString();
    }
}

TEST_F(DealFile, CancellingAnyPanelGivesItsErrorAndDoesNothing)
{
    const QList<Deal> deals{sampleDeal(QStringLiteral("Oak"))};
    const struct
    {
        const char* operation;
        // Brings the different result types down to one: the error if the operation failed, and
        // nothing if it succeeded, which then differs from the expected error.
        std::function<std::optional<FileError>()> run;
        FileError expected;
    } cases[] = {
        {"save",
         [&] {
             auto r = manager.saveDealToFile(deals.first());
             return r ? std::nullopt : std::optional(r.error());
         },
         {QStringLiteral("SaveError"), 1, QStringLiteral("Save was cancelled")}},
        {"open",
         [&] {
             auto r = manager.loadDealFromFile();
             return r ? std::nullopt : std::optional(r.error());
         },
         {QStringLiteral("OpenError"), 1, QStringLiteral("Open was cancelled")}},
        {"csv",
         [&] {
             auto r = manager.exportToCSV(deals);
             return r ? std::nullopt : std::optional(r.error());
         },
         {QStringLiteral("ExportError"), 1, QStringLiteral("Export was cancelled")}},
        {"pdf",
         [&] {
             auto r = manager.exportToPDF(deals);
             return r ? std::nullopt : std::optional(r.error());
         },
         {QStringLiteral("ExportError"), 1, QStringLiteral("Export was cancelled")}},
    };
    for (const auto& c : cases) {
        // An empty answer is a cancelled panel. It is queued anew for each case, since each
        // operation opens a panel of its own.
        chooser->answers = {std::nullopt};
        EXPECT_EQ(c.run(), c.expected) << c.operation;
    }
    EXPECT_TRUE(QDir(path(QString())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(RecentFiles::list().isEmpty());
}

TEST_F(DealFile, OpeningSomethingThatIsNotADealFails)
{
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("folder.json")));
    // Valid JSON that lacks one required field, to tell a missing field from malformed text; the
    // error has to name the field.
    nlohmann::ordered_json object = *dealToJson(sampleDeal(QStringLiteral("Oak")));
    object.erase("modifiedDate");
    const QByteArray withoutModified = QByteArray::fromStdString(object.dump(2));
    ASSERT_FALSE(withoutModified.contains("modifiedDate"));
    const struct
    {
        const char* file;
        // An empty byte array still counts as contents, so empty.json is created with no bytes,
        // while missing.json is never created and folder.json is the folder made above.
        std::optional<QByteArray> contents; // absent: not written here
        const char* domain;
        const char* mentions;
    } cases[] = {
        {"malformed.json", QByteArray("{\"id\": "), "DecodeError", "not valid JSON"},
        {"compact.json", withoutModified, "DecodeError", "modifiedDate"},
        {"empty.json", QByteArray(), "DecodeError", "empty"},
        {"folder.json", std::nullopt, "ReadError", "folder"},
        {"missing.json", std::nullopt, "ReadError", "missing.json"},
    };
    writeContents(path(QStringLiteral("recent.json")),
                  *encodeDealFile(sampleDeal(QStringLiteral("R"))));
    // An entry from before the failures, so that the last check shows that a failed open neither
    // adds to the list nor clears it.
    RecentFiles::add(path(QStringLiteral("recent.json")));
    for (const auto& c : cases) {
        const QString file = path(QString::fromLatin1(c.file));
        if (c.contents) {
            writeContents(file, *c.contents);
        }
        chooser->answers = {file};
        const auto opened = manager.loadDealFromFile();
        ASSERT_FALSE(opened) << c.file;
        EXPECT_EQ(opened.error().domain, QString::fromLatin1(c.domain)) << c.file;
        EXPECT_TRUE(opened.error().localizedDescription.contains(QString::fromLatin1(c.mentions)))
            << c.file << ": " << opened.error().localizedDescription.toStdString();
        EXPECT_TRUE(opened.error().localizedDescription.contains(QString::fromLatin1(c.file)))
            << "names the file: " << opened.error().localizedDescription.toStdString();
    }
    EXPECT_EQ(RecentFiles::list(), QStringList{path(QStringLiteral("recent.json"))});
}

TEST_F(DealFile, DealThatJsonCannotExpressIsNotWritten)
{
    Deal deal = sampleDeal(QStringLiteral("Oak"));
    // JSON has no number for infinity, so encoding must fail, and it must do so before the chosen
    // file is created.
    deal.expenses = std::numeric_limits<double>::infinity();
    chooser->answers = {path(QStringLiteral("oak.json"))};
    const auto saved = manager.saveDealToFile(deal);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().domain, QStringLiteral("EncodeError"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("oak.json"))));
    EXPECT_TRUE(RecentFiles::list().isEmpty());
}

// Places that cannot take the file: the old file (if any) stays whole, nothing is registered.
TEST_F(DealFile, FailedWriteKeepsTheOldFileAndRegistersNothing)
{
    // A plain file where the target needs a folder, so plain/oak.json cannot be created.
    writeContents(path(QStringLiteral("plain")), "not a folder");
    // A folder that already has the target's name, so no file can be put in its place.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("taken.json")));
    QStringList unwritable{path(QStringLiteral("plain/oak.json")),
                           path(QStringLiteral("taken.json"))};
    const QString lockedFolder = path(QStringLiteral("locked"));
    const QString lockedFile = lockedFolder + QStringLiteral("/oak.json");
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("locked")));
    const QByteArray oldContents = *encodeDealFile(sampleDeal(QStringLiteral("Old")));
    // Must come before the folder loses its write permission, or the old file could not be put
    // there.
    writeContents(lockedFile, oldContents);
    // Read and enter remain, so the old contents can still be checked, but no file can be created
    // or replaced in the folder.
    QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Where the user running the tests can write regardless of permissions, the locked folder
    // would not refuse the save, so that target is left out.
    if (!testing::permissionsAreIgnored()) {
        unwritable.append(lockedFile);
    }

    for (const QString& target : std::as_const(unwritable)) {
        chooser->answers = {target};
        const auto saved = manager.saveDealToFile(sampleDeal(QStringLiteral("New")));
        ASSERT_FALSE(saved) << target.toStdString();
        EXPECT_EQ(saved.error().domain, QStringLiteral("WriteError"));
        EXPECT_TRUE(saved.error().localizedDescription.contains(QDir::toNativeSeparators(target)))
            << saved.error().localizedDescription.toStdString();
    }
    EXPECT_EQ(fileContents(lockedFile), oldContents);
    EXPECT_EQ(fileContents(path(QStringLiteral("plain"))), QByteArray("not a folder"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("taken.json"))).isDir());
    EXPECT_TRUE(RecentFiles::list().isEmpty());
    // Gives the write permission back so that the folder's contents can be deleted when the test
    // folder is cleaned up.
    QFile::setPermissions(lockedFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(DealFile, AtomicWriteReplacesTheWholeFile)
{
    const QString file = path(QStringLiteral("oak.json"));
    // Longer than the new contents: five bytes written over 4096 without truncating would leave
    // 4091 of the old ones behind.
    writeContents(file, QByteArray(4096, 'x'));
    ASSERT_TRUE(writeFileAtomically(file, "short"));
    EXPECT_EQ(fileContents(file), QByteArray("short"));
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("oak.json")})
        << "no temporary file is left behind";
}

TEST_F(DealFile, DocumentReadsAndWritesTheDealFileFormat)
{
    EXPECT_EQ(DealFileDocument{}.deal.loanTerm, 30);
    EXPECT_EQ(DealFileDocument::readableContentTypes(),
              QStringList{QStringLiteral("application/json")});
    EXPECT_EQ(DealFileDocument::writableContentTypes(), DealFileDocument::readableContentTypes());

    const DealFileDocument document{sampleDeal(QStringLiteral("Oak"))};
    const auto bytes = document.fileWrapper();
    ASSERT_TRUE(bytes);
    // The document must give the same bytes as the encoder the manager's files are checked with,
    // so that either side can read the other's files.
    EXPECT_EQ(*bytes, *encodeDealFile(document.deal));
    writeContents(path(QStringLiteral("oak.json")), *bytes);
    const auto read = DealFileDocument::read(path(QStringLiteral("oak.json")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->deal, document.deal) << "the document leaves filePath as the file holds it";

    // An empty name gives the test folder itself, which exists but cannot be read as a file.
    const auto folder = DealFileDocument::read(path(QString()));
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().domain, QStringLiteral("ReadError"));
}

} // namespace
} // namespace glimmox
