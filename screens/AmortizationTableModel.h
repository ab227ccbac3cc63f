#pragma once

#include "engine/FinancialCalculator.h"
#include "model/Deal.h"
#include "screens/TextTableModel.h"

#include <cstdint>
#include <QColor>
#include <QList>

namespace glimmox {

// What the loan does in a year of the hold: pays interest only (the first interest-only years
// of the loan, or of the new loan after a refinance), is refinanced at the year's end, or
// amortizes as usual.
enum class LoanYear
{
    amortizing,
    interestOnly,
    refinance,
};

LoanYear loanYearOf(const Deal& deal, std::int64_t year);

// The rows of an amortization for the Equity tab's table: "Year N" ("Year N (interest only)",
// "Year N (refinance)" as loanYearOf tells for the deal), the interest and the principal paid
// in the year, the loan balance, the property value and the equity at its end, in whole
// dollars; the equity green from 0 up and red below. No columns while there are no rows.
class AmortizationTableModel : public TextTableModel
{
public:
    explicit AmortizationTableModel(QObject* parent = nullptr);

    void setYears(const QList<AmortizationYear>& years, const Deal& deal, const QColor& positive,
                  const QColor& negative);
};

} // namespace glimmox
