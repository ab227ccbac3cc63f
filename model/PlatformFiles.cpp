/*
 * Examines, reads and writes files by path, through system calls on Unix and through QFileInfo and
 * QFile elsewhere. readSmallFile examines the path first and opens only a regular file within the
 * limit, while the Unix writeToStream opens first and then checks what it got. Failures come back
 * as values carrying the system's words. The last functions deal with process or thread state
 * instead: whether a stream is a terminal, one ignored signal, and the thread's descriptor table.
 */
#include "model/PlatformFiles.h"

#include <algorithm>
#include <csignal>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace glimmox::platform {

QString kindName(PathKind kind)
{
    switch (kind) {
    case PathKind::regularFile:
        return QStringLiteral("a regular file");
    case PathKind::folder:
        return QStringLiteral("a folder");
    case PathKind::characterDevice:
        return QStringLiteral("a device");
    case PathKind::fifo:
        return QStringLiteral("a FIFO");
    case PathKind::blockDevice:
        return QStringLiteral("a block device");
    case PathKind::socket:
        return QStringLiteral("a socket");
    case PathKind::symlinkLoop:
        return QStringLiteral("a loop of symbolic links");
    // These kinds share the general words below. With each kind listed and no default, a compiler
    // can warn when a new one is not handled.
    case PathKind::missing:
    case PathKind::otherKind:
    case PathKind::inaccessible:
        break;
    }
    return QStringLiteral("not a regular file");
}

#if defined(Q_OS_UNIX)

