#pragma once

#include "model/Deal.h"

#include <expected>
#include <functional>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QMessageBox;
class QSplitter;
class QStackedWidget;

namespace glimmox {

class AppState;
class CommandHub;
class LibraryFlow;
struct ImportedCsv;
class CompareDealsWindow;
class LoanSizingSheet;
class MaxOfferSheet;
class PreferencesDialog;
class DealDetailView;
class DealInputView;
class DealStore;
class EmptyStateView;
class ReportFlow;
class SidebarView;

// The main window's content: the deal list beside the detail column (the selected deal, or
// the welcome view), the new-deal sheet, and the one "Alert" that reports the outcome of the
// file commands. It answers the menu's notifications.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    ContentView(DealStore& dealStore, CommandHub& commandHub, QWidget* parent = nullptr);
    ~ContentView() override;

    AppState& appState() const { return *m_appState; }
    SidebarView* sidebar() const { return m_sidebar; }
    // The welcome view of the detail column, made the first time it is shown or asked for: a
    // start with deals shows the selected one instead.
    EmptyStateView* emptyState();
    // The detail view while a deal is selected, else nullptr.
    DealDetailView* detailView() const;
    QSplitter* splitter() const { return m_splitter; }

    // Toolbar items: the sidebar's "plus" and the detail column's "Edit" (Ctrl+E).
    QAction* newDealAction() const { return m_newDealAction; }
    QAction* editAction() const { return m_editAction; }

    // The new-deal sheet and the alert while they are shown.
    DealInputView* newDealSheet() const;
    QMessageBox* alert() const;
    bool showingAlert() const;
    const QString& alertMessage() const { return m_alertMessage; }

    void showNewDealSheet();
    void openFile();
    void saveFile();
    void saveAsFile();
    void exportToCSV();
    void exportToPDF();
    // The selected deal's investor report, to a PDF file or to a printer.
    void exportDealReport();
    void exportDealWorkbook();
    void exportInvestorStatements();
    void printDealReport();
    ReportFlow& reportFlow() const { return *m_reportFlow; }
    // "Back Up Library..." and "Export Library...".
    LibraryFlow& libraryFlow() const { return *m_libraryFlow; }
    // Opens the deal file at `path` as the open command does, without a panel.
    void openFileAt(const QString& path);
    // Puts the deal of each file into the list (in place of a deal with the same id, else
    // last), as one undoable action, and selects the last one; the last file read becomes the
    // current file. Files that cannot be read are named in one alert; the others still open.
    // A JSON Lines file (.jsonl) puts all its deals, all or none, as an action of its own (see
    // DealStore::putDeals); it is read as an import is, jsonLinesOpenFinished() telling when.
    void openFiles(const QStringList& paths);
    // Asks for a CSV or JSON Lines file and adds its rows as new deals, all or none (a line
    // that is not a deal is named, with its number, and nothing is added). Only a regular
    // file is read. One of importInBackgroundSize bytes or more is read on the work pool under
    // a progress dialog; csvImportFinished() tells when its deals (or its problems) are in.
    void importCSV();
    // Adds the deals read from a CSV text as one undoable action; the problems otherwise.
    void importCSVText(const QByteArray& text);

    void showAlert(const QString& message);

    // Opens the "Compare Deals" window, or brings the open one to the front.
    void showCompareDeals();
    // The comparison window while it is open.
    CompareDealsWindow* compareDealsWindow() const;
    // Opens the "Maximum Offer" sheet on the selected deal.
    void showMaxOfferSheet();
    // Opens the "Size Loan" sheet on the selected deal.
    void showLoanSizingSheet();
    // Adds the bundled example deals as new deals, one undoable step; an alert when they are
    // not installed or cannot be read.
    void openExampleDeals();
    // Opens the Preferences (who presents the investor reports).
    void showPreferences();
    // The Preferences while they are shown.
    PreferencesDialog* preferencesDialog() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr QSize minimumContentSize{1200, 700};
    static constexpr QSize idealContentSize{1400, 800};
    static constexpr int minimumSidebarWidth = 200;
    static constexpr int maximumSidebarWidth = 300;
    static constexpr qint64 importInBackgroundSize = 1024 * 1024;

signals:
    void csvImportFinished();
    void jsonLinesOpenFinished();

private:
    void openJsonLines(const QString& path);
    // Reads the CSV or JSON Lines file at once or, when large, on the work pool under a
    // progress dialog titled `title`; `show` takes the outcome on the UI thread.
    void readDealsFile(const QString& path, const QString& title,
                       const std::function<void(const ImportedCsv&)>& show);
    static QString problemLines(const QStringList& problems);
    void addImportedDeals(const std::expected<QList<Deal>, QStringList>& deals);
    void showSelectedDeal();
    bool emptyStateShowsNoMatches() const;
    void showSidebar(bool showing);

    DealStore& m_dealStore;
    CommandHub& m_commandHub;
    AppState* m_appState = nullptr;
    ReportFlow* m_reportFlow = nullptr;
    LibraryFlow* m_libraryFlow = nullptr;
    QSplitter* m_splitter = nullptr;
    SidebarView* m_sidebar = nullptr;
    QStackedWidget* m_detailColumn = nullptr;
    EmptyStateView* m_emptyState = nullptr;
    DealDetailView* m_detailView = nullptr;
    QAction* m_newDealAction = nullptr;
    QAction* m_editAction = nullptr;
    QPointer<DealInputView> m_newDealSheet;
    QPointer<QMessageBox> m_alert;
    QPointer<CompareDealsWindow> m_compareWindow;
    QPointer<MaxOfferSheet> m_maxOfferSheet;
    QPointer<LoanSizingSheet> m_loanSizingSheet;
    QPointer<PreferencesDialog> m_preferences;
    QString m_alertMessage;
};

} // namespace glimmox
