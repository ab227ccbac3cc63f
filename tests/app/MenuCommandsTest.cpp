// The menu bar: its items in order, the enabled rules, the recent-files submenu, the commands
// that act on their own, and the shortcut list.
#include "app/HelpWindow.h"
#include "screens/AppState.h"
#include "screens/SidebarView.h"
#include "store/RecentFiles.h"
#include "tests/app/AppFixture.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace glimmox::testing {

using namespace Qt::StringLiterals;
namespace {

// A menu's items as text: titles, "--" for a divider, "Title >" for a submenu; hidden items
// are left out, as the user never sees them.
QStringList itemsOf(const QMenu* menu)
{
    // Visibility is tested first, so a hidden divider or submenu leaves no trace either. Texts are
    // copied as stored, with their ampersands: a file called "R&D second.json" shows up in the
    // result as "R&&D second.json".
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible()) {
            continue;
        }
        if (action->isSeparator()) {
            items.append(QStringLiteral("--"));
        } else if (action->menu()) {
            items.append(action->text() + QStringLiteral(" >"));
        } else {
            items.append(action->text());
        }
    }
    return items;
}

// Adds nothing to AppFixture; it gives these tests a suite name of their own, and each still gets
// a freshly started application.
class MenuCommandsTest : public AppFixture
{
};

TEST_F(MenuCommandsTest, MenusHoldTheCommandsInOrder)
{
    const MenuCommands::Menus& menus = window().menuCommands()->menus();
    QStringList titles;
    for (const QAction* action : window().menuBar()->actions()) {
        // Drops the ampersand that marks the access key. text() returns a copy, so the menu itself
        // is not changed.
        titles.append(action->text().remove(QLatin1Char('&')));
    }
    EXPECT_EQ(titles, (QStringList{u"File"_s, u"Edit"_s, u"View"_s, u"Help"_s}));

    // The whole menu is compared, so a new, moved or renamed item must be entered here too. "Open
    // Recent" is not in the list because no file has been opened yet; a test below covers it.
    EXPECT_EQ(itemsOf(menus.file),
              (QStringList{u"New Deal"_s, u"Open Deal..."_s, u"Import Deals from CSV..."_s, u"--"_s,
                           u"Save Deal"_s, u"Save Deal As..."_s, u"--"_s, u"Export to CSV..."_s,
                           u"Export to PDF..."_s, u"Export Deal Report..."_s,
                           u"Export Deal Workbook..."_s, u"Print..."_s, u"Investor Statements..."_s,
                           u"--"_s, u"Back Up Library..."_s, u"Export Library..."_s, u"--"_s,
                           u"Close Window"_s, u"Quit"_s}));
    EXPECT_EQ(itemsOf(menus.edit),
              (QStringList{u"Undo"_s, u"Redo"_s, u"--"_s, u"Edit Deal"_s, u"Duplicate Deal"_s,
                           u"Delete Deal"_s, u"Move Deal Up"_s, u"Move Deal Down"_s, u"--"_s,
                           u"Compare Deals..."_s, u"Maximum Offer..."_s, u"Size Loan..."_s, u"--"_s,
                           u"Preferences..."_s}));
    EXPECT_EQ(
        itemsOf(menus.view),
        (QStringList{u"Show/Hide Sidebar"_s, u"--"_s, u"Analysis Tab"_s, u"Cash Flow Tab"_s,
                     u"Details Tab"_s, u"Equity Tab"_s, u"Syndication Tab"_s, u"Sensitivity Tab"_s,
                     u"Pro Forma Tab"_s, u"Risk Tab"_s, u"--"_s, u"Enter Full Screen"_s}));
    EXPECT_EQ(itemsOf(menus.help),
              (QStringList{u"Glimmox Starvel Help"_s, u"Keyboard Shortcuts"_s,
                           u"Open Example Deals"_s, u"--"_s, u"About Glimmox Starvel"_s}));
}

