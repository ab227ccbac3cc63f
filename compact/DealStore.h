#pragma once

#include "compact/Deal.h"

#include <optional>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>
#include <vector>

namespace glimmox::compact {

// The compact program's in-memory list of deals and the one deal the user has selected.
// Both properties announce every change; nothing is ever loaded or saved.
class DealStore : public QObject
{
    Q_OBJECT

public:
    explicit DealStore(QObject* parent = nullptr);

    const QList<Deal>& deals() const { return m_deals; }
    const std::optional<Deal>& selectedDeal() const { return m_selectedDeal; }
    // Written directly by the sidebar's list selection: any deal value, or none.
    void setSelectedDeal(const std::optional<Deal>& deal);

    // Appends the deal, even when its id is already listed, and selects it.
    void addDeal(const Deal& deal);
    // Replaces the first deal with the same id and selects it; an unknown id changes nothing.
    void updateDeal(const Deal& deal);
    // Removes every deal with this id; a selection with this id moves to the first deal left.
    void deleteDeal(const Deal& deal);
    // Adds and returns a default deal named "New Deal N", N being the new count of deals.
    Deal createNewDeal();

    // The first row whose deal equals `deal` in every field, or -1: the rows of its id, then
    // a comparison with each, so it costs the same for ten deals as for a million.
    int rowOf(const Deal& deal) const;

signals:
    // Around each change of the list's rows, in the order of Qt's item models, so a model
    // over the list can announce just the rows that changed; dealsChanged follows each
    // change as a whole.
    void dealsAboutToBeInserted(int first, int last);
    void dealsInserted();
    void dealsAboutToBeRemoved(int first, int last);
    void dealsRemoved();
    void dealReplaced(int row);
    void dealsChanged();
    void selectedDealChanged();

private:
    // Appends `row`, the list's last, to the index under `id`.
    void indexRow(int row, const QUuid& id);
    void rebuildRowsById();

    QList<Deal> m_deals;
    // Rows by id, kept through every change of the list: the first row of each id, and for
    // each row the next row with the same id (-1 for none), as ids may repeat.
    QHash<QUuid, int> m_firstRowOfId;
    std::vector<int> m_nextRowOfId;
    std::optional<Deal> m_selectedDeal;
};

} // namespace glimmox::compact
