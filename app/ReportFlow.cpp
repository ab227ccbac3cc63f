/*
 * Exports a deal's report, workbook and investor statements and prints the report, with the slow
 * work on a pool and a progress dialog over the window. Questions are asked on the window's thread
 * first, then a task gets copies of what it needs. Report, workbook and print tasks pass through
 * start() and return an Outcome to the m_watcher handler made in the constructor; the statements
 * use m_statements and a shared StatementsOutcome. isRunning() looks at both watchers, so one job
 * runs at a time. Both handlers end by emitting finished, which the print preview waits for.
 */
#include "app/ReportFlow.h"

#include "app/SponsorSettings.h"
#include "engine/FinancialCalculator.h"
#include "model/WorkPool.h"
#include "report/DealWorkbook.h"
#include "report/InvestorStatement.h"
#include "store/DealFileManager.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QMessageBox>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProgressDialog>
#include <QPromise>
#include <QPushButton>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <QVBoxLayout>

namespace glimmox {

namespace {

// The report's options with the Preferences' sponsor; the logo file is read by
// `withLogo`, on the pool.
DealReportOptions optionsWithSponsor(const SponsorSettings& sponsor)
{
    DealReportOptions options = defaultReportOptions();
    options.sponsorName = sponsor.sponsorName;
    options.disclaimer = sponsor.disclaimer;
    return options;
}

// The options with the logo file's bytes, or why the logo cannot be used.
std::expected<DealReportOptions, QString> withLogo(DealReportOptions options,
                                                   const QString& logoPath)
{
    // An empty path means that no logo was chosen, which is no failure. A chosen logo that cannot
    // be read is one: the document is refused rather than made without it.
    if (logoPath.isEmpty()) {
        return options;
    }
    const auto logo = readReportLogo(logoPath);
    if (!logo) {
        // A free function has no tr() of its own, so it uses that of ReportFlow. The reason starts
        // in lower case because callers put a text such as "Failed to export: " before it.
        return std::unexpected(
            ReportFlow::tr("the logo of the Preferences cannot be used: %1").arg(logo.error()));
    }
    options.logo = *logo;
    return options;
}

// What writing the statements came to, filled in on the pool and read once it has ended.
struct StatementsOutcome
{
    // Folder and total are set before the task starts. The task fills in the rest without a lock,
    // which holds because the window's thread reads the outcome only in the finished handler.
    QString folder;
    // Taken from the deal's own investor list, before the waterfall is computed. The files tried
    // so far are `written` plus the size of `failures`.
    qsizetype total = 0;
    qsizetype written = 0;
    QStringList failures; // "<file name> (<reason>)"
    QString failure;      // why none could be written
};

// Writes one statement per investor into the folder, each under its own file name: two names
// the file names would make the same are told apart by a number, so that none overwrites
// another. Stops before the next file once cancelled.
void writeStatements(QPromise<void>& promise, const Deal& deal, const DealReportOptions& options,
                     const QString& logoPath, StatementsOutcome& outcome)
{
    // Logo and waterfall are settled before the first file, so when either fails the folder is
    // left untouched and `failure` is set instead of an entry in `failures`.
    const auto branded = withLogo(options, logoPath);
    if (!branded) {
        outcome.failure = branded.error();
        return;
    }
    const FinancialCalculator::SyndicationOutcome waterfall =
        FinancialCalculator::calculateSyndication(deal);
    if (!waterfall) {
        outcome.failure = waterfall.error().errorDescription();
        return;
    }
    const QDir folder(outcome.folder);
    // Names are kept case-folded because some file systems take "Oak.pdf" and "oak.pdf" for the
    // same file. The set starts empty and knows the names of this run only.
    QSet<QString> used;
    for (qsizetype i = 0; i < waterfall->investors.size(); ++i) {
        if (promise.isCanceled()) {
            return;
        }
        const QString name = investorStatementFileName(deal, waterfall->investors[i].name);
        QString fileName = name;
        // Each try is built from `name` again, so numbers do not pile up; chopped(4) takes off
        // ".pdf", which the name must end in. For "Oak.pdf", "oak.pdf" and "Oak.pdf" in turn the
        // files become "Oak.pdf", "oak (2).pdf" and "Oak (3).pdf".
        for (int n = 2; used.contains(fileName.toCaseFolded()); ++n) {
            fileName = name.chopped(4) + QStringLiteral(" (%1).pdf").arg(n);
        }
        used.insert(fileName.toCaseFolded());
        const auto written =
            writeInvestorStatementFile(folder.filePath(fileName), deal, *waterfall, i, *branded);
        if (written) {
            ++outcome.written;
        } else {
            // One file that fails does not stop the others; its name and reason are collected for
            // the closing message.
            outcome.failures.append(
                QStringLiteral("%1 (%2)").arg(fileName, written.error().localizedDescription));
        }
        // Counts the files tried, failed ones included, so the bar moves on after a failure too.
        promise.setProgressValue(static_cast<int>(i + 1));
    }
}

} // namespace

// The window owns this object as its QObject parent. `alert` must hold a function, since it is
// called without a check.
ReportFlow::ReportFlow(QWidget& window, std::function<void(const QString&)> alert)
    : QObject(&window)
    , m_window(window)
    , m_alert(std::move(alert))
    , m_urlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    // Connected once for all the jobs of start(). An exported path leads to the box with "Open",
    // otherwise a message goes to the alert, and an Outcome with both empty shows nothing, as
    // after a successful print or when the preview's data is ready. The progress dialog is closed
    // first so that it does not cover what follows.
    connect(&m_watcher, &QFutureWatcher<Outcome>::finished, this, [this] {
        if (m_progress) {
            m_progress->close();
            m_progress->deleteLater();
        }
        const Outcome outcome = m_watcher.result();
        if (!outcome.exportedPath.isEmpty()) {
            showExported(outcome.exportedPath);
        } else if (!outcome.message.isEmpty()) {
            m_alert(outcome.message);
        }
        emit finished();
    });
}

