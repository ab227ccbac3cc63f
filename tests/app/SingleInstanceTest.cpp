// One application per user: a second launch of the real program hands its file to the
// running window over the instance's socket and ends. The socket lives in a runtime folder
// of the test's own, so no test meets an instance the user runs.
#include "app/SingleInstance.h"

#include "app/HandOverMessage.h"
#include "store/DealLibrary.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ProgramFolders.h"
#include "tests/support/SpecialFiles.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/securebits.h>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>
#include <QTimer>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;
using HandOver = SingleInstance::HandOver;

// Whether something listens on the socket: a connection is taken (and closed again).
bool RawPeerProbe(const QString& socketName);

class SingleInstanceTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(runtime.isValid());
        socketName = runtime.filePath(u"glimmox-starvel-app.socket"_s);
    }

    // The real program's surroundings: its own home, settings, data and runtime folders.
    QProcessEnvironment programEnvironment() const
    {
        return testing::programEnvironment(runtime.path());
    }

    // The library of the real program in these surroundings.
    QString programLibrary() const { return testing::programLibrary(runtime.path()); }

    // Starts the real program as the running instance, and waits until it listens.
    void startInstance(QProcess& instance)
    {
        instance.setProcessEnvironment(programEnvironment());
        instance.start(QStringLiteral(GLIMMOX_APP_PROGRAM), {});
        ASSERT_TRUE(instance.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(socketName) && RawPeerProbe(socketName); }, 30000))
            << "the instance does not listen";
    }

    // A launch of the real program with its own home, settings and runtime folders.
    int launch(const QStringList& arguments, QString* errors = nullptr)
    {
        QProcess second;
        second.setProcessEnvironment(programEnvironment());
        second.start(QStringLiteral(GLIMMOX_APP_PROGRAM), arguments);
        // The running window answers from this event loop, so wait in it.
        const bool ended =
            QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000);
        if (!ended) {
            second.kill();
            second.waitForFinished();
            ADD_FAILURE() << "the second launch did not end";
            return -1;
        }
        if (errors) {
            *errors = QString::fromLocal8Bit(second.readAllStandardError());
        }
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    QTemporaryDir runtime;
    QString socketName;
};

sockaddr_un addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min(sizeof address.sun_path - 1, size_t(name.size())));
    return address;
}

// A process of this user on the instance's socket that sends what it likes.
class RawPeer
{
public:
    explicit RawPeer(const QString& socketName)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = addressOf(socketName);
        m_connected =
            ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::fcntl(m_fd, F_SETFL, O_NONBLOCK);
    }
    ~RawPeer() { ::close(m_fd); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool isConnected() const { return m_connected; }

    void send(const QByteArray& bytes)
    {
        // What the instance will not read is left unsent.
        static_cast<void>(::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL));
    }

    // Whether the instance has closed the connection: then nothing or only `received` came.
    bool isClosed(QByteArray* received = nullptr)
    {
        char buffer[64];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got > 0 && received) {
            received->append(buffer, got);
        }
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    int m_fd;
    bool m_connected = false;
};

bool RawPeerProbe(const QString& socketName)
{
    const RawPeer peer(socketName);
    return peer.isConnected();
}

QByteArray header(quint32 magic, quint32 version, quint32 length)
{
    QByteArray bytes(12, '\0');
    qToBigEndian(magic, bytes.data());
    qToBigEndian(version, bytes.data() + 4);
    qToBigEndian(length, bytes.data() + 8);
    return bytes;
}

constexpr quint32 glmx = 0x474c4d58;

