// One application per user: a second launch of the real program hands its file to the
// running window over the instance's socket and ends. The socket lives in a runtime folder
// of the test's own, so no test meets an instance the user runs.
#include "SingleInstance.h"

#include "AppFixture.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;
using HandOver = SingleInstance::HandOver;

class SingleInstanceTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(runtime.isValid());
        socketName = runtime.filePath(u"glimmox-starvel-app.socket"_s);
    }

    // A launch of the real program with its own home, settings and runtime folders.
    int launch(const QStringList& arguments, QString* errors = nullptr)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, runtime.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, runtime.filePath(u"config"_s));
        environment.insert(u"XDG_DATA_HOME"_s, runtime.filePath(u"data"_s));
        environment.insert(u"XDG_CACHE_HOME"_s, runtime.filePath(u"cache"_s));
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        QProcess second;
        second.setProcessEnvironment(environment);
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
    {
        QFile leftOver(socketName);
        ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    }
    SingleInstance instance(socketName);
    EXPECT_EQ(instance.handOver({}, 1000), HandOver::nobodyListening);
    EXPECT_TRUE(instance.listen());
}

TEST_F(SingleInstanceTest, AStrangerOnTheSocketIsTurnedAway)
{
    SingleInstance instance(socketName);
    ASSERT_TRUE(instance.listen());
    QSignalSpy handed(&instance, &SingleInstance::filesHandedOver);
    QLocalSocket stranger;
    stranger.connectToServer(socketName);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.state() == QLocalSocket::ConnectedState; }));
    stranger.write(QByteArray(64, 'x'));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(handed.count(), 0);
}

} // namespace
} // namespace glimmox::testing
