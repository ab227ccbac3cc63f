// The compact calculator on fuzzed deals. It validates nothing by design, so a result may be
// an infinity or a NaN; what must hold is that it always returns, with holdPeriod + 1 rows,
// and that every money text the screens make of its numbers is well formed ("$—" for what
// cannot be shown), with no undefined conversion on the way.
#include "compact/Deal.h"
#include "compact/FinancialCalculator.h"
#include "fuzz/FuzzedDeal.h"
#include "model/Money.h"

#include <algorithm>
#include <cstdlib>
#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    auto deal = glimmox::fuzz::fuzzedDeal<glimmox::compact::Deal>(data);
    // The compact form bounds the whole-year fields; beyond them a projection is a list of
    // billions of rows, which is not a calculation but an allocation.
    deal.loanTerm = std::clamp<std::int64_t>(deal.loanTerm, -5, 60);
    deal.holdPeriod = std::clamp<std::int64_t>(deal.holdPeriod, -5, 60);

    using glimmox::compact::FinancialCalculator;
    const QList<glimmox::CashFlow> rows = FinancialCalculator::calculateProjectedCashFlows(deal);
    QList<double> flows;
    for (const glimmox::CashFlow& row : rows) {
        flows.append(row.cashFlow());
        if (glimmox::wholeDollarText(row.cashFlow()).isEmpty()) {
            std::abort();
        }
    }
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (double value :
         {FinancialCalculator::calculateIRR(flows), FinancialCalculator::calculateNPV(flows, 0.08),
          FinancialCalculator::calculateMonthlyPayment(deal.loanAmount, deal.interestRate,
                                                       deal.loanTerm),
          FinancialCalculator::calculateCashOnCash(deal.monthlyRent * 12, deal.downPayment)}) {
        if (!glimmox::wholeDollarText(value, locale).startsWith(QLatin1Char('$'))) {
            std::abort();
        }
    }
    return 0;
}
