/*
 * Builds the File, Edit, View and Help menus and keeps their items in step with the deal store.
 * The constructor describes most items in tables; addCommands turns each row into a QAction,
 * stores it in m_actions and connects it to its handler. Many handlers only emit a signal of the
 * command hub for other code to act on, while the rest work here on the store or the window. Store
 * signals and setSelectionHidden lead to updateEnabledCommands, which reads the stored actions, so
 * the tables must have been added before it first runs. setEditAction comes after construction and
 * adds the one Edit item that mirrors an action made elsewhere.
 */
#include "app/MenuCommands.h"

#include "app/CommandHub.h"
#include "store/DealFileManager.h"
#include "store/DealStore.h"
#include "store/RecentFiles.h"

#include <cstdio>
#include <functional>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUndoStack>
#include <QUrl>
#include <QUuid>

namespace glimmox {

namespace {

// ⌃⌘ on macOS, where Qt's Ctrl is ⌘ and Meta is ⌃; Ctrl+Alt elsewhere.
constexpr QKeyCombination controlCommand(Qt::Key key)
{
#ifdef Q_OS_MACOS
    return Qt::META | Qt::CTRL | key;
#else
    return Qt::CTRL | Qt::ALT | key;
#endif
}

// The shortcuts of an item, none or more.
template <typename... Keys> QList<QKeySequence> keys(Keys... combinations)
{
    // The pack expands to one sequence for each argument, so keys() with no arguments gives an
    // empty list: an item without a shortcut.
    return {QKeySequence(combinations)...};
}

// Adds the platform's own bindings for a standard command behind the given shortcuts. The given
// ones stay first, and a binding already in the list is skipped: where Print is bound to Ctrl+P,
// the Print item still lists Ctrl+P once.
QList<QKeySequence> withStandard(QList<QKeySequence> shortcuts, QKeySequence::StandardKey standard)
{
    for (const QKeySequence& key : QKeySequence::keyBindings(standard)) {
        if (!shortcuts.contains(key)) {
            shortcuts.append(key);
        }
    }
    return shortcuts;
}

// Joins the shortcuts of several actions in the platform's notation, separated by commas. Null
// actions are skipped and a key that two actions share appears once; actions without shortcuts
// give an empty string.
QString shortcutText(std::initializer_list<const QAction*> actions)
{
    QStringList keys;
    for (const QAction* action : actions) {
        if (!action) {
            continue;
        }
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString(QKeySequence::NativeText);
            if (!keys.contains(text)) {
                keys.append(text);
            }
        }
    }
    return keys.join(QStringLiteral(", "));
}

} // namespace

