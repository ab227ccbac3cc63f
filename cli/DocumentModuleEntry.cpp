// The document module: a whole glimmox, document commands included, entered with the
// program's command line.
#include "cli/DocumentModule.h"

#include <cstring>
#include <memory>
#include <QCoreApplication>
#include <QGuiApplication>

extern "C" __attribute__((visibility("default"))) int glimmox_document_module_main(int argc,
                                                                                   char** argv)
{
    // The investor report and statement lay out text with Qt's font database, which needs a
    // GUI application; they draw nothing on screen, so no display is needed.
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 &&
        (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "statement") == 0)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    return glimmox::cli::runCommandLine();
}
