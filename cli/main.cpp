// glimmox: the command-line analyzer of deal files, built on the application's engine.
#include "cli/DocumentModule.h"
#include "model/PlatformFiles.h"

#include <QCoreApplication>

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
    if (glimmox::cli::isDocumentCommand(argc, argv)) {
        return glimmox::cli::runInDocumentModule(argc, argv);
    }
    QCoreApplication application(argc, argv);
    return glimmox::cli::runCommandLine();
}
