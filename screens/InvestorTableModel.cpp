/*
 * Presents a list of investors and their calculated results as one table. Data comes in through
 * setInvestors() alone, and data() joins the two lists by row number, so results are kept only
 * when they match the investors one for one. An edit takes the opposite way: setData() emits
 * editRequested() and leaves the lists as they are, and the new text appears once setInvestors()
 * brings a list that has it.
 */
#include "screens/InvestorTableModel.h"

#include "model/Money.h"

#include <algorithm>
#include <QLocale>

namespace glimmox {

InvestorTableModel::InvestorTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void InvestorTableModel::setInvestors(const QList<Investor>& investors,
                                      const QList<InvestorResult>& results)
{
    // Compared place by place, so results for A and B do not fit the list B, A. When a commitment
    // goes from 100000 to 150000, the results for the old amount are dropped until new ones come.
    const bool ofThese =
        results.size() == investors.size() &&
        std::ranges::equal(results, investors, [](const InvestorResult& r, const Investor& i) {
            return r.name == i.name && r.commitment == i.commitment;
        });
    if (investors == m_investors) {
        // Only the figures change: a cell being edited stays open, as a reset would close it.
        m_results = ofThese ? results : QList<InvestorResult>{};
        // An empty list has no cells, so there would be no valid index to report.
        if (!m_investors.isEmpty()) {
            emit dataChanged(index(0, ShareColumn),
                             index(static_cast<int>(m_investors.size()) - 1, ProfitColumn));
        }
        return;
    }
    // A full reset, because going to or from an empty list changes the number of columns as well
    // as of rows.
    beginResetModel();
    m_investors = investors;
    m_results = ofThese ? results : QList<InvestorResult>{};
    endResetModel();
}

int InvestorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_investors.size());
}

int InvestorTableModel::columnCount(const QModelIndex& parent) const
{
    // No columns without rows: a table without cells has no way to read its headers, and the
    // editor shows a sentence in its place.
    return parent.isValid() || m_investors.isEmpty() ? 0 : ColumnCount;
}

QVariant InvestorTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_investors.size()) {
        return {};
    }
    const Investor& investor = m_investors.at(index.row());
    if (role == Qt::EditRole) {
        if (index.column() == NameColumn) {
            return investor.name;
        }
        if (index.column() == CommitmentColumn) {
            // The cell editor gets the bare amount instead of the display text: 100000 gives
            // "100000" and 2500.5 gives "2500.5", with as many digits as the exact value needs.
            return QLocale::c().toString(investor.commitment, 'f', QLocale::FloatingPointShortest);
        }
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return index.column() == NameColumn
                   ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const QString none = QStringLiteral("\u2014");
    // m_results is either empty or as long as m_investors, so one check covers every row.
    const InvestorResult* result = m_results.isEmpty() ? nullptr : &m_results.at(index.row());
    switch (index.column()) {
    case NameColumn:
        return investor.name;
    case CommitmentColumn:
        return wholeDollarText(investor.commitment);
    case ShareColumn:
        // The share is a fraction, 0.25 becoming 25 here, while the IRR below is passed on as it
        // is.
        return result ? percentText(result->share * 100, 1) : none;
    case IrrColumn:
        // The IRR can be missing although there are results, and so can the multiple; each then
        // shows the dash by itself.
        return result && result->irr ? percentText(*result->irr, 1) : none;
    case MultipleColumn:
        return result && result->equityMultiple
                   ? fixedText(*result->equityMultiple, 2) + QStringLiteral("x")
                   : none;
    case ProfitColumn:
        return result ? wholeDollarText(result->profit) : none;
    default:
        return {};
    }
}

QVariant InvestorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case NameColumn:
        return tr("Name");
    case CommitmentColumn:
        return tr("Commitment");
    case ShareColumn:
        return tr("Share");
    case IrrColumn:
        return tr("IRR");
    case MultipleColumn:
        return tr("Multiple");
    case ProfitColumn:
        return tr("Profit");
    default:
        return {};
    }
}

Qt::ItemFlags InvestorTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The other columns are calculated, so they keep the base class's flags. setData() relies on
    // this to turn away edits to them.
    if (index.column() == NameColumn || index.column() == CommitmentColumn) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool InvestorTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    emit editRequested(index.row(), index.column(), value.toString());
    // False even for a request that was sent, since the model itself has not changed.
    return false;
}

} // namespace glimmox
