#pragma once

#include "model/CalculationResult.h"
#include "model/Deal.h"
#include "model/OfferTargets.h"

#include <expected>
#include <optional>
#include <QString>
#include <QThreadPool>

namespace glimmox {

// One of the targets of OfferTargets, in their one order.
enum class OfferTarget
{
    cashOnCash,
    irr,
    debtCoverageRatio,
    monthlyCashFlow,
    glimmoxScore,
    lpIrr, // from the deal's syndication waterfall, not from the all-metrics result
};

// The target's key in the deal file and in JSON output ("cashOnCash", …, "glimmoxScore",
// "lpIrr").
const char* offerTargetKey(OfferTarget target);
// The target as the user reads it ("Cash-on-Cash", "IRR", "Debt Coverage", "Monthly Cash
// Flow", "Glimmox Score", "LP IRR").
QString offerTargetName(OfferTarget target);

// The highest price that meets the targets, the deal at that price and its figures.
struct MaxOfferResult
{
    double price;
    Deal deal;
    CalculationResult metrics;
};

// Why no price was found. `message` is noPriceMessage when the search ran and no price
// qualified; then exactly one of the two reasons at $1 is given: the first target (in
// OfferTarget order) that fails there, or the calculation's error there. Any other message
// says why the search could not run (an unusable price or target), with no reason at $1.
struct MaxOfferFailure
{
    QString message;
    std::optional<OfferTarget> failingTarget;
    std::optional<QString> calculationError;
};

using MaxOfferOutcome = std::expected<MaxOfferResult, MaxOfferFailure>;

// What keeps a price found from going higher: the first target (in OfferTarget order) that a
// dollar more misses, the calculation's error a dollar more, or the top of the search range.
struct MaxOfferLimit
{
    enum class Kind
    {
        target,
        calculation,
        range,
    };
    Kind kind = Kind::range;
    std::optional<OfferTarget> target;       // for Kind::target
    std::optional<QString> calculationError; // for Kind::calculation

    // "irr", … as offerTargetKey names the target; "calculation"; "range".
    QString key() const;
};

// The back-solve for the most a buyer can pay: the highest whole-dollar price in
// [$1, 10 × the deal's price] at which the all-metrics calculation succeeds and every target
// set holds. The price is varied with dealAtPrice. The search scans scanCount prices spaced
// evenly on a log scale from $1 to the top of the range (each rounded to the dollar), takes
// the highest one that qualifies and bisects, to the dollar, between it and the scan price
// above it (which does not); when the top of the range qualifies it is the answer. A deal
// whose figures are not monotonic in the price may qualify again between two failing scan
// prices; the search does not look there. Pure and deterministic.
class MaxOffer
{
public:
    MaxOffer() = delete;

    static constexpr int scanCount = 256;
    static constexpr double rangeFactor = 10;
    // Helper tasks one back-solve starts at most, besides the calling thread.
    static constexpr int maximumHelpers = 15;

    static QString noPriceMessage() { return QStringLiteral("No price meets every target"); }

    // The deal bought at `price`: the down payment, the loan and the closing costs (when set)
    // keep their shares of the price (each scaled by price ÷ the deal's price, never above
    // the new price when it was not above the old one); the after-repair value stays as
    // entered when set, else it follows the price, as the engine bases the sale on the price
    // then; everything else stays. At the deal's own price it returns the deal to the bit.
    // The deal's price must be positive.
    static Deal dealAtPrice(const Deal& deal, double price);

    // The first target (in OfferTarget order) the figures miss; absent when every target
    // set holds. An error or loading result misses nothing here: test it first. The LP IRR is
    // no figure of the result: solve tests it on the waterfall of each price that meets the
    // others.
    static std::optional<OfferTarget> failingTarget(const CalculationResult& result,
                                                    const OfferTargets& targets);

    // The top of the search range for the deal: 10 × its price, to the dollar below, at
    // least $1.
    static double topPrice(const Deal& deal);

    // What limits `price`, the answer of solve for `deal` and `targets`: one all-metrics
    // calculation at price + $1, none when `price` is the top of the range. A deal whose
    // figures are not monotonic may meet every target again a dollar up only where the
    // search said it does not look; the limit then says the range.
    static MaxOfferLimit limitAt(const Deal& deal, const OfferTargets& targets, double price);

    // Whether the calculation succeeded and every target holds.
    static bool meets(const CalculationResult& result, const OfferTargets& targets);

    // The back-solve: at most scanCount + 32 all-metrics calculations. The scan is shared
    // by the calling thread and helper tasks on the pool (workPool() unless given); the
    // caller never waits for a task that has not started, so it may run on a thread of that
    // pool, of any size. The scan tries the prices from the top down and stops below the
    // first that qualifies. An LP IRR target adds the deal's syndication waterfall at each
    // price that meets the other targets, and holds when the LPs' IRR is at least it. Fails
    // without searching when the deal's price is not a positive finite number, a target is not
    // finite, or an LP IRR target is set for a deal without a valid syndication structure.
    static MaxOfferOutcome solve(const Deal& deal, const OfferTargets& targets,
                                 QThreadPool* pool = nullptr);
};

} // namespace glimmox
