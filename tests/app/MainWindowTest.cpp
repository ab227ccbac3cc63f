// Start-up and the window: title band, sizes, the frame kept in the settings, the first
// launch, and a new process's empty state.
#include "screens/AppState.h"
#include "screens/EmptyStateView.h"
#include "screens/SidebarView.h"
#include "tests/app/AppFixture.h"

#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QSplitter>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Starts the whole application through AppFixture for each test and checks the real window from
// outside: its geometry, its texts and the first state of the store and sidebar. Where a later
// launch matters, the running application is closed and destroyed and a new one started, with
// QSettings carrying what lasts between the two. Sizes come from content() for the inner area,
// position and frame from window(). After a resize or a splitter move the event loop runs once
// before anything is measured.
class MainWindowTest : public AppFixture
{
protected:
    void restart()
    {
        // Close first, so that whatever the window does on closing happens while the application
        // still exists. References taken from window() or content() before this call are dead
        // after it.
        window().close();
        app.reset();
        startApp();
    }
};

TEST_F(MainWindowTest, StartsWithTitleSizesAndAnEmptyList)
{
    // The title as shown: its "[*]" marks a current file that differs from its deal.
    EXPECT_EQ(window().windowHandle()->title(), u"Glimmox Starvel Syndication Analyzer"_s);
    EXPECT_EQ(window().subtitleLabel()->text(), u"Real Estate Deal Analysis"_s);
    EXPECT_TRUE(window().subtitleLabel()->isVisible());
    EXPECT_EQ(content().size(), QSize(1400, 800));
    EXPECT_GE(window().minimumSizeHint().width(), 1200);
    EXPECT_EQ(content().minimumSize(), QSize(1200, 700));
    EXPECT_TRUE(content().appState().showingSidebar());
    EXPECT_EQ(content().appState().selectedTab(), Tab::analysis);
    EXPECT_TRUE(store().deals().isEmpty());
    EXPECT_EQ(content().sidebar()->listView()->model()->rowCount(), 0);
    EXPECT_TRUE(content().emptyState()->isVisible());
    EXPECT_EQ(content().sidebar()->width(), SidebarView::idealWidth);
}

TEST_F(MainWindowTest, CannotBeMadeSmallerThanTheMinimum)
{
    window().resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_GE(content().width(), 1200);
    EXPECT_GE(content().height(), 700);
}

TEST_F(MainWindowTest, TheSidebarCannotBeDraggedNarrowerThan250)
{
    QSplitter* splitter = content().splitter();
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    // Asks 150 for the sidebar and gives the rest to the other pane, so the sum stays at total and
    // only the minimum can push the sidebar to 250.
    splitter->setSizes({150, total - 150});
    QCoreApplication::processEvents();
    EXPECT_EQ(content().sidebar()->width(), 250);
    EXPECT_EQ(splitter->sizes().at(0), 250);
}

TEST_F(MainWindowTest, FirstLaunchCentresAndIsRemembered)
{
    if (!window().screen()->availableGeometry().contains(window().frameGeometry())) {
        GTEST_SKIP()
            << "the screen is smaller than the window; run through CTest for a desktop-sized one";
    }
    QSettings settings;
    EXPECT_TRUE(settings.value(u"HasLaunchedBefore"_s).toBool());
    const QPoint centre = window().screen()->availableGeometry().center();
    // The length adds both axes' offsets, so 2 leaves one pixel of rounding each way.
    EXPECT_LE((window().frameGeometry().center() - centre).manhattanLength(), 2);

    window().move(window().pos() + QPoint(40, 30));
    const QPoint moved = window().pos();
    restart();
    EXPECT_EQ(window().pos(), moved) << "a later launch keeps the kept frame, not the centre";
    EXPECT_EQ(content().size(), QSize(1400, 800)) << "and starts at the ideal content size";
}

TEST_F(MainWindowTest, ADamagedFrameDoesNotStopStartUp)
{
    // Length 13 takes the 4 escaped bytes, the 8 characters after them and the closing zero.
    for (const QVariant& junk : {QVariant(QByteArray("\x01\xd9\xd0\xcb garbage", 13)),
                                 QVariant(u"text"_s), QVariant(42)}) {
        window().close();
        app.reset();
        QSettings settings;
        settings.setValue(u"GlimmoxStarvelMainWindow/geometry"_s, junk);
        settings.setValue(u"GlimmoxStarvelMainWindow/state"_s, junk);
        settings.sync();
        startApp();
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(content().size(), QSize(1400, 800));
    }
}

} // namespace
} // namespace glimmox::testing
