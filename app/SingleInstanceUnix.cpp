// The single instance on POSIX systems: a Unix-domain stream socket, driven by
// QSocketNotifier, with no library beyond Qt Core. The socket lives in a folder of the user's
// own, and either end checks that the process at the other end is the same user.
#include "app/HandOverMessage.h"
#include "app/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <expected>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace glimmox {

namespace {

// A launch has this long from its connection to the end of its message (it gives up after
// three seconds itself); one that stops halfway is dropped then.
constexpr int launchDeadlineMs = 5000;
// A launch sends its message at once: a connection that brings no bytes for this long is not
// a launch, and is dropped.
constexpr int launchIdleMs = 1000;
// Launches read at the same time. A connection beyond them takes the place of the one that
// has waited longest, so connections held open by anybody keep no launch out.
constexpr int mostLaunches = 8;
// How long listening rests when the process cannot take a connection (out of descriptors).
constexpr int acceptPauseMs = 1000;

#if defined(MSG_NOSIGNAL)
constexpr int sendFlags = MSG_NOSIGNAL;
#else
constexpr int sendFlags = 0; // SO_NOSIGPIPE, set on every socket, does it instead
#endif

// A file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    void reset()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

// Neither blocking nor inherited by the programs this one starts, nor raising SIGPIPE.
[[maybe_unused]] void makeQuiet(int fd)
{
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
#if defined(SO_NOSIGPIPE)
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
}

Descriptor streamSocket()
{
#if defined(SOCK_CLOEXEC) && defined(SOCK_NONBLOCK)
    return Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
#else
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    if (socket.isValid()) {
        makeQuiet(socket.get());
    }
    return socket;
#endif
}

struct Address
{
    sockaddr_un address{};

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
    static socklen_t size() { return sizeof(sockaddr_un); }
};

std::optional<Address> addressOf(const QByteArray& path)
{
    Address result;
    result.address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof result.address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(result.address.sun_path, path.constData(), size_t(path.size()));
    return result;
}

// The user of the process at the other end of a connected socket.
std::optional<uid_t> peerUser(int fd)
{
#if defined(SO_PEERCRED)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
        size == sizeof credentials) {
        return credentials.uid;
    }
#else
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(fd, &user, &group) == 0) {
        return user;
    }
#endif
    return std::nullopt;
}

bool isOwnUser(int fd)
{
    return peerUser(fd) == ::geteuid();
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The folder of the socket must be this user's and closed to everybody else, or a socket in
// it could be another user's; it is made (0700) when it is not there and `make` is set.
std::expected<void, QString> checkPrivateFolder(const QByteArray& folder, bool make)
{
    struct stat status = {};
    if (::stat(folder.constData(), &status) != 0) {
        if (errno != ENOENT || !make) {
            return std::unexpected(systemReason());
        }
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
            return std::unexpected(systemReason());
        }
        if (::stat(folder.constData(), &status) != 0) {
            return std::unexpected(systemReason());
        }
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::unexpected(QStringLiteral("not a folder"));
    }
    if (status.st_uid != ::geteuid()) {
        return std::unexpected(QStringLiteral("the folder belongs to another user"));
    }
    if ((status.st_mode & 077) != 0) {
        return std::unexpected(QStringLiteral("other users may enter the folder"));
    }
    return {};
}

QByteArray folderOf(const QString& socketPath)
{
    return QFile::encodeName(QFileInfo(socketPath).absolutePath());
}

// Waits for the socket to be ready for `events` until the deadline: false when it passed.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd watched{.fd = fd, .events = events, .revents = 0};
        const qint64 left = deadline.remainingTime();
        const int ready = ::poll(&watched, 1, left < 0 ? -1 : int(std::min<qint64>(left, 1000)));
        if (ready > 0) {
            return true;
        }
        if ((ready < 0 && errno != EINTR) || deadline.hasExpired()) {
            return false;
        }
    }
}

enum class Connection
{
    connected,
    refused, // nothing listens there
    busy,    // something listens but takes no connection in time
};

Connection connectTo(int fd, const Address& address, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (::connect(fd, address.get(), Address::size()) == 0) {
            return Connection::connected;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EINPROGRESS) {
            if (!waitFor(fd, POLLOUT, deadline)) {
                return Connection::busy;
            }
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            return error == 0 ? Connection::connected : Connection::refused;
        }
        // The listener's queue is full: its event loop does not turn.
        if (errno == EAGAIN) {
            if (deadline.hasExpired()) {
                return Connection::busy;
            }
            ::poll(nullptr, 0, 10);
            continue;
        }
        return Connection::refused;
    }
}

