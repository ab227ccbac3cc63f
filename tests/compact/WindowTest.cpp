/*
 * Drives a real compact window through its life: the size and place it opens at, its smallest
 * size, the frame that passes through QSettings to a second window, and the end of the event loop
 * on close. The application's identity is process-wide state, which one test changes and puts
 * back.
 */
#include "tests/compact/CompactTestSupport.h"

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

    // A request below the minimum is clamped: 400 × 300 must come out at 900 × 600 or more.
    window->resize(400, 300);
    EXPECT_GE(window->width(), 900);
    EXPECT_GE(window->height(), 600);
}

TEST_F(CompactWindow, KeepsItsFrameUnderItsOwnName)
{
    // Differs from the default 1000 × 700, so a window that merely opened afresh would fail the
    // comparison below.
    window->setGeometry(40, 50, 1100, 760);
    window->close();
    EXPECT_TRUE(QSettings().contains(QStringLiteral("GlimmoxStarvelMainWindow")));

    const MainWindow reopened;
    EXPECT_EQ(reopened.geometry(), QRect(40, 50, 1100, 760));

    // Saved first, because the call below overwrites them for the whole process and QSettings()
    // finds its store through them.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    MainWindow::setApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("GlimmoxStarvel"));
    EXPECT_FALSE(QCoreApplication::organizationName().isEmpty());
    // The desktop entry of packaging/ and the drawn icon, opaque purple in its middle.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.glimmox.GlimmoxStarvel"));
    const QImage icon = QGuiApplication::windowIcon().pixmap(64, 64).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(qAlpha(icon.pixel(4, 32)), 255);
    EXPECT_GT(qRed(icon.pixel(4, 32)), qGreen(icon.pixel(4, 32)));
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    QGuiApplication::setDesktopFileName({});
    QGuiApplication::setWindowIcon({});
}

TEST_F(CompactWindow, ClosingTheWindowEndsTheEventLoop)
{
    QApplication::setQuitOnLastWindowClosed(true);
    // The zero timer fires once exec() is running, so the close reaches a live loop.
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    // Should the close not end the loop, this ends it with a code that fails the test.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window->isVisible());
}
