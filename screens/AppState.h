#pragma once

#include <QObject>

namespace glimmox {

// The detail tabs, in the tab bar's order. A tab's value names the tab wherever it is asked
// for: the menu's "show tab" command, the window's state and the detail view's tab bar.
enum class Tab
{
    analysis,
    cashFlow,
    details,
    equity,
    syndication,
    sensitivity,
    proForma
};

// The main window's presentation state: whether the sidebar column is shown and which
// detail tab is selected. One per main window; it is not kept between runs.
class AppState : public QObject
{
    Q_OBJECT

public:
    explicit AppState(QObject* parent = nullptr);

    bool showingSidebar() const { return m_showingSidebar; }
    void setShowingSidebar(bool showing);

    Tab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(glimmox::Tab tab);

signals:
    void showingSidebarChanged(bool showing);
    void selectedTabChanged(glimmox::Tab tab);

private:
    bool m_showingSidebar = true;
    Tab m_selectedTab = Tab::analysis;
};

} // namespace glimmox