// As a child of the window this object is deleted with it. The store, the hub and the window are
// held by reference, so they must stay alive as long as the menus can be used.
MenuCommands::MenuCommands(DealStore& dealStore, CommandHub& commandHub, QMainWindow& window)
    : QObject(&window)
    , m_dealStore(dealStore)
    , m_commandHub(commandHub)
    , m_window(window)
{
    // What an item does: a notification of the hub, or a command of this object or the window.
    CommandHub* hub = &m_commandHub;
    // Takes a pointer to one of the hub's signals; calling the signal function is what emits it.
    // The hub is also the handler's receiver, so Qt drops the connection when the hub is
    // destroyed.
    const auto post = [hub](void (CommandHub::*notification)()) {
        return Handler{hub, [hub, notification] { (hub->*notification)(); }};
    };
    const auto showTab = [hub](Tab tab) {
        return Handler{hub, [hub, tab] { emit hub->showTabRequested(tab); }};
    };
    // std::invoke lets one helper take both forms used below: a member function such as
    // duplicateSelectedDeal, and a lambda that receives this object, as the two move items need
    // for their step. A result, such as the dialog showKeyboardShortcuts returns, is dropped.
    const auto here = [this](auto command) {
        return Handler{this, [this, command] { std::invoke(command, this); }};
    };
    // Close Window and Quit share this handler. Both go through the window's close event, where
    // the main window may first ask about unsaved changes, so neither may end the application
    // directly.
    const Handler close{&m_window, [this] { m_window.close(); }};
    // A row with no action member set; addCommands turns it into a separator.
    const Command divider;

    // Each row gives the member of Actions that receives the new action, the title, the shortcuts
    // and the handler. The order of the rows is the order in the menu.
    const Command fileCommands[] = {
        {&Actions::newDeal, tr("New Deal"), keys(Qt::CTRL | Qt::Key_N),
         post(&CommandHub::newDealRequested)},
        {&Actions::openDeal, tr("Open Deal..."), keys(Qt::CTRL | Qt::Key_O),
         post(&CommandHub::openFileRequested)},
        {&Actions::importCSV, tr("Import Deals from CSV..."), keys(),
         post(&CommandHub::importCSVRequested)},
        divider,
        {&Actions::saveDeal, tr("Save Deal"), keys(Qt::CTRL | Qt::Key_S),
         post(&CommandHub::saveFileRequested)},
        {&Actions::saveDealAs, tr("Save Deal As..."), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         post(&CommandHub::saveAsFileRequested)},
        divider,
        // Ctrl+E is the detail column's "Edit"; exporting has a key of its own.
        {&Actions::exportToCSV, tr("Export to CSV..."), keys(controlCommand(Qt::Key_E)),
         post(&CommandHub::exportRequested)},
        {&Actions::exportToPDF, tr("Export to PDF..."), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
         post(&CommandHub::exportPDFRequested)},
        {&Actions::exportDealReport, tr("Export Deal Report..."), keys(controlCommand(Qt::Key_R)),
         post(&CommandHub::exportReportRequested)},
        {&Actions::exportDealWorkbook, tr("Export Deal Workbook..."),
         keys(controlCommand(Qt::Key_X)), post(&CommandHub::exportWorkbookRequested)},
        {&Actions::printDealReport, tr("Print..."),
         withStandard(keys(Qt::CTRL | Qt::Key_P), QKeySequence::Print),
         post(&CommandHub::printReportRequested)},
        {&Actions::investorStatements, tr("Investor Statements..."), keys(),
         post(&CommandHub::investorStatementsRequested)},
        divider,
        {&Actions::backUpLibrary, tr("Back Up Library..."), keys(),
         post(&CommandHub::backUpLibraryRequested)},
        {&Actions::exportLibrary, tr("Export Library..."), keys(),
         post(&CommandHub::exportLibraryRequested)},
    };
    // The platform's own File items, which the commands above do not replace.
    const Command windowCommands[] = {
        divider,
        {&Actions::closeWindow, tr("Close Window"), QKeySequence::keyBindings(QKeySequence::Close),
         close},
        {&Actions::quit, tr("Quit"), QKeySequence::keyBindings(QKeySequence::Quit), close},
    };
    // The leading divider separates these items from Undo and Redo, which are put into the menu
    // before this table is added.
    const Command editCommands[] = {
        divider,
        {&Actions::duplicateDeal, tr("Duplicate Deal"), keys(Qt::CTRL | Qt::Key_D),
         here(&MenuCommands::duplicateSelectedDeal)},
        {&Actions::deleteDeal, tr("Delete Deal"), keys(Qt::CTRL | Qt::Key_Backspace),
         here(&MenuCommands::deleteSelectedDeal)},
        {&Actions::moveDealUp, tr("Move Deal Up"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Up),
         here([](MenuCommands* commands) { commands->moveSelectedDeal(-1); })},
        {&Actions::moveDealDown, tr("Move Deal Down"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Down),
         here([](MenuCommands* commands) { commands->moveSelectedDeal(1); })},
        divider,
        {&Actions::compareDeals, tr("Compare Deals..."), keys(controlCommand(Qt::Key_C)),
         post(&CommandHub::compareDealsRequested)},
        {&Actions::maxOffer, tr("Maximum Offer..."), keys(), post(&CommandHub::maxOfferRequested)},
        {&Actions::sizeLoan, tr("Size Loan..."), keys(), post(&CommandHub::sizeLoanRequested)},
        divider,
        {&Actions::preferences, tr("Preferences..."),
         withStandard(keys(Qt::CTRL | Qt::Key_Comma), QKeySequence::Preferences),
         post(&CommandHub::preferencesRequested)},
    };
    // The tab items carry their tab in the handler, so one hub signal serves them all. Their keys
    // Ctrl+1 to Ctrl+8 follow the order of the rows; a tab inserted in between means renumbering
    // those after it.
    const Command viewCommands[] = {
        {&Actions::toggleSidebar, tr("Show/Hide Sidebar"), keys(controlCommand(Qt::Key_S)),
         post(&CommandHub::toggleSidebarRequested)},
        divider,
        {&Actions::analysisTab, tr("Analysis Tab"), keys(Qt::CTRL | Qt::Key_1),
         showTab(Tab::analysis)},
        {&Actions::cashFlowTab, tr("Cash Flow Tab"), keys(Qt::CTRL | Qt::Key_2),
         showTab(Tab::cashFlow)},
        {&Actions::detailsTab, tr("Details Tab"), keys(Qt::CTRL | Qt::Key_3),
         showTab(Tab::details)},
        {&Actions::equityTab, tr("Equity Tab"), keys(Qt::CTRL | Qt::Key_4), showTab(Tab::equity)},
        {&Actions::syndicationTab, tr("Syndication Tab"), keys(Qt::CTRL | Qt::Key_5),
         showTab(Tab::syndication)},
        {&Actions::sensitivityTab, tr("Sensitivity Tab"), keys(Qt::CTRL | Qt::Key_6),
         showTab(Tab::sensitivity)},
        {&Actions::proFormaTab, tr("Pro Forma Tab"), keys(Qt::CTRL | Qt::Key_7),
         showTab(Tab::proForma)},
        {&Actions::riskTab, tr("Risk Tab"), keys(Qt::CTRL | Qt::Key_8), showTab(Tab::risk)},
        divider,
        {&Actions::fullScreen, tr("Enter Full Screen"),
         withStandard(keys(controlCommand(Qt::Key_F)), QKeySequence::FullScreen),
         here(&MenuCommands::toggleFullScreen)},
    };
    const Command helpCommands[] = {
        {&Actions::help, tr("Glimmox Starvel Help"),
         withStandard(keys(Qt::CTRL | Qt::Key_Question), QKeySequence::HelpContents),
         here(&MenuCommands::openHelpPage)},
        {&Actions::keyboardShortcuts, tr("Keyboard Shortcuts"), keys(),
         here(&MenuCommands::showKeyboardShortcuts)},
        {&Actions::exampleDeals, tr("Open Example Deals"), keys(),
         post(&CommandHub::exampleDealsRequested)},
        divider,
        {&Actions::about, tr("About Glimmox Starvel"), keys(), here(&MenuCommands::showAbout)},
    };

    QMenuBar* bar = window.menuBar();

    m_menus.file = bar->addMenu(tr("&File"));
    addCommands(m_menus.file, fileCommands);
    // Kept as a member because rebuildRecentMenu hides it together with the submenu when there are
    // no recent files; otherwise it would stand directly beside the divider that opens
    // windowCommands.
    m_recentSeparator = m_menus.file->addSeparator();
    m_menus.openRecent = new QMenu(tr("Open Recent"), m_menus.file);
    m_recentMenuAction = m_menus.file->addMenu(m_menus.openRecent);
    addCommands(m_menus.file, windowCommands);
    // Menu roles let macOS move Quit, About and Preferences into the application menu; elsewhere
    // the items stay where they were added. The role can be set only after addCommands has filled
    // in the action.
    m_actions.quit->setMenuRole(QAction::QuitRole);

    m_menus.edit = bar->addMenu(tr("&Edit"));
    // The standard Undo and Redo items; their text names the command ("Undo Delete Oak").
    QUndoStack* undoStack = m_dealStore.undoStack();
    // Without a stack from the store, an empty one of our own still gives the menu its two items.
    // Nothing here pushes a command on it, so they stay disabled.
    if (!undoStack) {
        undoStack = new QUndoStack(this);
    }
    // The stack itself keeps the text and the enabled state of these two actions up to date, which
    // is why updateEnabledCommands leaves them out.
    m_actions.undo = undoStack->createUndoAction(this, tr("Undo"));
    m_actions.undo->setShortcuts(QKeySequence::keyBindings(QKeySequence::Undo));
    m_actions.redo = undoStack->createRedoAction(this, tr("Redo"));
    m_actions.redo->setShortcuts(QKeySequence::keyBindings(QKeySequence::Redo));
    for (QAction* action : {m_actions.undo, m_actions.redo}) {
        m_menus.edit->addAction(action);
        m_window.addAction(action);
    }
    addCommands(m_menus.edit, editCommands);

    m_menus.view = bar->addMenu(tr("&View"));
    addCommands(m_menus.view, viewCommands);

    m_menus.help = bar->addMenu(tr("&Help"));
    addCommands(m_menus.help, helpCommands);
    m_actions.about->setMenuRole(QAction::AboutRole);
    m_actions.preferences->setMenuRole(QAction::PreferencesRole);

    // Owned by this object and not by the submenu: QMenu::clear deletes the actions a menu owns,
    // and this one has to survive every rebuild. It must exist before the first rebuildRecentMenu
    // call below.
    m_actions.clearRecent = new QAction(tr("Clear Recent"), this);
    connect(m_actions.clearRecent, &QAction::triggered, this, [this] {
        RecentFiles::clear();
        rebuildRecentMenu();
    });

    // The list is read again each time the File menu is about to open, so files entered since the
    // last rebuild appear without a signal from RecentFiles.
    connect(m_menus.file, &QMenu::aboutToShow, this, &MenuCommands::rebuildRecentMenu);
    // Both signals are needed: a new selection changes which deal the commands apply to, while
    // added, removed or reordered deals change the counts and the row that the move items depend
    // on.
    connect(&m_dealStore, &DealStore::selectedDealChanged, this,
            &MenuCommands::updateEnabledCommands);
    connect(&m_dealStore, &DealStore::dealsChanged, this, &MenuCommands::updateEnabledCommands);

    // The signals report later changes only, so the starting state is set here, once every action
    // these two methods dereference has been created.
    updateEnabledCommands();
    rebuildRecentMenu();
}

