// glimmox is a command-line program: it links no Qt Widgets and runs where there is no
// display at all.
#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString glimmox = QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox");

TEST(GlimmoxWithoutADisplay, AnalysesAndExportsWithNoDisplayOrPlatform)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    const QString deal = QStringLiteral(GLIMMOX_TEST_DATA_DIR "/deals/with-interest.json");
    const QList<QStringList> commands{
        {QStringLiteral("analyze"), QStringLiteral("--json"), deal},
        {QStringLiteral("export-pdf"), folder.filePath(QStringLiteral("deals.pdf")), deal},
        {QStringLiteral("report"), folder.filePath(QStringLiteral("report.pdf")), deal},
    };
    for (const QStringList& arguments : commands) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(glimmox, arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << arguments.join(u' ').toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
}

// Qt Gui, the PDF writer, its fonts and the deal library are the document module's and the
// applications': a run of any other command never waits for them to load.
TEST(GlimmoxWithoutADisplay, LoadsNoWidgetsDocumentOrLibraryLibraries)
{
    const QString ldd = QStandardPaths::findExecutable(QStringLiteral("ldd"));
    if (ldd.isEmpty()) {
        GTEST_SKIP() << "no ldd on this system";
    }
    QProcess process;
    process.start(ldd, {glimmox});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString libraries = QString::fromLocal8Bit(process.readAllStandardOutput());
    ASSERT_TRUE(libraries.contains(QStringLiteral("libQt6Core"))) << libraries.toStdString();
    for (const char* name :
         {"libQt6Widgets", "libQt6Gui", "libQt6Sql", "libhpdf", "libfontconfig", "libsqlite3"}) {
        EXPECT_FALSE(libraries.contains(QLatin1StringView(name))) << name << " in\n"
                                                                  << libraries.toStdString();
    }
}

} // namespace
