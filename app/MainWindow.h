#pragma once

#include <QMainWindow>

class QLabel;
class QToolBar;

namespace glimmox {

class CommandHub;
class ContentView;
class DealStore;
class MenuCommands;

// The main window: the menu bar, the toolbar band with the title and subtitle, and the
// content. It keeps its frame in the settings under "GlimmoxStarvelMainWindow", centres
// itself on the very first launch, fits itself to a screen smaller than its ideal size, and
// asks before unsaved changes are lost on closing.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr char windowTitleText[] =
        QT_TRANSLATE_NOOP("glimmox::MainWindow", "Glimmox Starvel Syndication Analyzer");
    static constexpr char windowSubtitleText[] =
        QT_TRANSLATE_NOOP("glimmox::MainWindow", "Real Estate Deal Analysis");
    static constexpr char frameAutosaveName[] = "GlimmoxStarvelMainWindow";
    static constexpr char hasLaunchedBeforeKey[] = "HasLaunchedBefore";

    MainWindow(DealStore& dealStore, CommandHub& commandHub, QWidget* parent = nullptr);
    ~MainWindow() override;

    ContentView* contentView() const { return m_content; }
    MenuCommands* menuCommands() const { return m_menuCommands; }
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* subtitleLabel() const { return m_subtitle; }

    // Title, sizes, frame and first-launch centring; runs when the window first appears.
    void setupWindowProperties();

    // Closes as Quit does, but without the question about unsaved changes: for an end
    // nobody is there to answer for.
    void closeWithoutAsking();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColours();
    void restoreFrame();
    // Moves a frame that lies off every screen back onto one, and fits a window larger than
    // its screen into the screen's available area, centred.
    void fitToScreens();
    void saveFrame() const;

    DealStore& m_dealStore;
    ContentView* m_content = nullptr;
    MenuCommands* m_menuCommands = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    bool m_propertiesSet = false;
    bool m_closeConfirmed = false;
};

} // namespace glimmox
