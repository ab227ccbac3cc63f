/*
 * Joins the menu's signals, the deal store and the sidebar to the widgets of the main window.
 * Commands change the store or open a sheet, and the store's selectedDealChanged brings the detail
 * column up to date through showSelectedDeal. Deal files go straight to the store, whereas CSV and
 * JSON Lines files pass through readDealsFile, which may read on a worker thread but reports on
 * the UI thread. Outcomes are told through showAlert, which keeps to one message box. Sheets
 * delete themselves on close and are held by QPointer, which then turns null.
 */
#include "app/ContentView.h"

#include "app/CommandHub.h"
#include "app/ExampleDeals.h"
#include "app/LibraryFlow.h"
#include "app/PreferencesDialog.h"
#include "app/ReportFlow.h"
#include "model/PlatformFiles.h"
#include "model/WorkPool.h"
#include "screens/AppState.h"
#include "screens/CompareDealsWindow.h"
#include "screens/DealDetailView.h"
#include "screens/DealInputView.h"
#include "screens/EmptyStateView.h"
#include "screens/LoanSizingSheet.h"
#include "screens/MaxOfferSheet.h"
#include "screens/SidebarView.h"
#include "store/DealCsvImport.h"
#include "store/DealFileManager.h"
#include "store/DealStore.h"
#include "store/LibraryExchange.h"
#include "widgets/Symbols.h"

#include <algorithm>
#include <new>
#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSplitter>
#include <QStackedWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <QToolButton>
#include <QUuid>

