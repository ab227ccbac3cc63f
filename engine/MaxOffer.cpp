/*
 * Searches for a high whole-dollar purchase price at which a deal still meets its targets. The
 * search first refuses unusable input, then tries log-spaced prices from the top down on several
 * threads, and finally bisects on the calling thread between the highest scan price that passes
 * and the failing one above it. Each try rebuilds the deal at the new price, recalculates its
 * metrics and compares them with the targets, so scan and bisection judge a price alike. The
 * threads share one scan object with atomic indices and a mutex-guarded count, and its results may
 * be read only after the wait for running claims.
 */
#include "engine/MaxOffer.h"

#include "engine/FinancialCalculator.h"
#include "model/FinancialCalculationError.h"
#include "model/WorkPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace glimmox {

namespace {

// The order decides which target is named when several are missed. The LP IRR is absent because it
// comes from the syndication waterfall, not from a CalculationResult; trialAt judges it.
constexpr std::array<OfferTarget, 5> allTargets{
    OfferTarget::cashOnCash, OfferTarget::irr, OfferTarget::debtCoverageRatio,
    OfferTarget::monthlyCashFlow, OfferTarget::glimmoxScore};

// A share of the price scaled to the new price. A share of 100 % must stay within the price
// although the product may round a hair above it.
double scaled(double amount, double factor, double oldPrice, double newPrice)
{
    // At half the price a 60,000 amount becomes 30,000. The cap matters because validateInputs
    // refuses closing costs above the price, so a rounding error alone could fail a trial. An
    // amount already above the old price is not capped and stays out of proportion as before.
    const double result = amount * factor;
    return amount <= oldPrice ? std::min(result, newPrice) : result;
}

// Leaves both details empty, since no price has been tried when the input itself is refused.
MaxOfferFailure unusable(QString message)
{
    return {FinancialCalculationError::invalidInput(std::move(message)).errorDescription(),
            std::nullopt, std::nullopt};
}

// One evaluated price of the search.
struct Trial
{
    double price;
    CalculationResult metrics;
    bool passes;
    bool missesLpIrr = false; // met every other target, not the LPs' IRR
};

Trial trialAt(const Deal& deal, const OfferTargets& targets, double price)
{
    // The waterfall below must see this same repriced deal, so that the LP IRR and the metrics
    // belong to one price.
    const Deal atPrice = MaxOffer::dealAtPrice(deal, price);
    CalculationResult metrics = FinancialCalculator::calculateAllMetrics(atPrice);
    bool passes = MaxOffer::meets(metrics, targets);
    bool missesLpIrr = false;
    // The waterfall runs only when the other targets are met, which saves its cost and lets
    // missesLpIrr mean that the LP IRR alone stood in the way.
    if (passes && targets.lpIrr) {
        // A waterfall that fails, or LPs without an IRR, miss the target like a figure the
        // calculation cannot give.
        const auto waterfall = FinancialCalculator::calculateSyndication(atPrice);
        missesLpIrr = !(waterfall && waterfall->lpIrr && *waterfall->lpIrr >= *targets.lpIrr);
        passes = !missesLpIrr;
    }
    return Trial{price, std::move(metrics), passes, missesLpIrr};
}

// The scan prices, lowest first: log-spaced from $1 to `top`, each rounded to the dollar,
// neighbours that round alike kept once.
std::vector<double> scanPrices(double top)
{
    // With a top of 1,000,000, the price a quarter of the way is 32 and the one halfway is 1,000.
    // The last entry is `top` itself, because exp(log(top)) may round off it. A top of 1 leaves a
    // single price.
    const double logTop = std::log(top);
    std::vector<double> prices;
    prices.reserve(MaxOffer::scanCount);
    for (int i = 0; i < MaxOffer::scanCount; ++i) {
        const double price =
            i + 1 == MaxOffer::scanCount
                ? top
                : std::clamp(std::round(std::exp(logTop * i / (MaxOffer::scanCount - 1))), 1.0,
                             top);
        // Rounding keeps the order, so equal prices are always neighbours and comparing with the
        // last one is enough. The result rises strictly, which lets an index stand for the height
        // of its price.
        if (prices.empty() || prices.back() != price) {
            prices.push_back(price);
        }
    }
    return prices;
}

// The scan, shared by the calling thread and helper tasks on the pool. Prices are claimed
// from the highest down; once one qualifies, those below it cannot be the answer and are left
// alone, which spares the low prices (whose IRR often needs the solver's slow fallback).
// Each claim is counted in `pending` before it is made, so the caller, once no price is left
// to claim, waits only for prices being computed on running threads, never for a task still
// queued: safe on a pool of any size and from one of its own threads.
struct Scan
{
    Scan(Deal scanned, OfferTargets wanted, std::vector<double> scanPrices)
        : deal(std::move(scanned))
        , targets(wanted)
        , prices(std::move(scanPrices))
        , trials(prices.size())
        , next(static_cast<int>(prices.size()) - 1)
    {
    }

