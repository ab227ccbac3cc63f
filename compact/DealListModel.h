#pragma once

#include "compact/Deal.h"

#include <QAbstractListModel>

namespace glimmox::compact {

class DealStore;

// The store's deals as list rows, in the store's order; announces the rows the store adds,
// replaces and removes, so a view lays out only what changed.
class DealListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        PriceTextRole = Qt::UserRole + 1,
        DateTextRole,
    };

    explicit DealListModel(DealStore* dealStore, QObject* parent = nullptr);

    // Without the base class's virtual calls: the list view asks for the index of every row
    // each time it lays its rows out, a million times over a million deals.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const Deal& deal(int row) const;
    // The first row whose deal equals `deal` in every field, or -1.
    int rowOf(const Deal& deal) const;

    // The row's title: the deal's name, or "Unnamed Deal" for an empty one.
    static QString displayName(const Deal& deal);

private:
    DealStore* m_dealStore;
};

} // namespace glimmox::compact
