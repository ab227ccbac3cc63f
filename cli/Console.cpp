#include "Console.h"

#include "Commands.h"
#include "Report.h"

#include <cstdio>

namespace glimmox::cli {

void writeOut(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

int writeDocumentOut(const QByteArray& bytes, const QString& what)
{
    writeOut(bytes);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        writeError(QStringLiteral("-: not written: standard output could not take the ") + what);
        return exitUsageOrInput;
    }
    return exitSuccess;
}

void writeError(const QString& line)
{
    const QByteArray bytes = (QStringLiteral("glimmox: ") + visibleText(line)).toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

int usageError(const QString& message)
{
    writeError(message);
    std::fputs("Try 'glimmox --help' for more information.\n", stderr);
    return exitUsageOrInput;
}

} // namespace glimmox::cli
