// Writes a deal with an 8 MiB name to the path given, over and over, until it is killed.
#include "store/DealFileManager.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        return 2;
    }
    const glimmox::Deal deal{.name = QString(8 * 1024 * 1024, QLatin1Char('x'))};
    for (;;) {
        if (!glimmox::writeDealFile(arguments[1], deal)) {
            return 1;
        }
    }
}
