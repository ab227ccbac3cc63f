// Preloaded into a program: once its first main window has been painted and put on the
// screen, writes "first-paint-ns N C" to standard output and ends the program's event loop; N
// is the monotonic clock in nanoseconds (the same clock for every process of the machine), C
// the processor time the process has used so far, all its threads together.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <QApplication>
#include <QMainWindow>

namespace {

class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            m_seen = true;
            // The window's own paint event opens its paint pass; its children and the flush to
            // the screen follow before the event loop turns again, which is when this reports.
            QMetaObject::invokeMethod(this, &FirstPaintWatch::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void report()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        timespec used{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        std::printf("first-paint-ns %lld %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    static_cast<long long>(used.tv_sec) * 1'000'000'000LL + used.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool m_seen = false;
};

void watchForFirstPaint()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintWatch(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstPaint)