TEST_F(MenuCommandsTest, ShortcutsFollowThePlatformMapping)
{
    const MenuCommands::Actions& a = actions();
    // Returns the full list of an action's shortcuts. Comparing lists, not just the first key,
    // also catches a second key added by mistake. Qt reads "Ctrl" as the Command key on macOS, so
    // the same strings serve there.
    const auto keys = [](const QAction* action) { return action->shortcuts(); };
    EXPECT_EQ(keys(a.newDeal), QList<QKeySequence>{QKeySequence(u"Ctrl+N"_s)});
    EXPECT_EQ(keys(a.openDeal), QList<QKeySequence>{QKeySequence(u"Ctrl+O"_s)});
    EXPECT_EQ(keys(a.saveDeal), QList<QKeySequence>{QKeySequence(u"Ctrl+S"_s)});
    EXPECT_EQ(keys(a.saveDealAs), QList<QKeySequence>{QKeySequence(u"Ctrl+Shift+S"_s)});
    EXPECT_EQ(keys(a.exportToCSV), QList<QKeySequence>{QKeySequence(u"Ctrl+Alt+E"_s)});
    EXPECT_EQ(keys(a.exportToPDF), QList<QKeySequence>{QKeySequence(u"Ctrl+Shift+E"_s)});
    EXPECT_EQ(keys(a.duplicateDeal), QList<QKeySequence>{QKeySequence(u"Ctrl+D"_s)});
    EXPECT_EQ(keys(a.deleteDeal), QList<QKeySequence>{QKeySequence(u"Ctrl+Backspace"_s)});
    EXPECT_EQ(keys(a.moveDealUp), QList<QKeySequence>{QKeySequence(u"Ctrl+Shift+Up"_s)});
    EXPECT_EQ(keys(a.moveDealDown), QList<QKeySequence>{QKeySequence(u"Ctrl+Shift+Down"_s)});
    EXPECT_EQ(keys(a.compareDeals), QList<QKeySequence>{QKeySequence(u"Ctrl+Alt+C"_s)});
    EXPECT_EQ(keys(a.toggleSidebar), QList<QKeySequence>{QKeySequence(u"Ctrl+Alt+S"_s)});
    EXPECT_EQ(keys(a.analysisTab), QList<QKeySequence>{QKeySequence(u"Ctrl+1"_s)});
    EXPECT_EQ(keys(a.cashFlowTab), QList<QKeySequence>{QKeySequence(u"Ctrl+2"_s)});
    EXPECT_EQ(keys(a.detailsTab), QList<QKeySequence>{QKeySequence(u"Ctrl+3"_s)});
    EXPECT_EQ(keys(a.equityTab), QList<QKeySequence>{QKeySequence(u"Ctrl+4"_s)});
    EXPECT_EQ(keys(a.syndicationTab), QList<QKeySequence>{QKeySequence(u"Ctrl+5"_s)});
    EXPECT_EQ(keys(a.sensitivityTab), QList<QKeySequence>{QKeySequence(u"Ctrl+6"_s)});
    EXPECT_EQ(keys(a.proFormaTab), QList<QKeySequence>{QKeySequence(u"Ctrl+7"_s)});
    EXPECT_EQ(keys(a.riskTab), QList<QKeySequence>{QKeySequence(u"Ctrl+8"_s)});
    // Checked with contains(), not equality, because the platform's own full-screen keys are
    // expected beside this one and differ from system to system. Where the platform has none, the
    // loop below simply checks nothing.
    EXPECT_TRUE(keys(a.fullScreen).contains(QKeySequence(u"Ctrl+Alt+F"_s)));
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::FullScreen)) {
        EXPECT_TRUE(keys(a.fullScreen).contains(key)) << key.toString().toStdString();
    }
    EXPECT_TRUE(keys(a.help).contains(QKeySequence(Qt::CTRL | Qt::Key_Question)));
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::HelpContents)) {
        EXPECT_TRUE(keys(a.help).contains(key)) << key.toString().toStdString();
    }
    EXPECT_TRUE(keys(a.keyboardShortcuts).isEmpty());
    EXPECT_TRUE(keys(a.about).isEmpty());
}

