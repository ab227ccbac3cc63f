#include "GlimmoxStarvelApp.h"
#include "SettingsFileCheck.h"
#include "PlatformFiles.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    glimmox::platform::ignoreFileSizeLimitSignal();
    QApplication application(argc, argv);
    glimmox::GlimmoxStarvelApp::describeApplication();
    // Before anything opens the settings.
    glimmox::guardSettingsFiles();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Glimmox Starvel Syndication Analyzer"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Deal files to open into the deal list."),
                                 QStringLiteral("[file...]"));
    parser.process(application);

    glimmox::GlimmoxStarvelApp app;
    app.start(parser.positionalArguments());
    return QApplication::exec();
}
