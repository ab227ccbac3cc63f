#pragma once

#include <QObject>

namespace glimmox {

// The main window's presentation state: whether the sidebar column is shown and which
// detail tab is selected (0 Analysis, 1 Cash Flow, 2 Details, 3 Equity, 4
// Syndication, 5 Sensitivity). A tab's number
// names the tab, whatever its place in the tab bar. One per main window; it is not kept
// between runs.
class AppState : public QObject
{
    Q_OBJECT

public:
    static constexpr int analysisTab = 0;
    static constexpr int cashFlowTab = 1;
    static constexpr int detailsTab = 2;
    static constexpr int equityTab = 3;
    static constexpr int syndicationTab = 4;
    static constexpr int sensitivityTab = 5;

    explicit AppState(QObject* parent = nullptr);

    bool showingSidebar() const { return m_showingSidebar; }
    void setShowingSidebar(bool showing);

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);

signals:
    void showingSidebarChanged(bool showing);
    void selectedTabChanged(int tab);

private:
    bool m_showingSidebar = true;
    int m_selectedTab = analysisTab;
};

} // namespace glimmox