// Which commands can be chosen, for each state of the store.
TEST_F(MenuCommandsTest, EnabledRulesFollowTheStore)
{
    // One row of the table: how to bring the store into a state, and which of the two groups of
    // commands must then be enabled. The arrangement is a std::function because some rows capture
    // the test to reach the search field.
    struct Case
    {
        const char* state;
        std::function<void(DealStore&)> arrange;
        bool selectionCommands; // save, save as, duplicate, delete
        // Depends on the store holding deals, not on a selection: with one deal and nothing
        // selected it is still true, while the selection commands are off.
        bool exportCommands;
    };
    const std::vector<Case> cases{
        {"empty store", [](DealStore&) {}, false, false},
        {"deals, one selected", [](DealStore& s) { s.addDeal(Deal{.name = u"A"_s}); }, true, true},
        {"deals, none selected",
         [](DealStore& s) {
             s.addDeal(Deal{.name = u"A"_s});
             // Must come after addDeal(), which selects the deal it adds.
             s.setSelectedDeal(std::nullopt);
         },
         false, true},
        {"last deal deleted",
         [](DealStore& s) {
             s.addDeal(Deal{.name = u"A"_s});
             s.deleteDeal(*s.selectedDeal());
         },
         false, false},
        // The detail column shows no deal then, and no command acts on the one out of sight.
        {"a search that hides every deal, the selected one too",
         [this](DealStore& s) {
             s.addDeal(Deal{.name = u"A"_s});
             // The deal stays in the store, so the exports remain enabled; what turns the
             // selection commands off is that the search leaves no deal on show.
             content().sidebar()->searchField()->setText(u"no such deal"_s);
         },
         false, true},
        {"the search cleared again",
         [this](DealStore& s) {
             s.addDeal(Deal{.name = u"A"_s});
             content().sidebar()->searchField()->setText(u"no such deal"_s);
             // Clearing the text must bring the selection commands back without the deal being
             // selected again.
             content().sidebar()->searchField()->clear();
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The rows share one window, so each starts by undoing the last: search text, deals, then
        // selection. The row that hides every deal leaves its text in the field, which would hide
        // the next row's deal as well.
        content().sidebar()->searchField()->clear();
        store().setDeals({});
        store().setSelectedDeal(std::nullopt);
        c.arrange(store());
        const MenuCommands::Actions& a = actions();
        EXPECT_TRUE(a.newDeal->isEnabled());
        EXPECT_TRUE(a.openDeal->isEnabled());
        // These all work on the selected deal, including the report, workbook, print, offer and
        // loan commands that the note on the field does not name.
        for (QAction* action :
             {a.saveDeal, a.saveDealAs, a.duplicateDeal, a.deleteDeal, a.exportDealReport,
              a.exportDealWorkbook, a.printDealReport, a.maxOffer, a.sizeLoan}) {
            EXPECT_EQ(action->isEnabled(), c.selectionCommands) << action->text().toStdString();
        }
        for (QAction* action : {a.exportToCSV, a.exportToPDF, a.exportLibrary}) {
            EXPECT_EQ(action->isEnabled(), c.exportCommands) << action->text().toStdString();
        }
        // These need no deal, so they are expected to be enabled in every row of the table, the
        // empty store included.
        for (QAction* action : {a.toggleSidebar, a.analysisTab, a.cashFlowTab, a.detailsTab,
                                a.equityTab, a.fullScreen, a.help, a.keyboardShortcuts, a.about}) {
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        }
    }

    // Moving needs a selected deal with a place to go.
    content().sidebar()->searchField()->clear();
    store().setDeals({});
    store().addDeal(Deal{.name = u"Only"_s});
    // A single selected deal is first and last at once, so it can move neither way.
    EXPECT_FALSE(actions().moveDealUp->isEnabled());
    EXPECT_FALSE(actions().moveDealDown->isEnabled());
    store().addDeal(Deal{.name = u"Middle"_s});
    store().addDeal(Deal{.name = u"Last"_s});
    const struct
    {
        // Expected answers for the three deals by position: row 0 can only go down, row 1 both
        // ways, row 2 only up.
        int row;
        bool up;
        bool down;
    } places[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& place : places) {
        store().setSelectedDeal(store().deals().at(place.row));
        EXPECT_EQ(actions().moveDealUp->isEnabled(), place.up) << place.row;
        EXPECT_EQ(actions().moveDealDown->isEnabled(), place.down) << place.row;
    }
    store().setSelectedDeal(std::nullopt);
    EXPECT_FALSE(actions().moveDealUp->isEnabled());
    EXPECT_FALSE(actions().moveDealDown->isEnabled());
}

// Each command emits its own notification and no other.
TEST_F(MenuCommandsTest, EachCommandPostsItsNotification)
{
    CommandHub& hub = app->commandHub();
    // Adds a deal, which also selects it, because a disabled action ignores trigger() and the
    // save, export and print commands would post nothing.
    addDeal(u"Oak"_s);
    QStringList posted;
    // Makes a slot that adds the given name to the list. The list is captured by reference, so all
    // the slots write to the same one, in the order the signals come. Only the pointer to the name
    // is kept, which is enough for string literals.
    const auto record = [&posted](const char* name) {
        return [&posted, name] { posted.append(QLatin1StringView(name)); };
    };
    // The content's own answers (panels, sheets) are not wanted here: a separate hub is watched.
    QObject::disconnect(&hub, nullptr, &content(), nullptr);
    // The hub itself is the context object of these connections, so they are separate from the
    // content's, which were just cut.
    QObject::connect(&hub, &CommandHub::newDealRequested, &hub, record("newDealRequested"));
    QObject::connect(&hub, &CommandHub::openFileRequested, &hub, record("openFileRequested"));
    QObject::connect(&hub, &CommandHub::saveFileRequested, &hub, record("saveFileRequested"));
    QObject::connect(&hub, &CommandHub::saveAsFileRequested, &hub, record("saveAsFileRequested"));
    QObject::connect(&hub, &CommandHub::exportRequested, &hub, record("exportRequested"));
    QObject::connect(&hub, &CommandHub::exportPDFRequested, &hub, record("exportPDFRequested"));
    QObject::connect(&hub, &CommandHub::exportReportRequested, &hub,
                     record("exportReportRequested"));
    QObject::connect(&hub, &CommandHub::exportWorkbookRequested, &hub,
                     record("exportWorkbookRequested"));
    QObject::connect(&hub, &CommandHub::printReportRequested, &hub, record("printReportRequested"));
    QObject::connect(&hub, &CommandHub::toggleSidebarRequested, &hub,
                     record("toggleSidebarRequested"));
    QObject::connect(&hub, &CommandHub::preferencesRequested, &hub, record("preferencesRequested"));
    QObject::connect(&hub, &CommandHub::exampleDealsRequested, &hub,
                     record("exampleDealsRequested"));
    QObject::connect(&hub, &CommandHub::showTabRequested, &hub, [&posted](Tab tab) {
        // One signal serves all eight tabs, so the tab is turned into a name by its number. The
        // names must stand in the order of the Tab enumeration, with analysis at 0 and risk at 7;
        // a tab inserted in the middle needs its name inserted at the same place.
        static const char* const names[] = {
            "showAnalysisTab",    "showCashFlowTab",    "showDetailsTab",  "showEquityTab",
            "showSyndicationTab", "showSensitivityTab", "showProFormaTab", "showRiskTab"};
        posted.append(QLatin1StringView(names[int(tab)]));
    });

    const MenuCommands::Actions& a = actions();
    const std::vector<std::pair<QAction*, const char*>> commands{
        {a.newDeal, "newDealRequested"},
        {a.openDeal, "openFileRequested"},
        {a.saveDeal, "saveFileRequested"},
        {a.saveDealAs, "saveAsFileRequested"},
        {a.exportToCSV, "exportRequested"},
        {a.exportToPDF, "exportPDFRequested"},
        {a.exportDealReport, "exportReportRequested"},
        {a.exportDealWorkbook, "exportWorkbookRequested"},
        {a.printDealReport, "printReportRequested"},
        {a.toggleSidebar, "toggleSidebarRequested"},
        {a.analysisTab, "showAnalysisTab"},
        {a.cashFlowTab, "showCashFlowTab"},
        {a.detailsTab, "showDetailsTab"},
        {a.equityTab, "showEquityTab"},
        {a.syndicationTab, "showSyndicationTab"},
        {a.sensitivityTab, "showSensitivityTab"},
        {a.proFormaTab, "showProFormaTab"},
        {a.riskTab, "showRiskTab"},
        {a.preferences, "preferencesRequested"},
        {a.exampleDeals, "exampleDealsRequested"},
    };
    for (const auto& [action, name] : commands) {
        // Emptied before each command, so the comparison with a list of one name fails if the
        // command posts nothing, posts twice or sets off another signal as well.
        posted.clear();
        action->trigger();
        EXPECT_EQ(posted, QStringList{QLatin1StringView(name)}) << action->text().toStdString();
    }
}

TEST_F(MenuCommandsTest, RecentSubmenuListsFileNamesOnlyWhenThereAreAny)
{
    MenuCommands& commands = *window().menuCommands();
    const MenuCommands::Menus& menus = commands.menus();
    commands.rebuildRecentMenu();
    EXPECT_FALSE(itemsOf(menus.file).contains(u"Open Recent >"_s));

    const QString first = writeDealFileFor(Deal{.name = u"First"_s}, u"first.json"_s);
    // The ampersand in the name is there on purpose: in a menu text a single one would mark an
    // access key and vanish from view.
    const QString second = writeDealFileFor(Deal{.name = u"Second"_s}, u"R&D second.json"_s);
    RecentFiles::add(first);
    RecentFiles::add(second);
    // Opening the File menu rebuilds the submenu.
    emit menus.file->aboutToShow();
    const QStringList file = itemsOf(menus.file);
    // Guards the slice below, which reads positions 15 to 17. "Export Library..." is item 15
    // counted from 0, the divider 16, and the submenu 17, where "Close Window" stands when there
    // are no recent files.
    ASSERT_GE(file.size(), 18);
    EXPECT_EQ(file.mid(15, 3), (QStringList{u"Export Library..."_s, u"--"_s, u"Open Recent >"_s}));
    // The file added last comes first. Its ampersand is doubled so that the menu shows one.
    EXPECT_EQ(itemsOf(menus.openRecent),
              (QStringList{u"R&&D second.json"_s, u"first.json"_s, u"--"_s, u"Clear Recent"_s}));
    // The entry's text has just the file name, so the full path travels in the action's data, with
    // the ampersand as it is on disk.
    EXPECT_EQ(menus.openRecent->actions().constFirst()->data().toString(), second);

    actions().clearRecent->trigger();
    EXPECT_TRUE(RecentFiles::list().isEmpty());
    // The submenu is brought up to date when the File menu is about to open, so the signal is sent
    // again after clearing.
    emit menus.file->aboutToShow();
    EXPECT_FALSE(itemsOf(menus.file).contains(u"Open Recent >"_s));
}

TEST_F(MenuCommandsTest, DuplicateAddsASelectedCopyWithANewId)
{
    // An empty name shows that the suffix is added as it is: the copy is called " Copy", with its
    // leading space.
    const Deal original = addDeal(u""_s, 300000);
    actions().duplicateDeal->trigger();
    ASSERT_EQ(store().deals().size(), 2);
    const Deal copy = store().deals().at(1);
    EXPECT_EQ(copy.name, u" Copy"_s);
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.purchasePrice, 300000);
    EXPECT_EQ(*store().selectedDeal(), copy);
    // The original must come out equal in every compared field, and still in first place, with the
    // copy after it.
    EXPECT_EQ(store().deals().at(0), original);

    // The same command by its key. The copy is selected now, so the third deal is a copy of the
    // copy, as its name " Copy Copy" proves.
    press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(store().deals().size(), 3);
    EXPECT_EQ(store().deals().at(2).name, u" Copy Copy"_s);
}

TEST_F(MenuCommandsTest, DeleteRemovesTheSelectedDealWithoutAsking)
{
    const Deal a = addDeal(u"A"_s);
    addDeal(u"B"_s);
    const Deal c = addDeal(u"C"_s);
    // C was added last and is therefore the selected deal, the one that goes.
    press(Qt::Key_Backspace, Qt::ControlModifier);
    ASSERT_EQ(store().deals().size(), 2);
    EXPECT_EQ(store().deals().at(1).name, u"B"_s);
    // The selection moves to the first deal in the list, A, and not to B, the neighbour of the
    // deleted one.
    EXPECT_EQ(store().selectedDeal()->id, a.id);
    EXPECT_EQ(frontDialog<QMessageBox>(), nullptr);
    Q_UNUSED(c);
}

TEST_F(MenuCommandsTest, OpenRecentPutsTheDealInTheListWithoutPanelOrAlert)
{
    const Deal saved{.name = u"Saved"_s, .purchasePrice = 100};
    const QString file = writeDealFileFor(saved, u"saved.json"_s);
    const QString other = writeDealFileFor(Deal{.name = u"Other"_s}, u"other.json"_s);
    RecentFiles::add(file);
    // Added second, so it stands ahead of the file opened below; if opening moved a file to the
    // top, the order checked at the end would change.
    RecentFiles::add(other);

    window().menuCommands()->openRecentFile(file);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).name, u"Saved"_s);
    // The loaded deal must know its file, the store must treat that file as the current one, and
    // loading must not count as an unsaved change.
    EXPECT_EQ(store().deals().at(0).filePath, file);
    EXPECT_EQ(store().selectedDeal(), store().deals().at(0));
    EXPECT_EQ(store().currentFileURL(), file);
    EXPECT_FALSE(store().hasUnsavedChanges());
    // The chooser records each request for a file panel, so an empty list shows that no panel was
    // asked for.
    EXPECT_TRUE(chooser->requests.empty());
    EXPECT_FALSE(content().showingAlert());
    // The recent list keeps its order.
    EXPECT_EQ(RecentFiles::list(), (QStringList{other, file}));
}

