#pragma once

#include "engine/Sensitivity.h"
#include "model/Deal.h"
#include "model/FinancialCalculationError.h"
#include "model/RiskInputs.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <span>

class QThreadPool;

namespace glimmox {

// ---------------------------------------------------------------------------------------------
// Tornado: each input moved down and up on its own, the metric at both ends.

// A tornado's figure: one of the sensitivity metrics, or (lpIrr) the investors' IRR of the
// deal's syndication waterfall.
struct TornadoMetric
{
    SensitivityMetric metric = SensitivityMetric::irr;
    bool lpIrr = false;

    static TornadoMetric investorsIrr() { return {SensitivityMetric::irr, true}; }
    // "IRR", "NPV", …, "LP IRR".
    QString name() const;

    friend bool operator==(const TornadoMetric&, const TornadoMetric&) = default;
};

// How far one input moves each way: a step in the kind of SensitivityAxis (relative: percent
// of the value; absolute: points, dollars or years).
struct TornadoSwing
{
    SensitivityInput input = SensitivityInput::purchasePrice;
    double step = 10;
    SensitivityAxis::Step kind = SensitivityAxis::Step::relative;

    // ±1 point for the rates (interest rate, vacancy, appreciation, rent growth, down payment
    // share) and the exit cap rate, ±1 year for the hold period and the interest-only years,
    // ±10 % of the value for every other input.
    static TornadoSwing standard(SensitivityInput input);
};

// One bar: the metric with the input moved down (low) and up (high) by its swing.
struct TornadoBar
{
    TornadoSwing swing;
    double lowInput = 0;  // the input's value at the low end (Sensitivity::valueOf's unit)
    double highInput = 0; // and at the high end
    SensitivityCell low;
    SensitivityCell high;
    // |high − low|; 0 when either end failed.
    double spread = 0;
};

// The bars sorted by spread, largest first (ties in the order of the inputs), around the
// deal's own figure.
struct TornadoChart
{
    TornadoMetric metric;
    double base = 0;
    QList<TornadoBar> bars;
};

class Tornado
{
public:
    Tornado() = delete;

    // The metric of one deal; the failure's description when it fails.
    static SensitivityCell metricOf(const Deal& deal, TornadoMetric metric);

    // Every input the deal uses (Sensitivity::offeredInputs) moved by its standard swing,
    // or by the swing of `swings` naming it. Fails when the deal's own figure fails, when
    // lpIrr is asked of a deal without a syndication, or when a swing is not finite and
    // positive or names an input the deal does not set.
    static std::expected<TornadoChart, FinancialCalculationError>
    calculate(const Deal& deal, TornadoMetric metric, std::span<const TornadoSwing> swings = {});
};

// ---------------------------------------------------------------------------------------------
// Monte Carlo: many deals drawn from the uncertain inputs, each analysed by the whole engine.

// The inputs a run may draw, in their one order (of the deal file's "risk" keys and of the
// draws of a path).
enum class RiskVariable
{
    rentGrowth,
    expenseGrowth,
    vacancy,
    appreciation,
    exitCapRate,
    interestRate, // of the refinance
    capexOverrun,
};

// A variable's distribution as a run uses it.
struct RiskDistribution
{
    RiskVariable variable = RiskVariable::rentGrowth;
    TriangularRange range;
};

// What a run does: the distributions (those the deal gives and the defaults), paths and seed.
struct RiskPlan
{
    QList<RiskDistribution> distributions;
    std::int64_t paths = RiskInputs::defaultPaths;
    std::int64_t seed = RiskInputs::defaultSeed;
    // The thresholds of the probabilities: the deal's discount rate and, with a syndication,
    // the first tier's hurdle (percent): an IRR tier's hurdle or a preferred return's rate;
    // none when the first tier ends at a multiple or a catch-up.
    double discountRate = 8;
    std::optional<double> hurdle;
};

// The figures of one path, or why its calculation failed.
struct RiskPath
{
    std::int64_t index = 0;
    std::optional<QString> error;
    double irr = 0;
    double npv = 0;
    double equityMultiple = 0;
    double totalProfit = 0;
    std::optional<double> lpIrr;      // with a syndication
    std::optional<double> lpMultiple; // with a syndication
};

// The 5th, 25th, 50th, 75th and 95th percentiles, nearest rank: of the n values sorted
// ascending, the p-th percentile is the value of rank ⌈p × n ÷ 100⌉ (1-based).
struct RiskPercentiles
{
    double p5 = 0;
    double p25 = 0;
    double p50 = 0;
    double p75 = 0;
    double p95 = 0;
};

// 50 bins of equal width from the smallest value to the largest; the largest value falls in
// the last bin. All values equal: everything in the first bin, low == high.
struct RiskHistogram
{
    static constexpr int binCount = 50;
    double low = 0;
    double high = 0;
    QList<std::int64_t> counts;
};

// A failure and the number of paths it ended.
struct RiskFailure
{
    QString message;
    std::int64_t count = 0;
};

// What a run found. Percentiles, histograms and probabilities are over the paths that
// succeeded (absent when none did); probabilities are fractions 0…1.
struct RiskSummary
{
    std::int64_t paths = 0;
    std::int64_t failedPaths = 0;
    QList<RiskFailure> failures; // by count, largest first, then by message
    double discountRate = 8;
    std::optional<double> hurdle;
    std::optional<RiskPercentiles> irr;
    std::optional<RiskPercentiles> npv;
    std::optional<RiskPercentiles> equityMultiple;
    std::optional<RiskPercentiles> lpIrr;
    std::optional<RiskPercentiles> lpMultiple;
    std::optional<double> probabilityOfLoss;        // total profit below 0
    std::optional<double> probabilityBelowDiscount; // IRR below the discount rate
    std::optional<double> probabilityBelowHurdle;   // LP IRR below the first hurdle
    std::optional<RiskHistogram> irrHistogram;
    std::optional<RiskHistogram> lpIrrHistogram;
};

// How a run is asked for: paths and seed override the deal's (or the defaults); a range of
// path indices [firstPath, lastPath) runs a part of the run (for splitting it across
// processes); the pool does the work (workPool() when null).
struct RiskOptions
{
    std::optional<std::int64_t> paths;
    std::optional<std::int64_t> seed;
    std::optional<std::int64_t> firstPath;
    std::optional<std::int64_t> lastPath;
    QThreadPool* pool = nullptr;
};

// Told the number of paths done so far and the total, on the calling thread; returns false to
// cancel the run.
using RiskProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

class MonteCarlo
{
public:
    MonteCarlo() = delete;

