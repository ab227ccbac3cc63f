/*
 * Backs up or exports the deal library on the work pool while a window-modal progress dialog is
 * up. Both jobs take the same path: check, ask for the target, keep the success text in m_success,
 * show the dialog, and hand the future to m_watcher. A job's result is a string, empty for success
 * and otherwise the message to show. The watcher's signals, connected once in the constructor,
 * move the dialog, close it and raise the alert.
 */
#include "app/LibraryFlow.h"

#include "model/WorkPool.h"
#include "store/DealFileManager.h"
#include "store/DealLibrary.h"
#include "store/DealStore.h"
#include "store/LibraryExchange.h"

#include <QDir>
#include <QProgressDialog>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace glimmox {

LibraryFlow::LibraryFlow(DealStore& dealStore, QWidget& window,
                         std::function<void(const QString&)> alert)
    : QObject(&window)
    , m_dealStore(dealStore)
    , m_window(window)
    , m_alert(std::move(alert))
{
    connect(&m_watcher, &QFutureWatcherBase::progressRangeChanged, this, [this](int min, int max) {
        if (m_progress) {
            m_progress->setRange(min, max);
        }
    });
    connect(&m_watcher, &QFutureWatcherBase::progressValueChanged, this, [this](int value) {
        if (m_progress) {
            m_progress->setValue(value);
        }
    });
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        // Later: a modal dialog's setValue handles events, this one among them, and must not
        // return into a deleted dialog.
        if (m_progress) {
            m_progress->hide();
            m_progress->deleteLater();
            m_progress = nullptr;
        }
        // A future that ended without a result has nothing to read, so it gets a text of its own.
        // Otherwise an empty result shows m_success, and a text such as "disk full" is shown as it
        // is.
        const QString failure =
            m_watcher.future().resultCount() > 0 ? m_watcher.result() : tr("the work was stopped");
        m_alert(failure.isEmpty() ? m_success : failure);
        emit finished();
    });
}

// The work holds copies of what it needs, so it may outlive the window; the pool waits for
// it before the program ends.
LibraryFlow::~LibraryFlow() = default;

bool LibraryFlow::isRunning() const
{
    return m_watcher.isRunning();
}

QProgressDialog* LibraryFlow::progress() const
{
    return m_progress.data();
}

QProgressDialog* LibraryFlow::showProgress(const QString& title, const QString& text)
{
    // A range of 0 to 0 draws a busy bar. A backup replaces it with its own range, say 0 to 40,
    // when it reports progress; the export sets no range.
    m_progress = new QProgressDialog(text, QString(), 0, 0, &m_window);
    m_progress->setObjectName(QStringLiteral("LibraryProgress"));
    m_progress->setWindowTitle(title);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setCancelButton(nullptr);
    // Without these two the dialog would reset and hide by itself when the value reaches the
    // maximum; the finished handler is the one to close it.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    m_progress->show();
    return m_progress;
}

void LibraryFlow::backUpLibrary()
{
    const DealLibrary* library = m_dealStore.library();
    if (isRunning()) {
        return;
    }
    if (!library || !library->isOpen()) {
        m_alert(tr("Failed to back up the library: the deals of this session are not kept in a "
                   "library."));
        return;
    }
    const std::expected<QString, FileError> chosen =
        DealFileManager::shared().chooseLibraryBackupLocation();
    if (!chosen) {
        m_alert(tr("Failed to back up the library: ") + chosen.error().localizedDescription);
        return;
    }
    // Only the path goes to the worker thread, not the library object, so nothing there depends on
    // how long that object lives.
    const QString from = library->path();
    const QString out = *chosen;
    m_success = tr("Backed up the deal library to %1").arg(QDir::toNativeSeparators(out));
    showProgress(tr("Back Up Library"), tr("Backing up the deal library..."));
    m_watcher.setFuture(QtConcurrent::run(workPool(), [from, out](QPromise<QString>& promise) {
        // The qualifier picks the free function; the bare name would find this member, which takes
        // no arguments.
        const std::expected<void, QString> copied =
            glimmox::backUpLibrary(from, out, [&promise](int done, int total) {
                promise.setProgressRange(0, total);
                promise.setProgressValue(done);
            });
        promise.addResult(copied ? QString() : copied.error());
    }));
}

void LibraryFlow::exportLibrary()
{
    if (isRunning() || m_dealStore.deals().isEmpty()) {
        return;
    }
    const std::expected<QString, FileError> chosen =
        DealFileManager::shared().chooseLibraryExportLocation();
    if (!chosen) {
        m_alert(tr("Failed to export: ") + chosen.error().localizedDescription);
        return;
    }
    // A snapshot taken after the chooser has returned: changes made to the list from here on are
    // not in the file, and the worker never reads the store.
    const QList<Deal> deals = m_dealStore.deals();
    const QString out = *chosen;
    m_success = tr("Successfully exported to JSON Lines");
    showProgress(tr("Export Library"), deals.size() == 1
                                           ? tr("Exporting 1 deal...")
                                           : tr("Exporting %1 deals...").arg(deals.size()));
    m_watcher.setFuture(QtConcurrent::run(workPool(), [deals, out] {
        const std::expected<void, FileError> written = writeJsonLinesFile(out, deals);
        return written ? QString()
                       : tr("Failed to export: ") + written.error().localizedDescription;
    }));
}

} // namespace glimmox
