#include "SyndicationTableModel.h"

#include "Money.h"

#include <QCoreApplication>
#include <QLocale>

namespace glimmox {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("glimmox::SyndicationView", source);
}

} // namespace

SyndicationTableModel::SyndicationTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void SyndicationTableModel::setYears(const QList<SyndicationYear>& years, const QColor& positive,
                                     const QColor& negative)
{
    const qsizetype splits = years.isEmpty() ? 0 : years.first().tiers.size();
    beginResetModel();
    m_titles = {text("Year"), text("Distributable"), text("Fees"), text("LP Contribution"),
                text("GP Contribution")};
    for (qsizetype k = 0; k < splits; ++k) {
        const QString name = k + 1 < splits ? text("Tier %1").arg(k + 1) : text("Residual");
        m_titles << text("%1 LP").arg(name) << text("%1 GP").arg(name);
    }
    m_titles << text("LP Distribution") << text("GP Distribution") << text("LP Cash Flow")
             << text("GP Cash Flow");

    const QLocale locale;
    const auto money = [&](double amount) { return Cell{wholeDollarText(amount, locale), {}}; };
    // NaN fails the comparison and counts as negative.
    const auto signed_ = [&](double amount) {
        return Cell{wholeDollarText(amount, locale), amount >= 0 ? positive : negative};
    };
    m_rows.clear();
    for (const SyndicationYear& year : years) {
        QList<Cell> row{{text("Year %1").arg(year.year), {}},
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
