#include "app/DialogFileChooser.h"
#include "app/GlimmoxStarvelApp.h"
#include "app/QuitSignals.h"
#include "app/SingleInstance.h"
#include "model/PlatformFiles.h"
#include "model/SettingsFileCheck.h"
#include "model/WorkPool.h"
#include "store/DealFileManager.h"
#include "store/DealLibrary.h"
#include "widgets/DeferredIconStyle.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// How long a launch that finds the library owned tries to hand its files to the owner.
constexpr int ownerPatienceMs = 5000;
constexpr unsigned long handOverRetryMs = 100;

} // namespace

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
                       "already runs, its window opens them and this launch ends (or, when "
                       "that window does not answer, says that the deal library is in use)."),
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

    glimmox::GlimmoxStarvelApp::installTranslations();
    // The one process that writes the library. Another that owns it may be starting (it
    // listens once it has read the library), so the files go to it when it is ready; one
    // that never answers keeps this launch from opening anything.
    auto library = std::make_unique<glimmox::DealLibrary>(glimmox::DealLibrary::defaultPath());
    if (library->state() == glimmox::DealLibrary::State::InUse) {
        const QDeadlineTimer patience(ownerPatienceMs);
        while (!patience.hasExpired()) {
            QThread::msleep(handOverRetryMs);
            const int left = int(std::max<qint64>(patience.remainingTime(), 1));
            if (instance.handOver(files, left) == glimmox::SingleInstance::HandOver::taken) {
                return 0;
            }
        }
        glimmox::GlimmoxStarvelApp::reportLibraryInUse(*library);
        return 1;
    }
    if (handOver == glimmox::SingleInstance::HandOver::noAnswer) {
        std::fputs(
            "GlimmoxStarvelApp: the running application does not answer; starting another.\n",
            stderr);
    } else {
        instance.listen();
    }

    // A signal to end (a logout, kill, Ctrl+C in the terminal) ends the program as Quit does.
    glimmox::QuitSignals quitSignals;
    glimmox::DealFileManager::shared().setFileChooser(
        std::make_shared<glimmox::DialogFileChooser>());
    glimmox::GlimmoxStarvelApp app(std::move(library));
    QObject::connect(&instance, &glimmox::SingleInstance::filesHandedOver, &instance,
                     [&app](const QStringList& handed) { app.takeLaunch(handed); });
    QObject::connect(&quitSignals, &glimmox::QuitSignals::received, &quitSignals,
                     [&app](int) { app.quitWithoutAsking(); });
    app.start(files);
    return QApplication::exec();
}
