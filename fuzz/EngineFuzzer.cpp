// The engine on fuzzed deals: the all-metrics calculation always delivers one result whose
// numbers are finite, or an error with its message; the projection either fails or returns
// holdPeriod + 1 finite rows. Never a crash, never a hang.
#include "Deal.h"
#include "FuzzedDeal.h"
#include "FinancialCalculator.h"

#include <QThreadPool>

#include <cmath>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    static QThreadPool pool;
    FuzzedDataProvider data(bytes, size);
    const glimmox::Deal deal = glimmox::fuzz::fuzzedDeal<glimmox::Deal>(data);

    using glimmox::FinancialCalculator;
    const auto rows = FinancialCalculator::calculateProjectedCashFlows(deal);
    if (rows) {
        require(rows->size() == deal.holdPeriod + 1);
        for (const glimmox::CashFlow& row : *rows) {
            require(std::isfinite(row.cashFlow()) && std::isfinite(row.cumulativeCashFlow()));
        }
    } else {
        require(!rows.error().message().isEmpty());
    }

    const glimmox::CalculationResult result =
        FinancialCalculator::calculateAllMetrics(deal, &pool).result();
    pool.waitForDone(); // the result is delivered before its pool tasks have returned
    require(!result.isCalculating());
    if (result.error()) {
        require(!result.error()->isEmpty());
        require(result.glimmoxScore() == 0 && result.irr() == 0 && result.npv() == 0);
    } else {
        require(rows.has_value());
        for (double value : {result.cashOnCash(), result.irr(), result.npv(), result.capRate(),
                             result.debtCoverageRatio()}) {
            require(std::isfinite(value));
        }
        require(result.glimmoxScore() >= 0 && result.glimmoxScore() <= 100);
    }

    const auto payment =
        FinancialCalculator::calculateMonthlyPayment(deal.loanAmount, deal.interestRate, deal.loanTerm);
    require(!payment || std::isfinite(*payment));
    return 0;
}
