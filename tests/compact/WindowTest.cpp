#include "CompactTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

using glimmox::compact::MainWindow;

namespace {

using CompactWindow = compact_test::CompactWindowTest;

} // namespace

TEST_F(CompactWindow, OpensCentredAtItsSizeWithoutAMenuBar)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Glimmox Starvel Syndication Analyzer"));
    EXPECT_EQ(window->size(), QSize(1000, 700));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 2);
    EXPECT_EQ(window->menuWidget(), nullptr);

    window->resize(400, 300);
    EXPECT_GE(window->width(), 900);
    EXPECT_GE(window->height(), 600);
}

TEST_F(CompactWindow, KeepsItsFrameUnderItsOwnName)
{
    window->setGeometry(40, 50, 1100, 760);
    window->close();
    EXPECT_TRUE(QSettings().contains(QStringLiteral("GlimmoxStarvelMainWindow")));

    const MainWindow reopened;
    EXPECT_EQ(reopened.geometry(), QRect(40, 50, 1100, 760));

    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    MainWindow::setApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("GlimmoxStarvel"));
    EXPECT_FALSE(QCoreApplication::organizationName().isEmpty());
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
}

TEST_F(CompactWindow, ClosingTheWindowEndsTheEventLoop)
{
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    // Should the close not end the loop, this ends it with a code that fails the test.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window->isVisible());
}
