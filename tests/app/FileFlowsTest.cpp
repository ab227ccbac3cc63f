// The file commands of the window as the user runs them: the panels (answered through the
// file chooser), the one "Alert", and the question before unsaved changes are lost.
#include "app/UnsavedChangesQuestion.h"
#include "screens/DealInputView.h"
#include "store/RecentFiles.h"
#include "tests/app/AppFixture.h"

#include <QFile>
#include <QFileOpenEvent>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

class FileFlowsTest : public AppFixture
{
public:
    QMessageBox* alert() const { return content().alert(); }

    // Checks the full text and then closes the alert with OK, so the next command in a test starts
    // with no alert open.
    void expectAlert(const QString& message)
    {
        ASSERT_TRUE(content().showingAlert());
        EXPECT_EQ(alert()->windowTitle(), u"Alert"_s);
        EXPECT_EQ(alert()->text(), message);
        EXPECT_EQ(alert()->windowModality(), Qt::WindowModal);
        answer(alert(), QMessageBox::Ok);
        EXPECT_FALSE(content().showingAlert());
    }

    // Events are processed first so that a question still waiting to be shown can appear. Null
    // means nothing was asked, which several tests rely on.
    QMessageBox* unsavedQuestion() const
    {
        QCoreApplication::processEvents();
        return window().findChild<QMessageBox*>(QLatin1StringView(unsavedChangesQuestionName));
    }

    // A path that cannot be written: its folder is a regular file.
    QString unwritablePath()
    {
        // Opening for writing creates the blocker as an empty file, so "blocker/deal.json" has no
        // folder to go in. Calling this again in the same test just truncates the blocker and
        // gives the same path.
        const QString blocker = path(u"blocker"_s);
        QFile file(blocker);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return blocker + u"/deal.json"_s;
    }
};

TEST_F(FileFlowsTest, OpenReplacesTheListAndShowsNoAlert)
{
    const QString file =
        writeDealFileFor(Deal{.name = u"Opened"_s, .purchasePrice = 1000}, u"opened.json"_s);
    // Answers are queued before the command runs, because the chooser takes one during the key
    // press instead of showing a panel. What it was asked is kept in requests.
    chooser->answers.push_back(file);
    press(Qt::Key_O, Qt::ControlModifier);

    ASSERT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(chooser->requests.at(0).title, u"Open Deal"_s);
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).name, u"Opened"_s);
    EXPECT_EQ(store().selectedDeal()->name, u"Opened"_s);
    EXPECT_FALSE(content().showingAlert());
    ASSERT_NE(content().detailView(), nullptr);
}

