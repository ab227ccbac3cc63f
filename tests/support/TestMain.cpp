// The main of every test program: a real QApplication on the offscreen platform (unless the
// caller chose another), settings and standard paths in test locations, then GoogleTest.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);

    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("GlimmoxTests"));
    QCoreApplication::setApplicationName(QStringLiteral("GlimmoxTests"));

    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
