// The compact analyzer: one window over deals kept in memory only.
#include "compact/MainWindow.h"
#include "model/PlatformFiles.h"
#include "model/SettingsFileCheck.h"
#include "model/WorkPool.h"
#include "widgets/DeferredIconStyle.h"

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
