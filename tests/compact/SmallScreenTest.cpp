// The compact window on a screen smaller than its 1000 × 700 (1024 × 640, from
// small-screen.json): it fits the screen's available area, centred; a kept frame that lies
// off the screen comes back.
#include "tests/compact/CompactTestSupport.h"

#include <QScreen>
#include <QSettings>

using glimmox::compact::MainWindow;

namespace {

using CompactSmallScreen = compact_test::CompactWindowTest;

TEST_F(CompactSmallScreen, TheWindowFitsTheScreenCentred)
{
    const QRect area = window->screen()->availableGeometry();
    ASSERT_LT(area.height(), 700) << "needs the small screen of small-screen.json";
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    EXPECT_EQ(window->size(), QSize(1000, area.height())) << "the width that fits is kept";
    EXPECT_LE((window->frameGeometry().center() - area.center()).manhattanLength(), 2);
}

TEST_F(CompactSmallScreen, AFrameKeptOffTheScreenComesBack)
{
    window->move(5000, 4000);
    window->close();
    const MainWindow reopened;
    EXPECT_TRUE(reopened.screen()->availableGeometry().contains(reopened.frameGeometry()));
}

} // namespace