TEST_F(FileFlowsTest, OpenFailuresAreReportedAndKeepTheList)
{
    // Valid JSON but an array, so the failure comes from reading it as a deal and not from the
    // JSON parser. The inner block closes the file, which flushes it, before the application opens
    // it.
    const QString notADeal = path(u"notes.json"_s);
    {
        QFile file(notADeal);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[1, 2, 3]");
    }
    struct Case
    {
        const char* what;
        // No value stands for a cancelled panel.
        std::optional<QString> answer;
        QString prefix;
    };
    const std::vector<Case> cases{
        {"cancelled", std::nullopt, u"Failed to open file: Open was cancelled"_s},
        {"not a deal", notADeal, u"Failed to open file: "_s},
        {"missing file", path(u"gone.json"_s), u"Failed to open file: "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from one deal named "Kept", so a list changed by a failed open shows
        // up as a wrong count or name.
        store().setDeals({});
        addDeal(u"Kept"_s);
        store().setHasUnsavedChanges(false);
        chooser->answers.push_back(c.answer);
        actions().openDeal->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(content().showingAlert());
        EXPECT_TRUE(alert()->text().startsWith(c.prefix)) << alert()->text().toStdString();
        // The prefix is 21 characters long, so the text must have at least 22: some reason has to
        // follow it.
        EXPECT_GT(alert()->text().size(), u"Failed to open file: "_s.size());
        answer(alert(), QMessageBox::Ok);
        ASSERT_EQ(store().deals().size(), 1);
        EXPECT_EQ(store().deals().at(0).name, u"Kept"_s);
    }
}

TEST_F(FileFlowsTest, SaveAsksOnceThenWritesTheCurrentFile)
{
    addDeal(u"Main St"_s);
    const QString file = path(u"main.json"_s);
    // One answer for two saves: the second Ctrl+S must reuse the current file, and the count of
    // requests staying at 1 proves it.
    chooser->answers.push_back(file);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(chooser->requests.at(0).title, u"Save Deal"_s);
    EXPECT_EQ(chooser->requests.at(0).proposedName, u"Main St.json"_s);
    EXPECT_FALSE(content().showingAlert());
    EXPECT_FALSE(store().hasUnsavedChanges());
    ASSERT_TRUE(readDealFile(file).has_value());

    // A copy is edited and handed back, since the change has to go through updateDeal to reach the
    // store.
    Deal renamed = *store().selectedDeal();
    renamed.name = u"Main Street"_s;
    store().updateDeal(renamed);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(chooser->requests.size(), 1u) << "no second panel";
    EXPECT_EQ(readDealFile(file)->name, u"Main Street"_s);
    EXPECT_FALSE(content().showingAlert());
}

TEST_F(FileFlowsTest, SaveFailuresAreReported)
{
    addDeal(u"Main St"_s);
    chooser->answers.push_back(std::nullopt);
    actions().saveDeal->trigger();
    expectAlert(u"Failed to save file: Save was cancelled"_s);
    // A cancelled save must leave the deals marked as unsaved.
    EXPECT_TRUE(store().hasUnsavedChanges());

    chooser->answers.push_back(unwritablePath());
    actions().saveDeal->trigger();
    ASSERT_TRUE(content().showingAlert());
    EXPECT_TRUE(alert()->text().startsWith(u"Failed to save file: "_s));
    EXPECT_GT(alert()->text().size(), u"Failed to save file: "_s.size());
    answer(alert(), QMessageBox::Ok);
    // Neither failed save may set a current file; otherwise the next Save would go to that path
    // without asking.
    EXPECT_FALSE(store().currentFileURL().has_value());
}

TEST_F(FileFlowsTest, SaveAsAlwaysAsksAndMakesTheNewCurrentFile)
{
    addDeal(u"Oak"_s);
    const QString first = path(u"first.json"_s);
    const QString second = path(u"second.json"_s);
    // Taken in order: "first" by Save, "second" by Save As, and the missing value by the last Save
    // As, which is therefore cancelled.
    chooser->answers = {first, second, std::nullopt};
    actions().saveDeal->trigger();
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(chooser->requests.size(), 2u);
    EXPECT_EQ(store().currentFileURL(), second);
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(content().showingAlert());

    actions().saveDealAs->trigger();
    expectAlert(u"Failed to save file: Save was cancelled"_s);
    // Cancelling keeps the file that was current before the panel opened.
    EXPECT_EQ(store().currentFileURL(), second);
}

TEST_F(FileFlowsTest, ExportsReportSuccessAndFailure)
{
    addDeal(u"Main St"_s);
    struct Case
    {
        const char* what;
        QAction* action;
        QString title;
        QString proposedName;
        QString success;
    };
    const std::vector<Case> cases{
        {"csv", actions().exportToCSV, u"Export to CSV"_s, u"Glimmox Starvel Deals.csv"_s,
         u"Successfully exported to CSV"_s},
        {"pdf", actions().exportToPDF, u"Export to PDF"_s, u"Glimmox Starvel Deals.pdf"_s,
         u"Successfully exported to PDF"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each format, so the count of 1 below covers this case's first export alone.
        chooser->requests.clear();
        const QString target = path(c.proposedName);
        // One answer for each of the three triggers below: a path that works, a cancelled panel
        // and a path that cannot be written.
        chooser->answers = {target, std::nullopt, unwritablePath()};

        c.action->trigger();
        ASSERT_EQ(chooser->requests.size(), 1u);
        EXPECT_EQ(chooser->requests.at(0).title, c.title);
        EXPECT_EQ(chooser->requests.at(0).proposedName, c.proposedName);
        EXPECT_TRUE(QFile::exists(target));
        expectAlert(c.success);

        c.action->trigger();
        expectAlert(u"Failed to export: Export was cancelled"_s);

        c.action->trigger();
        ASSERT_TRUE(content().showingAlert());
        EXPECT_TRUE(alert()->text().startsWith(u"Failed to export: "_s));
        // A write that fails must give its own reason, not pass for a cancelled panel.
        EXPECT_NE(alert()->text(), u"Failed to export: Export was cancelled"_s);
        answer(alert(), QMessageBox::Ok);
    }
    EXPECT_TRUE(RecentFiles::list().isEmpty()) << "exports are not recent files";
}

TEST_F(FileFlowsTest, CtrlAltEExportsWithOrWithoutAShownDeal)
{
    addDeal(u"Oak"_s);
    for (const bool shown : {true, false}) {
        if (!shown) {
            // The second pass keeps the deal in the list but shows none, so the shortcut must not
            // depend on a selection.
            store().setSelectedDeal(std::nullopt);
        }
        chooser->requests.clear();
        chooser->answers.push_back(path(u"deals.csv"_s));
        press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_EQ(chooser->requests.size(), 1u) << "deal shown: " << shown;
        EXPECT_EQ(chooser->requests.at(0).title, u"Export to CSV"_s);
        expectAlert(u"Successfully exported to CSV"_s);
    }
    // Ctrl+E alone never exports: it is the detail column's Edit.
    chooser->requests.clear();
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(chooser->requests.empty());
}

TEST_F(FileFlowsTest, AnotherFailureShowsItsOwnMessage)
{
    addDeal(u"Oak"_s);
    // No answer is queued, and the chooser treats an empty queue as a cancelled panel. Both
    // commands therefore fail, and the second alert must not repeat the text of the first.
    actions().exportToCSV->trigger();
    expectAlert(u"Failed to export: Export was cancelled"_s);
    actions().saveDeal->trigger();
    expectAlert(u"Failed to save file: Save was cancelled"_s);
}

// With the library every change is kept: opening a file or a recent file and quitting ask
// nothing. Only a session whose library could not be opened asks before its deals are lost.
TEST_F(FileFlowsTest, OnlyASessionWithoutItsLibraryAsksBeforeQuitting)
{
    const QString file = writeDealFileFor(Deal{.name = u"On Disk"_s}, u"disk.json"_s);
    RecentFiles::add(file);
    addDeal(u"Unsaved A"_s);
    // Makes the checks below meaningful: changes are marked unsaved, yet opening and quitting ask
    // nothing while the library is there.
    ASSERT_TRUE(store().hasUnsavedChanges());

    chooser->answers.push_back(file);
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(unsavedQuestion(), nullptr);
    ASSERT_EQ(store().deals().size(), 2) << "opening adds to the list";
    EXPECT_EQ(store().deals().at(1).name, u"On Disk"_s);
    addDeal(u"Unsaved B"_s);
    // The list is Unsaved A, On Disk, Unsaved B. The file holds the same deal as the second row,
    // so the count stays at 3 and that deal becomes the selected one.
    window().menuCommands()->openRecentFile(file);
    EXPECT_EQ(unsavedQuestion(), nullptr);
    EXPECT_EQ(store().deals().size(), 3) << "the same deal again replaces itself";
    EXPECT_EQ(store().selectedDeal()->name, u"On Disk"_s);
    actions().quit->trigger();
    EXPECT_EQ(unsavedQuestion(), nullptr);
    EXPECT_FALSE(window().isVisible());

    // A library that is not one: the session lives in memory, and says so.
    app.reset();
    {
        // The application was destroyed first, so it no longer has the library open while the file
        // is overwritten.
        QFile damaged(libraryPath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A run of one letter lacks the header an SQLite database starts with, so the file cannot
        // be opened as a library, and its content is easy to compare at the end.
        damaged.write(QByteArray(2048, 'x'));
    }
    startApp();
    QCoreApplication::processEvents();
    ASSERT_TRUE(content().showingAlert());
    EXPECT_TRUE(content().alertMessage().contains(libraryPath()))
        << content().alertMessage().toStdString();
    answer(alert(), QMessageBox::Ok);
    EXPECT_TRUE(store().deals().isEmpty());
    addDeal(u"Memory Only"_s);
    // Opening a file leaves the deals of the session as unsaved as they were.
    chooser->answers.push_back(file);
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(store().deals().size(), 2);
    EXPECT_TRUE(store().hasUnsavedChanges());

    // Quit is tried twice: Cancel must leave the window open, and the next quit must ask again
    // before Discard closes it. The question is looked up anew each time, because the first box
    // has been answered.
    actions().quit->trigger();
    QMessageBox* question = unsavedQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    answer(question, QMessageBox::Cancel);
    EXPECT_TRUE(window().isVisible());
    actions().quit->trigger();
    answer(unsavedQuestion(), QMessageBox::Discard);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window().isVisible());
    // Read after the whole session, start to quit, so it shows that none of those steps wrote to
    // the damaged file.
    QFile kept(libraryPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(2048, 'x')) << "the damaged file is kept as it was";
}

TEST_F(FileFlowsTest, NothingIsAskedWhenNothingIsUnsaved)
{
    addDeal(u"Saved"_s);
    // Adding a deal marks the session unsaved; lowering the flag by hand takes the place of a
    // save.
    store().setHasUnsavedChanges(false);
    actions().quit->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(unsavedQuestion(), nullptr);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(FileFlowsTest, AFileThePlatformAsksToOpenOpensInTheWindow)
{
    const QString file = writeDealFileFor(Deal{.name = u"From Finder"_s}, u"finder.json"_s);
    QFileOpenEvent request(file);
    // Sent to the application object, where Qt delivers such requests on macOS, and not to the
    // window. No panel may appear, as the path is already known.
    QCoreApplication::sendEvent(qApp, &request);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).name, u"From Finder"_s);
    EXPECT_TRUE(chooser->requests.empty());
}

TEST_F(FileFlowsTest, AFileOnTheCommandLineOpensAtStart)
{
    const QString file =
        writeDealFileFor(Deal{.name = u"From Shell"_s, .purchasePrice = 5}, u"shell.json"_s);
    // The running application must be gone before another starts on the same library.
    app.reset();
    startApp(file);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).name, u"From Shell"_s);
    // The path is kept in the deal and as the current file, so a later Save has a target without
    // asking.
    EXPECT_EQ(store().selectedDeal()->filePath, file);
    EXPECT_EQ(store().currentFileURL(), file);
    EXPECT_FALSE(store().hasUnsavedChanges());
    EXPECT_TRUE(chooser->requests.empty());
    EXPECT_EQ(RecentFiles::list(), QStringList{file});

    app.reset();
    // This file was never created, so opening it fails. The alert must appear without costing the
    // deal that the library brought back.
    startApp(path(u"absent.json"_s));
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1) << "the library kept the deal of the last run";
    EXPECT_EQ(store().deals().at(0).name, u"From Shell"_s);
    ASSERT_TRUE(content().showingAlert());
    EXPECT_TRUE(content().alertMessage().startsWith(u"Failed to open file: "_s));
}

} // namespace
} // namespace glimmox::testing
