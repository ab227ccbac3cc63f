#include "screens/AppState.h"

#include <QSettings>

namespace glimmox {

namespace {

using SortOrder = DealListModel::SortOrder;

// The settings name each order by a word, so that a kept order reads back whatever the
// enumeration's numbers become.
constexpr std::pair<SortOrder, const char*> sortOrderNames[] = {
    {SortOrder::ListOrder, "listOrder"},
    {SortOrder::Name, "name"},
    {SortOrder::CreatedDate, "createdDate"},
    {SortOrder::ModifiedDate, "modifiedDate"},
    {SortOrder::Price, "price"},
    {SortOrder::GlimmoxScore, "glimmoxScore"},
};

// The kept order; the list's own order when none is kept or the kept word is unknown.
SortOrder keptSortOrder()
{
    const QString kept = QSettings().value(QLatin1StringView(AppState::sortOrderKey)).toString();
    for (const auto& [order, name] : sortOrderNames) {
        if (kept == QLatin1StringView(name)) {
            return order;
        }
    }
    return SortOrder::ListOrder;
}

} // namespace

AppState::AppState(QObject* parent)
    : QObject(parent)
    , m_sortOrder(keptSortOrder())
{
}

void AppState::setSortOrder(DealListModel::SortOrder order)
{
    if (m_sortOrder == order) {
        return;
    }
    m_sortOrder = order;
    for (const auto& [each, name] : sortOrderNames) {
        if (each == order) {
            QSettings().setValue(QLatin1StringView(sortOrderKey), QLatin1StringView(name));
        }
    }
    emit sortOrderChanged(order);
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