// Whether an instance listens on the socket now (one that started after this launch looked).
bool someoneListens(const Address& address)
{
    const Descriptor probe = streamSocket();
    return probe.isValid() &&
           connectTo(probe.get(), address, QDeadlineTimer(0)) != Connection::refused;
}

// One launch being read: its connection, what it has sent and its deadline.
class Launch : public QObject
{
public:
    Launch(Descriptor socket, QObject* parent)
        : QObject(parent)
        , m_socket(std::move(socket))
        , m_notifier(m_socket.get(), QSocketNotifier::Read, this)
        , m_end(launchDeadlineMs)
    {
        m_idle.setSingleShot(true);
        wait();
    }

    // Waits for the next bytes until the launch is idle too long or its time is up.
    void wait() { m_idle.start(int(std::min<qint64>(launchIdleMs, m_end.remainingTime()))); }

    Descriptor m_socket;
    QSocketNotifier m_notifier;
    QDeadlineTimer m_end;
    QTimer m_idle;
    HandOverReader m_reader;
    // Whether any bytes came.
    bool m_heard = false;
    bool m_done = false;
};

} // namespace

struct SingleInstance::Listener
{
    explicit Listener(SingleInstance* owner, Descriptor listening, QByteArray socketPath)
        : instance(owner)
        , path(std::move(socketPath))
        , socket(std::move(listening))
        , notifier(socket.get(), QSocketNotifier::Read)
    {
        struct stat status = {};
        if (::lstat(path.constData(), &status) == 0) {
            device = status.st_dev;
            inode = status.st_ino;
        }
        QObject::connect(&notifier, &QSocketNotifier::activated, &launches,
                         [this] { acceptLaunches(); });
    }

    ~Listener()
    {
        // The socket file goes with the instance, unless another has put its own there since.
        struct stat status = {};
        if (::lstat(path.constData(), &status) == 0 && status.st_dev == device &&
            status.st_ino == inode) {
            ::unlink(path.constData());
        }
    }

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int reading() const
    {
        int count = 0;
        for (const QObject* child : launches.children()) {
            count += static_cast<const Launch*>(child)->m_done ? 0 : 1;
        }
        return count;
    }