TEST(HandOverMessageTest, ReadsAWholeMessageWhateverThePiecesAndRefusesStrangersEarly)
{
    using Status = HandOverReader::Status;
    const QStringList files{u"/tmp/a deal.json"_s, u"/home/ö/b.json"_s};
    const QByteArray message = handOverMessage(files);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        Status status;
        QStringList files;
    };
    const QList<Case> cases{
        {"a message with two paths", message, Status::complete, files},
        {"no paths", handOverMessage({}), Status::complete, {}},
        {"no paths from an earlier build (QDataStream's null byte array)",
         header(glmx, 1, 0xffffffff),
         Status::complete,
         {}},
        {"the bytes after the message are left unread", message + "extra", Status::complete, files},
        {"half a message", message.first(20), Status::incomplete, {}},
        {"a stranger's first words", QByteArray(8, 'x'), Status::refused, {}},
        {"another version", header(glmx, 2, 0), Status::refused, {}},
        {"a length beyond the longest message",
         header(glmx, 1, longestHandOver + 1),
         Status::refused,
         {}},
    };
    for (const Case& c : cases) {
        for (const qsizetype piece : {qsizetype(1), qsizetype(5), qsizetype(1000)}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", in pieces of " << piece);
            HandOverReader reader;
            for (qsizetype at = 0; at < c.bytes.size() && reader.missing() > 0; at += piece) {
                const QByteArrayView next = QByteArrayView(c.bytes).sliced(at);
                reader.take(next.first(std::min(piece, next.size())));
            }
            EXPECT_EQ(reader.status(), c.status);
            EXPECT_EQ(reader.files(), c.files);
        }
    }
}

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsFileToTheRunningWindowAndEnds)
{
    SingleInstance instance(socketName);
    ASSERT_EQ(instance.handOver({}, 1000), HandOver::nobodyListening);
    ASSERT_TRUE(instance.listen());
    QObject::connect(&instance, &SingleInstance::filesHandedOver, &instance,
                     [this](const QStringList& files) { app->takeLaunch(files); });
    QSignalSpy handed(&instance, &SingleInstance::filesHandedOver);

    addDeal(u"Before"_s);
    store().setHasUnsavedChanges(false);
    const QString file =
        writeDealFileFor(Deal{.name = u"Handed Over"_s, .purchasePrice = 410000}, u"handed.json"_s);
    EXPECT_EQ(launch({file}), 0);
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).toStringList(), QStringList{file});
    const auto handedOverShown = [this] {
        return store().selectedDeal() && store().selectedDeal()->name == u"Handed Over"_s;
    };
    ASSERT_TRUE(QTest::qWaitFor(handedOverShown));
    EXPECT_TRUE(window().isVisible());

    // A launch without files only brings the window to the front.
    window().showMinimized();
    EXPECT_EQ(launch({}), 0);
    ASSERT_EQ(handed.count(), 2);
    EXPECT_TRUE(handed.at(1).at(0).toStringList().isEmpty());
    EXPECT_FALSE(window().isMinimized());
    EXPECT_TRUE(handedOverShown());
}

TEST_F(SingleInstanceTest, ASocketLeftByADeadInstanceIsReplaced)
{
    const auto leaveFile = [](const QString& path) {
        QFile leftOver(path);
        return leftOver.open(QIODevice::WriteOnly);
    };
    for (const auto& [what, leave] :
         {std::pair{"a socket nobody listens on", &makeSocket}, std::pair{"a file", +leaveFile}}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(leave(socketName));
        {
            SingleInstance instance(socketName);
            EXPECT_EQ(instance.handOver({}, 1000), HandOver::nobodyListening);
            EXPECT_TRUE(instance.listen());
            EXPECT_EQ(launch({}), 0);
        }
        // An instance that ends takes its socket with it.
        EXPECT_FALSE(QFileInfo::exists(socketName));
    }
}

TEST_F(SingleInstanceTest, AnInstanceThatListensIsNotReplaced)
{
    SingleInstance first(socketName);
    ASSERT_TRUE(first.listen());
    QSignalSpy handed(&first, &SingleInstance::filesHandedOver);
    {
        SingleInstance second(socketName);
        EXPECT_FALSE(second.listen());
    }
    EXPECT_EQ(launch({}), 0);
    EXPECT_EQ(handed.count(), 1);
}

