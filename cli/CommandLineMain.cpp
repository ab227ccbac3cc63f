#include "Commands.h"
#include "DocumentModule.h"

#include <cstdio>
#include <QCoreApplication>

namespace glimmox::cli {

int runCommandLine()
{
    QCoreApplication::setApplicationName(QStringLiteral("glimmox"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMOX_VERSION));
    const int status = run(QCoreApplication::arguments().mid(1));
    std::fflush(stdout);
    return status;
}

} // namespace glimmox::cli
