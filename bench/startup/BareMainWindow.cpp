// The bare window the programs' start-up is compared with: a QMainWindow with a menu bar of
// four menus and an empty central widget, shown and left to the event loop.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    for (const char* title : {"File", "Edit", "View", "Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int item = 0; item < 5; ++item) {
            menu->addAction(QStringLiteral("Item %1").arg(item));
        }
    }
    window.setCentralWidget(new QWidget);
    window.resize(1400, 860);
    window.show();
    return QApplication::exec();
}
