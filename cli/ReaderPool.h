#pragma once

#include "model/PlatformFiles.h"

#include <numeric>
#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentMap>
#include <QThread>
#include <QThreadPool>

namespace glimmox::cli {

// The threads that read deal files, one per core, for one command. Each takes a descriptor
// table of its own at its first file: thousands of opens and closes from every core would
// otherwise queue on the table the process shares. The threads end with the pool, so their
// copies of the table never outlive the reading. A process that may run on one CPU only (its
// affinity mask, as under taskset) reads on the calling thread: handing each run of files to
// another thread of the same CPU and back would cost time and gain nothing.
class ReaderPool
{
public:
    ReaderPool()
        : m_onCallingThread(QThread::idealThreadCount() <= 1)
    {
        m_pool.setMaxThreadCount(QThread::idealThreadCount());
    }
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;
    ~ReaderPool() { m_pool.waitForDone(); }

    QThreadPool* pool() { return &m_pool; }

    // Whether the work is done on the calling thread rather than on pool().
    bool onCallingThread() const { return m_onCallingThread; }

    // Runs `task(i)` for every i below `count`, on the pool or on the calling thread, and
    // returns when every one has run.
    template <typename Task> void forEach(QThreadPool* pool, qsizetype count, Task task) const
    {
        if (m_onCallingThread) {
            for (qsizetype i = 0; i < count; ++i) {
                task(i);
            }
            return;
        }
        QList<qsizetype> indices(count);
        std::iota(indices.begin(), indices.end(), qsizetype(0));
        QtConcurrent::blockingMap(pool, indices, task);
    }

    // Called by each task before it opens anything. A task that the waiting main thread runs
    // itself (Qt lets it help) keeps the table it has, as that thread goes on after the
    // reading; without an application object the main thread is unknown, and nothing changes.
    static void enterReaderThread()
    {
        thread_local const bool ownTable = [] {
            const QCoreApplication* application = QCoreApplication::instance();
            return application != nullptr && QThread::currentThread() != application->thread() &&
                   platform::useOwnDescriptorTable();
        }();
        Q_UNUSED(ownTable);
    }

private:
    const bool m_onCallingThread;
    QThreadPool m_pool;
};

} // namespace glimmox::cli
