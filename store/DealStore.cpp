#include "DealStore.h"

#include "DealFileManager.h"

#include <QDateTime>

namespace glimmox {

namespace {

// Same value, or both absent. A deal holding a NaN never equals itself, so assigning it
// again still announces a change; that only costs a redraw.
bool sameDeal(const std::optional<Deal>& a, const std::optional<Deal>& b)
{
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

} // namespace

DealStore::DealStore(QObject* parent)
    : QObject(parent)
{
}

void DealStore::setDeals(const QList<Deal>& deals)
{
    emit dealsAboutToBeReset();
    m_deals = deals;
    emit dealsReset();
    emit dealsChanged();
}

void DealStore::setSelectedDeal(const std::optional<Deal>& deal)
{
    if (sameDeal(m_selectedDeal, deal)) {
        return;
    }
    m_selectedDeal = deal;
    emit selectedDealChanged();
}

void DealStore::setCurrentFileURL(const std::optional<QString>& path)
{
    m_currentFileDealId.reset();
    if (m_currentFileURL == path) {
        return;
    }
    m_currentFileURL = path;
    emit currentFileURLChanged();
}

void DealStore::setHasUnsavedChanges(bool hasUnsavedChanges)
{
    if (m_hasUnsavedChanges == hasUnsavedChanges) {
        return;
    }
    m_hasUnsavedChanges = hasUnsavedChanges;
    emit hasUnsavedChangesChanged();
}

void DealStore::addDeal(const Deal& deal)
{
    Deal added = deal;
    added.createdDate = QDateTime::currentDateTimeUtc();
    added.modifiedDate = QDateTime::currentDateTimeUtc();

    const int row = static_cast<int>(m_deals.size());
    emit dealAboutToBeInserted(row);
    m_deals.append(added);
    emit dealInserted(row);
    emit dealsChanged();

    setSelectedDeal(added);
    setHasUnsavedChanges(true);
}

void DealStore::updateDeal(const Deal& deal)
{
    const auto found = std::find_if(m_deals.cbegin(), m_deals.cend(),
                                    [&](const Deal& stored) { return stored.id == deal.id; });
    if (found == m_deals.cend()) {
        return;
    }
    const int row = static_cast<int>(found - m_deals.cbegin());
    Deal updated = deal;
    updated.modifiedDate = QDateTime::currentDateTimeUtc();

    m_deals[row] = updated;
    emit dealUpdated(row);
    emit dealsChanged();

    setSelectedDeal(updated);
    setHasUnsavedChanges(true);
}

void DealStore::deleteDeal(const Deal& deal)
{
    // Removed from the back, one run of adjacent rows at a time, so the rows reported for
    // each run are still right when it is removed.
    bool removedAny = false;
    int row = static_cast<int>(m_deals.size()) - 1;
    while (row >= 0) {
        if (m_deals.at(row).id != deal.id) {
            --row;
            continue;
        }
        const int last = row;
        while (row > 0 && m_deals.at(row - 1).id == deal.id) {
            --row;
        }
        emit dealsAboutToBeRemoved(row, last);
        m_deals.remove(row, last - row + 1);
        emit dealsRemoved(row, last);
        removedAny = true;
        --row;
    }
    if (removedAny) {
        emit dealsChanged();
    }

    if (m_selectedDeal && m_selectedDeal->id == deal.id) {
        setSelectedDeal(m_deals.isEmpty() ? std::nullopt : std::optional<Deal>(m_deals.constFirst()));
    }
    setHasUnsavedChanges(true);
}

Deal DealStore::createNewDeal()
{
    const Deal deal{.name = QStringLiteral("New Deal %1").arg(m_deals.size() + 1)};
    addDeal(deal);
    return deal;
}

std::expected<void, FileError> DealStore::loadDeal()
{
    std::expected<std::pair<Deal, QString>, FileError> loaded = DealFileManager::shared().loadDealFromFile();
    if (!loaded) {
        return std::unexpected(loaded.error());
    }
    const auto& [deal, path] = *loaded;
    setCurrentFileURL(path);
    m_currentFileDealId = deal.id;
    setDeals({deal});
    setSelectedDeal(deal);
    setHasUnsavedChanges(false);
    return {};
}

std::expected<void, FileError> DealStore::saveDeal()
{
    if (!m_selectedDeal) {
        return {};
    }
    const Deal deal = *m_selectedDeal;
    if (!m_currentFileURL || currentFileHoldsAnotherDeal(deal)) {
        return saveToChosenLocation(deal);
    }
    if (auto written = writeDealFile(*m_currentFileURL, deal); !written) {
        return written;
    }
    m_currentFileDealId = deal.id;
    setHasUnsavedChanges(false);
    return {};
}

std::expected<void, FileError> DealStore::saveAsNewFile()
{
    if (!m_selectedDeal) {
        return {};
    }
    return saveToChosenLocation(*m_selectedDeal);
}

std::expected<void, FileError> DealStore::saveToChosenLocation(const Deal& deal)
{
    std::expected<QString, FileError> location = DealFileManager::shared().saveDealToFile(deal);
    if (!location) {
        return std::unexpected(location.error());
    }
    setCurrentFileURL(*location);
    m_currentFileDealId = deal.id;
    setHasUnsavedChanges(false);
    return {};
}

// Saving another deal over the current file would lose the deal it holds; that deal is known
// from the last load or save, or else read from the file. A file that cannot be read holds
// nothing to lose.
bool DealStore::currentFileHoldsAnotherDeal(const Deal& deal)
{
    if (!m_currentFileDealId) {
        if (const std::expected<Deal, FileError> held = readDealFile(*m_currentFileURL)) {
            m_currentFileDealId = held->id;
        }
    }
    return m_currentFileDealId && *m_currentFileDealId != deal.id;
}

} // namespace glimmox
