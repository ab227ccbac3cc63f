#pragma once

#include <QString>

#include <memory>

namespace glimmox {

class CommandHub;
class DealStore;
class MainWindow;

// The full application: the one DealStore of the process, the command notifications and the
// main window with its menus. Nothing of it is saved when it ends but the settings.
class GlimmoxStarvelApp
{
public:
    GlimmoxStarvelApp();
    ~GlimmoxStarvelApp();

    GlimmoxStarvelApp(const GlimmoxStarvelApp&) = delete;
    GlimmoxStarvelApp& operator=(const GlimmoxStarvelApp&) = delete;

    DealStore& dealStore() const { return *m_dealStore; }
    CommandHub& commandHub() const { return *m_commandHub; }
    MainWindow& mainWindow() const { return *m_mainWindow; }

    // Shows the main window; with a path, opens that deal file once the window is up.
    void start(const QString& filePath = {});

    // Sets the names under which the settings are kept.
    static void describeApplication();

private:
    std::unique_ptr<DealStore> m_dealStore;
    std::unique_ptr<CommandHub> m_commandHub;
    std::unique_ptr<MainWindow> m_mainWindow;
};

} // namespace glimmox
