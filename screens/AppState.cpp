#include "screens/AppState.h"

namespace glimmox {

AppState::AppState(QObject* parent)
    : QObject(parent)
{
}

void AppState::setShowingSidebar(bool showing)
{
    if (m_showingSidebar == showing) {
        return;
    }
    m_showingSidebar = showing;
    emit showingSidebarChanged(showing);
}

void AppState::setSelectedTab(Tab tab)
{
    if (m_selectedTab == tab) {
        return;
    }
    m_selectedTab = tab;
    emit selectedTabChanged(tab);
}

} // namespace glimmox
