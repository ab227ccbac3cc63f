// Frames kept where they fit, fitted and centred where they do not, and brought back from
// off every screen.
#include "model/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace glimmox;

namespace {

// Expected positions follow from centring. The frame mostly on the right screen shrinks from 2000
// to 1920 wide and moves down (1080 - 800) / 2 = 140.
TEST(WindowPlacement, FitsMovesBackOrKeeps)
{
    const QRect left(0, 0, 1280, 720); // the primary screen
    // Starts where the left screen ends, so a frame can straddle both: one from x 1200, 2000 wide,
    // has 80 pixels on the left and 1920 here.
    const QRect right(1280, 0, 1920, 1080);
    const struct
    {
        const char* what;
        QRect frame;
        QRect placed;
    } cases[] = {
        {"fits: kept", QRect(100, 50, 1000, 600), QRect(100, 50, 1000, 600)},
        {"fits but reaches over the edges: pushed in", QRect(-20, 300, 1000, 600),
         QRect(0, 120, 1000, 600)},
        {"too wide: fitted and centred", QRect(-60, 0, 1400, 700),
         QRect(0, 0, 1280, 700).translated(0, 10)},
        {"too tall and wide", QRect(0, 0, 1400, 900), QRect(0, 0, 1280, 720)},
        {"on the larger screen: fits there", QRect(1400, 100, 1400, 900),
         QRect(1400, 100, 1400, 900)},
        {"mostly on the right screen: fitted to it", QRect(1200, 0, 2000, 800),
         QRect(1280, 0, 1920, 800).translated(0, 140)},
        {"off every screen: centred on the primary", QRect(5000, 5000, 800, 600),
         QRect(240, 60, 800, 600)},
        {"off every screen and too large", QRect(-9000, 0, 1400, 900), QRect(0, 0, 1280, 720)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placedFrame(c.frame, {left, right}, left), c.placed) << c.what;
    }
    // With an empty screen list the last argument is the area to centre in: (1280 - 300) / 2 = 490
    // and (720 - 200) / 2 = 260.
    EXPECT_EQ(placedFrame(QRect(10, 10, 300, 200), {}, left), QRect(490, 260, 300, 200))
        << "no screen known: the fallback";
}

} // namespace
