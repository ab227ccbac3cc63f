/*
 * Formats each projected year as a row of three text cells and hands the whole set to the base
 * table model.
 */
#include "screens/CashFlowTableModel.h"

#include "model/Money.h"

#include <QCoreApplication>
#include <QLocale>
#include <utility>

namespace glimmox {

// Without Q_OBJECT, tr() would look these texts up under a base class, so the view's translation
// context is named outright.
CashFlowTableModel::CashFlowTableModel(QObject* parent)
    : TextTableModel({QCoreApplication::translate("glimmox::CashFlowView", "Year"),
                      QCoreApplication::translate("glimmox::CashFlowView", "Annual Cash Flow"),
                      QCoreApplication::translate("glimmox::CashFlowView", "Cumulative Cash Flow")},
                     EmptyTable::hidesColumns, parent)
{
}

void CashFlowTableModel::setCashFlows(const QList<CashFlow>& cashFlows, const QColor& positive,
                                      const QColor& negative)
{
    const QLocale locale;
    // NaN fails the comparison and counts as negative.
    const auto signedCell = [&](double amount) {
        return Cell{wholeDollarText(amount, locale), amount >= 0 ? positive : negative};
    };
    QList<Row> rows;
    rows.reserve(cashFlows.size());
    for (const CashFlow& flow : cashFlows) {
        // Each amount is coloured by its own sign: 500 in a year that brings the total to -1,500
        // gives a positive and a negative cell in one row.
        rows.append(
            {{QCoreApplication::translate("glimmox::CashFlowView", "Year %1").arg(flow.year()), {}},
             signedCell(flow.cashFlow()),
             signedCell(flow.cumulativeCashFlow())});
    }
    setRows(std::move(rows));
}

} // namespace glimmox