ReportFlow::~ReportFlow()
{
    // The task holds copies only; waiting keeps its printer from outliving the window's end.
    m_watcher.waitForFinished();
    // The statements stop before their next file; the one being written is finished.
    m_statements.disconnect(this);
    // Sets only the flag that writeStatements looks at between two files, so the wait below is
    // still needed. The handler was disconnected before, so it cannot raise an alert from an
    // object being destroyed.
    m_statements.cancel();
    m_statements.waitForFinished();
}

bool ReportFlow::isRunning() const
{
    return m_watcher.isRunning() || m_statements.isRunning();
}

QProgressDialog* ReportFlow::statementsProgress() const
{
    return m_statementsProgress.data();
}

void ReportFlow::exportInvestorStatements(const Deal& deal)
{
    // A running job makes the command do nothing, without a message: a watcher follows one future,
    // and setFuture would drop the one in progress.
    if (isRunning()) {
        return;
    }
    const qsizetype total = deal.syndication ? deal.syndication->investors.size() : 0;
    if (total == 0) {
        m_alert(tr("The deal's syndication has no investors to write statements for"));
        return;
    }
    const std::optional<QString> folder =
        DealFileManager::shared().fileChooser().chooseFolder(tr("Investor Statements"));
    // Leaving the folder question ends the command silently, while the report and workbook exports
    // report a cancelled file question through the alert.
    if (!folder) {
        return;
    }
    const SponsorSettings sponsor = SponsorSettings::load();
    const DealReportOptions options = optionsWithSponsor(sponsor);
    // Shared by the task and the finished handler, so it lives until both have let go of it.
    auto outcome = std::make_shared<StatementsOutcome>();
    outcome->folder = *folder;
    outcome->total = total;

    m_statementsProgress = new QProgressDialog(tr("Writing the investor statements..."),
                                               tr("Cancel"), 0, static_cast<int>(total), &m_window);
    m_statementsProgress->setObjectName(QStringLiteral("StatementsProgress"));
    m_statementsProgress->setWindowTitle(tr("Investor Statements"));
    m_statementsProgress->setWindowModality(Qt::WindowModal);
    // Reaching the last value would otherwise reset and hide the dialog by itself; here the
    // finished handler closes it.
    m_statementsProgress->setAutoReset(false);
    m_statementsProgress->setAutoClose(false);
    // A job done within 300 milliseconds ends without the dialog flashing up.
    m_statementsProgress->setMinimumDuration(300);
    m_statementsProgress->setValue(0);
    // Signals are connected before setFuture, so that neither progress nor the end of a very short
    // task is missed.
    connect(m_statementsProgress, &QProgressDialog::canceled, &m_statements,
            &QFutureWatcher<void>::cancel);
    connect(&m_statements, &QFutureWatcher<void>::progressValueChanged, m_statementsProgress,
            &QProgressDialog::setValue);
    // The watcher is reused for each run, so this handler is single-shot: a lasting connection
    // would report old outcomes again after the next run.
    connect(
        &m_statements, &QFutureWatcher<void>::finished, this,
        [this, outcome] {
            if (m_statementsProgress) {
                m_statementsProgress->close();
                m_statementsProgress->deleteLater();
            }
            const StatementsOutcome& o = *outcome;
            const QString folderText = QDir::toNativeSeparators(o.folder);
            QString message;
            // A cancel may come when the last file is already handled, so isCanceled() alone does
            // not decide. With 5 investors, 3 written and 1 failed make 4 < 5 and the message says
            // cancelled; 4 written and 1 failed make 5, and it says "Wrote 4 of 5" and names the
            // failed one.
            if (!o.failure.isEmpty()) {
                message = tr("Failed to write the investor statements: ") + o.failure;
            } else if (m_statements.isCanceled() && o.written + o.failures.size() < o.total) {
                message = tr("Cancelled: wrote %1 of %2 investor statements to %3")
                              .arg(o.written)
                              .arg(o.total)
                              .arg(folderText);
            } else {
                message = tr("Wrote %1 of %2 investor statements to %3")
                              .arg(o.written)
                              .arg(o.total)
                              .arg(folderText);
            }
            if (!o.failures.isEmpty()) {
                message += QLatin1Char('\n') + tr("Not written: %1").arg(o.failures.join(u"; "));
            }
            m_alert(message);
            emit finished();
        },
        Qt::SingleShotConnection);
    const QString logoPath = sponsor.logoPath;
    // The deal is captured by value, so the caller may change or drop its own while the pool
    // works.
    m_statements.setFuture(
        QtConcurrent::run(workPool(), [deal, options, logoPath, outcome](QPromise<void>& promise) {
            promise.setProgressRange(0, static_cast<int>(outcome->total));
            writeStatements(promise, deal, options, logoPath, *outcome);
        }));
}