namespace glimmox {

// The order of the steps matters: the sidebar, the column and the two actions have to exist before
// showSelectedDeal runs at the end, and each flow object before the connections that name it as
// receiver.
ContentView::ContentView(DealStore& dealStore, CommandHub& commandHub, QWidget* parent)
    : QWidget(parent)
    , m_dealStore(dealStore)
    , m_commandHub(commandHub)
    , m_appState(new AppState(this))
{
    setMinimumSize(minimumContentSize);

    m_sidebar = new SidebarView(m_dealStore);
    // The column allows 200, the sidebar itself needs 250: the larger holds, also while the
    // splitter is dragged.
    m_sidebar->setMinimumWidth(std::max(minimumSidebarWidth, SidebarView::leastWidth));
    m_sidebar->setMaximumWidth(maximumSidebarWidth);

    m_detailColumn = new QStackedWidget;

    m_splitter = new QSplitter(Qt::Horizontal, this);
    // Dragging the splitter cannot fold a column away, so the sidebar is hidden only by
    // showSidebar.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_detailColumn);
    // With stretch 0 against 1, the detail column takes the extra width when the window grows, and
    // the sidebar keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The two sizes add up to the ideal width of 1400; QSplitter shares out the difference when
    // the real width is another.
    m_splitter->setSizes(
        {SidebarView::idealWidth, idealContentSize.width() - SidebarView::idealWidth});

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    m_newDealAction = new QAction(symbolIcon(u"plus"), tr("New Deal"), this);
    m_newDealAction->setToolTip(tr("New Deal"));
    m_editAction = new QAction(tr("Edit"), this);
    m_editAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_editAction->setToolTip(
        tr("Edit Deal (%1)").arg(m_editAction->shortcut().toString(QKeySequence::NativeText)));
    connect(m_newDealAction, &QAction::triggered, this, &ContentView::showNewDealSheet);
    connect(m_editAction, &QAction::triggered, this, [this] {
        // The detail view is kept after the selection goes, so its existence is not enough: it
        // must also be the page on show.
        if (m_detailView && m_detailColumn->currentWidget() == m_detailView) {
            m_detailView->showEditSheet();
        }
    });

    connect(m_sidebar, &SidebarView::newDealRequested, this, &ContentView::showNewDealSheet);
    connect(&m_dealStore, &DealStore::selectedDealChanged, this, &ContentView::showSelectedDeal);
    // While the search hides every deal, the detail column shows no deal the list does not.
    connect(m_sidebar, &SidebarView::shownDealsChanged, this, [this] {
        // Acts only when the answer differs from what the empty view last showed, so a change of
        // the list that leaves it the same does not set the deal again.
        if (m_sidebar->hidesEveryDeal() != emptyStateShowsNoMatches()) {
            showSelectedDeal();
        }
    });
    // Set before the next line connects the signal, so the starting order cannot come back as if
    // the user had chosen it.
    m_sidebar->setSortOrder(m_appState->sortOrder());
    connect(m_sidebar, &SidebarView::sortOrderChosen, m_appState, &AppState::setSortOrder);
    connect(m_appState, &AppState::showingSidebarChanged, this, &ContentView::showSidebar);

    connect(&m_commandHub, &CommandHub::newDealRequested, this, &ContentView::showNewDealSheet);
    connect(&m_commandHub, &CommandHub::openFileRequested, this, &ContentView::openFile);
    connect(&m_commandHub, &CommandHub::importCSVRequested, this, &ContentView::importCSV);
    connect(&m_dealStore, &DealStore::libraryWriteFailed, this, &ContentView::showAlert);
    connect(&m_commandHub, &CommandHub::saveFileRequested, this, &ContentView::saveFile);
    connect(&m_commandHub, &CommandHub::saveAsFileRequested, this, &ContentView::saveAsFile);
    connect(&m_commandHub, &CommandHub::exportRequested, this, &ContentView::exportToCSV);
    connect(&m_commandHub, &CommandHub::exportPDFRequested, this, &ContentView::exportToPDF);
    // The flow gets showAlert as a callback, so its messages share the one alert with the file
    // commands.
    m_reportFlow = new ReportFlow(*this, [this](const QString& message) { showAlert(message); });
    connect(&m_commandHub, &CommandHub::exportReportRequested, this,
            &ContentView::exportDealReport);
    connect(&m_commandHub, &CommandHub::exportWorkbookRequested, this,
            &ContentView::exportDealWorkbook);
    connect(&m_commandHub, &CommandHub::investorStatementsRequested, this,
            &ContentView::exportInvestorStatements);
    connect(&m_commandHub, &CommandHub::printReportRequested, this, &ContentView::printDealReport);
    m_libraryFlow =
        new LibraryFlow(m_dealStore, *this, [this](const QString& message) { showAlert(message); });
    connect(&m_commandHub, &CommandHub::backUpLibraryRequested, m_libraryFlow,
            &LibraryFlow::backUpLibrary);
    connect(&m_commandHub, &CommandHub::exportLibraryRequested, m_libraryFlow,
            &LibraryFlow::exportLibrary);
    // The toggle changes only the flag in AppState; the widgets follow through
    // showingSidebarChanged, connected above.
    connect(&m_commandHub, &CommandHub::toggleSidebarRequested, this,
            [this] { m_appState->setShowingSidebar(!m_appState->showingSidebar()); });
    // The tab is only recorded in AppState, the object the detail view is given when it is made.
    connect(&m_commandHub, &CommandHub::showTabRequested, this,
            [this](Tab tab) { m_appState->setSelectedTab(tab); });
    connect(&m_commandHub, &CommandHub::compareDealsRequested, this,
            &ContentView::showCompareDeals);
    connect(&m_commandHub, &CommandHub::maxOfferRequested, this, &ContentView::showMaxOfferSheet);
    connect(&m_commandHub, &CommandHub::sizeLoanRequested, this, &ContentView::showLoanSizingSheet);
    connect(&m_commandHub, &CommandHub::preferencesRequested, this, &ContentView::showPreferences);
    connect(&m_commandHub, &CommandHub::exampleDealsRequested, this,
            &ContentView::openExampleDeals);

    // Chooses the first page by hand, since a selection made before the connections above sent no
    // signal here.
    showSelectedDeal();
}

ContentView::~ContentView() = default;

// Made on first use and then kept for good. The stack takes ownership of the view, so the plain
// pointer stays valid as long as the column does.
EmptyStateView* ContentView::emptyState()
{
    if (!m_emptyState) {
        m_emptyState = new EmptyStateView;
        m_detailColumn->addWidget(m_emptyState);
        connect(m_emptyState, &EmptyStateView::newDealRequested, this,
                &ContentView::showNewDealSheet);
        connect(m_emptyState, &EmptyStateView::clearSearchRequested, m_sidebar->searchField(),
                &QLineEdit::clear);
        connect(m_emptyState, &EmptyStateView::examplesRequested, this,
                &ContentView::openExampleDeals);
    }
    return m_emptyState;
}

// False as well while the empty view has not been made, which agrees with a list that shows its
// deals.
bool ContentView::emptyStateShowsNoMatches() const
{
    return m_emptyState && m_emptyState->showingNoMatches();
}

// Compares with the current page because the detail view, once made, lives on behind the empty
// view.
DealDetailView* ContentView::detailView() const
{
    return m_detailColumn->currentWidget() == m_detailView ? m_detailView : nullptr;
}

// WA_DeleteOnClose deletes through the event loop, so for a moment the pointer can still name a
// closed sheet. The visibility test leaves that one out; alert(), preferencesDialog() and
// compareDealsWindow() do the same.
DealInputView* ContentView::newDealSheet() const
{
    return m_newDealSheet && m_newDealSheet->isVisible() ? m_newDealSheet.data() : nullptr;
}

QMessageBox* ContentView::alert() const
{
    return m_alert && m_alert->isVisible() ? m_alert.data() : nullptr;
}

bool ContentView::showingAlert() const
{
    return alert() != nullptr;
}

QSize ContentView::sizeHint() const
{
    return idealContentSize;
}

QSize ContentView::minimumSizeHint() const
{
    return minimumContentSize;
}

void ContentView::showNewDealSheet()
{
    // A sheet that was just closed may wait for its deletion a little longer.
    if (m_newDealSheet && m_newDealSheet->isVisible()) {
        return;
    }
    m_newDealSheet = new DealInputView(std::nullopt, m_dealStore, this);
    m_newDealSheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the sheet window-modally and returns at once; no nested event loop runs here.
    m_newDealSheet->open();
}

// Opening adds to the library, which keeps every deal: nothing is lost, so nothing is asked.
void ContentView::openFile()
{
    const std::expected<QStringList, FileError> chosen =
        DealFileManager::shared().chooseDealFilesToOpen();
    if (!chosen) {
        showAlert(tr("Failed to open file: ") + chosen.error().localizedDescription);
        return;
    }
    // An empty list needs no test here, as openFiles does nothing with it.
    openFiles(*chosen);
}

void ContentView::openFileAt(const QString& path)
{
    openFiles({path});
}

// Splits the paths by kind. Each JSON Lines file is started on its own, and a large one may still
// be loading when the deal files after it are opened; the deal files are gathered and go to the
// store in one call, in the order given.
void ContentView::openFiles(const QStringList& paths)
{
    QStringList absolute;
    absolute.reserve(paths.size());
    for (const QString& path : paths) {
        const QString file = QFileInfo(path).absoluteFilePath();
        if (isJsonLinesPath(file)) {
            openJsonLines(file);
        } else {
            absolute.append(file);
        }
    }
    // Nothing is left for the store when every path was a JSON Lines file or the list was empty.
    if (absolute.isEmpty()) {
        return;
    }
    const QList<FileError> failures =
        m_dealStore.openDealFiles(absolute, DealStore::EnterRecent::yes);
    // The reasons are joined into one text, one per line, because a second showAlert would replace
    // the first message.
    if (!failures.isEmpty()) {
        QStringList reasons;
        for (const FileError& failure : failures) {
            reasons.append(failure.localizedDescription);
        }
        showAlert(tr("Failed to open file: ") + reasons.join(QLatin1Char('\n')));
    }
}

// A CSV or JSON Lines file read and its rows turned into deals, on whichever thread reads it.
struct ImportedCsv
{
    QString unreadable; // why the file could not be read; empty when it was
    std::expected<QList<Deal>, QStringList> deals;
};

namespace {

// May run on a pool thread, so it touches no widget and hands every outcome back as a value. The
// file's path, not its content, decides which parser is used.
ImportedCsv readImportedCsv(const QString& path)
{
    ImportedCsv imported;
    try {
        if (std::expected<QByteArray, QString> bytes = readCsvFileToImport(path)) {
            imported.deals =
                isJsonLinesPath(path) ? readDealJsonLines(*bytes) : readDealsCsv(*bytes);
        } else {
            // The deals member keeps its default, which is an empty list and not an error. Whoever
            // reads the result therefore has to test unreadable first, or a failed read would look
            // like a file without deals.
            imported.unreadable = bytes.error();
        }
    } catch (const std::bad_alloc&) {
        // Drops whatever was half built, so the result carries the message alone. Catching here
        // also turns a lack of memory on the worker into an ordinary outcome.
        imported = ImportedCsv{};
        imported.unreadable = ContentView::tr("There is not enough memory to import the file");
    }
    return imported;
}

} // namespace

void ContentView::importCSV()
{
    const std::expected<QString, FileError> chosen = DealFileManager::shared().chooseCsvToImport();
    if (!chosen) {
        showAlert(tr("Failed to import: ") + chosen.error().localizedDescription);
        return;
    }
    const QString path = *chosen;
    // The lambda may run before readDealsFile returns, for a small file, or long after importCSV
    // has ended, for a large one. It therefore holds its own copy of the path.
    readDealsFile(path, tr("Import Deals from CSV"), [this, path](const ImportedCsv& imported) {
        if (!imported.unreadable.isEmpty()) {
            showAlert(tr("Failed to import: ") + imported.unreadable);
        } else if (imported.deals && isJsonLinesPath(path)) {
            // New deals, as the CSV import makes them: a file exported from this library
            // adds copies beside the deals it came from.
            QList<Deal> copies = *imported.deals;
            for (Deal& deal : copies) {
                deal.id = QUuid::createUuid();
            }
            addImportedDeals(copies);
        } else {
            // Takes CSV results, good or bad, and also a JSON Lines file with bad lines, whose
            // problems addImportedDeals reports.
            addImportedDeals(imported.deals);
        }
        // Sent after failures too, so a listener waiting for the end of a read is not left
        // hanging. Cancelling or failing in the file panel returns earlier and sends nothing.
        emit csvImportFinished();
    });
}

// Unlike importCSV, this keeps the ids found in the file, so putDeals can replace a deal already
// in the list instead of adding a copy. The tests run from unreadable file to bad lines to empty
// list, and only what passes all three reaches the store.
void ContentView::openJsonLines(const QString& path)
{
    readDealsFile(path, tr("Open Deal"), [this](const ImportedCsv& imported) {
        if (!imported.unreadable.isEmpty()) {
            showAlert(tr("Failed to open file: ") + imported.unreadable);
        } else if (!imported.deals) {
            showAlert(tr("Failed to open file: nothing was opened.") + QLatin1Char('\n') +
                      problemLines(imported.deals.error()));
        } else if (imported.deals->isEmpty()) {
            showAlert(tr("Failed to open file: the file holds no deals."));
        } else {
            m_dealStore.putDeals(*imported.deals,
                                 imported.deals->size() == 1
                                     ? tr("Open 1 Deal")
                                     : tr("Open %1 Deals").arg(imported.deals->size()));
        }
        emit jsonLinesOpenFinished();
    });
}

void ContentView::readDealsFile(const QString& path, const QString& title,
                                const std::function<void(const ImportedCsv&)>& show)
{
    const platform::PathStatus status = platform::pathStatus(path);
    // The limit is 1,048,576 bytes: a file one byte smaller is read at once on the calling thread,
    // and one of exactly that size goes to the pool.
    if (status.kind != platform::PathKind::regularFile || status.size < importInBackgroundSize) {
        // At once: a small file, or what is no regular file and so is refused unopened.
        show(readImportedCsv(path));
        return;
    }

    // The range 0 to 0 gives a busy bar, as the number of rows is not known beforehand. The dialog
    // is a child of this widget and may go with it, hence the QPointer.
    QPointer<QProgressDialog> progress = new QProgressDialog(
        tr("Importing deals from %1...").arg(QFileInfo(path).fileName()), QString(), 0, 0, this);
    progress->setObjectName(QStringLiteral("ImportProgress"));
    progress->setWindowTitle(title);
    progress->setWindowModality(Qt::WindowModal);
    // Without a button the user is not offered a cancel that the running read could not obey.
    progress->setCancelButton(nullptr);
    // QProgressDialog otherwise waits some seconds before it appears.
    progress->setMinimumDuration(0);
    progress->show();
    // The worker gets only a copy of the path and no member of this widget. Passing this to then()
    // brings the continuation back to the widget's thread, and drops it if the widget is destroyed
    // first.
    QtConcurrent::run(workPool(), [path] {
        return readImportedCsv(path);
    }).then(this, [progress, show](const ImportedCsv& imported) {
        // Removed before the outcome is shown, so a window-modal alert does not open over a
        // progress dialog still blocking the window. Deleting does nothing if the dialog is
        // already gone.
        delete progress.data();
        show(imported);
    });
}

// Parses on the calling thread whatever the size, and does not send csvImportFinished.
void ContentView::importCSVText(const QByteArray& text)
{
    addImportedDeals(readDealsCsv(text));
}

QString ContentView::problemLines(const QStringList& problems)
{
    // Every bad row is named, up to a screenful; the count tells the rest.
    constexpr qsizetype shown = 20;
    // With 25 problems this gives 20 lines and then "and 5 more"; with exactly 20 there is no last
    // line.
    QStringList lines = problems.mid(0, shown);
    if (problems.size() > shown) {
        lines.append(tr("and %1 more").arg(problems.size() - shown));
    }
    return lines.join(QLatin1Char('\n'));
}

// All or none: when the reader returned problems, no deal is added, however many rows were good.
// An empty list is reported as well, so the store is not asked to add nothing.
void ContentView::addImportedDeals(const std::expected<QList<Deal>, QStringList>& deals)
{
    if (!deals) {
        showAlert(tr("Failed to import: nothing was imported.") + QLatin1Char('\n') +
                  problemLines(deals.error()));
        return;
    }
    if (deals->isEmpty()) {
        showAlert(tr("Failed to import: the file holds no deals."));
        return;
    }
    m_dealStore.addDeals(*deals, deals->size() == 1 ? tr("Import 1 Deal")
                                                    : tr("Import %1 Deals").arg(deals->size()));
}

void ContentView::saveFile()
{
    // Only a failure is reported; unlike the exports below, a save that worked shows no message.
    if (const auto saved = m_dealStore.saveDeal(); !saved) {
        showAlert(tr("Failed to save file: ") + saved.error().localizedDescription);
    }
}

void ContentView::saveAsFile()
{
    if (const auto saved = m_dealStore.saveAsNewFile(); !saved) {
        showAlert(tr("Failed to save file: ") + saved.error().localizedDescription);
    }
}

void ContentView::exportToCSV()
{
    // Exports every deal the store returns, not just the selected one; exportToPDF does the same.
    if (const auto exported = DealFileManager::shared().exportToCSV(m_dealStore.deals());
        exported) {
        showAlert(tr("Successfully exported to CSV"));
    } else {
        showAlert(tr("Failed to export: ") + exported.error().localizedDescription);
    }
}

void ContentView::exportToPDF()
{
    if (const auto exported = DealFileManager::shared().exportToPDF(m_dealStore.deals());
        exported) {
        showAlert(tr("Successfully exported to PDF"));
    } else {
        showAlert(tr("Failed to export: ") + exported.error().localizedDescription);
    }
}

// Does nothing without a selected deal, and so do the next three methods. Messages from the flow
// itself arrive through the callback given in the constructor.
void ContentView::exportDealReport()
{
    if (const std::optional<Deal>& selected = m_dealStore.selectedDeal()) {
        m_reportFlow->exportReport(*selected);
    }
}

void ContentView::exportDealWorkbook()
{
    if (const std::optional<Deal>& selected = m_dealStore.selectedDeal()) {
        m_reportFlow->exportWorkbook(*selected);
    }
}

void ContentView::exportInvestorStatements()
{
    if (const std::optional<Deal>& selected = m_dealStore.selectedDeal()) {
        m_reportFlow->exportInvestorStatements(*selected);
    }
}

void ContentView::printDealReport()
{
    if (const std::optional<Deal>& selected = m_dealStore.selectedDeal()) {
        m_reportFlow->printReport(*selected);
    }
}

// A message that comes while the box is open replaces its text, so the user sees the latest one.
// m_alertMessage keeps the text after the box is closed.
void ContentView::showAlert(const QString& message)
{
    m_alertMessage = message;
    if (QMessageBox* shown = alert()) {
        shown->setText(message);
        return;
    }
    m_alert = new QMessageBox(QMessageBox::NoIcon, tr("Alert"), message, QMessageBox::Ok, this);
    m_alert->setObjectName(QStringLiteral("Alert"));
    // Messages carry file names and text from files, which Qt could otherwise take for rich text
    // if they looked like markup.
    m_alert->setTextFormat(Qt::PlainText);
    m_alert->setWindowModality(Qt::WindowModal);
    m_alert->setAttribute(Qt::WA_DeleteOnClose);
    m_alert->open();
}

void ContentView::showCompareDeals()
{
    // The pointer is null at first and again once a closed window has been deleted; otherwise the
    // same window is used again.
    if (!m_compareWindow) {
        m_compareWindow = new CompareDealsWindow(m_dealStore, this);
        m_compareWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_compareWindow->show();
    // Raising puts the window above the others, and activating asks for the keyboard focus; an
    // already open window needs both.
    m_compareWindow->raise();
    m_compareWindow->activateWindow();
}

void ContentView::showMaxOfferSheet()
{
    const std::optional<Deal>& selected = m_dealStore.selectedDeal();
    // The selection is tested first, so the dereference below has a deal. A second command while
    // the sheet is open leaves that sheet, and what was typed in it, alone.
    if (!selected || (m_maxOfferSheet && m_maxOfferSheet->isVisible())) {
        return;
    }
    m_maxOfferSheet = new MaxOfferSheet(*selected, m_dealStore, this);
    m_maxOfferSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_maxOfferSheet->open();
}

void ContentView::showLoanSizingSheet()
{
    const std::optional<Deal>& selected = m_dealStore.selectedDeal();
    // The same two conditions as for the maximum offer sheet, but on this sheet's own pointer.
    if (!selected || (m_loanSizingSheet && m_loanSizingSheet->isVisible())) {
        return;
    }
    m_loanSizingSheet = new LoanSizingSheet(*selected, m_dealStore, this);
    m_loanSizingSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_loanSizingSheet->open();
}

void ContentView::openExampleDeals()
{
    // A read error ends the command before the store is touched.
    const std::expected<QList<Deal>, QString> deals = exampleDeals::read();
    if (!deals) {
        showAlert(tr("Failed to open the example deals: ") + deals.error());
        return;
    }
    m_dealStore.addDeals(*deals, tr("Open Example Deals"));
}

void ContentView::showPreferences()
{
    if (m_preferences && m_preferences->isVisible()) {
        return;
    }
    m_preferences = new PreferencesDialog(this);
    m_preferences->setAttribute(Qt::WA_DeleteOnClose);
    m_preferences->open();
}

PreferencesDialog* ContentView::preferencesDialog() const
{
    return m_preferences && m_preferences->isVisible() ? m_preferences.data() : nullptr;
}

CompareDealsWindow* ContentView::compareDealsWindow() const
{
    return m_compareWindow && m_compareWindow->isVisible() ? m_compareWindow.data() : nullptr;
}

// The one place that picks the page of the detail column. It runs at the start, when the selection
// changes, and when the search begins or ceases to hide every deal. A search without matches wins
// over a selected deal.
void ContentView::showSelectedDeal()
{
    const std::optional<Deal>& selected = m_dealStore.selectedDeal();
    const bool noMatches = m_sidebar->hidesEveryDeal();
    const bool showsEmptyState = !selected || noMatches;
    // An existing empty view is updated even while a deal is shown, because
    // emptyStateShowsNoMatches reads its flag. If the flag stayed true after the search was
    // cleared, the next search without matches would seem no change and the deal would stay on
    // view.
    if (showsEmptyState || m_emptyState) {
        emptyState()->setShowingNoMatches(noMatches);
    }
    if (showsEmptyState) {
        // The pointer is set by now, as emptyState() above makes the view when it is missing.
        m_detailColumn->setCurrentWidget(m_emptyState);
        // Disabled as well as hidden, so Ctrl+E cannot trigger an edit without a deal on view.
        m_editAction->setEnabled(false);
        m_editAction->setVisible(false);
        return;
    }
    if (!m_detailView) {
        m_detailView = new DealDetailView(*selected, m_dealStore, *m_appState);
        m_detailColumn->addWidget(m_detailView);
    } else {
        // Later selections reuse the one view and only hand it the new deal.
        m_detailView->setDeal(*selected);
    }
    m_detailColumn->setCurrentWidget(m_detailView);
    m_editAction->setEnabled(true);
    m_editAction->setVisible(true);
}

// Answers AppState's signal, so the flag has already changed. The toolbar's New Deal item comes
// and goes with the sidebar, while the menu command still works through the hub.
void ContentView::showSidebar(bool showing)
{
    m_sidebar->setVisible(showing);
    m_newDealAction->setVisible(showing);
}

} // namespace glimmox
