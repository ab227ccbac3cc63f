#include "app/ReportFlow.h"

#include "model/WorkPool.h"
#include "report/DealReport.h"
#include "report/DealWorkbook.h"
#include "store/DealFileManager.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

namespace glimmox {

namespace {

bool askWithDialog(QWidget& window, QPrinter& printer)
{
    QPrintDialog dialog(&printer, &window);
    dialog.setWindowTitle(ReportFlow::tr("Print"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

ReportFlow::ReportFlow(QWidget& window, std::function<void(const QString&)> alert)
    : QObject(&window)
    , m_window(window)
    , m_alert(std::move(alert))
{
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, [this] {
        if (m_progress) {
            m_progress->close();
            m_progress->deleteLater();
        }
        const QString message = m_watcher.result();
        if (!message.isEmpty()) {
            m_alert(message);
        }
        emit finished();
    });
}

ReportFlow::~ReportFlow()
{
    // The task holds copies only; waiting keeps its printer from outliving the window's end.
    m_watcher.waitForFinished();
}

bool ReportFlow::isRunning() const
{
    return m_watcher.isRunning();
}

void ReportFlow::setPrinterQuestion(PrinterQuestion question)
{
    m_printerQuestion = std::move(question);
}

void ReportFlow::exportReport(const Deal& deal)
{
    if (isRunning()) {
        return;
    }
    const std::optional<QString> location =
        DealFileManager::shared().fileChooser().chooseSaveLocation(
            tr("Export Deal Report"), reportFileName(deal), tr("PDF files (*.pdf)"),
            QStringLiteral("pdf"));
    if (!location) {
        m_alert(tr("Failed to export: ") + tr("Export was cancelled"));
        return;
    }
    const QString path = *location;
    const DealReportOptions options = defaultReportOptions();
    start(
        [deal, path, options] {
            const auto written = writeDealReportFile(path, collectDealReportData(deal), options);
            return written ? tr("Successfully exported the deal report")
                           : tr("Failed to export: ") + written.error().localizedDescription;
        },
        tr("Preparing the deal report..."), tr("Deal Report"));
}

void ReportFlow::exportWorkbook(const Deal& deal)
{
    if (isRunning()) {
        return;
    }
    const std::optional<QString> location =
        DealFileManager::shared().fileChooser().chooseSaveLocation(
            tr("Export Deal Workbook"), workbookFileName(deal), tr("Excel workbooks (*.xlsx)"),
            QStringLiteral("xlsx"));
    if (!location) {
        m_alert(tr("Failed to export: ") + tr("Export was cancelled"));
        return;
    }
    const QString path = *location;
    start(
        [deal, path] {
            const auto written = writeDealWorkbookFile(path, deal);
            return written ? tr("Successfully exported the deal workbook")
                           : tr("Failed to export: ") + written.error().localizedDescription;
        },
        tr("Preparing the deal workbook..."), tr("Deal Workbook"));
}

void ReportFlow::printReport(const Deal& deal)
{
    if (isRunning()) {
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const DealReportOptions options = defaultReportOptions();
    printer->setPageLayout(reportPageLayout(options.locale));
    printer->setDocName(reportFileName(deal));
    printer->setCreator(QStringLiteral("Glimmox Starvel Syndication Analyzer"));
    const bool accepted =
        m_printerQuestion ? m_printerQuestion(*printer) : askWithDialog(m_window, *printer);
    if (!accepted) {
        return;
    }
    start(
        [deal, printer, options] {
            return printDealReport(*printer, collectDealReportData(deal), options)
                       ? QString()
                       : tr("Failed to print: the printer could not be started");
        },
        tr("Preparing the deal report..."), tr("Deal Report"));
}

void ReportFlow::start(std::function<QString()> work, const QString& label, const QString& title)
{
    m_progress = new QProgressDialog(label, QString(), 0, 0, &m_window);
    m_progress->setObjectName(QStringLiteral("ReportProgress"));
    m_progress->setWindowTitle(title);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setCancelButton(nullptr);
    m_progress->setMinimumDuration(300);
    m_progress->setValue(0);
    m_watcher.setFuture(QtConcurrent::run(workPool(), std::move(work)));
}

} // namespace glimmox