// Must run after the constructor, since the new item is placed before Duplicate Deal. Each call
// creates another item, so it belongs in the window's setup, once.
void MenuCommands::setEditAction(QAction* action)
{
    // The Edit menu's item takes over the key of the detail column's "Edit", so one key
    // stands for one command; the item is enabled whenever that is.
    m_editAction = action;
    m_actions.editDeal = new QAction(tr("Edit Deal"), this);
    // The keys are copied before the next line clears them; the other way round the menu item
    // would get none. Leaving them on both actions would make the key ambiguous in Qt, and then
    // neither would be triggered.
    m_actions.editDeal->setShortcuts(action->shortcuts());
    action->setShortcuts({});
    m_actions.editDeal->setEnabled(action->isEnabled());
    // QAction::changed reports any change of the action, not just of its enabled state, so the
    // state is simply copied again each time.
    connect(action, &QAction::changed, m_actions.editDeal,
            [this, action] { m_actions.editDeal->setEnabled(action->isEnabled()); });
    connect(m_actions.editDeal, &QAction::triggered, action, &QAction::trigger);
    m_window.addAction(m_actions.editDeal);
    m_menus.edit->insertAction(m_actions.duplicateDeal, m_actions.editDeal);
}

// Appends the rows to the menu in order, so several calls can fill one menu with other items in
// between, as the File menu does around Open Recent.
void MenuCommands::addCommands(QMenu* menu, std::span<const Command> commands)
{
    for (const Command& command : commands) {
        if (!command.action) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(command.title);
        action->setShortcuts(command.shortcuts);
        // The window's shortcuts work while the menu bar is hidden in full screen, too.
        m_window.addAction(action);
        // The receiver is the connection's context object: once it is destroyed, the item no
        // longer calls a handler that points to it.
        connect(action, &QAction::triggered, command.handler.receiver, command.handler.run);
        // command.action is a pointer to a member of Actions, and this stores the new action in
        // that member. The other methods find the action there by name.
        m_actions.*command.action = action;
    }
}

