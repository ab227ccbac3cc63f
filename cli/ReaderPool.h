#pragma once

#include "model/PlatformFiles.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

namespace glimmox::cli {

// The threads that read deal files, one per core, for one command. Each takes a descriptor
// table of its own at its first file: thousands of opens and closes from every core would
// otherwise queue on the table the process shares. The threads end with the pool, so their
// copies of the table never outlive the reading.
class ReaderPool
{
public:
    ReaderPool() { m_pool.setMaxThreadCount(QThread::idealThreadCount()); }
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;
    ~ReaderPool() { m_pool.waitForDone(); }

    QThreadPool* pool() { return &m_pool; }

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
    QThreadPool m_pool;
};

} // namespace glimmox::cli
