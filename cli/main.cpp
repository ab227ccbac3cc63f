// glimmox: the command-line analyzer of deal files, built on the application's engine.
#include "Commands.h"
#include "PlatformFiles.h"

#include <cstdio>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    glimmox::platform::ignoreFileSizeLimitSignal();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glimmox"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMOX_VERSION));
    const int status = glimmox::cli::run(QCoreApplication::arguments().mid(1));
    std::fflush(stdout);
    return status;
}
