#pragma once

#include "engine/ProForma.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace glimmox {

// The pro forma as a spreadsheet shows it: a column per year ("Year 1", …) and a row per line
// (Gross Potential Rent down to Debt Coverage, and NOI per Unit when the deal has units), the
// lines' titles in the vertical header so they stay in view while the years scroll by. Money in
// whole dollars, deductions negative, the coverage with two decimals; a line a year does not
// have (the sale before the last year) is blank, a coverage without debt service "—".
class ProFormaTableModel : public QAbstractTableModel
{
public:
    explicit ProFormaTableModel(QObject* parent = nullptr);

    void setYears(const QList<ProFormaYear>& years);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_lineTitles;
    QStringList m_yearTitles;
    // m_cells[line][year]
    QList<QStringList> m_cells;
    QList<bool> m_emphasized;
};

} // namespace glimmox