    const Deal deal;
    const OfferTargets targets;
    // Must stay declared before `trials` and `next`: members are initialised in declaration order,
    // and both read its size.
    const std::vector<double> prices;
    // One slot per price, written only by the thread that claimed the index, so the writes need no
    // lock. A slot stays empty when its price was skipped.
    std::vector<std::optional<Trial>> trials;
    // Drops below 0 when threads ask for work after the last price; such an index is never used.
    std::atomic<int> next;
    std::atomic<int> best = -1; // the highest index that qualified so far
    std::mutex mutex;
    std::condition_variable idle;
    // Guarded by `mutex`.
    int pending = 0;

    void work()
    {
        for (;;) {
            {
                std::lock_guard lock(mutex);
                ++pending;
            }
            // Each index is handed out once, in falling order. A thread that draws one at or below
            // `best` can stop, because later draws are lower still and `best` only rises.
            const int index = next.fetch_sub(1);
            const bool claimed = index >= 0 && index > best.load();
            if (claimed) {
                std::optional<Trial> trial;
                // An exception must not leave the loop: `pending` would never return to 0 and the
                // caller would wait forever. The price counts as failed instead.
                try {
                    trial = trialAt(deal, targets, prices[static_cast<std::size_t>(index)]);
                } catch (...) {
                    trial =
                        Trial{prices[static_cast<std::size_t>(index)],
                              CalculationResult::error(QStringLiteral(
                                  "Unexpected calculation error: the price could not be tried")),
                              false};
                }
                if (trial->passes) {
                    int seen = best.load();
                    // Raises `best` to the larger index. A failed exchange reloads `seen`, so a
                    // thread holding 40 gives up once another has recorded 42.
                    while (index > seen && !best.compare_exchange_weak(seen, index)) {
                    }
                }
                trials[static_cast<std::size_t>(index)] = std::move(trial);
            }
            {
                // Comes after the trial is stored: releasing the mutex here makes that trial
                // visible to the caller once it sees the count at 0.
                std::lock_guard lock(mutex);
                --pending;
            }
            idle.notify_all();
            if (!claimed) {
                return;
            }
        }
    }

    void waitForRunningClaims()
    {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return pending == 0; });
    }
};

} // namespace

const char* offerTargetKey(OfferTarget target)
{
    // Without a default label, a compiler that checks enum switches can point out a target added
    // without a key. The last case falls out to the final return, so each path yields a string.
    switch (target) {
    case OfferTarget::cashOnCash:
        return "cashOnCash";
    case OfferTarget::irr:
        return "irr";
    case OfferTarget::debtCoverageRatio:
        return "debtCoverageRatio";
    case OfferTarget::monthlyCashFlow:
        return "monthlyCashFlow";
    case OfferTarget::lpIrr:
        return "lpIrr";
    case OfferTarget::glimmoxScore:
        break;
    }
    return "glimmoxScore";
}

