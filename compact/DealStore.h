#pragma once

#include "Deal.h"

#include <optional>
#include <QList>
#include <QObject>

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

signals:
    void dealsChanged();
    void selectedDealChanged();

private:
    QList<Deal> m_deals;
    std::optional<Deal> m_selectedDeal;
};

} // namespace glimmox::compact
