// Each measured figure is printed next to its limit at the end of the run:
// - the IRR iteration on 6 and on 51 flows, at most 1.2 times a bare loop that does the same
//   power-per-term Newton arithmetic for the same number of passes (the solver raises each
//   power once for the sum and the derivative, and remembers those of its starting rate, so
//   runs below the bare loop);
// - the IRR solver's fallback (the scan of its grid of rates and the refinement) on 6 and on
//   51 flows, at most 100 µs and 1 ms;
// - calculateAllMetrics from the call to the result on the caller's thread, at most 1.5 times
//   the same arithmetic done inline plus two round trips of an empty task through the pool;
// - calculateSyndication of a 50-year deal with five tiers, at most 3 times calculateAllMetrics
//   of the same deal, and so with five tiers of every kind, carved-out GP capital and 500
//   investors (each one's account and IRR);
// - calculateAllMetrics of a deal that sets every underwriting assumption, at most 1.1 times
//   the same deal setting none (end to end, and its arithmetic alone on the caller's thread);
// - calculateAmortization of a 50-year loan held 50 years, at most 20 µs;
// - calculateAllMetrics of a deal that sets every input of the pro forma, at most 1.2 times
//   the same deal setting none (end to end, and its arithmetic alone); the pro forma of a
//   50-year deal, at most 100 µs; sizing a loan on three limits, at most 20 µs;
// - one maximum-offer back-solve of the bench deal (IRR and debt coverage targets), at most
//   30 ms, and of the 50-year underwritten deal, with those targets and with one no price
//   meets (the whole scan), too;
// - a 21 × 21 sensitivity grid (price by rent) on the pool, from the call to the last cell,
//   at most 50 ms, beside the same grid on one thread.
// - calculateAllMetrics of a deal whose flows change sign twice (the scan for the other IRRs
//   runs), at most 200 µs end to end; the further rates of flows that change sign once (the
//   common case: a count of sign changes, no scan), at most 0.02 times the arithmetic of all
//   metrics, and the MIRR at most 0.05 times;
// - the waterfall's arithmetic on the caller's thread (its three IRRs and the tiers of 51 years),
//   at most 5 times the all-metrics arithmetic of the same deal, and the GP's IRR without fees
//   within it at most 0.25 times.
// - a Monte Carlo run of 100,000 paths of a 10-year deal with a 3-tier syndication on the pool
//   (every core), at most 1 s; and one path on the caller's thread (the draws, the all-metrics
//   calculation and the waterfall of the drawn deal), at most 1.5 times calculateAllMetrics
//   plus calculateSyndication of the deal itself.
// Medians over repetitions; run a Release build on an otherwise idle machine.
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "engine/MaxOffer.h"
#include "engine/ProForma.h"
#include "engine/Risk.h"
#include "engine/Sensitivity.h"
#include "engine/SyndicationWaterfall.h"
#include "model/IrrBracketing.h"
#include "tests/support/WorkedExample.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <QSemaphore>
#include <QThreadPool>
#include <string>
#include <vector>

using namespace glimmox;

