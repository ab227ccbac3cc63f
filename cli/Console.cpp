#include "cli/Console.h"

#include "cli/Commands.h"
#include "cli/Report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace glimmox::cli {

namespace {

// The first error standard output gave, 0 while it has taken everything. Only the main
// thread writes there.
int outputError = 0;
bool outputErrorShown = false;

void noteOutputError()
{
    if (outputError == 0) {
        // A stream that fails without saying why is still a failed stream.
        outputError = errno != 0 ? errno : EIO;
    }
}

} // namespace

void writeOut(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return;
    }
    errno = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size) {
        noteOutputError();
    }
}

void flushOut()
{
    errno = 0;
    if (std::fflush(stdout) != 0) {
        noteOutputError();
    }
}

int writeDocumentOut(const QByteArray& bytes)
{
    writeOut(bytes);
    return standardOutputStatus(exitSuccess, false);
}

int standardOutputStatus(int status, bool last)
{
    flushOut();
    if (std::ferror(stdout)) {
        noteOutputError();
    }
    if (last) {
        // Closing is the last chance for the system to say the bytes did not all land.
        errno = 0;
        if (std::fclose(stdout) != 0) {
            noteOutputError();
        }
    }
    if (outputError == 0) {
        return status;
    }
    if (outputError == EPIPE) {
        // The reader left, as when the output goes to head: nothing more to tell anyone.
        return status;
    }
    if (!outputErrorShown) {
        outputErrorShown = true;
        writeError(QStringLiteral("standard output: ") +
                   QString::fromLocal8Bit(std::strerror(outputError)));
    }
    return exitUsageOrInput;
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