// The main window calls this when the sidebar's shown deals change, passing whether the list hides
// every deal. A deal may then still be selected in the store, but the commands that act on the
// selection are disabled as if there were none.
void MenuCommands::setSelectionHidden(bool hidden)
{
    if (hidden != m_selectionHidden) {
        m_selectionHidden = hidden;
        updateEnabledCommands();
    }
}

void MenuCommands::updateEnabledCommands()
{
    const bool hasSelection = m_dealStore.selectedDeal().has_value() && !m_selectionHidden;
    const bool hasDeals = !m_dealStore.deals().isEmpty();
    m_actions.saveDeal->setEnabled(hasSelection);
    m_actions.saveDealAs->setEnabled(hasSelection);
    m_actions.duplicateDeal->setEnabled(hasSelection);
    m_actions.deleteDeal->setEnabled(hasSelection);
    // Row -1 stands for no usable selection and disables both move items. With three deals, row 0
    // allows only down, row 1 both, and row 2 only up, since 2 + 1 < 3 is false; a single deal can
    // move neither way.
    const int selectedRow = hasSelection ? m_dealStore.rowOf(m_dealStore.selectedDeal()->id) : -1;
    m_actions.moveDealUp->setEnabled(selectedRow > 0);
    m_actions.moveDealDown->setEnabled(selectedRow >= 0 &&
                                       selectedRow + 1 < m_dealStore.deals().size());
    // Comparing looks at the number of deals alone, so it stays available without a selection.
    m_actions.compareDeals->setEnabled(m_dealStore.deals().size() >= 2);
    m_actions.maxOffer->setEnabled(hasSelection);
    m_actions.sizeLoan->setEnabled(hasSelection);
    m_actions.exportToCSV->setEnabled(hasDeals);
    m_actions.exportToPDF->setEnabled(hasDeals);
    m_actions.exportDealReport->setEnabled(hasSelection);
    m_actions.exportDealWorkbook->setEnabled(hasSelection);
    m_actions.printDealReport->setEnabled(hasSelection);
    // The order of the tests matters: hasSelection guards the access to the deal, and the
    // syndication is checked before its investors are read. A syndicated deal without investors
    // leaves the item disabled.
    m_actions.investorStatements->setEnabled(
        hasSelection && m_dealStore.selectedDeal()->syndication &&
        !m_dealStore.selectedDeal()->syndication->investors.isEmpty());
    // A backup needs a store that keeps a library, even one without deals; the export below needs
    // at least one deal instead.
    m_actions.backUpLibrary->setEnabled(m_dealStore.keepsLibrary());
    m_actions.exportLibrary->setEnabled(hasDeals);
}

