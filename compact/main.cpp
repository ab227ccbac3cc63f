// The compact analyzer: one window over deals kept in memory only.
#include "DeferredIconStyle.h"
#include "MainWindow.h"
#include "PlatformFiles.h"
#include "SettingsFileCheck.h"
#include "WorkPool.h"

#include <QApplication>

int main(int argc, char** argv)
{
    glimmox::platform::ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    glimmox::keepPaintingHelpersFew();
    QApplication::setStyle(new glimmox::DeferredIconStyle);
    glimmox::compact::MainWindow::setApplicationIdentity();
    glimmox::compact::MainWindow::installTranslations();
    // Before anything opens the settings.
    glimmox::guardSettingsFiles();
    // There is no menu and no quit command: closing the window is how the program ends.
    QApplication::setQuitOnLastWindowClosed(true);

    glimmox::compact::MainWindow window;
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
