// "Back Up Library..." and "Export Library..." in the window, and JSON Lines files opened and
// imported: the copy is made off the window's thread under a progress dialog, a failure is
// shown and leaves the chosen file alone, and an exported library opens back to the same deals.
#include "app/LibraryFlow.h"
#include "store/DealLibrary.h"
#include "tests/app/AppFixture.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Drives the library commands the way a user does: each test queues the file chooser's answer,
// triggers a menu action, then reads the alert, the store and the files on disk. Backup and export
// report their end through the flow's finished signal, so a spy is connected before the trigger
// and waited on afterwards. Opening and importing are checked straight after the call, with no
// wait. The helpers supply varied deals, cut their instants to what a file can hold, and read
// files back as bytes.
class LibraryWindowTest : public AppFixture
{
public:
    LibraryFlow& flow() const { return content().libraryFlow(); }

    // A deal with every part of the format set, beside the plain ones of addDeal.
    void addVariedDeals()
    {
        addDeal(u"Plain"_s);
        Deal syndicated = addDeal(u"Łódź \"Syndicate\""_s, 900000);
        syndicated.closingCosts = 9000;
        syndicated.rentGrowth = 2.5;
        syndicated.syndication = Syndication::standard();
        syndicated.offerTargets.irr = 12;
        // The fields above were set on a local copy, so without this call the store would keep the
        // deal as addDeal made it.
        store().updateDeal(syndicated);
    }

    // The deals as a file keeps them: their instants in whole seconds.
    static QList<Deal> inWholeSeconds(QList<Deal> deals)
    {
        for (Deal& deal : deals) {
            for (QDateTime* instant : {&deal.createdDate, &deal.modifiedDate}) {
                // QTime built from three parts has zero milliseconds, so 10:15:30.742 becomes
                // 10:15:30.000. The list came by value, so the caller's deals keep their full
                // instants.
                instant->setTime(QTime(instant->time().hour(), instant->time().minute(),
                                       instant->time().second()));
            }
        }
        return deals;
    }

    QByteArray contents(const QString& file) const
    {
        QFile in(file);
        // ASSERT_TRUE can't be used in a function that returns a value, so a file that won't open
        // records a failure and the caller goes on with empty bytes.
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        return in.readAll();
    }
};

TEST_F(LibraryWindowTest, BackUpCopiesTheLibraryOffTheWindowsThreadUnderProgress)
{
    addVariedDeals();
    const QList<Deal> deals = store().deals();
    const QString backup = path(u"backup.sqlite"_s);
    QSignalSpy finished(&flow(), &LibraryFlow::finished);
    {
        // The copy is expected to wait for as long as this object lives, so the checks in this
        // block don't depend on how fast the disk is. The block must close before the wait for
        // finished below.
        HeldWorkPool held;
        chooser->answers.push_back(backup);
        actions().backUpLibrary->trigger();
        bool answered = false;
        // A zero timer fires only when the event loop runs, so it shows that the trigger returned
        // and that events are handled while the copy is still pending.
        QTimer::singleShot(0, &window(), [&] { answered = true; });
        QCoreApplication::processEvents();
        EXPECT_TRUE(answered) << "the window's thread goes on while the copy waits";
        ASSERT_NE(flow().progress(), nullptr);
        EXPECT_TRUE(flow().progress()->isVisible());
        EXPECT_EQ(flow().progress()->windowTitle(), u"Back Up Library"_s);
        EXPECT_FALSE(QFileInfo::exists(backup));
    }
    // The signal may already have arrived, and wait() sees only later emissions; without the count
    // check first it would then sit out the full minute and fail.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(60000));
    EXPECT_EQ(flow().progress(), nullptr);
    ASSERT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(chooser->requests[0].title, u"Back Up Library"_s);
    EXPECT_EQ(chooser->requests[0].proposedName, u"Deal Library Backup.sqlite"_s);
    EXPECT_EQ(content().alertMessage(), u"Backed up the deal library to %1"_s.arg(backup));

    // The copy is a library of its own with every deal, while the window keeps its own.
    DealLibrary copy(backup);
    ASSERT_TRUE(copy.isOpen()) << copy.problem().toStdString();
    EXPECT_EQ(copy.readDeals(), store().library()->readDeals());
    // The comparison above would also hold if both libraries had lost their deals; the count taken
    // before the backup rules that out.
    EXPECT_EQ(copy.readDeals()->size(), deals.size());
    addDeal(u"After"_s);
    EXPECT_EQ(store().deals().size(), deals.size() + 1);
}