void MenuCommands::rebuildRecentMenu()
{
    const QStringList recentFiles = RecentFiles::list();
    // Deletes the file items of the last rebuild with their connections, but only takes Clear
    // Recent out; it is added again after the new items.
    m_menus.openRecent->clear();
    for (const QString& path : recentFiles) {
        // An ampersand in a file name is a letter, not a mnemonic.
        QString title = QFileInfo(path).fileName();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = m_menus.openRecent->addAction(title);
        // The title shows just the file name, so the full path travels with the item. The lambda
        // below holds its own copy, because the list it came from ends with this call.
        item->setData(path);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
    m_menus.openRecent->addSeparator();
    m_menus.openRecent->addAction(m_actions.clearRecent);
    m_recentSeparator->setVisible(!recentFiles.isEmpty());
    m_recentMenuAction->setVisible(!recentFiles.isEmpty());
}

void MenuCommands::duplicateSelectedDeal()
{
    const std::optional<Deal>& selected = m_dealStore.selectedDeal();
    if (!selected) {
        return;
    }
    Deal copy = *selected;
    // The store finds a deal's row by its id, so the copy needs a new one to be told apart from
    // its original.
    copy.id = QUuid::createUuid();
    copy.name = selected->name + QStringLiteral(" Copy");
    // beginAction and endAction must stay paired around the change. The label names the original:
    // copying "Oak" gives "Duplicate Oak", and a deal with an empty name gives "Duplicate Unnamed
    // Deal".
    m_dealStore.beginAction(
        tr("Duplicate %1").arg(selected->name.isEmpty() ? tr("Unnamed Deal") : selected->name));
    m_dealStore.addDeal(copy);
    m_dealStore.endAction();
}

// The step is -1 for up and 1 for down. The target row is not clamped here: updateEnabledCommands
// disables the items at the ends of the list, so the menu does not ask for row -1 or one past the
// last.
void MenuCommands::moveSelectedDeal(int step)
{
    // A copy of the deal, so the argument passed on does not change while the store is moving it.
    const std::optional<Deal> selected = m_dealStore.selectedDeal();
    if (!selected) {
        return;
    }
    const int row = m_dealStore.rowOf(selected->id);
    if (row >= 0) {
        m_dealStore.moveDeal(*selected, row + step);
    }
}

void MenuCommands::deleteSelectedDeal()
{
    // A copy again: the deal handed over must outlive the store's own selection, which the
    // deletion may change.
    const std::optional<Deal> selected = m_dealStore.selectedDeal();
    if (selected) {
        m_dealStore.deleteDeal(*selected);
    }
}

void MenuCommands::openRecentFile(const QString& path)
{
    openRecentFileNow(path);
}

void MenuCommands::openRecentFileNow(const QString& path)
{
    // A single path is passed, so the first failure tells what went wrong with it. The message
    // goes to standard output in the local encoding and no dialog appears.
    const QList<FileError> failures = m_dealStore.openDealFiles({path}, DealStore::EnterRecent::no);
    if (!failures.isEmpty()) {
        const QByteArray line = QStringLiteral("Failed to open recent file: %1\n")
                                    .arg(failures.constFirst().localizedDescription)
                                    .toLocal8Bit();
        std::fputs(line.constData(), stdout);
        // Standard output may be buffered when it is redirected; flushing makes the message appear
        // at once.
        std::fflush(stdout);
    }
}

void MenuCommands::toggleFullScreen()
{
    // Acts on whichever of the application's windows is active, which can be another than the main
    // window. While none is active this is null and the command does nothing.
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        return;
    }
    if (window->isFullScreen()) {
        window->showNormal();
    } else {
        window->showFullScreen();
    }
}