// With a question set, printReport asks it and prints directly; with an empty one it opens the
// preview.
void ReportFlow::setPrinterQuestion(PrinterQuestion question)
{
    m_printerQuestion = std::move(question);
}

// An empty question brings back the dialog of askForPaper.
void ReportFlow::setPaperQuestion(PaperQuestion question)
{
    m_paperQuestion = std::move(question);
}

// Replaces the desktop's opener from the constructor. It must hold a function, as "Open" calls it
// without a check.
void ReportFlow::setUrlOpener(UrlOpener opener)
{
    m_urlOpener = std::move(opener);
}

QMessageBox* ReportFlow::exportedMessage() const
{
    // A closed box is deleted only later by the event loop, so the pointer may still be set; a box
    // no longer visible counts as none.
    return m_exported && m_exported->isVisible() ? m_exported.data() : nullptr;
}

QPrintPreviewDialog* ReportFlow::printPreview() const
{
    return m_preview && m_preview->isVisible() ? m_preview.data() : nullptr;
}

std::optional<QPageSize::PageSizeId> ReportFlow::askForPaper(QWidget& window,
                                                             QPageSize::PageSizeId proposed)
{
    QDialog dialog(&window);
    dialog.setObjectName(QStringLiteral("PaperQuestion"));
    dialog.setWindowTitle(tr("Export Deal Report"));
    auto* paper = new QComboBox(&dialog);
    paper->setAccessibleName(tr("Paper Size"));
    paper->addItem(tr("US Letter"), static_cast<int>(QPageSize::Letter));
    paper->addItem(tr("A4"), static_cast<int>(QPageSize::A4));
    // Any proposed size other than A4 selects US Letter, the first item.
    paper->setCurrentIndex(proposed == QPageSize::A4 ? 1 : 0);
    auto* form = new QFormLayout;
    form->addRow(tr("Paper Size"), paper);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Continue"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The size travels as the item's data and not as its index or its text, so order and
    // translation do not matter.
    return static_cast<QPageSize::PageSizeId>(paper->currentData().toInt());
}

