// Work asked for while a starting window holds its first frame runs in the event loop's turn
// after that window's first paint, in the order asked; at once while no window holds it.
#include "widgets/FirstFrame.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace glimmox::testing {
namespace {

// Notes each paint of the widget it watches.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget* widget, QStringList& log)
        : m_log(log)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            m_log.append(QStringLiteral("paint"));
        }
        return false;
    }

private:
    QStringList& m_log;
};

TEST(FirstFrameTest, WorkWaitsForTheHoldingWindowsFirstPaint)
{
    QStringList log;
    QObject context;
    firstframe::afterFirstFrame(&context, [&] { log.append(QStringLiteral("at once")); });
    EXPECT_EQ(log, QStringList{QStringLiteral("at once")});
    log.clear();

    auto window = std::make_unique<QWidget>();
    window->resize(200, 100);
    const PaintLog paints(window.get(), log);
    firstframe::holdUntilPainted(window.get());
    EXPECT_TRUE(firstframe::held());
    auto gone = std::make_unique<QObject>();
    firstframe::afterFirstFrame(&context, [&] { log.append(QStringLiteral("first")); });
    firstframe::afterFirstFrame(gone.get(), [&] { log.append(QStringLiteral("gone")); });
    firstframe::afterFirstFrame(&context, [&] {
        log.append(QStringLiteral("second"));
        // Asked for once the frame is on the screen: at once.
        firstframe::afterFirstFrame(&context, [&] { log.append(QStringLiteral("third")); });
    });
    gone.reset();
    window->show();
    EXPECT_TRUE(log.isEmpty());
    QTRY_VERIFY(!firstframe::held());
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log.first(), QStringLiteral("paint"));
    log.removeAll(QStringLiteral("paint"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("first"), QStringLiteral("second"),
                                QStringLiteral("third")}));
}

// A window that is not shown, is hidden before it was painted, or goes unpainted holds back
// nothing for long: the work runs in a turn of the event loop after.
TEST(FirstFrameTest, AWindowThatIsNotPaintedHoldsNothingBack)
{
    const struct
    {
        const char* what;
        std::function<void(std::unique_ptr<QWidget>&)> meanwhile;
    } cases[] = {
        {"never shown", [](std::unique_ptr<QWidget>&) {}},
        {"hidden at once",
         [](std::unique_ptr<QWidget>& window) {
             window->show();
             window->hide();
         }},
        {"deleted", [](std::unique_ptr<QWidget>& window) { window.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = std::make_unique<QWidget>();
        firstframe::holdUntilPainted(window.get());
        QObject context;
        bool ran = false;
        firstframe::afterFirstFrame(&context, [&] { ran = true; });
        c.meanwhile(window);
        EXPECT_FALSE(ran);
        QTRY_VERIFY(ran);
        EXPECT_FALSE(firstframe::held());
    }
}

} // namespace
} // namespace glimmox::testing
