// A signal to end the real program (SIGTERM, SIGINT, SIGHUP) ends it as Quit does: it exits
// normally, and "Deal Library.sqlite" alone holds every deal afterwards, nothing left only in
// the write-ahead log. Deals reach the running program as a later launch hands files over.
#include "store/DealFileManager.h"
#include "store/DealLibrary.h"
#include "tests/support/ProgramFolders.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// The real program in folders of its own: home, settings, data and the instance's socket.
class ProgramFolders
{
public:
    ProgramFolders() { EXPECT_TRUE(home.isValid()); }

    QProcessEnvironment environment() const { return programEnvironment(home.path()); }

    QString library() const { return programLibrary(home.path()); }

    // Whether a running instance takes connections on the socket.
    bool listening() const
    {
        const QByteArray path = QFile::encodeName(home.filePath(u"glimmox-starvel-app.socket"_s));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(),
                    std::min(sizeof address.sun_path - 1, size_t(path.size())));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool connected =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    void start(QProcess& program, const QStringList& arguments = {}) const
    {
        program.setProcessEnvironment(environment());
        program.start(QStringLiteral(GLIMMOX_APP_PROGRAM), arguments);
    }

    QTemporaryDir home;
};

TEST(QuitSignalsTest, ASignalEndsTheProgramAsQuitDoesWithEveryDealInTheLibraryFile)
{
    struct Case
    {
        const char* what;
        int signalNumber;
        // Also hands over a file that is no deal, so an alert is open when the signal comes.
        bool alertOpen;
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, false},
        {"SIGINT, an alert open", SIGINT, true},
        {"SIGHUP", SIGHUP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramFolders folders;
        QProcess instance;
        folders.start(instance);
        ASSERT_TRUE(instance.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return folders.listening(); }, 30000));

        QStringList files;
        for (const QString& name : {u"Oak"_s, u"Pine"_s}) {
            files.append(folders.home.filePath(name + u".json"_s));
            ASSERT_TRUE(writeDealFile(files.constLast(), Deal{.name = name, .purchasePrice = 1}));
        }
        if (c.alertOpen) {
            files.append(folders.home.filePath(u"broken.json"_s));
            QFile broken(files.constLast());
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            broken.write("{ not json");
        }
        QProcess launch;
        folders.start(launch, files);
        ASSERT_TRUE(launch.waitForFinished(30000));
        ASSERT_EQ(launch.exitCode(), 0) << "the instance took the files";

        ASSERT_EQ(::kill(pid_t(instance.processId()), c.signalNumber), 0);
        ASSERT_TRUE(instance.waitForFinished(30000)) << "the signal did not end the program";
        EXPECT_EQ(instance.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(instance.exitCode(), 0);

        const QFileInfo log(folders.library() + u"-wal"_s);
        EXPECT_TRUE(!log.exists() || log.size() == 0) << "deals left in the log";
        // The database file on its own, as a copy or a backup of it would be.
        const QString alone = folders.home.filePath(u"alone/Deal Library.sqlite"_s);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(alone).absolutePath()));
        ASSERT_TRUE(QFile::copy(folders.library(), alone));
        DealLibrary copy(alone);
        ASSERT_TRUE(copy.isOpen()) << copy.problem().toStdString();
        QStringList names;
        for (const Deal& deal : copy.takeDeals()) {
            names.append(deal.name);
        }
        EXPECT_EQ(names, (QStringList{u"Oak"_s, u"Pine"_s}));
    }
}

} // namespace
} // namespace glimmox::testing
