#pragma once

#include <cstdio>
#include <expected>
#include <QByteArrayView>
#include <QString>

// The few file-system questions the portable Qt classes cannot answer: what kind of file
// stands at a path once symbolic links are followed (and why a path cannot be followed),
// whether two paths name one file, and writing to a device or FIFO in place. On POSIX
// systems these use the system calls; elsewhere they fall back on QFileInfo and QFile.
namespace glimmox::platform {

enum class PathKind
{
    missing, // nothing there, or a symbolic link that leads nowhere
    regularFile,
    folder,
    characterDevice, // a terminal, /dev/null, /dev/stdout on a terminal ...
    fifo,
    blockDevice,
    socket,
    otherKind,
    symlinkLoop,  // the links do not end: "too many levels of symbolic links"
    inaccessible, // the path cannot be examined (permissions and the like)
};

struct PathStatus
{
    PathKind kind = PathKind::missing;
    qint64 size = 0; // of a regular file
    QString reason;  // the system's words when the path is inaccessible
};

// What stands at `path`, symbolic links followed.
PathStatus pathStatus(const QString& path);

// Reading a small regular file whole, for readers of many files in a row.
struct SmallFileRead
{
    enum class Outcome
    {
        read,       // the bytes are in the buffer
        notRead,    // status says what stands there instead of a regular file
        tooLarge,   // a regular file of status.size bytes, more than the limit
        openFailed, // reason says why
        readFailed, // reason says why
        grew,       // the file grew past the limit while it was read
    };
    Outcome outcome = Outcome::notRead;
    PathStatus status;
    QString reason;
};

// Reads the regular file at `path` into `buffer` (its size set to the file's; its capacity is
// kept, so a buffer used again allocates nothing for files no larger than before) with one
// file-information call, one open, normally one read, and one close. Nothing is opened unless
// the path is a regular file of at most `limit` bytes, and never more than `limit` bytes are
// held: a file that grows meanwhile is read up to one byte past the limit.
SmallFileRead readSmallFile(const QString& path, qint64 limit, QByteArray& buffer);

// A few words for a kind of file that is not a regular file or a folder: "a FIFO", "a socket".
QString kindName(PathKind kind);

// True when both paths name one existing file, whatever links lead to it.
bool isSameFile(const QString& first, const QString& second);

// Writes `bytes` to the character device or FIFO at `path` as a stream, without creating,
// truncating or replacing anything. A FIFO that no program reads is refused at once rather
// than waited on, and a reader that leaves before the end is a failure ("Broken pipe"), not
// a SIGPIPE that ends the program. Fails with the reason in a few words.
std::expected<void, QString> writeToStream(const QString& path, QByteArrayView bytes);

// Whether the stream is a terminal (a person watching), not a file or a pipe.
bool isTerminal(std::FILE* stream);

// A write beyond the file-size limit (`ulimit -f`) then fails with an error that the writer
// reports, instead of killing the process with SIGXFSZ. Does nothing where there is no such
// signal.
void ignoreFileSizeLimitSignal();

// Gives the calling thread a descriptor table of its own, a copy of the process's, so that
// its opens and closes stop contending for the one table all threads share (with many
// threads opening small files, that table's lock is most of the time). Only for threads that
// open, read and close files of their own and end before the process goes on: a descriptor
// the process opens later is not in the copy, and one it closes stays open in the copy until
// the thread ends. False where the system has no such thing; nothing changes then.
bool useOwnDescriptorTable();

} // namespace glimmox::platform
