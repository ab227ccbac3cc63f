#include "screens/AmortizationTableModel.h"

#include "model/Money.h"

#include <QCoreApplication>
#include <QLocale>
#include <utility>

namespace glimmox {

AmortizationTableModel::AmortizationTableModel(QObject* parent)
    : TextTableModel({QCoreApplication::translate("glimmox::EquityView", "Year"),
                      QCoreApplication::translate("glimmox::EquityView", "Interest"),
                      QCoreApplication::translate("glimmox::EquityView", "Principal"),
                      QCoreApplication::translate("glimmox::EquityView", "Loan Balance"),
                      QCoreApplication::translate("glimmox::EquityView", "Property Value"),
                      QCoreApplication::translate("glimmox::EquityView", "Equity")},
                     EmptyTable::hidesColumns, parent)
{
}

void AmortizationTableModel::setYears(const QList<AmortizationYear>& years, const QColor& positive,
                                      const QColor& negative)
{
    const QLocale locale;
    const auto money = [&](double amount) { return Cell{wholeDollarText(amount, locale), {}}; };
    QList<Row> rows;
    rows.reserve(years.size());
    for (const AmortizationYear& year : years) {
        rows.append(
            {{QCoreApplication::translate("glimmox::EquityView", "Year %1").arg(year.year), {}},
             money(year.interest),
             money(year.principal),
             money(year.balance),
             money(year.propertyValue),
             // NaN fails the comparison and counts as negative.
             {wholeDollarText(year.equity, locale), year.equity >= 0 ? positive : negative}});
    }
    setRows(std::move(rows));
}

} // namespace glimmox