// A running instance that does not turn its event loop (stopped, or busy) lets the launch
// connect but never answers: the launch gives up in its time and starts on its own.
TEST_F(SingleInstanceTest, AnInstanceThatDoesNotAnswerIsGivenUpOnInTime)
{
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(socketName);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    SingleInstance launch(socketName);
    EXPECT_EQ(launch.handOver({u"/tmp/waiting.json"_s}, 300), HandOver::noAnswer);
    // Nor does a later one take its socket.
    EXPECT_FALSE(launch.listen());
    ::close(listening);
}

TEST_F(SingleInstanceTest, TheSocketIsRefusedInAFolderOthersMayEnter)
{
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ExeOther));
    SingleInstance instance(socketName);
    EXPECT_FALSE(instance.listen());
    EXPECT_EQ(instance.handOver({}, 1000), HandOver::nobodyListening);
}

TEST_F(SingleInstanceTest, AStrangerOnTheSocketIsDroppedAndTheInstanceGoesOn)
{
    SingleInstance instance(socketName);
    ASSERT_TRUE(instance.listen());
    QSignalSpy handed(&instance, &SingleInstance::filesHandedOver);
    const struct
    {
        const char* what;
        QByteArray bytes;
    } strangers[] = {
        {"garbage", QByteArray(64, 'x')},
        {"another version", header(glmx, 7, 0)},
        {"a length beyond the longest message, and more bytes than it",
         header(glmx, 1, 0x7fffffff) + QByteArray(4 << 20, 'p')},
        // Dropped at the instance's deadline, a few seconds on.
        {"half a message, and then nothing", handOverMessage({u"/tmp/x.json"_s}).first(14)},
    };
    for (const auto& stranger : strangers) {
        SCOPED_TRACE(stranger.what);
        RawPeer peer(socketName);
        ASSERT_TRUE(peer.isConnected());
        peer.send(stranger.bytes);
        QByteArray answer;
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.isClosed(&answer); }, 15000));
        EXPECT_TRUE(answer.isEmpty());
        EXPECT_EQ(handed.count(), 0);
    }
    const QString file = writeDealFileFor(Deal{.name = u"After"_s}, u"after.json"_s);
    EXPECT_EQ(launch({file}), 0);
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).toStringList(), QStringList{file});
}

// Another user's process reaches the socket only with privileges, which the test has as root:
// the child keeps its capabilities (so it may enter the folder) but acts as user nobody.
TEST_F(SingleInstanceTest, AnotherUsersLaunchIsDroppedUnread)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    SingleInstance instance(socketName);
    ASSERT_TRUE(instance.listen());
    QSignalSpy handed(&instance, &SingleInstance::filesHandedOver);
    const sockaddr_un address = addressOf(socketName);
    const QByteArray message = handOverMessage({u"/tmp/theirs.json"_s});
    // Made before the fork: the child only makes system calls.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::prctl(PR_SET_SECUREBITS, SECBIT_NO_SETUID_FIXUP) != 0 ||
            ::setresuid(uid_t(-1), 65534, uid_t(-1)) != 0) {
            ::_exit(3);
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::_exit(4);
        }
        static_cast<void>(::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL));
        char answer = 0;
        // 0: closed unanswered; 1: the instance took the files.
        ::_exit(::recv(fd, &answer, 1, 0) == 1 ? 1 : 0);
    }
    int status = 0;
    const bool ended =
        QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "this machine does not let root act as another user with its capabilities";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(handed.count(), 0);
    EXPECT_EQ(launch({}), 0);
    EXPECT_EQ(handed.count(), 1);
}