// Looks for the guide beside the program first, then at the data path relative to the program,
// then in the system's data folders in their order of priority, and last at the build's own path.
// The first candidate that is an existing file wins, so an installed guide is preferred to the one
// from the build.
QString MenuCommands::userGuidePath()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString inData = QStringLiteral("glimmox-starvel/help/index.html");
    QStringList candidates{programs.filePath(QStringLiteral("help/index.html")),
                           programs.filePath(QStringLiteral(GLIMMOX_GUIDE_RELATIVE_DATA))};
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        candidates.append(QDir(folder).filePath(inData));
    }
    candidates.append(QStringLiteral(GLIMMOX_BUILD_GUIDE));
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            // Resolves ".." steps in the text of the path: /opt/app/bin/../share/index.html
            // becomes /opt/app/share/index.html.
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
        }
    }
    // Empty means that no candidate exists; openHelpPage then shows a warning.
    return {};
}

void MenuCommands::openHelpPage()
{
    // A help window from an earlier call is shown again and brought to the front, so repeated use
    // does not open a second one.
    if (m_helpWindow) {
        m_helpWindow->show();
        m_helpWindow->raise();
        m_helpWindow->activateWindow();
        return;
    }
    const QString guide = userGuidePath();
    if (!guide.isEmpty()) {
        m_helpWindow = new HelpWindow(guide, &m_window);
        m_helpWindow->show();
        m_helpWindow->activateWindow();
    } else {
        // open() returns at once, so the box must live on the heap and delete itself when closed;
        // a local variable would vanish at the end of this block.
        auto* alert =
            new QMessageBox(QMessageBox::Warning, tr("Glimmox Starvel Help"),
                            tr("The user guide is not installed."), QMessageBox::Ok, &m_window);
        alert->setWindowModality(Qt::WindowModal);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->open();
    }
}

