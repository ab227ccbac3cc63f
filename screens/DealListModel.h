#pragma once

#include <QAbstractListModel>
#include <QUuid>

namespace glimmox {

class DealStore;

// The store's deals as a list model, one row per deal in the store's order. It follows the
// store's row-level signals (insert, update, remove, reset), so a change costs the rows it
// touches, not the whole list.
class DealListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        // The row's title: the name, or "Unnamed Deal" for an empty name (Qt::DisplayRole too).
        TitleRole = Qt::UserRole + 1,
        // "$" and the purchase price in whole dollars, grouped as the locale groups.
        PriceTextRole,
        // The created date in the locale's short date form.
        DateTextRole,
        // The deal's id as a QUuid.
        DealIdRole,
    };

    explicit DealListModel(DealStore& dealStore, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the deal with this id, or -1: the store's index, so it costs the same for
    // ten deals as for a million.
    int rowOf(const QUuid& id) const;

    DealStore& dealStore() const { return m_dealStore; }

    static QString titleFor(const QString& name);

private:
    DealStore& m_dealStore;
};

} // namespace glimmox
