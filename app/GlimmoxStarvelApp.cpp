/*
 * Builds the objects of a session and wires them together: the library and the undo stack go to
 * the deal store, and the window is built over the store and the command hub. Files of a first or
 * a later launch end in the window's content view, which opens them. The static functions need no
 * session.
 */
#include "app/GlimmoxStarvelApp.h"

#include "app/CommandHub.h"
#include "app/ContentView.h"
#include "app/MainWindow.h"
#include "model/Translations.h"
#include "store/DealLibrary.h"
#include "store/DealStore.h"
#include "widgets/AppIcon.h"

#include <cstdio>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QUndoStack>

namespace glimmox {

GlimmoxStarvelApp::GlimmoxStarvelApp(const QString& libraryPath)
    : GlimmoxStarvelApp(std::make_unique<DealLibrary>(
          libraryPath.isEmpty() ? DealLibrary::defaultPath() : libraryPath))
{
}

GlimmoxStarvelApp::GlimmoxStarvelApp(std::unique_ptr<DealLibrary> library)
    : m_library(std::move(library))
    , m_dealStore(std::make_unique<DealStore>())
    , m_undoStack(std::make_unique<QUndoStack>())
    , m_commandHub(std::make_unique<CommandHub>())
{
    // The store gets its library and its undo stack before the window is built over it, so the
    // window never sees a store without them.
    m_dealStore->attachLibrary(m_library.get());
    m_dealStore->setUndoStack(m_undoStack.get());
    m_mainWindow = std::make_unique<MainWindow>(*m_dealStore, *m_commandHub);
}

// Defaulted here, where the member types are complete, as unique_ptr needs to delete them. Members
// go in reverse order of declaration: the window first, the library last, so the store never
// outlives the library attached to it.
GlimmoxStarvelApp::~GlimmoxStarvelApp() = default;

void GlimmoxStarvelApp::start(const QStringList& filePaths)
{
    m_mainWindow->show();
    ContentView* content = m_mainWindow->contentView();
    if (!m_library->isOpen()) {
        const QString problem =
            m_library->problem() +
            QCoreApplication::translate(
                "glimmox::GlimmoxStarvelApp",
                "\n\nThe file is kept as it is. The deals of this session are not "
                "kept after it ends; save the ones you need to deal files.");
        // Posted, so the alert comes once the event loop runs and not inside start(). With content
        // as the context, the call is dropped if the view is gone by then.
        QTimer::singleShot(0, content, [content, problem] { content->showAlert(problem); });
    }
    if (!filePaths.isEmpty()) {
        QTimer::singleShot(0, content, [content, filePaths] { content->openFiles(filePaths); });
    }
}

void GlimmoxStarvelApp::openFiles(const QStringList& paths)
{
    m_mainWindow->contentView()->openFiles(paths);
}

void GlimmoxStarvelApp::takeLaunch(const QStringList& files)
{
    m_mainWindow->show();
    // Clears only the minimized bit: a window that was maximized and then minimized comes back
    // maximized.
    m_mainWindow->setWindowState((m_mainWindow->windowState() & ~Qt::WindowMinimized) |
                                 Qt::WindowActive);
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
    if (!files.isEmpty()) {
        openFiles(files);
    }
}

void GlimmoxStarvelApp::quitWithoutAsking()
{
    m_mainWindow->closeWithoutAsking();
    // Also out of a dialog's own event loop, and whatever else the window may still show.
    QCoreApplication::exit(0);
}

void GlimmoxStarvelApp::reportLibraryInUse(const DealLibrary& library)
{
    const QString message =
        library.problem() +
        QCoreApplication::translate(
            "glimmox::GlimmoxStarvelApp",
            "\n\nGlimmox Starvel runs already but does not take this launch. Bring its "
            "window to the front, or end it and start Glimmox Starvel again.");
    std::fprintf(stderr, "GlimmoxStarvelApp: %s\n", qPrintable(message));
    // A message box blocks until someone dismisses it, and on these two platforms nobody sees it;
    // the text is on the standard error by now.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1StringView("offscreen") && platform != QLatin1StringView("minimal")) {
        QMessageBox::warning(
            nullptr,
            QCoreApplication::translate("glimmox::GlimmoxStarvelApp", "Deal Library in Use"),
            message);
    }
}

void GlimmoxStarvelApp::describeApplication()
{
    // QSettings and the application folders of QStandardPaths are built from these two names, so a
    // changed name leads to a different place.
    QCoreApplication::setOrganizationName(QStringLiteral("Glimmox"));
    QCoreApplication::setApplicationName(QStringLiteral("GlimmoxStarvelApp"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMOX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glimmox.GlimmoxStarvelApp"));
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.glimmox.GlimmoxStarvelApp"), applicationIcon()));
}

QString GlimmoxStarvelApp::installTranslations()
{
    return glimmox::installTranslations(QLocale::system(), QStringLiteral("GlimmoxStarvelApp"));
}

} // namespace glimmox