void ReportFlow::exportReport(const Deal& deal)
{
    if (isRunning()) {
        return;
    }
    // Read before the paper and file questions, so the report uses the sponsor as it was when the
    // command began.
    const SponsorSettings sponsor = SponsorSettings::load();
    DealReportOptions options = optionsWithSponsor(sponsor);
    const QPageSize::PageSizeId proposed = defaultReportPageSize(options.locale);
    const std::optional<QPageSize::PageSizeId> paper =
        m_paperQuestion ? m_paperQuestion(proposed) : askForPaper(m_window, proposed);
    if (!paper) {
        m_alert(tr("Failed to export: ") + tr("Export was cancelled"));
        return;
    }
    options.pageSize = *paper;
    const std::optional<QString> location =
        DealFileManager::shared().fileChooser().chooseSaveLocation(
            tr("Export Deal Report"), reportFileName(deal), tr("PDF files (*.pdf)"),
            QStringLiteral("pdf"));
    if (!location) {
        m_alert(tr("Failed to export: ") + tr("Export was cancelled"));
        return;
    }
    const QString path = *location;
    const QString logoPath = sponsor.logoPath;
    // The logo is read, the figures computed and the file written on the pool. Success returns
    // just the path, which makes the handler show the box with "Open"; a failure returns just a
    // message.
    start(
        [deal, path, options, logoPath]() -> Outcome {
            const auto branded = withLogo(options, logoPath);
            if (!branded) {
                return {tr("Failed to export: ") + branded.error(), {}};
            }
            const auto written = writeDealReportFile(path, collectDealReportData(deal), *branded);
            if (!written) {
                return {tr("Failed to export: ") + written.error().localizedDescription, {}};
            }
            return {{}, path};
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
        [deal, path]() -> Outcome {
            const auto written = writeDealWorkbookFile(path, deal);
            // Success and failure both come back as a message, so the workbook ends in a plain
            // alert without an "Open" button.
            return {written ? tr("Successfully exported the deal workbook")
                            : tr("Failed to export: ") + written.error().localizedDescription,
                    {}};
        },
        tr("Preparing the deal workbook..."), tr("Deal Workbook"));
}

void ReportFlow::showExported(const QString& path)
{
    // The former box deletes itself on close, so just one is kept and it names the newest file.
    if (m_exported) {
        m_exported->close();
    }
    m_exported =
        new QMessageBox(QMessageBox::NoIcon, tr("Deal Report"),
                        tr("Exported the deal report to %1").arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Ok, &m_window);
    m_exported->setObjectName(QStringLiteral("ReportExported"));
    m_exported->setTextFormat(Qt::PlainText);
    QPushButton* open = m_exported->addButton(tr("Open"), QMessageBox::ActionRole);
    open->setAccessibleName(open->text());
    m_exported->setDefaultButton(QMessageBox::Ok);
    m_exported->setWindowModality(Qt::WindowModal);
    m_exported->setAttribute(Qt::WA_DeleteOnClose);
    // The path is captured by value because the box, and the text in it, are gone once it closes.
    connect(open, &QPushButton::clicked, this, [this, path] {
        if (!m_urlOpener(QUrl::fromLocalFile(path))) {
            m_alert(tr("The report could not be opened: %1").arg(QDir::toNativeSeparators(path)));
        }
    });
    m_exported->open();
}

void ReportFlow::printReport(const Deal& deal)
{
    // The preview is checked as well, since it stays open after its job has ended and isRunning()
    // is false again.
    if (isRunning() || printPreview()) {
        return;
    }
    const SponsorSettings sponsor = SponsorSettings::load();
    const DealReportOptions options = optionsWithSponsor(sponsor);
    const QString logoPath = sponsor.logoPath;
    if (m_printerQuestion) {
        // Shared because QPrinter cannot be copied, while the std::function given to start() needs
        // a copyable closure. The question sets the printer up here, before the pool takes it
        // over.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setPageLayout(reportPageLayout(options.locale));
        printer->setDocName(reportFileName(deal));
        printer->setCreator(QStringLiteral("Glimmox Starvel Syndication Analyzer"));
        if (!m_printerQuestion(*printer)) {
            return;
        }
        start([deal, printer, options, logoPath]() -> Outcome {
            const auto branded = withLogo(options, logoPath);
            if (!branded) {
                return {tr("Failed to print: ") + branded.error(), {}};
            }
            return {printDealReport(*printer, collectDealReportData(deal), *branded)
                        ? QString()
                        : tr("Failed to print: the printer could not be started"),
                    {}};
        });
        return;
    }
    // The figures come from the pool; the preview then lays the pages out as it shows them.
    QPointer<ReportFlow> self(this);
    // Filled on the pool and read after finished. It stays empty when the logo fails, and then the
    // alert appears without a preview.
    auto data = std::make_shared<std::optional<DealReportData>>();
    auto branded = std::make_shared<std::expected<DealReportOptions, QString>>(options);
    start(
        [deal, data, branded, options, logoPath]() -> Outcome {
            *branded = withLogo(options, logoPath);
            if (!*branded) {
                return {tr("Failed to print: ") + branded->error(), {}};
            }
            *data = collectDealReportData(deal);
            return {};
        },
        tr("Preparing the deal report..."), tr("Deal Report"));
    // Connecting after start() is early enough: the watcher reports through the event loop, which
    // runs again only after this method returns. Single-shot keeps a later export from opening
    // this preview again.
    connect(
        this, &ReportFlow::finished, this,
        [this, data, branded] {
            if (*data && *branded) {
                showPreview(**data, **branded);
            }
        },
        Qt::SingleShotConnection);
}

void ReportFlow::showPreview(const DealReportData& data, const DealReportOptions& options)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(reportPageLayout(options.locale, options.pageSize));
    printer->setDocName(reportFileName(data.deal));
    printer->setCreator(QStringLiteral("Glimmox Starvel Syndication Analyzer"));
    m_preview = new QPrintPreviewDialog(printer.get(), &m_window);
    m_preview->setObjectName(QStringLiteral("ReportPreview"));
    m_preview->setWindowTitle(tr("Print Deal Report"));
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview->setWindowModality(Qt::WindowModal);
    // The printer lives as long as the preview that paints on it.
    connect(m_preview, &QObject::destroyed, this, [printer] {});
    // The preview asks for its pages again whenever its settings change, long after this method
    // has returned, so the closure holds its own copies of data and options.
    connect(m_preview, &QPrintPreviewDialog::paintRequested, this,
            [this, data, options](QPrinter* target) {
                if (!printDealReport(*target, data, options)) {
                    m_alert(tr("Failed to print: the printer could not be started"));
                }
            });
    // Nine tenths of the top-level window: 1200 by 800 gives 1080 by 720.
    m_preview->resize(m_window.window()->size() * 9 / 10);
    m_preview->open();
}

// Callers check isRunning() first. `work` runs on a pool thread, so it must not touch widgets;
// what it has to show goes into the Outcome. An empty label or title gets the deal report's text.
void ReportFlow::start(std::function<Outcome()> work, const QString& label, const QString& title)
{
    // The range 0 to 0 gives a busy bar, as these tasks report no progress, and there is no cancel
    // button because they do not look for a cancel.
    m_progress = new QProgressDialog(label.isEmpty() ? tr("Preparing the deal report...") : label,
                                     QString(), 0, 0, &m_window);
    m_progress->setObjectName(QStringLiteral("ReportProgress"));
    m_progress->setWindowTitle(title.isEmpty() ? tr("Deal Report") : title);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setCancelButton(nullptr);
    m_progress->setMinimumDuration(300);
    m_progress->setValue(0);
    m_watcher.setFuture(QtConcurrent::run(workPool(), std::move(work)));
}

} // namespace glimmox
