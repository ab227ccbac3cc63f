// The main of every test program: a real QApplication on the offscreen platform (unless the
// caller chose another), settings and standard paths in test locations, then GoogleTest.
#include <gtest/gtest.h>
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);

    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    // The data folders (the deal library among them) of this run and of the programs it
    // starts, never the user's.
    QTemporaryDir homeDir;
    qputenv("HOME", homeDir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (homeDir.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (homeDir.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (homeDir.path() + QStringLiteral("/cache")).toLocal8Bit());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("GlimmoxTests"));
    QCoreApplication::setApplicationName(QStringLiteral("GlimmoxTests"));

    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
