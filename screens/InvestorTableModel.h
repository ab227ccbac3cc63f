#pragma once

#include "model/Syndication.h"
#include "model/SyndicationResult.h"

#include <QAbstractTableModel>
#include <QList>

namespace glimmox {

// The investors of a syndication for the Syndication tab's Investors table: the name and the
// commitment, which are edited in place, then the share, IRR, equity multiple and profit of
// the waterfall calculated for exactly these investors ("—" while there is none). An edit
// does not change the table: it is asked for (editRequested), and the table follows the
// structure it is given next.
class InvestorTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        CommitmentColumn,
        ShareColumn,
        IrrColumn,
        MultipleColumn,
        ProfitColumn,
        ColumnCount
    };

    explicit InvestorTableModel(QObject* parent = nullptr);

    // Shows investors; `results` are the waterfall's accounts, shown only when they are of
    // these investors, in this order.
    void setInvestors(const QList<Investor>& investors, const QList<InvestorResult>& results);
    const QList<Investor>& investors() const { return m_investors; }
    bool showsResults() const { return !m_results.isEmpty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void editRequested(int row, int column, const QString& text);

private:
    QList<Investor> m_investors;
    QList<InvestorResult> m_results;
};

} // namespace glimmox