    void acceptLaunches()
    {
        for (;;) {
#if defined(__linux__)
            Descriptor peer(
                ::accept4(socket.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
#else
            Descriptor peer(::accept(socket.get(), nullptr, nullptr));
            if (peer.isValid()) {
                makeQuiet(peer.get());
            }
#endif
            if (!peer.isValid()) {
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                // Out of descriptors or memory, the waiting launch stays queued: listening
                // rests a moment rather than waking the event loop for it again and again.
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    notifier.setEnabled(false);
                    QTimer::singleShot(acceptPauseMs, &launches,
                                       [this] { notifier.setEnabled(true); });
                }
                return;
            }
            // Only this user's launches are heard; another user's connection is closed unread.
            if (!isOwnUser(peer.get())) {
                continue;
            }
            if (reading() >= mostLaunches) {
                dropLongestWaiting();
            }
            auto* launch = new Launch(std::move(peer), &launches);
            QObject::connect(&launch->m_notifier, &QSocketNotifier::activated, launch,
                             [this, launch] { read(launch); });
            QObject::connect(&launch->m_idle, &QTimer::timeout, launch,
                             [this, launch] { drop(launch); });
            // A launch sends its message as it connects: read at once, it is answered before
            // any later connection could take its place.
            read(launch);
        }
    }

    // The launches are the children in the order they came; one that has sent nothing yet goes
    // before one that is halfway through its message.
    void dropLongestWaiting()
    {
        Launch* longest = nullptr;
        for (QObject* child : launches.children()) {
            auto* launch = static_cast<Launch*>(child);
            if (launch->m_done) {
                continue;
            }
            if (!launch->m_heard) {
                drop(launch);
                return;
            }
            longest = longest ? longest : launch;
        }
        if (longest) {
            drop(longest);
        }
    }

    // Reads what has arrived, never more than the message still needs, and never waits.
    void read(Launch* launch)
    {
        char buffer[16384];
        while (launch->m_reader.status() == HandOverReader::Status::incomplete) {
            const size_t wanted =
                size_t(std::min<qsizetype>(sizeof buffer, launch->m_reader.missing()));
            const ssize_t got = ::recv(launch->m_socket.get(), buffer, wanted, 0);
            if (got > 0) {
                launch->m_heard = true;
                launch->m_reader.take(QByteArrayView(buffer, got));
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                launch->wait(); // the rest comes later
                return;
            } else {
                break; // the launch went away before its message was whole
            }
        }
        if (launch->m_reader.status() != HandOverReader::Status::complete) {
            drop(launch);
            return;
        }
        const QStringList files = launch->m_reader.files();
        // The launch ends once it has this answer. One that has gone already gave up waiting
        // (this instance did not turn its event loop in time) and said so: its files are not
        // opened behind its back.
        ssize_t answered = -1;
        do {
            answered = ::send(launch->m_socket.get(), &handOverAcknowledgement, 1, sendFlags);
        } while (answered < 0 && errno == EINTR);
        drop(launch);
        if (answered == 1) {
            emit instance->filesHandedOver(files);
        }
    }

    void drop(Launch* launch)
    {
        launch->m_done = true;
        launch->m_notifier.setEnabled(false);
        launch->m_idle.stop();
        launch->deleteLater();
    }

    SingleInstance* instance;
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
    Descriptor socket;
    QSocketNotifier notifier;
    // The launches being read.
    QObject launches;
};

QString SingleInstance::defaultServerName()
{
#if !defined(Q_OS_DARWIN)
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        return QDir(runtime).filePath(QStringLiteral("glimmox-starvel-app.socket"));
    }
#endif
    // Otherwise a folder of the user's own in the temporary folder (made 0700 by listen).
    return QDir::temp().filePath(
        QStringLiteral("glimmox-starvel-%1/app.socket").arg(qulonglong(::geteuid())));
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::HandOver SingleInstance::handOver(const QStringList& files, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    const std::optional<Address> address = addressOf(QFile::encodeName(m_serverName));
    // A socket in a folder that is not this user's alone is nobody's to talk to.
    if (!address || !checkPrivateFolder(folderOf(m_serverName), false)) {
        return HandOver::nobodyListening;
    }
    const Descriptor socket = streamSocket();
    if (!socket.isValid()) {
        return HandOver::nobodyListening;
    }
    switch (connectTo(socket.get(), *address, deadline)) {
    case Connection::connected:
        break;
    case Connection::refused:
        return HandOver::nobodyListening;
    case Connection::busy:
        return HandOver::noAnswer;
    }
    // The files go to no other user's process (listen then leaves its socket alone, too).
    if (!isOwnUser(socket.get())) {
        return HandOver::nobodyListening;
    }

    const QByteArray message = handOverMessage(files);
    qsizetype sent = 0;
    while (sent < message.size()) {
        const ssize_t wrote = ::send(socket.get(), message.constData() + sent,
                                     size_t(message.size() - sent), sendFlags);
        if (wrote > 0) {
            sent += wrote;
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(socket.get(), POLLOUT, deadline)) {
                return HandOver::noAnswer;
            }
        } else {
            return HandOver::noAnswer; // the instance closed the connection
        }
    }
    // The instance answers once it has the files, so this process does not end before that.
    for (;;) {
        char answer = 0;
        const ssize_t got = ::recv(socket.get(), &answer, 1, 0);
        if (got == 1) {
            return answer == handOverAcknowledgement ? HandOver::taken : HandOver::noAnswer;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            waitFor(socket.get(), POLLIN, deadline)) {
            continue;
        }
        return HandOver::noAnswer;
    }
}

bool SingleInstance::listen()
{
    if (m_listener) {
        return true;
    }
    const QByteArray path = QFile::encodeName(m_serverName);
    const std::optional<Address> address = addressOf(path);
    if (!address) {
        qWarning("Later launches cannot reach this one: the socket path %s is too long",
                 path.constData());
        return false;
    }
    if (const auto folder = checkPrivateFolder(folderOf(m_serverName), true); !folder) {
        qWarning("Later launches cannot reach this one: the folder of %s: %s", path.constData(),
                 qPrintable(folder.error()));
        return false;
    }
    Descriptor socket = streamSocket();
    if (!socket.isValid()) {
        return false;
    }
    if (::bind(socket.get(), address->get(), Address::size()) != 0) {
        // Nobody answered on the socket (handOver came first), so it is left over from an
        // instance that ended without removing it; unless another launch has just begun to
        // listen there, or it is a folder.
        struct stat status = {};
        if (errno != EADDRINUSE || someoneListens(*address) ||
            (::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode))) {
            return false;
        }
        ::unlink(path.constData());
        if (::bind(socket.get(), address->get(), Address::size()) != 0) {
            return false;
        }
    }
    ::chmod(path.constData(), 0600);
    if (::listen(socket.get(), 16) != 0) {
        ::unlink(path.constData());
        return false;
    }
    m_listener = std::make_unique<Listener>(this, std::move(socket), path);
    return true;
}

} // namespace glimmox
