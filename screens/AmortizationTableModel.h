#pragma once

#include "engine/FinancialCalculator.h"
#include "screens/TextTableModel.h"

#include <QColor>
#include <QList>

namespace glimmox {

// The rows of an amortization for the Equity tab's table: "Year N", the interest and the
// principal paid in the year, the loan balance, the property value and the equity at its
// end, in whole dollars; the equity green from 0 up and red below. No columns while there
// are no rows.
class AmortizationTableModel : public TextTableModel
{
public:
    explicit AmortizationTableModel(QObject* parent = nullptr);

    void setYears(const QList<AmortizationYear>& years, const QColor& positive,
                  const QColor& negative);
};

} // namespace glimmox
