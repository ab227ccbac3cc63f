#include "DealStore.h"

#include <algorithm>

namespace glimmox::compact {

DealStore::DealStore(QObject* parent)
    : QObject(parent)
{
}

void DealStore::setSelectedDeal(const std::optional<Deal>& deal)
{
    m_selectedDeal = deal;
    emit selectedDealChanged();
}

void DealStore::addDeal(const Deal& deal)
{
    // A copy first: the argument may be an element of the list itself.
    const Deal added = deal;
    m_deals.append(added);
    emit dealsChanged();
    setSelectedDeal(added);
}

void DealStore::updateDeal(const Deal& deal)
{
    const auto found = std::ranges::find(m_deals, deal.id, &Deal::id);
    if (found == m_deals.end()) {
        return;
    }
    *found = deal;
    emit dealsChanged();
    setSelectedDeal(deal);
}

void DealStore::deleteDeal(const Deal& deal)
{
    const QUuid id = deal.id;
    m_deals.removeIf([&id](const Deal& listed) { return listed.id == id; });
    emit dealsChanged();
    if (m_selectedDeal && m_selectedDeal->id == id) {
        setSelectedDeal(m_deals.isEmpty() ? std::nullopt : std::optional<Deal>(m_deals.first()));
    }
}

Deal DealStore::createNewDeal()
{
    // The record's defaults are the new deal's: no amounts, a 30-year loan, 5 % vacancy,
    // 3 % appreciation and a 5-year hold.
    const Deal deal{.name = QStringLiteral("New Deal %1").arg(m_deals.size() + 1)};
    addDeal(deal);
    return deal;
}

} // namespace glimmox::compact
