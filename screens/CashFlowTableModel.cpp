#include "CashFlowTableModel.h"

#include "Money.h"

#include <QCoreApplication>

namespace glimmox {

CashFlowTableModel::CashFlowTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CashFlowTableModel::setCashFlows(const QList<CashFlow>& cashFlows, const QColor& positive,
                                      const QColor& negative)
{
    // NaN fails the comparison and counts as negative.
    const auto signColor = [&](double value) { return value >= 0 ? positive : negative; };
    const QLocale locale;
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(cashFlows.size());
    for (const CashFlow& flow : cashFlows) {
        Row row;
        row.texts[yearColumn] =
            QCoreApplication::translate("glimmox::CashFlowView", "Year %1").arg(flow.year());
        row.texts[annualColumn] = wholeDollarText(flow.cashFlow(), locale);
        row.colors[annualColumn] = signColor(flow.cashFlow());
        row.texts[cumulativeColumn] = wholeDollarText(flow.cumulativeCashFlow(), locale);
        row.colors[cumulativeColumn] = signColor(flow.cumulativeCashFlow());
        m_rows.append(row);
    }
    endResetModel();
}

int CashFlowTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CashFlowTableModel::columnCount(const QModelIndex& parent) const
{
    // No rows, no columns: a screen reader reaches a column's header through the column's
    // first cell, which an empty table does not have.
    return parent.isValid() || m_rows.isEmpty() ? 0 : columnCount_;
}

QVariant CashFlowTableModel::data(const QModelIndex& index, int role) const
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
        return row.colors[index.column()].isValid() ? QVariant(row.colors[index.column()])
                                                    : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(index.column()));
    default:
        return {};
    }
}

Qt::Alignment CashFlowTableModel::alignmentOf(int column)
{
    // Amounts line up on their last digit, under headers aligned the same way.
    return (column == yearColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

QVariant CashFlowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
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
        return QCoreApplication::translate("glimmox::CashFlowView", "Year");
    case annualColumn:
        return QCoreApplication::translate("glimmox::CashFlowView", "Annual Cash Flow");
    case cumulativeColumn:
        return QCoreApplication::translate("glimmox::CashFlowView", "Cumulative Cash Flow");
    default:
        return {};
    }
}

} // namespace glimmox
