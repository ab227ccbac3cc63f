#pragma once

#include <functional>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace glimmox {

class DealStore;

// The deal library's own file commands: "Back Up Library..." copies the SQLite file through
// the online backup, "Export Library..." writes every deal as JSON Lines. Each asks for a
// location, then runs on the thread pool under a progress dialog while the window goes on
// (the library keeps taking the window's changes during a backup); the outcome goes to
// `alert`. A failure leaves the chosen file as it was.
class LibraryFlow : public QObject
{
    Q_OBJECT

public:
    LibraryFlow(DealStore& dealStore, QWidget& window, std::function<void(const QString&)> alert);
    ~LibraryFlow() override;

    void backUpLibrary();
    void exportLibrary();
    bool isRunning() const;
    // The progress dialog while a command runs.
    QProgressDialog* progress() const;

signals:
    void finished();

private:
    QProgressDialog* showProgress(const QString& title, const QString& text);

    DealStore& m_dealStore;
    QWidget& m_window;
    std::function<void(const QString&)> m_alert;
    QFutureWatcher<QString> m_watcher;
    QPointer<QProgressDialog> m_progress;
    QString m_success;
};

} // namespace glimmox
