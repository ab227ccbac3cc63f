#pragma once

#include "model/Deal.h"
#include "report/DealReport.h"

#include <functional>
#include <memory>
#include <optional>
#include <QFutureWatcher>
#include <QObject>
#include <QPageSize>
#include <QPointer>
#include <QString>
#include <QUrl>

class QMessageBox;
class QPrinter;
class QPrintPreviewDialog;
class QProgressDialog;
class QWidget;

namespace glimmox {

// The investor report flows of the main window. "Export Deal Report..." asks for the paper
// (Letter or A4, the locale's first) and for a PDF location through the file chooser, then
// says where the report went with a button that opens it. "Export Deal Workbook..." asks for an
// .xlsx location. "Print..." shows the report in a print preview, from which it is printed.
// The figures are computed (and an export's pages painted, or the workbook written) on the
// thread pool while a busy indicator shows; the sponsor's name, logo and disclaimer come from
// the Preferences. Failures go to `alert`. "Investor Statements..." asks for a folder and writes
// one statement per investor of the deal's syndication into it, on the pool, each file
// atomically, with a progress dialog whose Cancel stops before the next file; the alert then
// says how many were written and names each that failed.
class ReportFlow : public QObject
{
    Q_OBJECT

public:
    // Asks for the printer instead of the preview; true to print. For tests: without one the
    // preview is shown.
    using PrinterQuestion = std::function<bool(QPrinter&)>;
    // Asks for the paper, the locale's proposed; none to cancel. The default shows a dialog.
    using PaperQuestion =
        std::function<std::optional<QPageSize::PageSizeId>(QPageSize::PageSizeId proposed)>;
    // Opens a finished report; false when nothing could open it. QDesktopServices::openUrl
    // unless replaced.
    using UrlOpener = std::function<bool(const QUrl&)>;

    ReportFlow(QWidget& window, std::function<void(const QString&)> alert);
    ~ReportFlow() override;

    void exportReport(const Deal& deal);
    void exportWorkbook(const Deal& deal);
    void printReport(const Deal& deal);
    void exportInvestorStatements(const Deal& deal);
    bool isRunning() const;

    void setPrinterQuestion(PrinterQuestion question);
    void setPaperQuestion(PaperQuestion question);
    void setUrlOpener(UrlOpener opener);

    // The progress of the statements being written, while it is shown.
    QProgressDialog* statementsProgress() const;

    // The message after a successful export, and the print preview, while they are shown.
    QMessageBox* exportedMessage() const;
    QPrintPreviewDialog* printPreview() const;

    // The dialog that asks for Letter or A4, `proposed` chosen first; none when cancelled.
    static std::optional<QPageSize::PageSizeId> askForPaper(QWidget& window,
                                                            QPageSize::PageSizeId proposed);

signals:
    void finished();

private:
    // What a task on the pool reports back: the message for the alert, or the file written.
    struct Outcome
    {
        QString message;
        QString exportedPath;
    };

    // `label` and `title` of the busy indicator; the deal report's when not given.
    void start(std::function<Outcome()> work, const QString& label = {}, const QString& title = {});
    void showExported(const QString& path);
    void showPreview(const DealReportData& data, const DealReportOptions& options);

    QWidget& m_window;
    std::function<void(const QString&)> m_alert;
    PrinterQuestion m_printerQuestion;
    PaperQuestion m_paperQuestion;
    UrlOpener m_urlOpener;
    QFutureWatcher<Outcome> m_watcher;
    QPointer<QProgressDialog> m_progress;
    // The statements: the pool's task reports each file written as its progress.
    QFutureWatcher<void> m_statements;
    QPointer<QProgressDialog> m_statementsProgress;
    QPointer<QMessageBox> m_exported;
    QPointer<QPrintPreviewDialog> m_preview;
};

} // namespace glimmox
