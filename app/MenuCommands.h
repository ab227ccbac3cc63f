#pragma once

#include "app/HelpWindow.h"

#include <functional>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <span>

class QAction;
class QMainWindow;
class QMenu;
class QMessageBox;

namespace glimmox {

class CommandHub;
class DealStore;

// The menu bar of the main window: every command with its shortcut and enabled rule, each menu
// made from a table of its items. Most items emit a notification of the CommandHub;
// duplicating and deleting the selected deal, reopening and clearing recent files, full screen
// and the help items act here.
class MenuCommands : public QObject
{
    Q_OBJECT

public:
    // The items of the menus, for the window's toolbar and for tests.
    struct Actions
    {
        QAction* newDeal = nullptr;
        QAction* openDeal = nullptr;
        QAction* importCSV = nullptr;
        QAction* saveDeal = nullptr;
        QAction* saveDealAs = nullptr;
        QAction* exportToCSV = nullptr;
        QAction* exportToPDF = nullptr;
        QAction* exportDealReport = nullptr;
        QAction* exportDealWorkbook = nullptr;
        QAction* printDealReport = nullptr;
        QAction* investorStatements = nullptr;
        QAction* backUpLibrary = nullptr;
        QAction* exportLibrary = nullptr;
        QAction* clearRecent = nullptr;
        QAction* closeWindow = nullptr;
        QAction* quit = nullptr;
        QAction* undo = nullptr;
        QAction* redo = nullptr;
        QAction* editDeal = nullptr;
        QAction* duplicateDeal = nullptr;
        QAction* deleteDeal = nullptr;
        QAction* moveDealUp = nullptr;
        QAction* moveDealDown = nullptr;
        QAction* compareDeals = nullptr;
        QAction* maxOffer = nullptr;
        QAction* sizeLoan = nullptr;
        QAction* preferences = nullptr;
        QAction* toggleSidebar = nullptr;
        QAction* analysisTab = nullptr;
        QAction* cashFlowTab = nullptr;
        QAction* detailsTab = nullptr;
        QAction* equityTab = nullptr;
        QAction* syndicationTab = nullptr;
        QAction* sensitivityTab = nullptr;
        QAction* proFormaTab = nullptr;
        QAction* riskTab = nullptr;
        QAction* fullScreen = nullptr;
        QAction* help = nullptr;
        QAction* keyboardShortcuts = nullptr;
        QAction* exampleDeals = nullptr;
        QAction* about = nullptr;
    };

    struct Menus
    {
        QMenu* file = nullptr;
        QMenu* edit = nullptr;
        QMenu* view = nullptr;
        QMenu* help = nullptr;
        QMenu* openRecent = nullptr;
    };

    // The user guide opened by "Glimmox Starvel Help": the one beside the program when it
    // runs from a build, else the installed one; empty when neither is there.
    static QString userGuidePath();

    // Fills the window's menu bar.
    MenuCommands(DealStore& dealStore, CommandHub& commandHub, QMainWindow& window);

    const Actions& actions() const { return m_actions; }
    const Menus& menus() const { return m_menus; }

    // The detail column's "Edit", which the Edit menu's "Edit Deal" runs and whose key it
    // takes; and the deal list's Delete key, which belongs in the shortcut list.
    void setEditAction(QAction* action);
    void setListDeleteAction(QAction* action) { m_listDeleteAction = action; }
    // Whether the list's search hides every deal, the selected one with them: the commands on
    // the selected deal then wait until it is shown again, as the detail column does.
    void setSelectionHidden(bool hidden);

    // Recomputes which commands are enabled from the store.
    void updateEnabledCommands();
    // Refills "Open Recent" from the recent-files list, and shows the submenu only when the
    // list is not empty. Runs each time the File menu opens.
    void rebuildRecentMenu();

    void duplicateSelectedDeal();
    // Moves the selected deal one place up or down the list (-1 or 1): the order the library
    // keeps and the sidebar shows in its list order.
    void moveSelectedDeal(int step);
    void deleteSelectedDeal();
    // Puts the deal of the file into the list (in place of the deal with its id, else last),
    // without a panel. A failure prints one line on standard output and changes nothing.
    void openRecentFile(const QString& path);
    void toggleFullScreen();
    // Opens the user guide in the help window, or brings the open one to the front.
    void openHelpPage();
    // The help window while it is open.
    HelpWindow* helpWindow() const { return m_helpWindow; }

    // The "Keyboard Shortcuts" text, from the shortcuts the commands really have.
    QString keyboardShortcutsText() const;
    QMessageBox* showKeyboardShortcuts();
    void showAbout();

private:
    // What an item does when triggered: `run`, for as long as `receiver` lives.
    struct Handler
    {
        QObject* receiver = nullptr;
        std::function<void()> run;
    };
    // One item of a menu, kept in `action` of the Actions; an item without one is a divider.
    struct Command
    {
        QAction* Actions::*action = nullptr;
        QString title;
        QList<QKeySequence> shortcuts;
        Handler handler;
    };
    // Adds the items to the menu, in order, their shortcuts the window's as well.
    void addCommands(QMenu* menu, std::span<const Command> commands);
    void openRecentFileNow(const QString& path);

    DealStore& m_dealStore;
    CommandHub& m_commandHub;
    QMainWindow& m_window;
    QPointer<HelpWindow> m_helpWindow;
    Actions m_actions;
    Menus m_menus;
    QAction* m_recentSeparator = nullptr;
    QAction* m_recentMenuAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_listDeleteAction = nullptr;
    bool m_selectionHidden = false;
};

} // namespace glimmox
