#include "compact/DealStore.h"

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
    const int row = static_cast<int>(m_deals.size());
    emit dealsAboutToBeInserted(row, row);
    indexRow(row, added.id);
    m_deals.append(added);
    emit dealsInserted();
    emit dealsChanged();
    setSelectedDeal(added);
}

void DealStore::updateDeal(const Deal& deal)
{
    const auto first = m_firstRowOfId.constFind(deal.id);
    if (first == m_firstRowOfId.cend()) {
        return;
    }
    m_deals[*first] = deal;
    emit dealReplaced(*first);
    emit dealsChanged();
    setSelectedDeal(deal);
}

void DealStore::deleteDeal(const Deal& deal)
{
    const QUuid id = deal.id;
    // The id's rows, ascending, removed as runs of neighbours from the last run back, so the
    // rows of the runs before stay where they are.
    std::vector<int> rows;
    for (int row = m_firstRowOfId.value(id, -1); row >= 0;
         row = m_nextRowOfId[static_cast<std::size_t>(row)]) {
        rows.push_back(row);
    }
    for (auto runEnd = rows.size(); runEnd > 0;) {
        auto runStart = runEnd - 1;
        while (runStart > 0 && rows[runStart - 1] + 1 == rows[runStart]) {
            --runStart;
        }
        const int first = rows[runStart];
        const int last = rows[runEnd - 1];
        emit dealsAboutToBeRemoved(first, last);
        m_deals.remove(first, last - first + 1);
        emit dealsRemoved();
        runEnd = runStart;
    }
    if (!rows.empty()) {
        rebuildRowsById();
    }
    emit dealsChanged();
    if (m_selectedDeal && m_selectedDeal->id == id) {
        setSelectedDeal(m_deals.isEmpty() ? std::nullopt : std::optional<Deal>(m_deals.first()));
    }
}

int DealStore::rowOf(const Deal& deal) const
{
    for (int row = m_firstRowOfId.value(deal.id, -1); row >= 0;
         row = m_nextRowOfId[static_cast<std::size_t>(row)]) {
        if (m_deals.at(row) == deal) {
            return row;
        }
    }
    return -1;
}

void DealStore::indexRow(int row, const QUuid& id)
{
    m_nextRowOfId.push_back(-1);
    const auto first = m_firstRowOfId.constFind(id);
    if (first == m_firstRowOfId.cend()) {
        m_firstRowOfId.insert(id, row);
        return;
    }
    // Rows are only ever appended, so the new one goes at the end of its id's chain.
    int last = *first;
    while (m_nextRowOfId[static_cast<std::size_t>(last)] >= 0) {
        last = m_nextRowOfId[static_cast<std::size_t>(last)];
    }
    m_nextRowOfId[static_cast<std::size_t>(last)] = row;
}

void DealStore::rebuildRowsById()
{
    m_firstRowOfId.clear();
    m_nextRowOfId.clear();
    for (int row = 0; row < m_deals.size(); ++row) {
        indexRow(row, m_deals.at(row).id);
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
