// glimmox: the command-line analyzer of deal files, built on the application's engine.
#include "cli/DocumentModule.h"
#include "model/PlatformFiles.h"

#include <cstdio>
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
    // Output goes out in blocks of 256 KiB, not the C library's 4 KiB: a stream of a million
    // lines then takes a system call per few hundred lines instead of one per seven. A
    // terminal keeps its line by line output.
    if (!glimmox::platform::isTerminal(stdout)) {
        static char outputBuffer[256 * 1024];
        std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    }
    if (glimmox::cli::isDocumentCommand(argc, argv)) {
        return glimmox::cli::runInDocumentModule(argc, argv);
    }
    QCoreApplication application(argc, argv);
    return glimmox::cli::runCommandLine();
}