QString offerTargetName(OfferTarget target)
{
    switch (target) {
    case OfferTarget::cashOnCash:
        return QStringLiteral("Cash-on-Cash");
    case OfferTarget::irr:
        return QStringLiteral("IRR");
    case OfferTarget::debtCoverageRatio:
        return QStringLiteral("Debt Coverage");
    case OfferTarget::monthlyCashFlow:
        return QStringLiteral("Monthly Cash Flow");
    case OfferTarget::lpIrr:
        return QStringLiteral("LP IRR");
    case OfferTarget::glimmoxScore:
        break;
    }
    return QStringLiteral("Glimmox Score");
}

// Down payment, loan and any set closing costs keep their share of the price; other fields, such
// as rehab cost, stay as they are. A 400,000 deal with 100,000 down and a 300,000 loan becomes
// 50,000 and 150,000 at 200,000. The deal's own price must not be 0, as it is the divisor.
Deal MaxOffer::dealAtPrice(const Deal& deal, double price)
{
    Deal result = deal;
    if (price == deal.purchasePrice) {
        return result;
    }
    const double factor = price / deal.purchasePrice;
    result.purchasePrice = price;
    result.downPayment = scaled(deal.downPayment, factor, deal.purchasePrice, price);
    result.loanAmount = scaled(deal.loanAmount, factor, deal.purchasePrice, price);
    if (deal.closingCosts) {
        result.closingCosts = scaled(*deal.closingCosts, factor, deal.purchasePrice, price);
    }
    return result;
}

QString MaxOfferLimit::key() const
{
    switch (kind) {
    case Kind::target:
        return QString::fromLatin1(offerTargetKey(target.value_or(OfferTarget::cashOnCash)));
    case Kind::calculation:
        return QStringLiteral("calculation");
    case Kind::range:
        break;
    }
    return QStringLiteral("range");
}

double MaxOffer::topPrice(const Deal& deal)
{
    // At least $1 and always whole dollars, so the scan has a price to try and its logarithm is
    // not negative.
    return std::max(1.0, std::floor(rangeFactor * deal.purchasePrice));
}

MaxOfferLimit MaxOffer::limitAt(const Deal& deal, const OfferTargets& targets, double price)
{
    if (price + 1 > topPrice(deal)) {
        return {};
    }
    // One dollar more is the next price the search could have offered, so whatever fails there is
    // what holds the offer down. A calculation error is reported ahead of a missed target.
    const CalculationResult above =
        FinancialCalculator::calculateAllMetrics(dealAtPrice(deal, price + 1));
    if (const std::optional<QString>& error = above.error()) {
        return {MaxOfferLimit::Kind::calculation, std::nullopt, *error};
    }
    if (const std::optional<OfferTarget> target = failingTarget(above, targets)) {
        return {MaxOfferLimit::Kind::target, target, std::nullopt};
    }
    return {};
}

std::optional<OfferTarget> MaxOffer::failingTarget(const CalculationResult& result,
                                                   const OfferTargets& targets)
{
    const auto misses = [](const std::optional<double>& target, std::optional<double> value) {
        // An unset target cannot be missed. A set one is missed by an absent or NaN value, while a
        // value equal to the target meets it.
        return target && !(value && *value >= *target);
    };
    for (const OfferTarget target : allTargets) {
        bool missed = false;
        switch (target) {
        case OfferTarget::cashOnCash:
            missed = misses(targets.cashOnCash, result.cashOnCash());
            break;
        case OfferTarget::irr:
            missed = misses(targets.irr, result.irr());
            break;
        case OfferTarget::debtCoverageRatio:
            missed = misses(targets.debtCoverageRatio, result.debtCoverageRatio());
            break;
        case OfferTarget::monthlyCashFlow:
            missed = misses(targets.monthlyCashFlow, result.monthlyCashFlow());
            break;
        case OfferTarget::glimmoxScore:
            missed = targets.glimmoxScore && result.glimmoxScore() < *targets.glimmoxScore;
            break;
        case OfferTarget::lpIrr:
            break;
        }
        if (missed) {
            return target;
        }
    }
    return std::nullopt;
}

bool MaxOffer::meets(const CalculationResult& result, const OfferTargets& targets)
{
    // A result that is pending or failed does not pass, even when no target is set.
    return !result.isCalculating() && !result.error() && !failingTarget(result, targets);
}

