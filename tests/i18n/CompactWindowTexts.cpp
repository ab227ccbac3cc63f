// The compact program's window, started as its main() starts it; see WindowTexts.h.
#include "MainWindow.h"
#include "WindowTexts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    glimmox::compact::MainWindow::setApplicationIdentity();
    const QString language = glimmox::compact::MainWindow::installTranslations();
    glimmox::compact::MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    glimmox::testing::printWindowTexts(language, window);
    return 0;
}