TEST_F(LibraryWindowTest, AFailedBackUpOrExportIsShownAndLeavesTheFileAsItWas)
{
    addDeal(u"Kept"_s);
    const QString old = writeFile(u"old.jsonl"_s, "an older export\n");
    QSignalSpy finished(&flow(), &LibraryFlow::finished);
    const struct
    {
        const char* what;
        QAction* MenuCommands::Actions::*action;
        // No value means the user declines the chooser.
        std::optional<QString> answer;
        // Left empty where only the start of the message is checked.
        QString message;
    } cases[] = {
        {"the backup declined", &MenuCommands::Actions::backUpLibrary, std::nullopt,
         u"Failed to back up the library: Export was cancelled"_s},
        {"the backup onto the library itself", &MenuCommands::Actions::backUpLibrary, libraryPath(),
         u"Could not back up the deal library to \"%1\": it is a file of the deal library "
         u"itself"_s.arg(libraryPath())},
        {"the backup into a folder", &MenuCommands::Actions::backUpLibrary, folder.path(),
         u"Could not back up the deal library to \"%1\": it is a folder"_s.arg(folder.path())},
        {"the export declined", &MenuCommands::Actions::exportLibrary, std::nullopt,
         u"Failed to export: Export was cancelled"_s},
        {"the export into a folder", &MenuCommands::Actions::exportLibrary, folder.path(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chooser->answers.push_back(c.answer);
        // The spy gathers signals over all the cases, so each one waits for the count to pass its
        // own starting value.
        const qsizetype before = finished.count();
        (actions().*c.action)->trigger();
        // A declined chooser has to show its alert by the time the trigger returns, so there is
        // nothing to wait for.
        if (c.answer) {
            ASSERT_TRUE(finished.count() > before || finished.wait(60000));
        }
        ASSERT_TRUE(content().showingAlert());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(content().alertMessage().startsWith(u"Failed to export: "_s))
                << content().alertMessage().toStdString();
        } else {
            EXPECT_EQ(content().alertMessage(), c.message);
        }
        // Closes this alert so that the next case can't pass on a leftover one.
        answer(content().alert(), QMessageBox::Ok);
    }
    EXPECT_EQ(contents(old), "an older export\n");
    EXPECT_EQ(store().deals().size(), 1);
    // Opening the same path a second time reports InUse only while the window still holds it,
    // which the attempt to back up onto the library itself must not have ended.
    EXPECT_EQ(DealLibrary::State::InUse, DealLibrary(libraryPath()).state())
        << "the window still owns its library";
}

TEST_F(LibraryWindowTest, AnExportedLibraryOpensBackToTheSameDealsAndImportsAsCopies)
{
    addVariedDeals();
    // The exported file drops fractions of a second, so the untouched deals would not equal the
    // ones opened back.
    const QList<Deal> deals = inWholeSeconds(store().deals());
    const QString exported = path(u"deals.jsonl"_s);
    QSignalSpy finished(&flow(), &LibraryFlow::finished);
    chooser->answers.push_back(exported);
    actions().exportLibrary->trigger();
    ASSERT_TRUE(finished.count() == 1 || finished.wait(60000));
    EXPECT_EQ(content().alertMessage(), u"Successfully exported to JSON Lines"_s);
    answer(content().alert(), QMessageBox::Ok);
    // Each deal takes one line ending in a newline, so two deals give two.
    EXPECT_EQ(contents(exported).count('\n'), deals.size());

    // Opened into an emptied list: the same deals, ids and instants, as one action.
    for (const Deal& deal : deals) {
        store().deleteDeal(deal);
    }
    // Drops the steps left by adding and deleting, so the undo text and the count of 1 below speak
    // of the opening alone.
    store().undoStack()->clear();
    content().openFiles({exported});
    EXPECT_FALSE(content().showingAlert()) << content().alertMessage().toStdString();
    EXPECT_EQ(store().deals(), deals);
    EXPECT_EQ(actions().undo->text(), u"Undo Open 2 Deals"_s);
    // Opened again: every deal is already there as it is, so nothing changes.
    content().openFiles({exported});
    EXPECT_EQ(store().deals(), deals);
    EXPECT_EQ(store().undoStack()->count(), 1);

    // Imported: copies beside them, with ids of their own.
    chooser->answers.push_back(exported);
    actions().importCSV->trigger();
    EXPECT_FALSE(content().showingAlert()) << content().alertMessage().toStdString();
    ASSERT_EQ(store().deals().size(), 2 * deals.size());
    for (qsizetype i = 0; i < deals.size(); ++i) {
        // Copies follow the originals in the same order: with two deals, the copy of deal 0 is at
        // index 2 and that of deal 1 at index 3.
        const Deal& copy = store().deals().at(deals.size() + i);
        EXPECT_EQ(copy.name, deals[i].name);
        EXPECT_EQ(copy.syndication, deals[i].syndication);
        EXPECT_NE(copy.id, deals[i].id);
    }
    EXPECT_EQ(actions().undo->text(), u"Undo Import 2 Deals"_s);
}

TEST_F(LibraryWindowTest, AJsonLinesFileWithABadLineOpensNothingAndNamesTheLine)
{
    addDeal(u"Kept"_s);
    store().undoStack()->clear();
    const QString bad = writeFile(u"bad.jsonl"_s, R"({"name": "half"})"
                                                  "\n\n"
                                                  R"({"purchasePrice": "much"})"
                                                  "\n");
    content().openFiles({bad});
    ASSERT_TRUE(content().showingAlert());
    const QStringList lines = content().alertMessage().split(u'\n');
    // One heading and one line for each bad deal: reading goes on past the first error.
    ASSERT_EQ(lines.size(), 3) << content().alertMessage().toStdString();
    EXPECT_EQ(lines[0], u"Failed to open file: nothing was opened."_s);
    EXPECT_TRUE(lines[1].startsWith(u"Line 1: "_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"Line 3: "_s)) << lines[2].toStdString();
    EXPECT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().undoStack()->count(), 0);
}

} // namespace
} // namespace glimmox::testing
