// The engine on fuzzed deals: the all-metrics calculation always delivers one result whose
// numbers are finite, or an error with its message; the projection either fails or returns
// holdPeriod + 1 finite rows. The IRR solver on fuzzed series, where Newton's iteration often
// gives up and the bracketing search takes over, returns a rate within -99 % to 1000 % or an
// error. The syndication waterfall under a fuzzed structure gives finite figures or reasons.
// Under fuzzed inputs of the pro forma, its years are the projection's. Never a crash, never
// a hang.
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "engine/ProForma.h"
#include "engine/SyndicationWaterfall.h"
#include "fuzz/FuzzedDeal.h"
#include "model/Deal.h"

#include <cmath>
#include <cstdlib>
#include <QThreadPool>
#include <vector>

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
        glimmox::async::calculateAllMetrics(deal, &pool).result();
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
        // The other rates lie in the solver's range, ascending, apart from the IRR.
        double previous = -99;
        for (const double other : result.otherIrrs()) {
            require(std::isfinite(other) && other > previous && other < 1000);
            require(other != result.irr());
            previous = other;
        }
        require(!result.mirr() || std::isfinite(*result.mirr()));
    }

    const auto payment = FinancialCalculator::calculateMonthlyPayment(
        deal.loanAmount, deal.interestRate, deal.loanTerm);
    require(!payment || std::isfinite(*payment));

    // The syndication waterfall of the same deal under a fuzzed structure: an error with its
    // message, or one finite row per year and each figure a finite number or its reason.
    glimmox::Deal syndicated = deal;
    glimmox::Syndication& structure = syndicated.syndication.emplace();
    structure.lpEquityShare = glimmox::fuzz::fuzzedDouble(data, -1, 101);
    structure.acquisitionFeeRate = glimmox::fuzz::fuzzedDouble(data, -1, 11);
    structure.assetManagementFeeRate = glimmox::fuzz::fuzzedDouble(data, -1, 11);
    structure.tiers.resize(data.ConsumeIntegralInRange<int>(0, 6));
    for (glimmox::SyndicationTier& tier : structure.tiers) {
        tier.hurdle = glimmox::fuzz::fuzzedDouble(data, -100, 101);
        tier.lpShare = glimmox::fuzz::fuzzedDouble(data, -1, 101);
    }
    structure.residualLpShare = glimmox::fuzz::fuzzedDouble(data, -1, 101);
    const auto waterfall = FinancialCalculator::calculateSyndication(syndicated);
    if (waterfall) {
        require(waterfall->years.size() == deal.holdPeriod + 1);
        for (const glimmox::SyndicationYear& year : waterfall->years) {
            for (double value :
                 {year.distributable, year.fees, year.lpContribution, year.gpContribution,
                  year.lpDistribution, year.gpDistribution, year.lpCashFlow, year.gpCashFlow}) {
                require(std::isfinite(value));
            }
            require(year.tiers.size() == structure.tiers.size() + 1);
        }
        for (const auto* figure : {&waterfall->lpIrr, &waterfall->lpEquityMultiple,
                                   &waterfall->gpIrr, &waterfall->gpIrrExcludingFees}) {
            require(*figure ? std::isfinite(**figure) : !figure->error().message().isEmpty());
        }
        for (double value :
             {waterfall->lpTotalProfit, waterfall->gpTotalProfit, waterfall->promote}) {
            require(std::isfinite(value));
        }
    } else {
        require(!waterfall.error().message().isEmpty());
    }

    std::vector<double> series;
    while (series.size() < 60 && data.remaining_bytes() >= sizeof(double)) {
        series.push_back(glimmox::fuzz::fuzzedDouble(data, -1e6, 1e6));
    }
    const auto irr = FinancialCalculator::calculateIRR(series);
    require(!irr || (*irr >= -99 && *irr <= 1000));
    require(irr || !irr.error().message().isEmpty());

    // The same deal with fuzzed inputs of the pro forma: the projection fails with a message or
    // gives finite rows, the pro forma's cash flows are the projection's, and the amortization
    // and the loan sizing are finite or fail with a message.
    glimmox::Deal financed = deal;
    if (data.ConsumeBool()) {
        financed.units = glimmox::fuzz::fuzzedInteger(data);
    }
    if (data.ConsumeBool()) {
        financed.exitCapRate = glimmox::fuzz::fuzzedDouble(data, -1, 26);
    }
    if (data.ConsumeBool()) {
        financed.interestOnlyYears = glimmox::fuzz::fuzzedInteger(data) % 12;
    }
    for (int entries = data.ConsumeIntegralInRange<int>(0, 4); entries > 0; --entries) {
        financed.capex.append({.year = glimmox::fuzz::fuzzedInteger(data),
                               .amount = glimmox::fuzz::fuzzedDouble(data, -1, 1e9)});
    }
    if (data.ConsumeBool()) {
        financed.refinance =
            glimmox::Refinance{.year = glimmox::fuzz::fuzzedInteger(data),
                               .loanToValue = glimmox::fuzz::fuzzedDouble(data, -1, 91),
                               .interestRate = glimmox::fuzz::fuzzedDouble(data, -1, 51),
                               .loanTerm = glimmox::fuzz::fuzzedInteger(data),
                               .interestOnlyYears = glimmox::fuzz::fuzzedInteger(data) % 12,
                               .costRate = glimmox::fuzz::fuzzedDouble(data, -1, 11)};
    }
    const auto financedRows = FinancialCalculator::calculateProjectedCashFlows(financed);
    const auto proForma = glimmox::ProForma::calculate(financed);
    require(financedRows.has_value() == proForma.has_value());
    if (financedRows) {
        require(proForma->size() == financed.holdPeriod);
        for (const glimmox::ProFormaYear& year : *proForma) {
            require(std::isfinite(year.cashFlow) && std::isfinite(year.netOperatingIncome));
            require(year.cashFlow == (*financedRows)[year.year].cashFlow());
        }
        const auto years = FinancialCalculator::calculateAmortization(financed);
        require(years.has_value());
        for (const glimmox::AmortizationYear& year : *years) {
            require(std::isfinite(year.balance) && std::isfinite(year.propertyValue));
        }
    } else {
        require(!financedRows.error().message().isEmpty());
    }
    const auto sizing = glimmox::ProForma::sizeLoan(
        financed, {.loanToValue = glimmox::fuzz::fuzzedDouble(data, -1, 101),
                   .debtCoverage = glimmox::fuzz::fuzzedDouble(data, -1, 11),
                   .debtYield = std::nullopt});
    require(sizing ? std::isfinite(sizing->maximumLoan) && sizing->maximumLoan >= 0
                   : !sizing.error().message().isEmpty());
    return 0;
}
