/*
 * Turns a deal's yearly amortization figures into table rows of text. The rule for what the loan
 * does in a given year stands apart in loanYearOf, and setYears uses it to word each row's title.
 * The column headings and the row titles share one translation context, which must match the one
 * in the translation files.
 */
#include "screens/AmortizationTableModel.h"

#include "model/Money.h"

#include <QCoreApplication>
#include <QLocale>
#include <utility>

namespace glimmox {

LoanYear loanYearOf(const Deal& deal, std::int64_t year)
{
    // The refinance year is tested before the interest-only years, so it is reported as a
    // refinance even when the first loan would still be paying interest only.
    if (deal.refinance && year == deal.refinance->year) {
        return LoanYear::refinance;
    }
    // Later years count from the refinance, and the first loan's interest-only years no longer
    // matter. With a refinance in year 5 and 2 interest-only years on the new loan, years 6 and 7
    // (6 - 5 = 1, 7 - 5 = 2) are interest only and year 8 amortizes.
    if (deal.refinance && year > deal.refinance->year) {
        return year - deal.refinance->year <= deal.refinance->interestOnlyYears
                   ? LoanYear::interestOnly
                   : LoanYear::amortizing;
    }
    // Reached without a refinance or in the years before it. A deal with no loan has no
    // interest-only years, whatever its input says.
    return deal.loanAmount > 0 && year <= deal.interestOnlyYears.value_or(0)
               ? LoanYear::interestOnly
               : LoanYear::amortizing;
}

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

void AmortizationTableModel::setYears(const QList<AmortizationYear>& years, const Deal& deal,
                                      const QColor& positive, const QColor& negative)
{
    // The switch has no default, so a compiler can warn when a new LoanYear has no title here.
    const auto yearTitle = [&deal](std::int64_t year) {
        switch (loanYearOf(deal, year)) {
        case LoanYear::interestOnly:
            return QCoreApplication::translate("glimmox::EquityView", "Year %1 (interest only)")
                .arg(year);
        case LoanYear::refinance:
            return QCoreApplication::translate("glimmox::EquityView", "Year %1 (refinance)")
                .arg(year);
        case LoanYear::amortizing:
            break;
        }
        return QCoreApplication::translate("glimmox::EquityView", "Year %1").arg(year);
    };
    const QLocale locale;
    const auto money = [&](double amount) { return Cell{wholeDollarText(amount, locale), {}}; };
    QList<Row> rows;
    rows.reserve(years.size());
    for (const AmortizationYear& year : years) {
        rows.append(
            {{yearTitle(year.year), {}},
             money(year.interest),
             money(year.principal),
             money(year.balance),
             money(year.propertyValue),
             // NaN fails the comparison and counts as negative.
             {wholeDollarText(year.equity, locale), year.equity >= 0 ? positive : negative}});
    }
    // The equity colours are stored in the cells, so showing others takes another call with the
    // new colours.
    setRows(std::move(rows));
}

} // namespace glimmox
