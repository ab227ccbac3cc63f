#pragma once

#include "CashFlow.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

namespace glimmox {

// The rows of a projection for the Cash Flow tab's table: "Year N", the annual and the
// cumulative cash flow in whole dollars, each amount green from 0 up and red below.
class CashFlowTableModel : public QAbstractTableModel
{
public:
    enum Column
    {
        yearColumn,
        annualColumn,
        cumulativeColumn,
        columnCount_
    };

    explicit CashFlowTableModel(QObject* parent = nullptr);

    void setCashFlows(const QList<CashFlow>& cashFlows, const QColor& positive,
                      const QColor& negative);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The columns of the enum once there are rows; none before.
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Where a column's cells and header put their text: the year left, amounts right.
    static Qt::Alignment alignmentOf(int column);

private:
    struct Row
    {
        QString texts[columnCount_];
        QColor colors[columnCount_];
    };
    QList<Row> m_rows;
};

} // namespace glimmox