TEST_F(MenuCommandsTest, OpenRecentFailurePrintsOneLineAndChangesNothing)
{
    const QString file = path(u"broken.json"_s);
    {
        // The inner block closes the file at its end, so the text is on disk before it is opened.
        // It is valid JSON with a name but without the rest of a deal, so the failure comes from
        // the contents and not from the syntax.
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("{\"name\": \"not a deal\"}");
    }
    const Deal kept = addDeal(u"Kept"_s);
    store().setHasUnsavedChanges(false);

    ::testing::internal::CaptureStdout();
    window().menuCommands()->openRecentFile(file);
    QCoreApplication::processEvents();
    // Ends the capture begun above and gives back what was printed; until then the test's own
    // output is held back too.
    const std::string printed = ::testing::internal::GetCapturedStdout();

    // rfind() with position 0 looks at the start of the text only, so this is a test for a prefix.
    EXPECT_EQ(printed.rfind("Failed to open recent file: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0), kept);
    EXPECT_FALSE(content().showingAlert());
}

TEST_F(MenuCommandsTest, KeyboardShortcutsListTheRealShortcuts)
{
    // A lambda called on the spot. Native text differs by platform, with symbols on macOS and
    // "Ctrl+N" elsewhere, so the expected keys are built the same way and not written out.
    const QString native = [](const char* key) {
        return QKeySequence(QString::fromLatin1(key)).toString(QKeySequence::NativeText);
    }("Ctrl+N");
    const QString text = window().menuCommands()->keyboardShortcutsText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // An ASSERT, because the lines are read by fixed index below, up to 36. A command added to or
    // taken from the list shifts the later indices, and they must be moved along with this count.
    ASSERT_EQ(lines.size(), 37) << text.toStdString();
    EXPECT_EQ(lines.at(0), u"File Operations:"_s);
    EXPECT_EQ(lines.at(1), native + u" - New Deal"_s);
    EXPECT_EQ(lines.at(5), QKeySequence(u"Ctrl+Alt+E"_s).toString(QKeySequence::NativeText) +
                               u" - Export to CSV"_s);
    EXPECT_EQ(lines.at(7), QKeySequence(u"Ctrl+Alt+R"_s).toString(QKeySequence::NativeText) +
                               u" - Export Deal Report"_s);
    EXPECT_EQ(lines.at(8), QKeySequence(u"Ctrl+Alt+X"_s).toString(QKeySequence::NativeText) +
                               u" - Export Deal Workbook"_s);
    EXPECT_EQ(lines.at(9), QKeySequence(u"Ctrl+P"_s).toString(QKeySequence::NativeText) +
                               u" - Print Deal Report"_s);
    EXPECT_EQ(lines.at(11), u"Edit Operations:"_s);
    // Two keys are expected for Undo, the platform's first binding and its second, joined by a
    // comma and a space.
    EXPECT_EQ(lines.at(12), QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText) +
                                u", "_s +
                                QKeySequence::keyBindings(QKeySequence::Undo)
                                    .value(1)
                                    .toString(QKeySequence::NativeText) +
                                u" - Undo"_s);
    // Only the end is compared, since the keys for Redo vary more between platforms.
    EXPECT_TRUE(lines.at(13).endsWith(u" - Redo"_s));
    EXPECT_EQ(lines.at(15),
              QKeySequence(u"Ctrl+E"_s).toString(QKeySequence::NativeText) + u" - Edit Deal"_s);
    // The text names the Delete key as well, although the action's own shortcut list holds
    // Ctrl+Backspace alone.
    EXPECT_EQ(lines.at(16),
              QKeySequence(u"Ctrl+Backspace"_s).toString(QKeySequence::NativeText) + u", "_s +
                  QKeySequence(QKeySequence::Delete).toString(QKeySequence::NativeText) +
                  u" - Delete Deal"_s);
    EXPECT_EQ(lines.at(17), QKeySequence(u"Ctrl+Shift+Up"_s).toString(QKeySequence::NativeText) +
                                u" - Move Deal Up"_s);
    EXPECT_EQ(lines.at(18), QKeySequence(u"Ctrl+Shift+Down"_s).toString(QKeySequence::NativeText) +
                                u" - Move Deal Down"_s);
    EXPECT_EQ(lines.at(19), QKeySequence(u"Ctrl+Alt+C"_s).toString(QKeySequence::NativeText) +
                                u" - Compare Deals"_s);
    EXPECT_EQ(lines.at(20),
              QKeySequence(u"Ctrl+,"_s).toString(QKeySequence::NativeText) + u" - Preferences"_s);
    EXPECT_EQ(lines.at(22), u"View Operations:"_s);
    EXPECT_EQ(lines.at(26),
              QKeySequence(u"Ctrl+3"_s).toString(QKeySequence::NativeText) + u" - Details Tab"_s);
    EXPECT_EQ(lines.at(27),
              QKeySequence(u"Ctrl+4"_s).toString(QKeySequence::NativeText) + u" - Equity Tab"_s);
    EXPECT_EQ(lines.at(28), QKeySequence(u"Ctrl+5"_s).toString(QKeySequence::NativeText) +
                                u" - Syndication Tab"_s);
    EXPECT_EQ(lines.at(29), QKeySequence(u"Ctrl+6"_s).toString(QKeySequence::NativeText) +
                                u" - Sensitivity Tab"_s);
    EXPECT_EQ(lines.at(30),
              QKeySequence(u"Ctrl+7"_s).toString(QKeySequence::NativeText) + u" - Pro Forma Tab"_s);
    EXPECT_EQ(lines.at(31),
              QKeySequence(u"Ctrl+8"_s).toString(QKeySequence::NativeText) + u" - Risk Tab"_s);
    EXPECT_TRUE(lines.at(32).endsWith(u" - Full Screen"_s));
    EXPECT_EQ(lines.at(34), u"General:"_s);
    EXPECT_TRUE(lines.at(35).endsWith(u" - Close Window"_s));
    // Further help keys may follow the first one, so the start and the end of the line are checked
    // separately.
    EXPECT_TRUE(lines.at(36).startsWith(
        QKeySequence(Qt::CTRL | Qt::Key_Question).toString(QKeySequence::NativeText)));
    EXPECT_TRUE(lines.at(36).endsWith(u" - Help"_s));

    // No key is listed for two commands, nor twice for one.
    QStringList seen;
    for (const QString& line : lines) {
        // Headings and blank lines have no " - " and are passed over.
        const qsizetype dash = line.indexOf(u" - "_s);
        if (dash < 0) {
            continue;
        }
        // Splits at a comma followed by a space, not at any comma: the key for Preferences is
        // "Ctrl+," and would otherwise be cut in two.
        for (const QString& key : line.left(dash).split(u", "_s)) {
            EXPECT_FALSE(seen.contains(key)) << key.toStdString() << " is listed twice";
            seen.append(key);
        }
    }

    actions().keyboardShortcuts->trigger();
    auto* alert = frontDialog<QMessageBox>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Keyboard Shortcuts"_s);
    // The sheet must show the very text checked above, so the two cannot drift apart.
    EXPECT_EQ(alert->informativeText(), text);
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    answer(alert, QMessageBox::Ok);
    EXPECT_EQ(frontDialog<QMessageBox>(), nullptr);
}

// Stands in for the desktop's URL handler and keeps what it is given. QDesktopServices calls the
// slot by its name, which needs Q_OBJECT; as the class lives in a source file, the .moc include at
// the end is needed too.
class UrlCatcher : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

// F1 opens the guide in a window of the application, not in a browser: nothing goes to the
// desktop's URL handlers, and a second F1 brings the same window back.
TEST_F(MenuCommandsTest, HelpOpensTheUserGuideInAWindowOfItsOwn)
{
    UrlCatcher catcher;
    // From here to the unset calls at the end, file and https addresses opened through
    // QDesktopServices go to the catcher, so a browser that was asked for would show up in its
    // list.
    QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
    QDesktopServices::setUrlHandler(u"https"_s, &catcher, "open");
    press(Qt::Key_F1);
    HelpWindow* help = window().menuCommands()->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    actions().help->trigger();
    EXPECT_EQ(window().menuCommands()->helpWindow(), help) << "one help window";

    // The guide, built from its source, explains every metric, the score, the inputs and the
    // file formats, page by page.
    QStringList titles;
    // All pages run together, so the parts searched for below may stand on any page; the titles
    // are checked on their own.
    QString everything;
    for (const HelpWindow::Page& page : help->pages()) {
        titles.append(page.title);
        everything += page.html;
    }
    // One top-level entry for each page.
    ASSERT_EQ(help->contents()->topLevelItemCount(), help->pages().size());
    for (const char* title : {"Glimmox Starvel User Guide", "Getting started", "The projection",
                              "The metrics", "The syndication", "Files", "Keyboard shortcuts"}) {
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
    }
    for (const char* part :
         {"Cash-on-cash return", "Cap rate", "IRR", "NPV", "Debt coverage ratio", "Glimmox Score",
          "Monthly payment", "Hold period", "Appreciation rate", "Deal files", "CSV export",
          "PDF report", "Investor report", "closingCosts", "expenseGrowth", "<table>"}) {
        EXPECT_TRUE(everything.contains(QString::fromLatin1(part))) << part;
    }

    // A link between pages opens the other page in the window.
    ASSERT_TRUE(help->showAnchor(u"the-inputs-of-a-deal"_s));
    // Makes sure the page really holds the link before its click is imitated by sending the
    // browser's signal, which would work even without one.
    EXPECT_TRUE(help->browser()->toHtml().contains(u"#the-projection"_s));
    emit help->browser()->anchorClicked(QUrl(u"#the-projection"_s));
    EXPECT_EQ(help->pages().at(help->currentPage()).title, u"The projection"_s);

    // The search keeps the pages that hold the words and marks them on the page.
    help->searchField()->setFocus();
    // Typed in lower case although the guide writes sellingCostRate, so this also checks that the
    // search ignores case.
    QTest::keyClicks(help->searchField(), u"sellingcostrate"_s);
    QStringList kept;
    for (int item = 0; item < help->contents()->topLevelItemCount(); ++item) {
        // Pages without a match are hidden in the tree and not removed, so the visible ones have
        // to be picked out.
        if (!help->contents()->topLevelItem(item)->isHidden()) {
            kept.append(help->contents()->topLevelItem(item)->text(0));
        }
    }
    EXPECT_EQ(kept, (QStringList{u"The projection"_s, u"Files"_s}));
    EXPECT_EQ(help->searchStatus()->text(), u"2 pages hold \"sellingcostrate\""_s);
    // The match is marked by selecting it, so the text cursor gives back the word as the page
    // spells it.
    EXPECT_EQ(help->browser()->textCursor().selectedText(), u"sellingCostRate"_s);
    QTest::keyClick(help->searchField(), Qt::Key_Return);
    QTest::keyClick(help->searchField(), Qt::Key_Return);
    EXPECT_EQ(help->pages().at(help->currentPage()).title, u"Files"_s)
        << "Return goes on to the next page that holds the words";
    help->searchField()->clear();
    EXPECT_EQ(help->contents()->topLevelItem(0)->isHidden(), false);

    // The catcher is local to this test, so the handlers are taken off before it is destroyed; a
    // handler left in place would send later requests to a dead object.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    EXPECT_TRUE(catcher.opened.isEmpty()) << "no browser asked";
}

TEST_F(MenuCommandsTest, FullScreenTogglesTheActiveWindow)
{
    EXPECT_FALSE(window().isFullScreen());
    actions().fullScreen->trigger();
    // The window system may report the new state through events, so they are handled before the
    // state is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window().windowState() & Qt::WindowFullScreen);
    // The text does not change to a "leave" wording while the window is full screen, and the same
    // action goes back.
    EXPECT_EQ(actions().fullScreen->text(), u"Enter Full Screen"_s);
    actions().fullScreen->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window().windowState() & Qt::WindowFullScreen);
}

TEST_F(MenuCommandsTest, AboutShowsTheApplication)
{
    QString shown;
    // The box holds up trigger() until it is closed, so the reader is queued before. It runs in
    // the box's own event loop, notes the title and text, and accepts the box; queued after
    // trigger(), it would come too late and the test would hang.
    QTimer::singleShot(0, [&shown] {
        auto* about = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no message box is active the string stays empty and the checks below fail.
        if (about) {
            shown = about->windowTitle() + u"|"_s + about->text();
            about->accept();
        }
    });
    actions().about->trigger();
    EXPECT_TRUE(shown.startsWith(u"About Glimmox Starvel|"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"Glimmox Starvel Syndication Analyzer"_s));
}

} // namespace
} // namespace glimmox::testing

#include "MenuCommandsTest.moc"
