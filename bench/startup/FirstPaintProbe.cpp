// Preloaded into a program: once its first main window has been painted and put on the
// screen, writes one line to standard output and ends the program's event loop:
//   first-paint WALL CPU LOADED_WALL LOADED_CPU
// WALL is the monotonic clock in nanoseconds (one clock for every process of the machine),
// CPU the processor time the process has used so far (all its threads), and the LOADED pair
// the same two when the program's libraries had been loaded, just before its main function.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <QApplication>
#include <QMainWindow>

namespace {

struct Moment
{
    long long wall;
    long long cpu;

    static Moment now()
    {
        timespec used{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        const auto wall = std::chrono::steady_clock::now().time_since_epoch();
        return {std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count(),
                static_cast<long long>(used.tv_sec) * 1'000'000'000LL + used.tv_nsec};
    }
};

// Made when the loader runs this library's initialisers: after those of the libraries it
// uses (Qt's), before the program's own.
const Moment loaded = Moment::now();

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
        const Moment painted = Moment::now();
        std::printf("first-paint %lld %lld %lld %lld\n", painted.wall, painted.cpu, loaded.wall,
                    loaded.cpu);
        std::fflush(stdout);
        // For a profile of the start alone: the process ends here, before any clean-up.
        if (qEnvironmentVariableIsSet("GLIMMOX_PROBE_END_AT_PAINT")) {
            std::_Exit(0);
        }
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
