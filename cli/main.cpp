// glimmox: the command-line analyzer of deal files, built on the application's engine.
#include "Commands.h"
#include "PlatformFiles.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <QCoreApplication>
#include <QGuiApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
    glimmox::platform::ignoreFileSizeLimitSignal();
#if defined(__GLIBC__)
    // Batches of thousands of deals allocate and free the same few megabytes again and again;
    // kept rather than handed back to the system, they are not faulted in anew each time.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
    // The investor report lays out text with Qt's font database, which needs a GUI
    // application; it draws nothing on screen, so no display is needed.
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("glimmox"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMOX_VERSION));
    const int status = glimmox::cli::run(QCoreApplication::arguments().mid(1));
    std::fflush(stdout);
    return status;
}
