#pragma once

#include "FinancialCalculator.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

namespace glimmox {

// The rows of an amortization for the Equity tab's table: "Year N", the interest and the
// principal paid in the year, the loan balance, the property value and the equity at its
// end, in whole dollars; the equity green from 0 up and red below.
class AmortizationTableModel : public QAbstractTableModel
{
public:
    enum Column
    {
        yearColumn,
        interestColumn,
        principalColumn,
        balanceColumn,
        propertyValueColumn,
        equityColumn,
        columnCount_
    };

    explicit AmortizationTableModel(QObject* parent = nullptr);

    void setYears(const QList<AmortizationYear>& years, const QColor& positive,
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
        QColor equityColor;
    };
    QList<Row> m_rows;
};

} // namespace glimmox
