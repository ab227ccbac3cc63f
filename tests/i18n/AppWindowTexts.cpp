// The full application's window, started as its main() starts it; see WindowTexts.h.
#include "GlimmoxStarvelApp.h"
#include "MainWindow.h"
#include "WindowTexts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    glimmox::GlimmoxStarvelApp::describeApplication();
    const QString language = glimmox::GlimmoxStarvelApp::installTranslations();
    glimmox::GlimmoxStarvelApp app;
    app.start();
    QCoreApplication::processEvents();
    glimmox::testing::printWindowTexts(language, app.mainWindow());
    return 0;
}
