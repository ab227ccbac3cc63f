#include "MenuCommands.h"

#include "CommandHub.h"
#include "DealFileManager.h"
#include "DealStore.h"
#include "RecentFiles.h"

#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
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

QList<QKeySequence> withStandard(QList<QKeySequence> shortcuts, QKeySequence::StandardKey standard)
{
    for (const QKeySequence& key : QKeySequence::keyBindings(standard)) {
        if (!shortcuts.contains(key)) {
            shortcuts.append(key);
        }
    }
    return shortcuts;
}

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

MenuCommands::MenuCommands(DealStore& dealStore, CommandHub& commandHub, QMainWindow& window)
    : QObject(&window)
    , m_dealStore(dealStore)
    , m_commandHub(commandHub)
    , m_window(window)
{
    QMenuBar* bar = window.menuBar();

    m_menus.file = bar->addMenu(tr("&File"));
    m_actions.newDeal =
        addCommand(m_menus.file, tr("New Deal"), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    m_actions.openDeal =
        addCommand(m_menus.file, tr("Open Deal..."), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    m_actions.importCSV = addCommand(m_menus.file, tr("Import Deals from CSV..."), {});
    m_menus.file->addSeparator();
    m_actions.saveDeal =
        addCommand(m_menus.file, tr("Save Deal"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    m_actions.saveDealAs = addCommand(m_menus.file, tr("Save Deal As..."),
                                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    m_menus.file->addSeparator();
    // Ctrl+E is the detail column's "Edit"; exporting has a key of its own.
    m_actions.exportToCSV =
        addCommand(m_menus.file, tr("Export to CSV..."), {QKeySequence(controlCommand(Qt::Key_E))});
    m_actions.exportToPDF = addCommand(m_menus.file, tr("Export to PDF..."),
                                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    m_actions.exportDealReport = addCommand(m_menus.file, tr("Export Deal Report..."),
                                            {QKeySequence(controlCommand(Qt::Key_R))});
    m_actions.printDealReport =
        addCommand(m_menus.file, tr("Print..."),
                   withStandard({QKeySequence(Qt::CTRL | Qt::Key_P)}, QKeySequence::Print));
    m_recentSeparator = m_menus.file->addSeparator();
    m_menus.openRecent = new QMenu(tr("Open Recent"), m_menus.file);
    m_recentMenuAction = m_menus.file->addMenu(m_menus.openRecent);
    // The platform's own File items, which the commands above do not replace.
    m_menus.file->addSeparator();
    m_actions.closeWindow = addCommand(m_menus.file, tr("Close Window"),
                                       QKeySequence::keyBindings(QKeySequence::Close));
    m_actions.quit =
        addCommand(m_menus.file, tr("Quit"), QKeySequence::keyBindings(QKeySequence::Quit));
    m_actions.quit->setMenuRole(QAction::QuitRole);

    m_menus.edit = bar->addMenu(tr("&Edit"));
    // The standard Undo and Redo items; their text names the command ("Undo Delete Oak").
    QUndoStack* undoStack = m_dealStore.undoStack();
    if (!undoStack) {
        undoStack = new QUndoStack(this);
    }
    m_actions.undo = undoStack->createUndoAction(this, tr("Undo"));
    m_actions.undo->setShortcuts(QKeySequence::keyBindings(QKeySequence::Undo));
    m_actions.redo = undoStack->createRedoAction(this, tr("Redo"));
    m_actions.redo->setShortcuts(QKeySequence::keyBindings(QKeySequence::Redo));
    for (QAction* action : {m_actions.undo, m_actions.redo}) {
        m_menus.edit->addAction(action);
        m_window.addAction(action);
    }
    m_menus.edit->addSeparator();
    m_actions.duplicateDeal =
        addCommand(m_menus.edit, tr("Duplicate Deal"), {QKeySequence(Qt::CTRL | Qt::Key_D)});
    m_actions.deleteDeal =
        addCommand(m_menus.edit, tr("Delete Deal"), {QKeySequence(Qt::CTRL | Qt::Key_Backspace)});
    m_actions.moveDealUp = addCommand(m_menus.edit, tr("Move Deal Up"),
                                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)});
    m_actions.moveDealDown = addCommand(m_menus.edit, tr("Move Deal Down"),
                                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)});
    m_menus.edit->addSeparator();
    m_actions.compareDeals =
        addCommand(m_menus.edit, tr("Compare Deals..."), {QKeySequence(controlCommand(Qt::Key_C))});
    m_actions.maxOffer = addCommand(m_menus.edit, tr("Maximum Offer..."), {});

    m_menus.view = bar->addMenu(tr("&View"));
    m_menus.viewCommands = m_menus.view->addMenu(tr("View"));
    m_actions.toggleSidebar = addCommand(m_menus.viewCommands, tr("Show/Hide Sidebar"),
                                         {QKeySequence(controlCommand(Qt::Key_S))});
    m_menus.viewCommands->addSeparator();
    m_actions.analysisTab =
        addCommand(m_menus.viewCommands, tr("Analysis Tab"), {QKeySequence(Qt::CTRL | Qt::Key_1)});
    m_actions.cashFlowTab =
        addCommand(m_menus.viewCommands, tr("Cash Flow Tab"), {QKeySequence(Qt::CTRL | Qt::Key_2)});
    m_actions.detailsTab =
        addCommand(m_menus.viewCommands, tr("Details Tab"), {QKeySequence(Qt::CTRL | Qt::Key_3)});
    m_actions.equityTab =
        addCommand(m_menus.viewCommands, tr("Equity Tab"), {QKeySequence(Qt::CTRL | Qt::Key_4)});
    m_actions.syndicationTab = addCommand(m_menus.viewCommands, tr("Syndication Tab"),
                                          {QKeySequence(Qt::CTRL | Qt::Key_5)});
    m_actions.sensitivityTab = addCommand(m_menus.viewCommands, tr("Sensitivity Tab"),
                                          {QKeySequence(Qt::CTRL | Qt::Key_6)});
    m_menus.viewCommands->addSeparator();
    m_actions.fullScreen = addCommand(
        m_menus.viewCommands, tr("Enter Full Screen"),
        withStandard({QKeySequence(controlCommand(Qt::Key_F))}, QKeySequence::FullScreen));

    m_menus.help = bar->addMenu(tr("&Help"));
    m_actions.help = addCommand(
        m_menus.help, tr("Glimmox Starvel Help"),
        withStandard({QKeySequence(Qt::CTRL | Qt::Key_Question)}, QKeySequence::HelpContents));
    m_actions.keyboardShortcuts = addCommand(m_menus.help, tr("Keyboard Shortcuts"), {});
    m_menus.help->addSeparator();
    m_actions.about = addCommand(m_menus.help, tr("About Glimmox Starvel"), {});
    m_actions.about->setMenuRole(QAction::AboutRole);

    m_actions.clearRecent = new QAction(tr("Clear Recent"), this);
    connect(m_actions.clearRecent, &QAction::triggered, this, [this] {
        RecentFiles::clear();
        rebuildRecentMenu();
    });

    connect(m_actions.newDeal, &QAction::triggered, &m_commandHub, &CommandHub::newDealRequested);
    connect(m_actions.openDeal, &QAction::triggered, &m_commandHub, &CommandHub::openFileRequested);
    connect(m_actions.importCSV, &QAction::triggered, &m_commandHub,
            &CommandHub::importCSVRequested);
    connect(m_actions.saveDeal, &QAction::triggered, &m_commandHub, &CommandHub::saveFileRequested);
    connect(m_actions.saveDealAs, &QAction::triggered, &m_commandHub,
            &CommandHub::saveAsFileRequested);
    connect(m_actions.exportToCSV, &QAction::triggered, &m_commandHub,
            &CommandHub::exportRequested);
    connect(m_actions.exportToPDF, &QAction::triggered, &m_commandHub,
            &CommandHub::exportPDFRequested);
    connect(m_actions.exportDealReport, &QAction::triggered, &m_commandHub,
            &CommandHub::exportReportRequested);
    connect(m_actions.printDealReport, &QAction::triggered, &m_commandHub,
            &CommandHub::printReportRequested);
    connect(m_actions.toggleSidebar, &QAction::triggered, &m_commandHub,
            &CommandHub::toggleSidebarRequested);
    connect(m_actions.analysisTab, &QAction::triggered, &m_commandHub,
            &CommandHub::switchToAnalysisTab);
    connect(m_actions.cashFlowTab, &QAction::triggered, &m_commandHub,
            &CommandHub::switchToCashFlowTab);
    connect(m_actions.detailsTab, &QAction::triggered, &m_commandHub,
            &CommandHub::switchToDetailsTab);
    connect(m_actions.equityTab, &QAction::triggered, &m_commandHub,
            &CommandHub::switchToEquityTab);
    connect(m_actions.syndicationTab, &QAction::triggered, &m_commandHub,
            &CommandHub::switchToSyndicationTab);
    connect(m_actions.sensitivityTab, &QAction::triggered, &m_commandHub,
            &CommandHub::switchToSensitivityTab);
    connect(m_actions.compareDeals, &QAction::triggered, &m_commandHub,
            &CommandHub::compareDealsRequested);
    connect(m_actions.maxOffer, &QAction::triggered, &m_commandHub, &CommandHub::maxOfferRequested);
    connect(m_actions.closeWindow, &QAction::triggered, &m_window, &QWidget::close);
    connect(m_actions.quit, &QAction::triggered, &m_window, &QWidget::close);
    connect(m_actions.duplicateDeal, &QAction::triggered, this,
            &MenuCommands::duplicateSelectedDeal);
    connect(m_actions.deleteDeal, &QAction::triggered, this, &MenuCommands::deleteSelectedDeal);
    connect(m_actions.moveDealUp, &QAction::triggered, this, [this] { moveSelectedDeal(-1); });
    connect(m_actions.moveDealDown, &QAction::triggered, this, [this] { moveSelectedDeal(1); });
    connect(m_actions.fullScreen, &QAction::triggered, this, &MenuCommands::toggleFullScreen);
    connect(m_actions.help, &QAction::triggered, this, &MenuCommands::openHelpPage);
    connect(m_actions.keyboardShortcuts, &QAction::triggered, this,
            &MenuCommands::showKeyboardShortcuts);
    connect(m_actions.about, &QAction::triggered, this, &MenuCommands::showAbout);

    connect(m_menus.file, &QMenu::aboutToShow, this, &MenuCommands::rebuildRecentMenu);
    connect(&m_dealStore, &DealStore::selectedDealChanged, this,
            &MenuCommands::updateEnabledCommands);
    connect(&m_dealStore, &DealStore::dealsChanged, this, &MenuCommands::updateEnabledCommands);

    updateEnabledCommands();
    rebuildRecentMenu();
}

QAction* MenuCommands::addCommand(QMenu* menu, const QString& title,
                                  const QList<QKeySequence>& shortcuts)
{
    QAction* action = menu->addAction(title);
    action->setShortcuts(shortcuts);
    // The window's shortcuts work while the menu bar is hidden in full screen, too.
    m_window.addAction(action);
    return action;
}

void MenuCommands::updateEnabledCommands()
{
    const bool hasSelection = m_dealStore.selectedDeal().has_value();
    const bool hasDeals = !m_dealStore.deals().isEmpty();
    m_actions.saveDeal->setEnabled(hasSelection);
    m_actions.saveDealAs->setEnabled(hasSelection);
    m_actions.duplicateDeal->setEnabled(hasSelection);
    m_actions.deleteDeal->setEnabled(hasSelection);
    const int selectedRow = hasSelection ? m_dealStore.rowOf(m_dealStore.selectedDeal()->id) : -1;
    m_actions.moveDealUp->setEnabled(selectedRow > 0);
    m_actions.moveDealDown->setEnabled(selectedRow >= 0 &&
                                       selectedRow + 1 < m_dealStore.deals().size());
    m_actions.compareDeals->setEnabled(m_dealStore.deals().size() >= 2);
    m_actions.maxOffer->setEnabled(hasSelection);
    m_actions.exportToCSV->setEnabled(hasDeals);
    m_actions.exportToPDF->setEnabled(hasDeals);
    m_actions.exportDealReport->setEnabled(hasSelection);
    m_actions.printDealReport->setEnabled(hasSelection);
}

void MenuCommands::rebuildRecentMenu()
{
    const QStringList recentFiles = RecentFiles::list();
    m_menus.openRecent->clear();
    for (const QString& path : recentFiles) {
        // An ampersand in a file name is a letter, not a mnemonic.
        QString title = QFileInfo(path).fileName();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = m_menus.openRecent->addAction(title);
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
    copy.id = QUuid::createUuid();
    copy.name = selected->name + QStringLiteral(" Copy");
    m_dealStore.beginAction(
        tr("Duplicate %1").arg(selected->name.isEmpty() ? tr("Unnamed Deal") : selected->name));
    m_dealStore.addDeal(copy);
    m_dealStore.endAction();
}

void MenuCommands::moveSelectedDeal(int step)
{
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
    const QList<FileError> failures = m_dealStore.openDealFiles({path}, DealStore::EnterRecent::no);
    if (!failures.isEmpty()) {
        const QByteArray line = QStringLiteral("Failed to open recent file: %1\n")
                                    .arg(failures.constFirst().localizedDescription)
                                    .toLocal8Bit();
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
    }
}

void MenuCommands::toggleFullScreen()
{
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
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
        }
    }
    return {};
}

void MenuCommands::openHelpPage()
{
    const QString guide = userGuidePath();
    if (guide.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(guide))) {
        auto* alert = new QMessageBox(QMessageBox::Warning, tr("Glimmox Starvel Help"),
                                      guide.isEmpty()
                                          ? tr("The user guide is not installed.")
                                          : tr("The user guide could not be opened: %1").arg(guide),
                                      QMessageBox::Ok, &m_window);
        alert->setWindowModality(Qt::WindowModal);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->open();
    }
}

