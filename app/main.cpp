#include "DealFileManager.h"
#include "DeferredIconStyle.h"
#include "DialogFileChooser.h"
#include "GlimmoxStarvelApp.h"
#include "PlatformFiles.h"
#include "SettingsFileCheck.h"
#include "SingleInstance.h"
#include "WorkPool.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

int main(int argc, char** argv)
{
    glimmox::platform::ignoreFileSizeLimitSignal();
    QApplication application(argc, argv);
    glimmox::keepPaintingHelpersFew();
    QApplication::setStyle(new glimmox::DeferredIconStyle);
    glimmox::GlimmoxStarvelApp::describeApplication();
    // Before anything opens the settings.
    glimmox::guardSettingsFiles();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Glimmox Starvel Syndication Analyzer"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QStringLiteral("Deal files to open into the deal list. When the application "
                       "already runs, its window opens them and this launch ends."),
        QStringLiteral("[file...]"));
    parser.process(application);

    QStringList files;
    for (const QString& file : parser.positionalArguments()) {
        files.append(QFileInfo(file).absoluteFilePath());
    }

    // One application per user: a running one takes the files, and this launch ends.
    glimmox::SingleInstance instance(glimmox::SingleInstance::defaultServerName());
    const glimmox::SingleInstance::HandOver handOver = instance.handOver(files);
    if (handOver == glimmox::SingleInstance::HandOver::taken) {
        return 0;
    }
    if (handOver == glimmox::SingleInstance::HandOver::noAnswer) {
        std::fputs(
            "GlimmoxStarvelApp: the running application does not answer; starting another.\n",
            stderr);
    } else {
        instance.listen();
    }

    glimmox::GlimmoxStarvelApp::installTranslations();
    glimmox::DealFileManager::shared().setFileChooser(
        std::make_shared<glimmox::DialogFileChooser>());
    glimmox::GlimmoxStarvelApp app;
    QObject::connect(&instance, &glimmox::SingleInstance::filesHandedOver, &instance,
                     [&app](const QStringList& handed) { app.takeLaunch(handed); });
    app.start(files);
    return QApplication::exec();
}