namespace {

Deal benchDeal(std::int64_t holdPeriod)
{
    return Deal{
        .name = QStringLiteral("Bench"),
        .purchasePrice = 300000,
        .downPayment = 60000,
        .loanAmount = 240000,
        .interestRate = 6,
        .loanTerm = 30,
        .monthlyRent = 2500,
        .vacancy = 5,
        .expenses = 6000,
        .appreciation = 3,
        .holdPeriod = holdPeriod,
    };
}

std::vector<double> projectedFlows(std::int64_t holdPeriod)
{
    const auto rows = FinancialCalculator::calculateProjectedCashFlows(benchDeal(holdPeriod));
    std::vector<double> flows;
    for (const CashFlow& row : *rows) {
        flows.push_back(row.cashFlow());
    }
    return flows;
}

// Newton's iteration with nothing but the arithmetic: one power and one division per term
// for the sum, one power, one product and one division per term for the derivative, and the
// same stop on the tolerance.
double bareNewton(const std::vector<double>& flows)
{
    double rate = 0.1;
    for (int pass = 0; pass < 1000; ++pass) {
        double npv = 0;
        for (std::size_t i = 0; i < flows.size(); ++i) {
            npv = npv + flows[i] / std::pow(1 + rate, static_cast<double>(i));
        }
        double derivative = 0;
        for (std::size_t i = 1; i < flows.size(); ++i) {
            const double period = static_cast<double>(i);
            derivative = derivative - (period * flows[i]) / std::pow(1 + rate, period + 1);
        }
        if (std::abs(npv) < 0.0001) {
            return rate * 100;
        }
        rate = rate - npv / derivative;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void irrMethod(benchmark::State& state)
{
    const std::vector<double> flows = projectedFlows(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(flows.data());
        auto result = FinancialCalculator::calculateIRR(flows);
        benchmark::DoNotOptimize(result);
    }
}

void irrBareLoop(benchmark::State& state)
{
    const std::vector<double> flows = projectedFlows(state.range(0));
    if (bareNewton(flows) != *FinancialCalculator::calculateIRR(flows)) {
        state.SkipWithError("the bare loop does not reproduce the solver's result");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(flows.data());
        double result = bareNewton(flows);
        benchmark::DoNotOptimize(result);
    }
}

// The IRR solver's fallback on its own: the scan of the whole grid and the refinement of the
// root found, on 6 and on 51 flows.
void irrBracketing(benchmark::State& state)
{
    const std::vector<double> flows = projectedFlows(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(flows.data());
        auto root = bracketedIrr(flows);
        benchmark::DoNotOptimize(root);
    }
}

void allMetrics(benchmark::State& state)
{
    const Deal deal = benchDeal(5);
    for (auto _ : state) {
        CalculationResult result = async::calculateAllMetrics(deal).result();
        benchmark::DoNotOptimize(result);
    }
}

// What the calculation has to do at the least: the same arithmetic on this thread, and two
// trips through the pool (to the operation's task, and to IRR and NPV beside it).
void allMetricsInlinePlusTwoRoundTrips(benchmark::State& state)
{
    const Deal deal = benchDeal(5);
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore done;
    for (auto _ : state) {
        // The very arithmetic of the calculation, IRR and NPV one after the other.
        CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
        benchmark::DoNotOptimize(result);
        // A semaphore rather than QtConcurrent::run(...).waitForFinished(), which lets the
        // caller steal a task that has not started and run it itself: no trip at all.
        for (int trip = 0; trip < 2; ++trip) {
            pool->start([&done] { done.release(); });
            done.acquire();
        }
    }
}

// The bench deal held 50 years with a five-tier structure and both fees.
Deal syndicatedDeal()
{
    Deal deal = benchDeal(50);
    deal.syndication = Syndication{
        .lpEquityShare = 90,
        .acquisitionFeeRate = 2,
        .assetManagementFeeRate = 1,
        .tiers = {{6, 95}, {8, 90}, {11, 80}, {14, 70}, {18, 60}},
        .residualLpShare = 50,
    };
    return deal;
}

void syndication(benchmark::State& state)
{
    const Deal deal = syndicatedDeal();
    if (!async::calculateSyndication(deal).result()) {
        state.SkipWithError("the structure does not calculate");
    }
    for (auto _ : state) {
        FinancialCalculator::SyndicationOutcome result = async::calculateSyndication(deal).result();
        benchmark::DoNotOptimize(result);
    }
}

// The bench deal held 50 years with tiers of every kind, carved-out GP capital and the most
// investors a structure holds, each with a commitment of its own.
Deal investorsDeal()
{
    Deal deal = syndicatedDeal();
    deal.syndication->tiers = {
        {.lpShare = 100, .kind = TierKind::pref, .rate = 7},
        {.kind = TierKind::catchUp, .gpShare = 100, .target = 20},
        {.hurdle = 12, .lpShare = 80},
        {.lpShare = 75, .kind = TierKind::multiple, .multiple = 2.5},
        {.hurdle = 18, .lpShare = 65},
    };
    deal.syndication->gpCapital = GpCapital::carvedOut;
    for (qsizetype i = 0; i < Syndication::maximumInvestorCount; ++i) {
        deal.syndication->investors.append(
            {QStringLiteral("Investor %1").arg(i + 1), 25000.0 + 1000.0 * static_cast<double>(i)});
    }
    return deal;
}

void syndicationWithInvestors(benchmark::State& state)
{
    const Deal deal = investorsDeal();
    const auto check = async::calculateSyndication(deal).result();
    if (!check || check->investors.size() != Syndication::maximumInvestorCount) {
        state.SkipWithError("the structure does not calculate");
    }
    for (auto _ : state) {
        FinancialCalculator::SyndicationOutcome result = async::calculateSyndication(deal).result();
        benchmark::DoNotOptimize(result);
    }
}

// The same arithmetic on the calling thread, what the pool's trip adds left out.
void syndicationWithInvestorsSync(benchmark::State& state)
{
    const Deal deal = investorsDeal();
    for (auto _ : state) {
        auto result = FinancialCalculator::calculateSyndication(deal);
        benchmark::DoNotOptimize(result);
    }
}

// The baseline of the waterfall: the all-metrics calculation of the same deal.
void allMetricsOfSyndicatedDeal(benchmark::State& state)
{
    const Deal deal = syndicatedDeal();
    for (auto _ : state) {
        CalculationResult result = async::calculateAllMetrics(deal).result();
        benchmark::DoNotOptimize(result);
    }
}

// The bench deal with every underwriting assumption set, none at its default.
Deal underwrittenDeal()
{
    Deal deal = benchDeal(5);
    deal.closingCosts = 9000;
    deal.rehabCost = 21000;
    deal.afterRepairValue = 350000;
    deal.otherMonthlyIncome = 150;
    deal.managementRate = 8;
    deal.maintenanceRate = 5;
    deal.capitalReserveRate = 4;
    deal.rentGrowth = 3.5;
    deal.expenseGrowth = 2.5;
    deal.sellingCostRate = 5;
    deal.discountRate = 9;
    return deal;
}

void allMetricsEveryAssumption(benchmark::State& state)
{
    const Deal deal = underwrittenDeal();
    if (async::calculateAllMetrics(deal).result().error()) {
        state.SkipWithError("the underwritten deal does not calculate");
    }
    for (auto _ : state) {
        CalculationResult result = async::calculateAllMetrics(deal).result();
        benchmark::DoNotOptimize(result);
    }
}

// The bench deal with every input of the pro forma: units, an exit cap rate, two
// interest-only years, a capital plan and a refinance.
Deal proFormaDeal(std::int64_t holdPeriod)
{
    Deal deal = benchDeal(holdPeriod);
    deal.units = 4;
    deal.exitCapRate = 7;
    deal.interestOnlyYears = 2;
    deal.capex = {{.year = 1, .amount = 8000}, {.year = 3, .amount = 2500}};
    deal.refinance =
        Refinance{.year = holdPeriod / 2, .loanToValue = 70, .interestRate = 5.5, .loanTerm = 30};
    return deal;
}

void allMetricsEveryProFormaInput(benchmark::State& state)
{
    const Deal deal = proFormaDeal(5);
    if (async::calculateAllMetrics(deal).result().error()) {
        state.SkipWithError("the pro forma deal does not calculate");
    }
    for (auto _ : state) {
        CalculationResult result = async::calculateAllMetrics(deal).result();
        benchmark::DoNotOptimize(result);
    }
}

// The arithmetic alone, without the pool's round trips: 0 sets no assumption, 1 sets all, 2
// sets every input of the pro forma.
void allMetricsSync(benchmark::State& state)
{
    const Deal deal = state.range(0) == 0   ? benchDeal(5)
                      : state.range(0) == 1 ? underwrittenDeal()
                                            : proFormaDeal(5);
    for (auto _ : state) {
        CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
        benchmark::DoNotOptimize(result);
    }
}

void allMetricsSeveralRates(benchmark::State& state)
{
    const Deal deal = examples::severalRatesDeal();
    if (async::calculateAllMetrics(deal).result().otherIrrs().isEmpty()) {
        state.SkipWithError("the deal has one rate only");
    }
    for (auto _ : state) {
        CalculationResult result = async::calculateAllMetrics(deal).result();
        benchmark::DoNotOptimize(result);
    }
}

// The further rates of the bench deal's flows, which change sign once: the common case.
void otherIrrsOneSignChange(benchmark::State& state)
{
    const std::vector<double> flows = projectedFlows(5);
    const double irr = *FinancialCalculator::calculateIRR(flows);
    for (auto _ : state) {
        benchmark::DoNotOptimize(flows.data());
        QList<double> others = FinancialCalculator::calculateOtherIrrs(flows, irr);
        benchmark::DoNotOptimize(others);
    }
}

void mirr(benchmark::State& state)
{
    const std::vector<double> flows = projectedFlows(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(flows.data());
        std::optional<double> rate = FinancialCalculator::calculateMIRR(flows, 0.06, 0.08);
        benchmark::DoNotOptimize(rate);
    }
}

// The waterfall of the syndicated deal on the caller's thread, beside the all-metrics
// arithmetic of the same deal, and the one IRR the waterfall added: the GP's without fees.
void syndicationSync(benchmark::State& state)
{
    const Deal deal = syndicatedDeal();
    for (auto _ : state) {
        auto result = FinancialCalculator::calculateSyndication(deal);
        benchmark::DoNotOptimize(result);
    }
}

void allMetricsSyncOfSyndicatedDeal(benchmark::State& state)
{
    const Deal deal = syndicatedDeal();
    for (auto _ : state) {
        CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
        benchmark::DoNotOptimize(result);
    }
}

void gpIrrExcludingFees(benchmark::State& state)
{
    const auto waterfall = FinancialCalculator::calculateSyndication(syndicatedDeal());
    if (!waterfall || !waterfall->gpIrrExcludingFees) {
        state.SkipWithError("the GP's capital has no IRR");
        return;
    }
    std::vector<double> capital;
    for (const SyndicationYear& year : waterfall->years) {
        capital.push_back(-year.gpContribution + year.gpDistribution);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(capital.data());
        auto irr = FinancialCalculator::calculateIRR(capital);
        benchmark::DoNotOptimize(irr);
    }
}

void amortization50Years(benchmark::State& state)
{
    Deal deal = benchDeal(50);
    deal.loanTerm = 50;
    if (!FinancialCalculator::calculateAmortization(deal)) {
        state.SkipWithError("the 50-year loan does not amortize");
    }
    for (auto _ : state) {
        FinancialCalculator::AmortizationResult years =
            FinancialCalculator::calculateAmortization(deal);
        benchmark::DoNotOptimize(years);
    }
}

// The pro forma of a 50-year deal setting every input of the pro forma and every underwriting
// assumption that shapes a line.
void proForma50Years(benchmark::State& state)
{
    Deal deal = proFormaDeal(50);
    deal.otherMonthlyIncome = 150;
    deal.managementRate = 8;
    deal.maintenanceRate = 5;
    deal.capitalReserveRate = 2;
    if (!ProForma::calculate(deal)) {
        state.SkipWithError("the 50-year pro forma does not calculate");
    }
    for (auto _ : state) {
        auto years = ProForma::calculate(deal);
        benchmark::DoNotOptimize(years);
    }
}

// Every limit asked of the pro forma deal.
void loanSizing(benchmark::State& state)
{
    const Deal deal = proFormaDeal(5);
    const LoanSizingLimits limits{.loanToValue = 75, .debtCoverage = 1.25, .debtYield = 8};
    if (!ProForma::sizeLoan(deal, limits)) {
        state.SkipWithError("the loan does not size");
    }
    for (auto _ : state) {
        auto sizing = ProForma::sizeLoan(deal, limits);
        benchmark::DoNotOptimize(sizing);
    }
}

// 0: the bench deal; 1: the underwritten deal held 50 years, the dearest projection.
Deal backSolveDeal(std::int64_t which)
{
    if (which == 0) {
        return benchDeal(5);
    }
    Deal deal = underwrittenDeal();
    deal.holdPeriod = 50;
    return deal;
}

// 0 and 1 as backSolveDeal; 2: the underwritten deal with an IRR no price reaches, so every
// price of the scan is tried, the low ones through the IRR solver's fallback.
void maxOffer(benchmark::State& state)
{
    const bool reachable = state.range(0) < 2;
    const Deal deal = backSolveDeal(reachable ? state.range(0) : 1);
    const OfferTargets targets =
        reachable ? OfferTargets{.irr = 15, .debtCoverageRatio = 1.2} : OfferTargets{.irr = 2000};
    if (MaxOffer::solve(deal, targets).has_value() != reachable) {
        state.SkipWithError("the targets are not as intended");
    }
    for (auto _ : state) {
        MaxOfferOutcome outcome = MaxOffer::solve(deal, targets);
        benchmark::DoNotOptimize(outcome);
    }
}

// What limits the price found (0 and 1 as backSolveDeal): one calculation a dollar above it,
// beside the back-solve's own cost above.
void maxOfferLimit(benchmark::State& state)
{
    const Deal deal = backSolveDeal(state.range(0));
    const OfferTargets targets{.irr = 15, .debtCoverageRatio = 1.2};
    const MaxOfferOutcome found = MaxOffer::solve(deal, targets);
    if (!found) {
        state.SkipWithError("the targets are not as intended");
        return;
    }
    for (auto _ : state) {
        MaxOfferLimit limit = MaxOffer::limitAt(deal, targets, found->price);
        benchmark::DoNotOptimize(limit);
    }
}

SensitivityAxis tenStepsEachWay(SensitivityInput input)
{
    return {input, 1, 10, SensitivityAxis::Step::relative};
}

void sensitivityGridParallel(benchmark::State& state)
{
    const Deal deal = benchDeal(5);
    for (auto _ : state) {
        auto grid = Sensitivity::calculateGridParallel(
            deal, tenStepsEachWay(SensitivityInput::purchasePrice),
            tenStepsEachWay(SensitivityInput::monthlyRent), SensitivityMetric::irr);
        benchmark::DoNotOptimize(grid);
    }
}

void sensitivityGridOneThread(benchmark::State& state)
{
    const Deal deal = benchDeal(5);
    for (auto _ : state) {
        auto grid = Sensitivity::calculateGrid(
            deal, tenStepsEachWay(SensitivityInput::purchasePrice),
            tenStepsEachWay(SensitivityInput::monthlyRent), SensitivityMetric::irr);
        benchmark::DoNotOptimize(grid);
    }
}

Deal riskDeal()
{
    Deal deal = benchDeal(10);
    deal.syndication = Syndication{.lpEquityShare = 90,
                                   .acquisitionFeeRate = 1,
                                   .assetManagementFeeRate = 1,
                                   .tiers = {{8, 90}, {12, 80}, {15, 70}},
                                   .residualLpShare = 60};
    return deal;
}

void monteCarlo100000Paths(benchmark::State& state)
{
    const Deal deal = riskDeal();
    for (auto _ : state) {
        auto summary = MonteCarlo::run(deal, {.paths = 100000});
        benchmark::DoNotOptimize(summary);
    }
}

void monteCarloOnePath(benchmark::State& state)
{
    const Deal deal = riskDeal();
    const RiskPlan plan = *MonteCarlo::plan(deal);
    std::int64_t path = 0;
    for (auto _ : state) {
        auto result = MonteCarlo::runPath(deal, plan, path++ % plan.paths);
        benchmark::DoNotOptimize(result);
    }
}

void allMetricsAndWaterfallSync(benchmark::State& state)
{
    const Deal deal = riskDeal();
    for (auto _ : state) {
        auto metrics = FinancialCalculator::calculateAllMetrics(deal);
        auto waterfall = FinancialCalculator::calculateSyndication(deal);
        benchmark::DoNotOptimize(metrics);
        benchmark::DoNotOptimize(waterfall);
    }
}

BENCHMARK(irrMethod)->Arg(5)->Arg(50);
BENCHMARK(irrBareLoop)->Arg(5)->Arg(50);
BENCHMARK(irrBracketing)->Arg(5)->Arg(50);
BENCHMARK(allMetrics)->UseRealTime();
BENCHMARK(allMetricsInlinePlusTwoRoundTrips)->UseRealTime();
BENCHMARK(syndication)->UseRealTime();
BENCHMARK(syndicationWithInvestors)->UseRealTime();
BENCHMARK(allMetricsOfSyndicatedDeal)->UseRealTime();
BENCHMARK(syndicationWithInvestorsSync);
BENCHMARK(allMetricsEveryAssumption)->UseRealTime();
BENCHMARK(allMetricsEveryProFormaInput)->UseRealTime();
BENCHMARK(allMetricsSync)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(allMetricsSeveralRates)->UseRealTime();
BENCHMARK(otherIrrsOneSignChange);
BENCHMARK(mirr);
BENCHMARK(syndicationSync);
BENCHMARK(allMetricsSyncOfSyndicatedDeal);
BENCHMARK(gpIrrExcludingFees);
BENCHMARK(amortization50Years);
BENCHMARK(proForma50Years);
BENCHMARK(loanSizing);
BENCHMARK(maxOffer)->Arg(0)->Arg(1)->Arg(2)->UseRealTime();
BENCHMARK(maxOfferLimit)->Arg(0)->Arg(1);
BENCHMARK(sensitivityGridParallel)->UseRealTime();
BENCHMARK(sensitivityGridOneThread);
BENCHMARK(monteCarlo100000Paths)->UseRealTime();
BENCHMARK(monteCarloOnePath);
BENCHMARK(allMetricsAndWaterfallSync);

// Keeps the median of every benchmark for the closing comparison.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double median(const std::string& name) const
    {
        const auto it = m_medians.find(name);
        return it == m_medians.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
    }

private:
    std::map<std::string, double> m_medians;
};

void compare(const MedianReporter& reporter, const char* label, const std::string& method,
             const std::string& baseline, double limit)
{
    const double ratio = reporter.median(method) / reporter.median(baseline);
    std::printf("%-34s %10.1f ns  baseline %10.1f ns  ratio %.3f  limit %g  %s\n", label,
                reporter.median(method), reporter.median(baseline), ratio, limit,
                ratio <= limit ? "within" : "OVER");
}

// A ratio that has no limit of its own, printed to show where the time goes.
void ratio(const MedianReporter& reporter, const char* label, const std::string& method,
           const std::string& baseline)
{
    std::printf("%-34s %10.1f ns  baseline %10.1f ns  ratio %.3f\n", label, reporter.median(method),
                reporter.median(baseline), reporter.median(method) / reporter.median(baseline));
}

void atMost(const MedianReporter& reporter, const char* label, const std::string& method,
            double limitNanoseconds)
{
    const double median = reporter.median(method);
    std::printf("%-34s %10.1f ns  limit %10.1f ns  %s\n", label, median, limitNanoseconds,
                median <= limitNanoseconds ? "within" : "OVER");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions.data(), aggregates.data()});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    // Warm the pool so that no measurement pays for starting its threads.
    for (int i = 0; i < 100; ++i) {
        async::calculateAllMetrics(benchDeal(5)).waitForFinished();
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedians next to their limits:\n");
    compare(reporter, "IRR iteration, 6 flows", "irrMethod/5", "irrBareLoop/5", 1.2);
    compare(reporter, "IRR iteration, 51 flows", "irrMethod/50", "irrBareLoop/50", 1.2);
    atMost(reporter, "IRR fallback scan, 6 flows", "irrBracketing/5", 100e3);
    atMost(reporter, "IRR fallback scan, 51 flows", "irrBracketing/50", 1e6);
    compare(reporter, "calculateAllMetrics end to end", "allMetrics/real_time",
            "allMetricsInlinePlusTwoRoundTrips/real_time", 1.5);
    compare(reporter, "calculateSyndication, 5 tiers, 50 y", "syndication/real_time",
            "allMetricsOfSyndicatedDeal/real_time", 3.0);
    compare(reporter, "5 kinds of tiers, 500 investors, 50 y", "syndicationWithInvestors/real_time",
            "allMetricsOfSyndicatedDeal/real_time", 3.0);
    compare(reporter, "every assumption, end to end", "allMetricsEveryAssumption/real_time",
            "allMetrics/real_time", 1.1);
    compare(reporter, "every assumption, arithmetic", "allMetricsSync/1", "allMetricsSync/0", 1.1);
    atMost(reporter, "several rates, end to end", "allMetricsSeveralRates/real_time", 200e3);
    compare(reporter, "other IRRs, one sign change", "otherIrrsOneSignChange", "allMetricsSync/0",
            0.02);
    compare(reporter, "MIRR", "mirr", "allMetricsSync/0", 0.05);
    compare(reporter, "waterfall arithmetic, 50 y", "syndicationSync",
            "allMetricsSyncOfSyndicatedDeal", 5.0);
    ratio(reporter, "500 investors, arithmetic", "syndicationWithInvestorsSync",
          "allMetricsSyncOfSyndicatedDeal");
    ratio(reporter, "500 investors beside the waterfall", "syndicationWithInvestorsSync",
          "syndicationSync");
    compare(reporter, "GP IRR excl. fees in the waterfall", "gpIrrExcludingFees", "syndicationSync",
            0.25);
    atMost(reporter, "calculateAmortization, 50 years", "amortization50Years", 20000);
    compare(reporter, "every pro forma input, end to end", "allMetricsEveryProFormaInput/real_time",
            "allMetrics/real_time", 1.2);
    compare(reporter, "every pro forma input, arithmetic", "allMetricsSync/2", "allMetricsSync/0",
            1.2);
    atMost(reporter, "pro forma, 50 years", "proForma50Years", 100e3);
    atMost(reporter, "loan sizing, three limits", "loanSizing", 20e3);
    atMost(reporter, "max offer, bench deal", "maxOffer/0/real_time", 30e6);
    atMost(reporter, "max offer, underwritten, 50 y", "maxOffer/1/real_time", 30e6);
    atMost(reporter, "max offer, no price, 50 y", "maxOffer/2/real_time", 30e6);
    atMost(reporter, "21 x 21 grid on the pool", "sensitivityGridParallel/real_time", 50e6);
    atMost(reporter, "21 x 21 grid on one thread", "sensitivityGridOneThread", 50e6);
    atMost(reporter, "Monte Carlo, 100,000 paths", "monteCarlo100000Paths/real_time", 1e9);
    compare(reporter, "Monte Carlo, one path", "monteCarloOnePath", "allMetricsAndWaterfallSync",
            1.5);
    benchmark::Shutdown();
    return 0;
}
