#pragma once

#include "screens/DealListModel.h"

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
    proForma,
    risk
};

// The main window's presentation state: whether the sidebar column is shown, which detail tab
// is selected and the order of the deal list. One per main window; only the list's order is
// kept between runs, in the settings under "DealListSortOrder".
class AppState : public QObject
{
    Q_OBJECT

public:
    explicit AppState(QObject* parent = nullptr);

    bool showingSidebar() const { return m_showingSidebar; }
    void setShowingSidebar(bool showing);

    Tab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(glimmox::Tab tab);

    // Starts as the order the settings keep; a choice is written back at once.
    DealListModel::SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(glimmox::DealListModel::SortOrder order);

    static constexpr char sortOrderKey[] = "DealListSortOrder";

signals:
    void showingSidebarChanged(bool showing);
    void selectedTabChanged(glimmox::Tab tab);
    void sortOrderChanged(glimmox::DealListModel::SortOrder order);

private:
    bool m_showingSidebar = true;
    Tab m_selectedTab = Tab::analysis;
    DealListModel::SortOrder m_sortOrder = DealListModel::SortOrder::ListOrder;
};

} // namespace glimmox