// Reads the keys from the actions themselves, so a shortcut changed in the tables shows up here
// without an edit. The names are written out separately, and a new command needs a line of its
// own.
QString MenuCommands::keyboardShortcutsText() const
{
    const Actions& a = m_actions;
    // One row of the list, for example "Ctrl+N - New Deal" and a line break.
    const auto line = [](std::initializer_list<const QAction*> actions, const QString& what) {
        return shortcutText(actions) + QStringLiteral(" - ") + what + QLatin1Char('\n');
    };
    QString text = tr("File Operations:") + QLatin1Char('\n');
    text += line({a.newDeal}, tr("New Deal"));
    text += line({a.openDeal}, tr("Open Deal"));
    text += line({a.saveDeal}, tr("Save Deal"));
    text += line({a.saveDealAs}, tr("Save Deal As"));
    text += line({a.exportToCSV}, tr("Export to CSV"));
    text += line({a.exportToPDF}, tr("Export to PDF"));
    text += line({a.exportDealReport}, tr("Export Deal Report"));
    text += line({a.exportDealWorkbook}, tr("Export Deal Workbook"));
    text += line({a.printDealReport}, tr("Print Deal Report"));
    text += QLatin1Char('\n') + tr("Edit Operations:") + QLatin1Char('\n');
    text += line({a.undo}, tr("Undo"));
    text += line({a.redo}, tr("Redo"));
    text += line({a.duplicateDeal}, tr("Duplicate Deal"));
    text += line({a.editDeal}, tr("Edit Deal"));
    // The menu and the sidebar's list each have a delete action with keys of its own; the row
    // shows both sets, with a shared key listed once.
    text += line({a.deleteDeal, m_listDeleteAction}, tr("Delete Deal"));
    text += line({a.moveDealUp}, tr("Move Deal Up"));
    text += line({a.moveDealDown}, tr("Move Deal Down"));
    text += line({a.compareDeals}, tr("Compare Deals"));
    text += line({a.preferences}, tr("Preferences"));
    text += QLatin1Char('\n') + tr("View Operations:") + QLatin1Char('\n');
    text += line({a.toggleSidebar}, tr("Toggle Sidebar"));
    text += line({a.analysisTab}, tr("Analysis Tab"));
    text += line({a.cashFlowTab}, tr("Cash Flow Tab"));
    text += line({a.detailsTab}, tr("Details Tab"));
    text += line({a.equityTab}, tr("Equity Tab"));
    text += line({a.syndicationTab}, tr("Syndication Tab"));
    text += line({a.sensitivityTab}, tr("Sensitivity Tab"));
    text += line({a.proFormaTab}, tr("Pro Forma Tab"));
    text += line({a.riskTab}, tr("Risk Tab"));
    text += line({a.fullScreen}, tr("Full Screen"));
    text += QLatin1Char('\n') + tr("General:") + QLatin1Char('\n');
    text += line({a.closeWindow}, tr("Close Window"));
    text += line({a.help}, tr("Help"));
    // Removes the line break that the last row leaves at the end.
    text.chop(1);
    return text;
}

// Returns while the dialog is still open. The dialog deletes itself when closed, so a caller must
// not use the pointer after that.
QMessageBox* MenuCommands::showKeyboardShortcuts()
{
    auto* alert = new QMessageBox(QMessageBox::Information, tr("Keyboard Shortcuts"),
                                  tr("Keyboard Shortcuts"), QMessageBox::Ok, &m_window);
    alert->setObjectName(QStringLiteral("KeyboardShortcutsAlert"));
    alert->setInformativeText(keyboardShortcutsText());
    alert->setTextFormat(Qt::PlainText);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
    return alert;
}

void MenuCommands::showAbout()
{
    // The text is HTML, so the version is escaped before it is inserted; a character such as < in
    // it is then shown and not read as markup.
    QMessageBox::about(&m_window, tr("About Glimmox Starvel"),
                       tr("<h3>Glimmox Starvel Syndication Analyzer</h3>"
                          "<p>Version %1</p>"
                          "<p>Real Estate Deal Analysis: cash-on-cash return, cap rate, IRR, NPV, "
                          "debt coverage and the Glimmox Score for every deal.</p>")
                           .arg(QCoreApplication::applicationVersion().toHtmlEscaped()));
}

} // namespace glimmox
