#pragma once

#include <QMainWindow>

namespace glimmox::compact {

class ContentView;

// The compact program's one window: 1000 × 700 (or what a smaller screen has room for),
// centred on first start, its frame kept in the settings under "GlimmoxStarvelMainWindow". It has
// no menu bar; closing it ends the program.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    static QString frameSettingsKey();
    // The organisation and application names that keep this program's settings apart from
    // the full application's.
    static void setApplicationIdentity();
    // Translates the window into the language of the user's locale, when there is a
    // catalog for it; English otherwise. Returns the language installed, empty for none.
    static QString installTranslations();

    ContentView* contentView() const { return m_content; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Moves a frame that lies off every screen back onto one, and fits a window larger than
    // its screen into the screen's available area, centred.
    void fitToScreens();

    ContentView* m_content;
};

} // namespace glimmox::compact