// Connections that never send anything, held by any process of the user, keep no launch out:
// each is dropped after a moment, and a launch takes the place of the one that waited
// longest. The holder here opens a new one for each that is dropped, so the count holds while
// the launch runs.
TEST_F(SingleInstanceTest, IdleConnectionsKeepNoLaunchOut)
{
    SingleInstance instance(socketName);
    ASSERT_TRUE(instance.listen());
    QSignalSpy handed(&instance, &SingleInstance::filesHandedOver);
    for (const int held : {8, 20}) {
        SCOPED_TRACE(held);
        std::vector<std::unique_ptr<RawPeer>> idle;
        int dropped = 0;
        const auto holdOn = [&] {
            for (std::unique_ptr<RawPeer>& peer : idle) {
                if (peer->isClosed()) {
                    ++dropped;
                    peer = std::make_unique<RawPeer>(socketName);
                }
            }
        };
        for (int i = 0; i < held; ++i) {
            idle.push_back(std::make_unique<RawPeer>(socketName));
            ASSERT_TRUE(idle.back()->isConnected());
            // The instance takes each connection, so the queue of the socket never fills.
            QCoreApplication::processEvents();
        }
        QTimer holder;
        QObject::connect(&holder, &QTimer::timeout, &holder, holdOn);
        holder.start(20);
        const int before = int(handed.count());
        const QString file = writeDealFileFor(Deal{.name = u"Through"_s}, u"through.json"_s);
        EXPECT_EQ(launch({file}), 0);
        ASSERT_EQ(handed.count(), before + 1);
        EXPECT_EQ(handed.constLast().at(0).toStringList(), QStringList{file});
        // And an idle connection is dropped by the instance, not kept for ever.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dropped >= held; }, 20000));
    }
}

// The real program owns its library: a launch that finds it owned, by an instance that does
// not answer (stopped), writes nothing and says so. An owner that died (kill -9) locks
// nobody out: the next launch is the owner, and later launches hand over to it.
TEST_F(SingleInstanceTest, OneProgramOwnsTheLibraryAndADeadOwnerLocksNobodyOut)
{
    const QString file = writeDealFileFor(Deal{.name = u"Owned"_s}, u"owned.json"_s);
    QProcess owner;
    startInstance(owner);
    ASSERT_TRUE(QFileInfo::exists(programLibrary()));
    EXPECT_EQ(launch({file}), 0) << "the owner takes the file";
    // The owner has written the deal once a reader sees it.
    const auto storedDeals = [this] {
        const QString name = u"Reader"_s;
        qsizetype count = 0;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            database.setDatabaseName(programLibrary());
            database.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
            QSqlQuery query(database);
            if (database.open() && query.exec(u"SELECT count(*) FROM deals"_s) && query.next()) {
                count = query.value(0).toLongLong();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return count;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedDeals() == 1; }));
    {
        const DealLibrary second(programLibrary());
        EXPECT_EQ(second.state(), DealLibrary::State::InUse);
    }

    const auto snapshot = [this] {
        QByteArray bytes;
        for (const QString& suffix : {u""_s, u"-wal"_s}) {
            QFile part(programLibrary() + suffix);
            if (part.open(QIODevice::ReadOnly)) {
                bytes += part.readAll();
            }
        }
        return bytes;
    };
    ::kill(pid_t(owner.processId()), SIGSTOP);
    const QByteArray before = snapshot();
    QString errors;
    const QString refused = writeDealFileFor(Deal{.name = u"Refused"_s}, u"refused.json"_s);
    EXPECT_EQ(launch({refused}, &errors), 1);
    EXPECT_TRUE(
        errors.contains(u"is in use by another program (process %1)"_s.arg(owner.processId())))
        << errors.toStdString();
    EXPECT_EQ(snapshot(), before) << "the launch wrote to the library";
    ::kill(pid_t(owner.processId()), SIGCONT);
    // The owner, going on, answers the launches in the order they came: once it has taken
    // a later one, it has seen those of the launch that gave up, and left their file alone.
    EXPECT_EQ(launch({}), 0);
    EXPECT_EQ(storedDeals(), 1) << "the file of the launch that gave up was opened";

    owner.kill();
    ASSERT_TRUE(owner.waitForFinished());
    QProcess next;
    startInstance(next);
    EXPECT_EQ(launch({}), 0) << "the new owner takes later launches";
    next.kill();
    next.waitForFinished();
    {
        DealLibrary library(programLibrary());
        ASSERT_TRUE(library.isOpen()) << library.problem().toStdString();
        QStringList names;
        for (const Deal& deal : library.takeDeals()) {
            names.append(deal.name);
        }
        EXPECT_TRUE(names.contains(u"Owned"_s));
    }
}

} // namespace
} // namespace glimmox::testing