    // The chunk of paths one task of the pool computes.
    static constexpr std::int64_t chunkSize = 256;

    // The run of the deal: its "risk" ranges, else rent and expense growth ±2 points, vacancy
    // ±3 points, appreciation ±1.5 points (exit cap rate ±0.75 points when the deal sets one,
    // instead of appreciation), each around the deal's own value and clipped to the input's
    // valid range; with a refinance its interest rate when the deal gives that range; the
    // capex overrun when the deal gives it and has a capital plan. Fails for a deal that does
    // not validate or options outside 1…maximumPaths paths, a negative seed or a bad range.
    static std::expected<RiskPlan, FinancialCalculationError> plan(const Deal& deal,
                                                                   const RiskOptions& options = {});

    // A uniform number in [0, 1) from (seed, path, draw) alone: a counter-based generator, so
    // a path draws the same numbers whichever thread and process computes it.
    static double uniform(std::int64_t seed, std::int64_t path, std::int64_t draw);
    // The inverse of the triangular distribution's CDF at u.
    static double triangular(const TriangularRange& range, double u);

    // The deal of one path: each distribution of the plan drawn in order.
    static Deal drawnDeal(const Deal& deal, const RiskPlan& plan, std::int64_t path);
    // One path: drawnDeal analysed by calculateAllMetrics and, with a syndication,
    // calculateSyndication.
    static RiskPath runPath(const Deal& deal, const RiskPlan& plan, std::int64_t path);

    // The paths of the plan (or the options' range) on the pool, in path order. Returns
    // nothing when the progress callback cancelled the run. The calling thread takes part in
    // the work, so a call from a thread of the pool never waits on itself.
    static std::optional<QList<RiskPath>> runPaths(const Deal& deal, const RiskPlan& plan,
                                                   const RiskOptions& options = {},
                                                   const RiskProgress& progress = {});

    // The summary of paths (in any order; a path index must not repeat).
    static RiskSummary summarize(std::span<const RiskPath> paths, double discountRate,
                                 std::optional<double> hurdle);

    // plan, runPaths and summarize. Fails as plan does; cancelled, fails with invalidInput
    // "The run was cancelled".
    static std::expected<RiskSummary, FinancialCalculationError>
    run(const Deal& deal, const RiskOptions& options = {}, const RiskProgress& progress = {});

    // The variable's key in the deal file ("rentGrowth", …, "capexOverrun").
    static const char* key(RiskVariable variable);
    // Its name as a user reads it ("Rent Growth", …, "Capex Overrun").
    static QString name(RiskVariable variable);
};

} // namespace glimmox
