// `glimmox analyze --json` on a fuzzed file, in-process: whatever the bytes, the command
// returns one of its exit statuses (0 analysed, 1 calculation error, 2 unreadable file) and
// never crashes or hangs.
#include "cli/Commands.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    // The command's reports are not what is under test here.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deal.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::abort();
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // Standard error carries one line per unreadable file; silence it for the run.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    const int status =
        glimmox::cli::run({QStringLiteral("analyze"), QStringLiteral("--json"), path});
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(null);
    if (status < 0 || status > 2) {
        std::abort();
    }
    return 0;
}
