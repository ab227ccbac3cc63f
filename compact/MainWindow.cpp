#include "compact/MainWindow.h"

#include "compact/ContentView.h"
#include "model/Translations.h"
#include "model/WindowPlacement.h"
#include "widgets/AppIcon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>

namespace glimmox::compact {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_content(new ContentView(this))
{
    setCentralWidget(m_content);
    setWindowTitle(tr("Glimmox Starvel Syndication Analyzer"));
    setAttribute(Qt::WA_QuitOnClose);

    resize(1000, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    }
    // A frame kept from an earlier run wins over the centred default, as long as it still
    // fits a screen (restoreGeometry moves it back onto one otherwise).
    const QByteArray frame = QSettings().value(frameSettingsKey()).toByteArray();
    if (!frame.isEmpty()) {
        restoreGeometry(frame);
    }
    fitToScreens();
}

void MainWindow::fitToScreens()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) {
        return;
    }
    QList<QRect> areas;
    for (const QScreen* each : QGuiApplication::screens()) {
        areas.append(each->availableGeometry());
    }
    const QRect placed = placedFrame(geometry(), areas, primary->availableGeometry());
    if (placed == geometry()) {
        return;
    }
    // On a screen smaller than the window the content gives up its minimum size as far as
    // needed to stay whole on the screen.
    m_content->setMinimumSize(m_content->minimumSize().boundedTo(placed.size()));
    setMinimumSize(minimumSize().boundedTo(placed.size()));
    setGeometry(placed);
}

QString MainWindow::frameSettingsKey()
{
    return QStringLiteral("GlimmoxStarvelMainWindow");
}

void MainWindow::setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Glimmox"));
    QCoreApplication::setApplicationName(QStringLiteral("GlimmoxStarvel"));
    // The desktop entry names the window's application; the theme's icon of that name wins
    // over the drawing built into the program.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glimmox.GlimmoxStarvel"));
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.glimmox.GlimmoxStarvelApp"), applicationIcon()));
}

QString MainWindow::installTranslations()
{
    return glimmox::installTranslations(QLocale::system(), QStringLiteral("GlimmoxStarvel"));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings().setValue(frameSettingsKey(), saveGeometry());
    QMainWindow::closeEvent(event);
}

} // namespace glimmox::compact
