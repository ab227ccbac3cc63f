#pragma once

#include <memory>
#include <QString>
#include <QStringList>

class QUndoStack;

namespace glimmox {

class CommandHub;
class DealLibrary;
class DealStore;
class MainWindow;

// The full application: the deal library and the one DealStore of the process, the undo
// stack of its changes, the command notifications and the main window with its menus.
// The list is the library's: it is kept across runs, written through as it changes.
class GlimmoxStarvelApp
{
public:
    // Opens the library at `libraryPath` (by default "Deal Library.sqlite" in the
    // application's data folder). A library that cannot be read is left as it is and the
    // session keeps its deals in memory; the window says so once it is up.
    explicit GlimmoxStarvelApp(const QString& libraryPath = {});
    // Over a library opened already.
    explicit GlimmoxStarvelApp(std::unique_ptr<DealLibrary> library);
    ~GlimmoxStarvelApp();

    GlimmoxStarvelApp(const GlimmoxStarvelApp&) = delete;
    GlimmoxStarvelApp& operator=(const GlimmoxStarvelApp&) = delete;

    DealStore& dealStore() const { return *m_dealStore; }
    CommandHub& commandHub() const { return *m_commandHub; }
    MainWindow& mainWindow() const { return *m_mainWindow; }
    DealLibrary& library() const { return *m_library; }

    // Shows the main window; then opens the given deal files into the list, once it is up.
    void start(const QStringList& filePaths = {});
    void start(const QString& filePath)
    {
        start(filePath.isEmpty() ? QStringList{} : QStringList{filePath});
    }
    // Opens deal files into the list as the open command does: the one way in for files
    // named on the command line, dropped on the window or handed over by another process.
    void openFiles(const QStringList& paths);

    // What a later launch asks of the running one: the window comes to the front and opens
    // the files into the list, as a first launch does with its files.
    void takeLaunch(const QStringList& files);

    // Ends the application as Quit does, without asking anything (nobody can answer for a
    // signal): the window closes, and the library is closed with every deal in its file once
    // the event loop has returned and this object is gone.
    void quitWithoutAsking();

    // Says that another process owns the library at `library` (a launch that could not hand
    // its files over to it): on the standard error, and in a message box where there is a
    // screen to show one.
    static void reportLibraryInUse(const DealLibrary& library);

    // Sets the names under which the settings are kept.
    static void describeApplication();
    // Translates the window into the language of the user's locale, when there is a
    // catalog for it; English otherwise. Returns the language installed, empty for none.
    static QString installTranslations();

private:
    std::unique_ptr<DealLibrary> m_library;
    std::unique_ptr<DealStore> m_dealStore;
    std::unique_ptr<QUndoStack> m_undoStack;
    std::unique_ptr<CommandHub> m_commandHub;
    std::unique_ptr<MainWindow> m_mainWindow;
};

} // namespace glimmox