QString MenuCommands::keyboardShortcutsText() const
{
    const Actions& a = m_actions;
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
    text += line({a.printDealReport}, tr("Print Deal Report"));
    text += QLatin1Char('\n') + tr("Edit Operations:") + QLatin1Char('\n');
    text += line({a.undo}, tr("Undo"));
    text += line({a.redo}, tr("Redo"));
    text += line({a.duplicateDeal}, tr("Duplicate Deal"));
    text += line({m_editAction}, tr("Edit Deal"));
    text += line({a.deleteDeal, m_listDeleteAction}, tr("Delete Deal"));
    text += line({a.moveDealUp}, tr("Move Deal Up"));
    text += line({a.moveDealDown}, tr("Move Deal Down"));
    text += line({a.compareDeals}, tr("Compare Deals"));
    text += QLatin1Char('\n') + tr("View Operations:") + QLatin1Char('\n');
    text += line({a.toggleSidebar}, tr("Toggle Sidebar"));
    text += line({a.analysisTab}, tr("Analysis Tab"));
    text += line({a.cashFlowTab}, tr("Cash Flow Tab"));
    text += line({a.detailsTab}, tr("Details Tab"));
    text += line({a.equityTab}, tr("Equity Tab"));
    text += line({a.syndicationTab}, tr("Syndication Tab"));
    text += line({a.sensitivityTab}, tr("Sensitivity Tab"));
    text += line({a.fullScreen}, tr("Full Screen"));
    text += QLatin1Char('\n') + tr("General:") + QLatin1Char('\n');
    text += line({a.closeWindow}, tr("Close Window"));
    text += line({a.help}, tr("Help"));
    text.chop(1);
    return text;
}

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
    QMessageBox::about(&m_window, tr("About Glimmox Starvel"),
                       tr("<h3>Glimmox Starvel Syndication Analyzer</h3>"
                          "<p>Version %1</p>"
                          "<p>Real Estate Deal Analysis: cash-on-cash return, cap rate, IRR, NPV, "
                          "debt coverage and the Glimmox Score for every deal.</p>")
                           .arg(QCoreApplication::applicationVersion().toHtmlEscaped()));
}

} // namespace glimmox
