#include "DealListModel.h"

#include "DealStore.h"
#include "DisplayText.h"
#include "Money.h"

#include <QLocale>

namespace glimmox {

DealListModel::DealListModel(DealStore& dealStore, QObject* parent)
    : QAbstractListModel(parent)
    , m_dealStore(dealStore)
{
    connect(&m_dealStore, &DealStore::dealAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(&m_dealStore, &DealStore::dealInserted, this, [this](int) { endInsertRows(); });
    connect(&m_dealStore, &DealStore::dealUpdated, this, [this](int row) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed);
    });
    connect(&m_dealStore, &DealStore::dealsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&m_dealStore, &DealStore::dealsRemoved, this, [this](int, int) { endRemoveRows(); });
    connect(&m_dealStore, &DealStore::dealsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&m_dealStore, &DealStore::dealsReset, this, [this] { endResetModel(); });
}

int DealListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_dealStore.deals().size());
}

QVariant DealListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Deal& deal = m_dealStore.deals().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return titleFor(deal.name);
    case PriceTextRole:
        return wholeDollarText(deal.purchasePrice);
    case DateTextRole:
        return QLocale().toString(deal.createdDate.toLocalTime().date(), QLocale::ShortFormat);
    case DealIdRole:
        return deal.id;
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1, %2, %3")
            .arg(titleFor(deal.name), wholeDollarText(deal.purchasePrice),
                 QLocale().toString(deal.createdDate.toLocalTime().date(), QLocale::ShortFormat));
    case Qt::ToolTipRole:
        return toolTipText(titleFor(deal.name));
    default:
        return {};
    }
}

QHash<int, QByteArray> DealListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(TitleRole, "title");
    names.insert(PriceTextRole, "priceText");
    names.insert(DateTextRole, "dateText");
    names.insert(DealIdRole, "dealId");
    return names;
}

int DealListModel::rowOf(const QUuid& id) const
{
    return m_dealStore.rowOf(id);
}

QString DealListModel::titleFor(const QString& name)
{
    return name.isEmpty() ? tr("Unnamed Deal") : name;
}

} // namespace glimmox
