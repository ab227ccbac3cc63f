/*
 * Presents the store's deals as list rows without keeping a copy: each read goes to the store's
 * own list, and the store's signals become the model's row notices. The store announces an
 * insertion or removal before it touches the list and confirms it afterwards, which is the order
 * the begin and end calls need.
 */
#include "compact/DealListModel.h"

#include "compact/DealStore.h"
#include "model/Money.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QLocale>

namespace glimmox::compact {

DealListModel::DealListModel(DealStore* dealStore, QObject* parent)
    : QAbstractListModel(parent)
    , m_dealStore(dealStore)
{
    // The list must still have its old length here: with three deals, adding one announces row 3
    // while rowCount() is still 3. The slots run inside the emit, so the change falls between
    // begin and end.
    connect(dealStore, &DealStore::dealsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(dealStore, &DealStore::dealsInserted, this, [this] { endInsertRows(); });
    connect(dealStore, &DealStore::dealsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(dealStore, &DealStore::dealsRemoved, this, [this] { endRemoveRows(); });
    connect(dealStore, &DealStore::dealReplaced, this, [this](int row) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed);
    });
}

QModelIndex DealListModel::index(int row, int column, const QModelIndex& parent) const
{
    // Row numbers run to size - 1, so with three deals row 3 already gives an invalid index.
    if (parent.isValid() || column != 0 || row < 0 || row >= m_dealStore->deals().size()) {
        return {};
    }
    return createIndex(row, 0);
}

int DealListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_dealStore->deals().size());
}

QVariant DealListModel::data(const QModelIndex& index, int role) const
{
    // Also rejects a row past the store's current end, since deal() does no range check that
    // callers could rely on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Deal& d = deal(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayName(d);
    case PriceTextRole:
        return wholeDollarText(d.purchasePrice);
    case DateTextRole:
        return QLocale().toString(d.createdDate.toLocalTime().date(), QLocale::ShortFormat);
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1, %2, %3")
            .arg(displayName(d), wholeDollarText(d.purchasePrice),
                 data(index, DateTextRole).toString());
    case Qt::DecorationRole:
        return symbolDrawing(u"building.2", palette::purple());
    default:
        return {};
    }
}

const Deal& DealListModel::deal(int row) const
{
    // The reference points into the store's list, so it must not be kept across a change of the
    // deals.
    return m_dealStore->deals().at(row);
}

int DealListModel::rowOf(const Deal& deal) const
{
    return m_dealStore->rowOf(deal);
}

QString DealListModel::displayName(const Deal& deal)
{
    return deal.name.isEmpty() ? tr("Unnamed Deal") : deal.name;
}

} // namespace glimmox::compact
