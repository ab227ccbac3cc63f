/*
 * Measures how a deal's returns react to changed inputs, in two ways. The tornado moves one input
 * at a time down and up, recalculates the metric and ranks the inputs by the gap. The Monte Carlo
 * run goes from a checked plan, through paths that each draw a varied deal and calculate it, to a
 * summary of the path results. A path depends only on the deal, the plan and its own index, so
 * threads can take chunks of paths in any order and still produce the same list. The asynchronous
 * entry wraps the same run in a future that carries progress and cancellation.
 */
#include "engine/Risk.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/WorkPool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <QThreadPool>
#include <vector>

namespace glimmox {

namespace {

FinancialCalculationError invalid(const QString& message)
{
    return FinancialCalculationError::invalidInput(message);
}

// Tells the inputs that swing by one point from those that swing in proportion to their value; an
// input not listed here counts as the latter unless the caller handles it.
bool isRate(SensitivityInput input)
{
    switch (input) {
    case SensitivityInput::interestRate:
    case SensitivityInput::vacancy:
    case SensitivityInput::appreciation:
    case SensitivityInput::rentGrowth:
    case SensitivityInput::downPaymentShare:
    case SensitivityInput::exitCapRate:
        return true;
    default:
        return false;
    }
}

// SplitMix64's finalizer: a bijection of 64-bit words whose outputs of consecutive inputs
// pass the usual statistical batteries.
constexpr std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The enumerator's number is the index, so the table must keep the order of RiskVariable.
const RiskRangeField& fieldOf(RiskVariable variable)
{
    return riskRangeFields[static_cast<std::size_t>(variable)];
}

// The default range around the deal's own value, clipped to the input's valid range.
TriangularRange around(RiskVariable variable, double mode, double spread)
{
    const RiskRangeField& field = fieldOf(variable);
    // An exit cap rate must stay above 0: its floor is a hundredth of a point, or the deal's
    // own rate when that is lower.
    const double floor = field.aboveMinimum ? std::min(0.01, mode) : field.minimum;
    // Only the ends are clipped, never the mode. A mode of 2 with a spread of 3 and a floor of 0
    // gives 0, 2, 5, so the range can be lopsided.
    return {std::max(mode - spread, floor), mode, std::min(mode + spread, field.maximum)};
}

// Sorts the caller's vector in place, which histogramOf later relies on, and picks values by
// nearest rank without interpolation. The vector must not be empty. With 10 values, the 5th
// percentile has rank (50 + 99) / 100 = 1, the 25th rank 3 and the 95th rank 10.
RiskPercentiles percentilesOf(std::vector<double>& values)
{
    std::ranges::sort(values);
    const auto n = static_cast<std::int64_t>(values.size());
    const auto at = [&](std::int64_t p) {
        const std::int64_t rank = std::max<std::int64_t>((p * n + 99) / 100, 1);
        return values[static_cast<std::size_t>(rank - 1)];
    };
    return {at(5), at(25), at(50), at(75), at(95)};
}

// values sorted ascending.
RiskHistogram histogramOf(const std::vector<double>& values)
{
    // The ends are read from the first and last elements, so the values must be present as well as
    // sorted.
    RiskHistogram histogram;
    histogram.low = values.front();
    histogram.high = values.back();
    histogram.counts = QList<std::int64_t>(RiskHistogram::binCount, 0);
    const double width = histogram.high - histogram.low;
    for (const double value : values) {
        int bin = 0;
        // When all values are equal the width is 0; they go to bin 0 instead of being divided by
        // it.
        if (width > 0) {
            bin = static_cast<int>(
                std::floor((value - histogram.low) / width * RiskHistogram::binCount));
            // The highest value computes to binCount itself, one past the end, and belongs in the
            // last bin.
            bin = std::clamp(bin, 0, RiskHistogram::binCount - 1);
        }
        ++histogram.counts[bin];
    }
    return histogram;
}

// Gives a fraction from 0 to 1, not a percentage; total must be above 0.
double probability(std::int64_t count, std::size_t total)
{
    return static_cast<double>(count) / static_cast<double>(total);
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString TornadoMetric::name() const
{
    // The flag takes precedence: when it is set, the metric field is ignored.
    return lpIrr ? QStringLiteral("LP IRR") : Sensitivity::metricName(metric);
}

TornadoSwing TornadoSwing::standard(SensitivityInput input)
{
    if (isRate(input)) {
        return {input, 1, SensitivityAxis::Step::absolute};
    }
    // These are counted in years, so the step of 1 is a whole year.
    if (input == SensitivityInput::holdPeriod || input == SensitivityInput::interestOnlyYears) {
        return {input, 1, SensitivityAxis::Step::absolute};
    }
    return {input, 10, SensitivityAxis::Step::relative};
}

SensitivityCell Tornado::metricOf(const Deal& deal, TornadoMetric metric)
{
    if (!metric.lpIrr) {
        // The LPs' metrics of the sensitivity come from the waterfall, the rest from the
        // all-metrics calculation.
        return Sensitivity::cellOf(deal, metric.metric);
    }
    const FinancialCalculator::SyndicationOutcome outcome =
        FinancialCalculator::calculateSyndication(deal);
    // Failure comes at two levels: the waterfall as a whole, or only the LPs' IRR within it. Both
    // become text, so one failed end of a bar can be stored beside a good one.
    if (!outcome) {
        return std::unexpected(outcome.error().errorDescription());
    }
    if (!outcome->lpIrr) {
        return std::unexpected(outcome->lpIrr.error().errorDescription());
    }
    return *outcome->lpIrr;
}

std::expected<TornadoChart, FinancialCalculationError>
Tornado::calculate(const Deal& deal, TornadoMetric metric, std::span<const TornadoSwing> swings)
{
    if (metric.lpIrr && !deal.syndication) {
        return std::unexpected(invalid(QStringLiteral("LP IRR needs a syndication")));
    }
    for (const TornadoSwing& swing : swings) {
        // The finiteness test is needed for NaN, which would pass the comparison with 0.
        if (!std::isfinite(swing.step) || swing.step <= 0) {
            return std::unexpected(invalid(QStringLiteral("Swing of %1 must be finite and above 0")
                                               .arg(Sensitivity::inputName(swing.input))));
        }
        // The loop below looks up swings only for the inputs the deal offers, so without this
        // check an unusable swing could be ignored silently.
        if (!Sensitivity::isAvailable(deal, swing.input)) {
            return std::unexpected(invalid(QStringLiteral("The deal does not set %1")
                                               .arg(Sensitivity::inputName(swing.input))));
        }
    }
    // The whole chart fails without a base value, whereas a failure at either end of a bar stays
    // inside that bar.
    const SensitivityCell base = metricOf(deal, metric);
    if (!base) {
        return std::unexpected(invalid(base.error()));
    }
    TornadoChart chart{.metric = metric, .base = *base, .bars = {}};
    const QList<SensitivityInput> inputs = Sensitivity::offeredInputs(deal);
    for (const SensitivityInput input : inputs) {
        TornadoSwing swing = TornadoSwing::standard(input);
        // The search does not stop at a match, so the last of several swings for the same input
        // wins.
        for (const TornadoSwing& given : swings) {
            if (given.input == input) {
                swing = given;
            }
        }
        const SensitivityAxis axis{
            .input = input, .step = swing.step, .stepsEachWay = 1, .kind = swing.kind};
        const Deal lowDeal = Sensitivity::varied(deal, axis, -swing.step);
        const Deal highDeal = Sensitivity::varied(deal, axis, swing.step);
        // The input values are read back from the varied deals, so the bar shows what its metrics
        // were calculated from.
        TornadoBar bar{.swing = swing,
                       .lowInput = Sensitivity::valueOf(lowDeal, input),
                       .highInput = Sensitivity::valueOf(highDeal, input),
                       .low = metricOf(lowDeal, metric),
                       .high = metricOf(highDeal, metric),
                       .spread = 0};
        // The absolute value is taken because raising an input may lower the metric: 9 to 12 and
        // 12 to 9 both spread 3. A bar with a failed end keeps 0 and sorts among those with no
        // effect.
        if (bar.low && bar.high) {
            bar.spread = std::abs(*bar.high - *bar.low);
        }
        chart.bars.append(bar);
    }
    // A stable sort leaves bars of equal spread in the order the inputs are offered.
    std::ranges::stable_sort(
        chart.bars, [](const TornadoBar& a, const TornadoBar& b) { return a.spread > b.spread; });
    return chart;
}

// ---------------------------------------------------------------------------------------------

const char* MonteCarlo::key(RiskVariable variable)
{
    return fieldOf(variable).key;
}

QString MonteCarlo::name(RiskVariable variable)
{
    return QString::fromLatin1(fieldOf(variable).label);
}

// There is no generator state to share or advance: the same three arguments give the same value on
// any thread and in any order. Changing a constant or the order of the rounds changes the results
// of every existing seed.
double MonteCarlo::uniform(std::int64_t seed, std::int64_t path, std::int64_t draw)
{
    // Three rounds of the mixer over the counter (seed, path, draw): each word goes through a
    // full avalanche before the next is added, so neighbouring paths and seeds are unrelated.
    std::uint64_t z = mix(static_cast<std::uint64_t>(seed) + 0x9e3779b97f4a7c15ULL);
    z = mix(z ^ (static_cast<std::uint64_t>(path) + 0x9e3779b97f4a7c15ULL));
    z = mix(z ^ (static_cast<std::uint64_t>(draw) + 0x6a09e667f3bcc909ULL));
    // The top 53 bits as a fraction: every value k × 2⁻⁵³ in [0, 1).
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// Inverts the triangle's cumulative distribution. For the range 0, 4, 10 the mode splits the
// probability at 0.4: u = 0.1 gives √(0.1 × 10 × 4) = 2 from the low end, and u = 0.85 gives 10 −
// √(0.15 × 10 × 6) = 7 from the high end.
double MonteCarlo::triangular(const TriangularRange& range, double u)
{
    const double width = range.high - range.low;
    // A range of no width is a fixed value, and returning here avoids dividing by zero for the
    // split.
    if (width <= 0) {
        return range.mode;
    }
    const double split = (range.mode - range.low) / width;
    // With the mode at the low end the split is 0 and no u comes here; with it at the high end the
    // split is 1 and every u below 1 does.
    if (u < split) {
        return range.low + std::sqrt(u * width * (range.mode - range.low));
    }
    return range.high - std::sqrt((1 - u) * width * (range.high - range.mode));
}

std::expected<RiskPlan, FinancialCalculationError> MonteCarlo::plan(const Deal& deal,
                                                                    const RiskOptions& options)
{
    if (const auto valid = FinancialCalculator::validateInputs(deal); !valid) {
        return std::unexpected(valid.error());
    }
    const RiskInputs risk = deal.risk.value_or(RiskInputs{});
    if (const std::optional<QString> error = riskInputsError(risk)) {
        return std::unexpected(invalid(*error));
    }
    RiskPlan plan;
    // An option of the call beats the deal's own setting, which beats the default; the seed
    // follows the same order.
    plan.paths = options.paths.value_or(risk.paths.value_or(RiskInputs::defaultPaths));
    plan.seed = options.seed.value_or(risk.seed.value_or(RiskInputs::defaultSeed));
    // Checked after the merge because a value from the options has not passed through
    // riskInputsError.
    if (plan.paths < 1 || plan.paths > RiskInputs::maximumPaths) {
        return std::unexpected(
            invalid(QStringLiteral("Paths must be a whole number between 1 and 1,000,000")));
    }
    if (plan.seed < 0) {
        return std::unexpected(invalid(QStringLiteral("Seed must be a whole number of 0 or more")));
    }
    // The range is half-open, and first equal to last is allowed as an empty run. Asking for 2,500
    // to 5,000 out of 10,000 runs 2,500 paths with the same indices, and so the same draws, as in
    // the full run.
    const std::int64_t first = options.firstPath.value_or(0);
    const std::int64_t last = options.lastPath.value_or(plan.paths);
    if (first < 0 || last < first || last > plan.paths) {
        return std::unexpected(invalid(
            QStringLiteral("The paths asked for must lie between 0 and %1").arg(plan.paths)));
    }
    // The drawn rate is written only into the refinance terms, so without a refinance the
    // distribution would have no effect.
    if (risk.interestRate && !deal.refinance) {
        return std::unexpected(invalid(QStringLiteral("Risk interest rate needs a refinance")));
    }
    // The overrun scales the plan's entries; with none, there is nothing for it to change.
    if (risk.capexOverrun && deal.capex.isEmpty()) {
        return std::unexpected(invalid(QStringLiteral("Risk capex overrun needs a capital plan")));
    }
    plan.discountRate = deal.discountRate.value_or(8);
    // The LPs' first hurdle: an IRR tier's hurdle or a preferred return's rate; a first tier
    // that ends at a multiple or a catch-up sets no rate to fall short of.
    if (deal.syndication && !deal.syndication->tiers.isEmpty()) {
        const SyndicationTier& firstTier = deal.syndication->tiers.front();
        if (firstTier.kind == TierKind::irr) {
            plan.hurdle = firstTier.hurdle;
        } else if (firstTier.kind == TierKind::pref) {
            plan.hurdle = firstTier.rate;
        }
    }
    // A range given for the variable wins over the fallback. With neither, the variable is left
    // out of the plan and every path keeps the deal's own value.
    const auto add = [&](RiskVariable variable, std::optional<TriangularRange> fallback) {
        const std::optional<TriangularRange>& given = risk.*fieldOf(variable).field;
        if (given) {
            plan.distributions.append({variable, *given});
        } else if (fallback) {
            plan.distributions.append({variable, *fallback});
        }
    };
    // An unset rent growth is centred on the appreciation, but is then drawn separately: each path
    // sets its own rent growth, which no longer follows the appreciation drawn on that path.
    add(RiskVariable::rentGrowth,
        around(RiskVariable::rentGrowth, deal.rentGrowth.value_or(deal.appreciation), 2));
    add(RiskVariable::expenseGrowth,
        around(RiskVariable::expenseGrowth, deal.expenseGrowth.value_or(3), 2));
    add(RiskVariable::vacancy, around(RiskVariable::vacancy, deal.vacancy, 3));
    // By default either the appreciation or the exit cap rate varies, depending on whether the
    // deal sets the latter. A range given explicitly for either one is used regardless.
    add(RiskVariable::appreciation,
        deal.exitCapRate
            ? std::nullopt
            : std::optional(around(RiskVariable::appreciation, deal.appreciation, 1.5)));
    add(RiskVariable::exitCapRate,
        deal.exitCapRate ? std::optional(around(RiskVariable::exitCapRate, *deal.exitCapRate, 0.75))
                         : std::nullopt);
    // These two have no default range, so they vary only when the risk settings give one.
    add(RiskVariable::interestRate, std::nullopt);
    add(RiskVariable::capexOverrun, std::nullopt);
    return plan;
}

Deal MonteCarlo::drawnDeal(const Deal& deal, const RiskPlan& plan, std::int64_t path)
{
    Deal drawn = deal;
    for (const RiskDistribution& distribution : plan.distributions) {
        // The draw's counter is the variable's own number, so a variable draws the same value
        // on a path whichever others the plan has.
        const double u = uniform(plan.seed, path, static_cast<std::int64_t>(distribution.variable));
        const double value = triangular(distribution.range, u);
        switch (distribution.variable) {
        case RiskVariable::rentGrowth:
            drawn.rentGrowth = value;
            break;
        case RiskVariable::expenseGrowth:
            drawn.expenseGrowth = value;
            break;
        case RiskVariable::vacancy:
            drawn.vacancy = value;
            break;
        case RiskVariable::appreciation:
            drawn.appreciation = value;
            break;
        case RiskVariable::exitCapRate:
            drawn.exitCapRate = value;
            break;
        case RiskVariable::interestRate:
            // The refinance is optional, and a plan passed in directly may not have been checked
            // against this deal.
            if (drawn.refinance) {
                drawn.refinance->interestRate = value;
            }
            break;
        case RiskVariable::capexOverrun:
            // One draw applies to the whole capital plan: a value of 15 turns entries of 10,000
            // and 20,000 into 11,500 and 23,000.
            for (CapexEntry& entry : drawn.capex) {
                entry.amount *= value / 100 + 1;
            }
            break;
        }
    }
    return drawn;
}

// A failed calculation is recorded in the path instead of ending the run, so the summary can count
// it.
RiskPath MonteCarlo::runPath(const Deal& deal, const RiskPlan& plan, std::int64_t path)
{
    RiskPath result{.index = path};
    const Deal drawn = drawnDeal(deal, plan, path);
    const CalculationResult metrics = FinancialCalculator::calculateAllMetrics(drawn);
    if (metrics.error()) {
        result.error = *metrics.error();
        return result;
    }
    // These two figures can be absent although the calculation reported no error; the path is then
    // failed, as the code below dereferences both.
    if (!metrics.equityMultiple() || !metrics.totalProfit()) {
        result.error = QStringLiteral("Division by zero: equity multiple");
        return result;
    }
    // Filled before the waterfall runs, so a path that fails there carries these figures as well
    // as an error. Readers must test the error first.
    result.irr = metrics.irr();
    result.npv = metrics.npv();
    result.equityMultiple = *metrics.equityMultiple();
    result.totalProfit = *metrics.totalProfit();
    if (drawn.syndication) {
        const FinancialCalculator::SyndicationOutcome outcome =
            FinancialCalculator::calculateSyndication(drawn);
        if (!outcome) {
            result.error = outcome.error().errorDescription();
            return result;
        }
        if (!outcome->lpIrr) {
            result.error = QStringLiteral("LP IRR: ") + outcome->lpIrr.error().errorDescription();
            return result;
        }
        if (!outcome->lpEquityMultiple) {
            result.error = QStringLiteral("LP multiple: ") +
                           outcome->lpEquityMultiple.error().errorDescription();
            return result;
        }
        // The LP figures are set together, only after both have succeeded.
        result.lpIrr = *outcome->lpIrr;
        result.lpMultiple = *outcome->lpEquityMultiple;
    }
    return result;
}

namespace {

// The state a run's tasks share; the tasks keep it alive, so a task the pool starts after the
// run has returned finds no chunk left and ends.
struct RunState
{
    // The deal and plan are copies, because a task may start after the caller's own objects are
    // gone.
    Deal deal;
    RiskPlan plan;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t chunkCount = 0;
    // Each path has its own element, so threads write here without a lock.
    std::vector<RiskPath> paths;
    // Each fetch_add hands a chunk to exactly one thread. The counter may run past chunkCount, as
    // threads add to it before seeing that nothing is left.
    std::atomic<std::int64_t> nextChunk{0};
    std::atomic<std::int64_t> donePaths{0};
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable finished;
    // Guarded by mutex. It counts claimed chunks that are over, including those skipped after a
    // cancellation.
    std::int64_t finishedChunks = 0;

    // Takes chunks until none is left or the run is cancelled.
    void work()
    {
        for (;;) {
            const std::int64_t chunk = nextChunk.fetch_add(1);
            if (chunk >= chunkCount) {
                return;
            }
            // A chunk claimed after a cancellation is skipped but still counted below; otherwise
            // the caller would wait for it forever.
            if (!cancelled.load(std::memory_order_relaxed)) {
                // With a chunk size of 100, a first path of 250 and a last of 480, chunk 2 covers
                // 450 up to but not including 480.
                const std::int64_t begin = first + chunk * MonteCarlo::chunkSize;
                const std::int64_t end = std::min(begin + MonteCarlo::chunkSize, last);
                for (std::int64_t path = begin; path < end; ++path) {
                    paths[static_cast<std::size_t>(path - first)] =
                        MonteCarlo::runPath(deal, plan, path);
                }
                // Relaxed order is enough for a progress figure; the path results reach the caller
                // through the mutex.
                donePaths.fetch_add(end - begin, std::memory_order_relaxed);
            }
            {
                // Counting under the mutex makes the chunk's results visible to the caller, which
                // reads the count under the same mutex.
                const std::lock_guard lock(mutex);
                ++finishedChunks;
            }
            finished.notify_all();
        }
    }
};

} // namespace

std::optional<QList<RiskPath>> MonteCarlo::runPaths(const Deal& deal, const RiskPlan& plan,
                                                    const RiskOptions& options,
                                                    const RiskProgress& progress)
{
    auto state = std::make_shared<RunState>();
    state->deal = deal;
    state->plan = plan;
    // Limits outside the plan are cut to it, for callers that have not had their options checked
    // by plan.
    state->first = std::clamp<std::int64_t>(options.firstPath.value_or(0), 0, plan.paths);
    state->last =
        std::clamp<std::int64_t>(options.lastPath.value_or(plan.paths), state->first, plan.paths);
    const std::int64_t count = state->last - state->first;
    // Rounded up, so a short last chunk is counted; an empty range gives no chunks.
    state->chunkCount = (count + chunkSize - 1) / chunkSize;
    // Every element made before the tasks start, so they only assign.
    state->paths.resize(static_cast<std::size_t>(count));
    QThreadPool* pool = options.pool ? options.pool : workPool();
    // One less than the chunks because the calling thread takes part. With one chunk or none, no
    // helper is started.
    const std::int64_t helpers =
        std::min<std::int64_t>(pool->maxThreadCount(), state->chunkCount - 1);
    for (std::int64_t i = 0; i < helpers; ++i) {
        // The captured shared pointer is what keeps the state alive for a task that starts late.
        pool->start([state] { state->work(); });
    }
    // Called only from the calling thread, so the progress callback is never entered by two
    // threads of one run. A false return requests the cancellation.
    const auto report = [&] {
        if (progress && !progress(state->donePaths.load(), count)) {
            state->cancelled = true;
        }
    };
    // The calling thread works too, a chunk at a time, telling the progress between chunks.
    for (;;) {
        if (state->cancelled) {
            break;
        }
        // Taking chunks from the same counter lets the run finish even when the pool starts none
        // of the helpers.
        const std::int64_t chunk = state->nextChunk.fetch_add(1);
        if (chunk >= state->chunkCount) {
            break;
        }
        const std::int64_t begin = state->first + chunk * chunkSize;
        const std::int64_t end = std::min(begin + chunkSize, state->last);
        for (std::int64_t path = begin; path < end; ++path) {
            state->paths[static_cast<std::size_t>(path - state->first)] = runPath(deal, plan, path);
        }
        state->donePaths.fetch_add(end - begin);
        {
            const std::lock_guard lock(state->mutex);
            ++state->finishedChunks;
        }
        report();
    }
    // No chunk is taken from here on; wait for those the pool's tasks took.
    const std::int64_t claimed =
        std::min(state->nextChunk.exchange(state->chunkCount), state->chunkCount);
    {
        std::unique_lock lock(state->mutex);
        // The claimed number includes the caller's own chunks, as does the finished count. If a
        // cancellation came after 4 of 10 chunks were claimed, this waits for those 4 and the
        // other 6 never run.
        while (state->finishedChunks < claimed) {
            // The timeout lets progress be reported and a cancellation be noticed while a long
            // chunk is running; the loop rechecks the count after any wake-up.
            state->finished.wait_for(lock, std::chrono::milliseconds(50));
            if (progress) {
                // The callback runs without the lock, so a slow one does not hold up tasks that
                // are recording a finished chunk.
                lock.unlock();
                report();
                lock.lock();
            }
        }
    }
    // After a cancellation some elements may never have been calculated, so no partial list is
    // returned.
    if (state->cancelled) {
        return std::nullopt;
    }
    // Reports the complete count once more, as the last chunks may have ended without a report.
    // The callback can still cancel here, hence the second test.
    report();
    if (state->cancelled) {
        return std::nullopt;
    }
    // All claimed chunks are finished and a late task finds none to take, so nothing else touches
    // the elements being moved.
    return QList<RiskPath>(std::make_move_iterator(state->paths.begin()),
                           std::make_move_iterator(state->paths.end()));
}

RiskSummary MonteCarlo::summarize(std::span<const RiskPath> paths, double discountRate,
                                  std::optional<double> hurdle)
{
    RiskSummary summary;
    summary.paths = static_cast<std::int64_t>(paths.size());
    summary.discountRate = discountRate;
    summary.hurdle = hurdle;
    std::vector<double> irr, npv, multiple, lpIrr, lpMultiple;
    std::int64_t losses = 0, belowDiscount = 0, belowHurdle = 0;
    // Ordered by message, so that failures with equal counts keep a fixed alphabetical order
    // through the stable sort below.
    std::map<QString, std::int64_t> failures;
    for (const RiskPath& path : paths) {
        if (path.error) {
            ++summary.failedPaths;
            ++failures[*path.error];
            continue;
        }
        irr.push_back(path.irr);
        npv.push_back(path.npv);
        multiple.push_back(path.equityMultiple);
        // The comparison adds 1 or 0. It is strict, so a path that breaks even is not a loss, and
        // one that exactly meets the discount rate is not below it.
        losses += path.totalProfit < 0;
        belowDiscount += path.irr < discountRate;
        if (path.lpIrr && path.lpMultiple) {
            lpIrr.push_back(*path.lpIrr);
            lpMultiple.push_back(*path.lpMultiple);
            // Without a hurdle this adds 0, and the probability is left unset further down.
            belowHurdle += hurdle && *path.lpIrr < *hurdle;
        }
    }
    for (const auto& [message, count] : failures) {
        summary.failures.append({message, count});
    }
    std::ranges::stable_sort(summary.failures, [](const RiskFailure& a, const RiskFailure& b) {
        return a.count > b.count;
    });
    // With no successful path these figures keep their initial state, since the helpers need at
    // least one value. Failed paths are left out of the denominators: 10 losses among 80 successes
    // and 20 failures give 0.125.
    if (!irr.empty()) {
        // This must come before the histogram, which needs the order it creates. Each vector is
        // sorted by itself, so the median IRR and the median NPV may belong to different paths.
        summary.irr = percentilesOf(irr);
        summary.npv = percentilesOf(npv);
        summary.equityMultiple = percentilesOf(multiple);
        summary.irrHistogram = histogramOf(irr);
        summary.probabilityOfLoss = probability(losses, irr.size());
        summary.probabilityBelowDiscount = probability(belowDiscount, irr.size());
    }
    // The LP figures have their own vectors and denominator, as paths without a syndication add
    // nothing to them.
    if (!lpIrr.empty()) {
        summary.lpIrr = percentilesOf(lpIrr);
        summary.lpMultiple = percentilesOf(lpMultiple);
        summary.lpIrrHistogram = histogramOf(lpIrr);
        if (hurdle) {
            summary.probabilityBelowHurdle = probability(belowHurdle, lpIrr.size());
        }
    }
    return summary;
}

std::expected<RiskSummary, FinancialCalculationError>
MonteCarlo::run(const Deal& deal, const RiskOptions& options, const RiskProgress& progress)
{
    // The class name is required: inside its own initializer, the variable plan hides the method.
    const auto plan = MonteCarlo::plan(deal, options);
    if (!plan) {
        return std::unexpected(plan.error());
    }
    const std::optional<QList<RiskPath>> paths = runPaths(deal, *plan, options, progress);
    // An absent list means a cancellation, which callers receive as an invalid-input error with
    // this message.
    if (!paths) {
        return std::unexpected(invalid(QStringLiteral("The run was cancelled")));
    }
    return summarize(*paths, plan->discountRate, plan->hurdle);
}

// The deal and options are taken by value because the task outlives this call.
QFuture<std::expected<RiskSummary, FinancialCalculationError>>
async::runMonteCarlo(Deal deal, RiskOptions options, QThreadPool* pool)
{
    using Outcome = std::expected<RiskSummary, FinancialCalculationError>;
    QThreadPool* target = pool ? pool : workPool();
    // The run and its helpers share one pool. Even with a single thread this does not deadlock,
    // since the run works through the chunks itself and waits only for those already claimed.
    options.pool = target;
    return QtConcurrent::run(target, [deal = std::move(deal), options](QPromise<Outcome>& promise) {
        Outcome outcome =
            MonteCarlo::run(deal, options, [&](std::int64_t done, std::int64_t total) {
                // The plan caps the number of paths at a value that fits an int.
                promise.setProgressRange(0, static_cast<int>(total));
                promise.setProgressValue(static_cast<int>(done));
                // Cancelling the future reaches the run here, at its next progress report.
                return !promise.isCanceled();
            });
        // A cancelled future ends without a result. Other failures, such as a deal the plan
        // refuses, are delivered as a result that holds the error.
        if (!promise.isCanceled()) {
            promise.addResult(std::move(outcome));
        }
    });
}

} // namespace glimmox
