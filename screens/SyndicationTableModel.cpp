#include "SyndicationTableModel.h"

#include "Money.h"

#include <QCoreApplication>
#include <QLocale>

namespace glimmox {

SyndicationTableModel::SyndicationTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void SyndicationTableModel::setYears(const QList<SyndicationYear>& years, const QColor& positive,
                                     const QColor& negative)
{
    const qsizetype splits = years.isEmpty() ? 0 : years.first().tiers.size();
    beginResetModel();
    m_titles = {QCoreApplication::translate("glimmox::SyndicationView", "Year"),
                QCoreApplication::translate("glimmox::SyndicationView", "Distributable"),
                QCoreApplication::translate("glimmox::SyndicationView", "Fees"),
                QCoreApplication::translate("glimmox::SyndicationView", "LP Contribution"),
                QCoreApplication::translate("glimmox::SyndicationView", "GP Contribution")};
    for (qsizetype k = 0; k < splits; ++k) {
        const QString name =
            k + 1 < splits
                ? QCoreApplication::translate("glimmox::SyndicationView", "Tier %1").arg(k + 1)
                : QCoreApplication::translate("glimmox::SyndicationView", "Residual");
        m_titles << QCoreApplication::translate("glimmox::SyndicationView", "%1 LP").arg(name)
                 << QCoreApplication::translate("glimmox::SyndicationView", "%1 GP").arg(name);
    }
    m_titles << QCoreApplication::translate("glimmox::SyndicationView", "LP Distribution")
             << QCoreApplication::translate("glimmox::SyndicationView", "GP Distribution")
             << QCoreApplication::translate("glimmox::SyndicationView", "LP Cash Flow")
             << QCoreApplication::translate("glimmox::SyndicationView", "GP Cash Flow");

    const QLocale locale;
    const auto money = [&](double amount) { return Cell{wholeDollarText(amount, locale), {}}; };
    // NaN fails the comparison and counts as negative.
    const auto signed_ = [&](double amount) {
        return Cell{wholeDollarText(amount, locale), amount >= 0 ? positive : negative};
    };
    m_rows.clear();
    for (const SyndicationYear& year : years) {
        QList<Cell> row{
            {QCoreApplication::translate("glimmox::SyndicationView", "Year %1").arg(year.year), {}},
            money(year.distributable),
            money(year.fees),
            money(year.lpContribution),
            money(year.gpContribution)};
        for (const TierSplit& split : year.tiers) {
            row << money(split.lp) << money(split.gp);
        }
        row << money(year.lpDistribution) << money(year.gpDistribution) << signed_(year.lpCashFlow)
            << signed_(year.gpCashFlow);
        m_rows.append(row);
    }
    endResetModel();
}

int SyndicationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SyndicationTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant SyndicationTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Cell& cell = m_rows.at(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell.text;
    case Qt::ForegroundRole:
        return cell.color.isValid() ? QVariant(cell.color) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SyndicationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return m_titles.at(section);
    }
    if (role == Qt::TextAlignmentRole) {
        return section == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace glimmox
