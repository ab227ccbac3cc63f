#include "GlimmoxStarvelApp.h"

#include "AppIcon.h"
#include "CommandHub.h"
#include "ContentView.h"
#include "DealStore.h"
#include "MainWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace glimmox {

GlimmoxStarvelApp::GlimmoxStarvelApp()
    : m_dealStore(std::make_unique<DealStore>())
    , m_commandHub(std::make_unique<CommandHub>())
    , m_mainWindow(std::make_unique<MainWindow>(*m_dealStore, *m_commandHub))
{
}

GlimmoxStarvelApp::~GlimmoxStarvelApp() = default;

void GlimmoxStarvelApp::start(const QString& filePath)
{
    m_mainWindow->show();
    if (!filePath.isEmpty()) {
        ContentView* content = m_mainWindow->contentView();
        QTimer::singleShot(0, content, [content, filePath] { content->openFileAt(filePath); });
    }
}

void GlimmoxStarvelApp::describeApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Glimmox"));
    QCoreApplication::setApplicationName(QStringLiteral("GlimmoxStarvelApp"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMOX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glimmox.GlimmoxStarvelApp"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.glimmox.GlimmoxStarvelApp"), applicationIcon()));
}

} // namespace glimmox
