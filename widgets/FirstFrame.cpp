#include "widgets/FirstFrame.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace glimmox::firstframe {

namespace {

struct Waiting
{
    QPointer<QObject> context;
    std::function<void()> work;
};

struct Gate
{
    QList<QPointer<QWidget>> holders;
    QList<Waiting> waiting;
};

Gate& gate()
{
    static Gate instance;
    return instance;
}

// Runs what waits once no window holds the first frame any longer.
void releaseIfNoneHolds()
{
    Gate& state = gate();
    state.holders.removeAll(nullptr);
    if (!state.holders.isEmpty()) {
        return;
    }
    // Work run now may ask for more, which then runs at once.
    const QList<Waiting> due = std::exchange(state.waiting, {});
    for (const Waiting& each : due) {
        if (each.context) {
            each.work();
        }
    }
}

void release(QWidget* window)
{
    gate().holders.removeAll(window);
    releaseIfNoneHolds();
}

// Watches one window until its first paint.
class PaintWatch final : public QObject
{
public:
    explicit PaintWatch(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
        // A window not shown by the first turn of the event loop does not hold anything back.
        QTimer::singleShot(0, this, [this] {
            if (!m_window->isVisible()) {
                done();
            }
        });
    }

    ~PaintWatch() override
    {
        // The window goes unpainted: nothing waits for it.
        if (!m_done) {
            gate().holders.removeAll(m_window.data());
            QTimer::singleShot(0, &releaseIfNoneHolds);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Hidden before it was painted, it will not be until shown again.
        if (watched == m_window && !m_queued &&
            (event->type() == QEvent::Paint || event->type() == QEvent::Hide)) {
            m_queued = true;
            // After the whole paint pass, children and the flush to the screen included.
            QTimer::singleShot(0, this, &PaintWatch::done);
        }
        return false;
    }

private:
    void done()
    {
        if (m_done) {
            return;
        }
        m_done = true;
        m_window->removeEventFilter(this);
        release(m_window);
        deleteLater();
    }

    QPointer<QWidget> m_window;
    bool m_queued = false;
    bool m_done = false;
};

} // namespace

void holdUntilPainted(QWidget* window)
{
    if (!window) {
        return;
    }
    gate().holders.append(window);
    new PaintWatch(window);
}

bool held()
{
    Gate& state = gate();
    state.holders.removeAll(nullptr);
    return !state.holders.isEmpty();
}

void afterFirstFrame(QObject* context, std::function<void()> work)
{
    if (!held()) {
        work();
        return;
    }
    gate().waiting.append({context, std::move(work)});
}

} // namespace glimmox::firstframe
