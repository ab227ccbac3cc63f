#pragma once

// Files that are not regular files, made inside a test's own temporary folder: a FIFO, a
// socket, a character device (only when running as root; it has the numbers of the null
// device, so writing to it loses the bytes and reading it gives nothing), and a loop of
// symbolic links. Nothing here touches the machine's /dev.

#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QString>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace glimmox::testing {

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A bound Unix socket stays on the disk after its descriptor is closed.
inline bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        descriptor >= 0 &&
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return bound;
}

// False when not privileged: the caller skips its device case.
inline bool makeNullDevice(const QString& path)
{
    return ::geteuid() == 0 &&
           ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

inline bool makeSymlinkLoop(const QString& first, const QString& second)
{
    return QFile::link(second, first) && QFile::link(first, second);
}

inline bool isFifo(const QString& path)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

inline bool isSocket(const QString& path)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

inline bool isCharacterDevice(const QString& path)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

// Opens the FIFO for reading without waiting for a writer, so that a writer finds a reader.
// Whatever is then written (less than the pipe's 64 KiB buffer) waits in the pipe for readAll.
class FifoReader
{
public:
    explicit FifoReader(const QString& path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK))
    {
    }
    ~FifoReader()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }

    QByteArray readAll()
    {
        QByteArray bytes;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_descriptor, buffer, sizeof buffer);
            if (got <= 0) {
                return bytes;
            }
            bytes.append(buffer, got);
        }
    }

private:
    int m_descriptor;
};

} // namespace glimmox::testing
