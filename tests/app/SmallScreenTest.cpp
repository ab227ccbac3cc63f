// The window on a screen smaller than its ideal size (1024 × 640, from small-screen.json):
// it fits the screen's available area, centred, with its menu bar and sidebar on screen, and
// a kept frame that lies off the screen comes back.
#include "screens/SidebarView.h"
#include "tests/app/AppFixture.h"

#include <QMenuBar>
#include <QScreen>

namespace glimmox::testing {
namespace {

class SmallScreenTest : public AppFixture
{
protected:
    QRect available() const { return window().screen()->availableGeometry(); }

    void expectWholeOnScreen(const char* when)
    {
        const QRect area = available();
        ASSERT_LT(area.width(), 1400) << "needs the small screen of small-screen.json";
        EXPECT_TRUE(area.contains(window().frameGeometry())) << when;
        const QWidget* menuBar = window().menuBar();
        EXPECT_TRUE(area.contains(QRect(menuBar->mapToGlobal(QPoint(0, 0)), menuBar->size())))
            << when;
        const QWidget* sidebar = content().sidebar();
        EXPECT_TRUE(area.contains(sidebar->mapToGlobal(QPoint(0, 0)))) << when;
        EXPECT_GE(sidebar->width(), 250) << when;
    }
};

TEST_F(SmallScreenTest, TheWindowFitsTheScreenCentred)
{
    expectWholeOnScreen("first launch");
    EXPECT_EQ(window().frameGeometry().size(), available().size());
    EXPECT_LE((window().frameGeometry().center() - available().center()).manhattanLength(), 2);
}

TEST_F(SmallScreenTest, AFrameKeptOffTheScreenComesBack)
{
    window().move(5000, 4000);
    window().close();
    app.reset();
    startApp();
    expectWholeOnScreen("after restoring a frame off the screen");
}

} // namespace
} // namespace glimmox::testing
