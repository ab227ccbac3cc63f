#include "AmortizationTableModel.h"

#include "Money.h"

#include <QCoreApplication>

namespace glimmox {

AmortizationTableModel::AmortizationTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void AmortizationTableModel::setYears(const QList<AmortizationYear>& years, const QColor& positive,
                                      const QColor& negative)
{
    const QLocale locale;
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(years.size());
    for (const AmortizationYear& year : years) {
        Row row;
        row.texts[yearColumn] =
            QCoreApplication::translate("glimmox::EquityView", "Year %1").arg(year.year);
        row.texts[interestColumn] = wholeDollarText(year.interest, locale);
        row.texts[principalColumn] = wholeDollarText(year.principal, locale);
        row.texts[balanceColumn] = wholeDollarText(year.balance, locale);
        row.texts[propertyValueColumn] = wholeDollarText(year.propertyValue, locale);
        row.texts[equityColumn] = wholeDollarText(year.equity, locale);
        // NaN fails the comparison and counts as negative.
        row.equityColor = year.equity >= 0 ? positive : negative;
        m_rows.append(row);
    }
    endResetModel();
}

int AmortizationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int AmortizationTableModel::columnCount(const QModelIndex& parent) const
{
    // No rows, no columns: a screen reader reaches a column's header through the column's
    // first cell, which an empty table does not have.
    return parent.isValid() || m_rows.isEmpty() ? 0 : columnCount_;
}

QVariant AmortizationTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.texts[index.column()];
    case Qt::ForegroundRole:
        return index.column() == equityColumn ? QVariant(row.equityColor) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(index.column()));
    default:
        return {};
    }
}

Qt::Alignment AmortizationTableModel::alignmentOf(int column)
{
    // Amounts line up on their last digit, under headers aligned the same way.
    return (column == yearColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

QVariant AmortizationTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(alignmentOf(section));
    }
    if (orientation != Qt::Horizontal ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case yearColumn:
        return QCoreApplication::translate("glimmox::EquityView", "Year");
    case interestColumn:
        return QCoreApplication::translate("glimmox::EquityView", "Interest");
    case principalColumn:
        return QCoreApplication::translate("glimmox::EquityView", "Principal");
    case balanceColumn:
        return QCoreApplication::translate("glimmox::EquityView", "Loan Balance");
    case propertyValueColumn:
        return QCoreApplication::translate("glimmox::EquityView", "Property Value");
    case equityColumn:
        return QCoreApplication::translate("glimmox::EquityView", "Equity");
    default:
        return {};
    }
}

} // namespace glimmox
