/*
 * Sets the application's name and version, runs the arguments after the program's name, and
 * returns the status standardOutputStatus gives.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DocumentModule.h"

#include <QCoreApplication>

namespace glimmox::cli {

int runCommandLine()
{
    QCoreApplication::setApplicationName(QStringLiteral("glimmox"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMOX_VERSION));
    return standardOutputStatus(run(QCoreApplication::arguments().mid(1)), true);
}

} // namespace glimmox::cli