namespace {

// strerror answers in the encoding of the C locale, hence the local 8-bit conversion. Takes the
// error as an argument because errno may change before the text is wanted.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The mode comes from stat, which follows links, so a symbolic link itself never turns up here.
PathKind kindOf(mode_t mode)
{
    if (S_ISREG(mode)) {
        return PathKind::regularFile;
    }
    if (S_ISDIR(mode)) {
        return PathKind::folder;
    }
    if (S_ISCHR(mode)) {
        return PathKind::characterDevice;
    }
    if (S_ISFIFO(mode)) {
        return PathKind::fifo;
    }
    if (S_ISBLK(mode)) {
        return PathKind::blockDevice;
    }
    if (S_ISSOCK(mode)) {
        return PathKind::socket;
    }
    return PathKind::otherKind;
}

// Blocks SIGPIPE in this thread for its lifetime; a SIGPIPE raised meanwhile (and not
// already pending before) is consumed before the old mask comes back.
class PipeSignalBlock
{
public:
    PipeSignalBlock()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        // Must be asked before anything is written: a SIGPIPE already pending belongs to whoever
        // blocked it earlier, and the destructor then leaves it alone.
        m_wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~PipeSignalBlock()
    {
        if (!m_wasPending) {
            const timespec noWait{};
            // With a zero timeout this returns at once when nothing is pending. It has to run
            // before the mask is restored, or the pending signal would be delivered at that moment
            // and could end the program.
            while (sigtimedwait(&m_pipe, nullptr, &noWait) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    // A copy would consume signals and restore the mask a second time.
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_previous{};
    bool m_wasPending = false;
};

} // namespace

namespace {

PathStatus statusOf(const char* name)
{
    // The word struct is needed, since a function is called stat as well.
    struct stat status
    {
    };
    if (::stat(name, &status) == 0) {
        return {kindOf(status.st_mode), S_ISREG(status.st_mode) ? qint64(status.st_size) : 0, {}};
    }
    // Kept at once, because later calls may overwrite errno.
    const int error = errno;
    switch (error) {
    case ENOENT:
    // A path that goes on below a plain file, such as notes.txt/a, leads to nothing and so counts
    // as missing.
    case ENOTDIR:
        return {PathKind::missing, 0, systemReason(error)};
    case ELOOP:
        return {PathKind::symlinkLoop, 0, QStringLiteral("too many levels of symbolic links")};
    default:
        return {PathKind::inaccessible, 0, systemReason(error)};
    }
}

} // namespace

PathStatus pathStatus(const QString& path)
{
    return statusOf(QFile::encodeName(path).constData());
}

SmallFileRead readSmallFile(const QString& path, qint64 limit, QByteArray& buffer)
{
    using Outcome = SmallFileRead::Outcome;
    SmallFileRead result;
    const QByteArray name = QFile::encodeName(path);
    result.status = statusOf(name.constData());
    // Emptied before the early returns, so that a reused buffer never shows the previous file's
    // bytes for a file that was not read.
    buffer.resize(0);
    if (result.status.kind != PathKind::regularFile) {
        return result;
    }
    if (result.status.size > limit) {
        result.outcome = Outcome::tooLarge;
        return result;
    }
    // Without blocking, a FIFO put in the file's place since it was examined opens and reads
    // as empty instead of waiting for a writer.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        result.outcome = Outcome::openFailed;
        result.reason = qt_error_string(errno);
        return result;
    }
    // One byte more than the size asks the kernel to show the end in the same read: a read
    // shorter than asked is the end of a regular file.
    qint64 done = 0;
    // For a file of 100 bytes this asks for 101: getting 100 ends the loop after one read. An
    // empty file asks for 1 and gets 0.
    qint64 wanted = result.status.size + 1;
    result.outcome = Outcome::read;
    while (true) {
        // The data pointer is taken anew after each resize, as growing can move the bytes.
        buffer.resize(done + wanted);
        const ssize_t got = ::read(descriptor, buffer.data() + done, std::size_t(wanted));
        if (got < 0) {
            // A signal came before any byte was read; the same range is asked for again.
            if (errno == EINTR) {
                continue;
            }
            result.outcome = Outcome::readFailed;
            result.reason = qt_error_string(errno);
            // Drops what was read so far: the resize after the loop then leaves the buffer empty.
            done = 0;
            break;
        }
        done += got;
        if (got < wanted) {
            break;
        }
        // Reached only after a full read, so the file is longer than its status said.
        if (done > limit) {
            result.outcome = Outcome::grew;
            done = 0;
            break;
        }
        // At least 1, since done ≤ limit here. With a limit of 1000 and 101 bytes read, it asks
        // for 900 more; if all arrive, done is 1001 and the file has grown too far.
        wanted = std::min<qint64>(64 * 1024, limit + 1 - done);
    }
    ::close(descriptor);
    buffer.resize(done);
    return result;
}

bool isSameFile(const QString& first, const QString& second)
{
    struct stat a
    {
    };
    struct stat b
    {
    };
    // An inode number is unique only within its device, so both must match. A path that cannot be
    // examined makes the answer false.
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

std::expected<void, QString> writeToStream(const QString& path, QByteArrayView bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Without a reader, opening a FIFO for writing would wait for one for ever; without
    // blocking it fails at once with ENXIO.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        const int error = errno;
        return std::unexpected(error == ENXIO ? QStringLiteral("no program is reading from it")
                                              : systemReason(error));
    }
    struct stat status
    {
    };
    // Asks the descriptor, not the path, so the answer holds for the very thing that was opened.
    if (::fstat(descriptor, &status) != 0 ||
        !(S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))) {
        // Replaced by something else since it was examined: never write into a file in place.
        ::close(descriptor);
        return std::unexpected(QStringLiteral("it changed while it was being opened"));
    }
    // Blocking is restored for the writes: a full FIFO then makes them wait for the reader instead
    // of failing with EAGAIN.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags != -1) {
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    // A reader that goes away mid-stream raises SIGPIPE, which would end the whole program:
    // blocked here, the write fails with EPIPE instead, and the signal it left is taken back.
    const PipeSignalBlock pipeSignal;
    qsizetype done = 0;
    // One write may take only part of the bytes; the next goes on from there.
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(descriptor, bytes.data() + done, std::size_t(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved before close, which can set errno itself.
            const int error = errno;
            ::close(descriptor);
            return std::unexpected(QStringLiteral("%1 (after %2 of %3 bytes)")
                                       .arg(systemReason(error))
                                       .arg(done)
                                       .arg(bytes.size()));
        }
        done += written;
    }
    // Some write errors show only on closing. An interrupted close is not counted as a failure,
    // and it is not repeated, as Linux has already released the descriptor by then.
    if (::close(descriptor) != 0 && errno != EINTR) {
        return std::unexpected(systemReason(errno));
    }
    return {};
}

#else

PathStatus pathStatus(const QString& path)
{
    const QFileInfo info(path);
    // exists follows links, so a link that leads nowhere is missing here too.
    if (!info.exists()) {
        return {PathKind::missing, 0, QStringLiteral("No such file")};
    }
    if (info.isDir()) {
        return {PathKind::folder, 0, {}};
    }
    if (info.isFile()) {
        return {PathKind::regularFile, info.size(), {}};
    }
    return {PathKind::otherKind, 0, {}};
}

SmallFileRead readSmallFile(const QString& path, qint64 limit, QByteArray& buffer)
{
    using Outcome = SmallFileRead::Outcome;
    SmallFileRead result;
    result.status = pathStatus(path);
    buffer.resize(0);
    if (result.status.kind != PathKind::regularFile) {
        return result;
    }
    if (result.status.size > limit) {
        result.outcome = Outcome::tooLarge;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = Outcome::openFailed;
        result.reason = file.errorString();
        return result;
    }
    // The extra byte tells a file that exactly fills the limit from one that has outgrown it.
    buffer = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.outcome = Outcome::readFailed;
        result.reason = file.errorString();
        buffer.resize(0);
    } else if (buffer.size() > limit) {
        result.outcome = Outcome::grew;
        buffer.resize(0);
    } else {
        result.outcome = Outcome::read;
    }
    return result;
}

bool isSameFile(const QString& first, const QString& second)
{
    const QString a = QFileInfo(first).canonicalFilePath();
    // The canonical path is empty for a file that does not exist; without the first test, two
    // missing files would count as the same one.
    return !a.isEmpty() && a == QFileInfo(second).canonicalFilePath();
}

std::expected<void, QString> writeToStream(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    // WriteOnly alone would truncate; Append prevents that. Unbuffered hands the bytes over during
    // write, so its result shows a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        return std::unexpected(file.errorString());
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        return std::unexpected(file.errorString());
    }
    return {};
}

#endif

bool isTerminal(std::FILE* stream)
{
#if defined(Q_OS_UNIX)
    return ::isatty(::fileno(stream)) == 1;
#else
    Q_UNUSED(stream);
    return false;
#endif
}

void ignoreFileSizeLimitSignal()
{
#if defined(SIGXFSZ)
    // Holds for the whole process, not just the calling thread.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool useOwnDescriptorTable()
{
#if defined(Q_OS_LINUX)
    // On failure the thread goes on with the shared table.
    return ::unshare(CLONE_FILES) == 0;
#else
    return false;
#endif
}

} // namespace glimmox::platform