MaxOfferOutcome MaxOffer::solve(const Deal& deal, const OfferTargets& targets, QThreadPool* pool)
{
    // Written so that NaN fails too. Both the scan's range and the scaling factor derive from this
    // price.
    if (!(deal.purchasePrice > 0 && std::isfinite(deal.purchasePrice))) {
        return std::unexpected(
            unusable(QStringLiteral("The purchase price must be a positive number to search "
                                    "for the maximum offer")));
    }
    for (const OfferTargetField& target : offerTargetNumbers) {
        // A NaN target would fail at every price, since no comparison with it holds, and the
        // search would blame the deal.
        if (const std::optional<double>& value = targets.*target.field;
            value && !std::isfinite(*value)) {
            return std::unexpected(unusable(QStringLiteral("Target \"%1\" must be a finite number")
                                                .arg(QLatin1StringView(target.key))));
        }
    }
    if (targets.lpIrr) {
        if (!std::isfinite(*targets.lpIrr)) {
            return std::unexpected(unusable(QStringLiteral("Target \"%1\" must be a finite number")
                                                .arg(QLatin1StringView(offerTargetLpIrrKey))));
        }
        if (!deal.syndication) {
            return std::unexpected(
                unusable(QStringLiteral("An LP IRR target needs a syndication structure")));
        }
        // Checked once up front: trialAt treats a failing waterfall as a missed target, which
        // would hide the structure's own error message.
        if (const auto valid = validateSyndication(*deal.syndication); !valid) {
            return std::unexpected(unusable(valid.error().message()));
        }
    }

    const auto trial = [&](double price) { return trialAt(deal, targets, price); };

    const double top = topPrice(deal);
    // Shared ownership and its own copies of deal and targets let a helper that is still queued
    // when solve returns start later; it then finds nothing to claim and ends.
    auto scan = std::make_shared<Scan>(deal, targets, scanPrices(top));
    QThreadPool* const helpers = pool ? pool : workPool();
    const int helperCount = std::min(helpers->maxThreadCount(), maximumHelpers);
    for (int i = 0; i < helperCount; ++i) {
        helpers->start([scan] { scan->work(); });
    }
    // The caller scans as well, so the search finishes even if no helper gets a thread.
    scan->work();
    scan->waitForRunningClaims();
    const int best = scan->best.load();
    if (best < 0) {
        // Nothing qualified, so every price was tried, $1 first.
        const Trial& first = *scan->trials.front();
        MaxOfferFailure failure{noPriceMessage(), std::nullopt, std::nullopt};
        if (first.metrics.error()) {
            failure.calculationError = *first.metrics.error();
        } else {
            // When only the LP IRR was missed, failingTarget would find nothing, so the flag has
            // to be asked first.
            failure.failingTarget = first.missesLpIrr ? std::optional(OfferTarget::lpIrr)
                                                      : failingTarget(first.metrics, targets);
        }
        return std::unexpected(std::move(failure));
    }
    Trial low = *scan->trials[static_cast<std::size_t>(best)];
    // When the top price itself passes there is no failing neighbour, and it is the answer.
    if (static_cast<std::size_t>(best) + 1 < scan->prices.size()) {
        // Every price of the scan above `low` fails; its neighbour above bounds the bisection.
        double high = scan->prices[static_cast<std::size_t>(best) + 1];
        // `low` passes and `high` fails throughout, both in whole dollars. From 100 and 108 with a
        // limit of 105, the tries are 104 (passes), 106 (fails) and 105 (passes), and the loop
        // ends with 105. The price one dollar above the result has therefore been tried and
        // failed.
        while (high - low.price > 1) {
            Trial middle = trial(std::floor(low.price + (high - low.price) / 2));
            if (middle.passes) {
                low = std::move(middle);
            } else {
                high = middle.price;
            }
        }
    }
    return MaxOfferResult{low.price, dealAtPrice(deal, low.price), std::move(low.metrics)};
}

} // namespace glimmox
