/*
 * Queues engine calculations on a thread pool and returns their futures at once. Each task owns
 * its inputs, taken by value and moved into its lambda, so the caller's data may change or go away
 * meanwhile. Calculation errors travel as values inside the result.
 */
#include "engine/Async.h"

#include "model/WorkPool.h"

#include <exception>
#include <optional>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <span>
#include <utility>

// async::calculateAllMetrics is in FinancialCalculator.cpp, its three strands sharing the
// projection's internals; async::calculateSensitivityCells is in Sensitivity.cpp.
namespace glimmox::async {

namespace {

QThreadPool* poolOrDefault(QThreadPool* pool)
{
    return pool ? pool : workPool();
}

// The span borrows the list's storage, so the list must outlive it unchanged; the callers below
// pass the copy held by the running task.
std::span<const double> view(const QList<double>& values)
{
    return {values.constData(), static_cast<std::size_t>(values.size())};
}

} // namespace

QFuture<FinancialCalculator::Result> calculateNPV(QList<double> cashFlows, double discountRate,
                                                  QThreadPool* pool)
{
    return QtConcurrent::run(poolOrDefault(pool), [cashFlows = std::move(cashFlows), discountRate] {
        return FinancialCalculator::calculateNPV(view(cashFlows), discountRate);
    });
}

QFuture<FinancialCalculator::Result> calculateIRR(QList<double> cashFlows, QThreadPool* pool)
{
    return QtConcurrent::run(poolOrDefault(pool), [cashFlows = std::move(cashFlows)] {
        return FinancialCalculator::calculateIRR(view(cashFlows));
    });
}

QFuture<FinancialCalculator::AmortizationResult> calculateAmortization(Deal deal, QThreadPool* pool)
{
    return QtConcurrent::run(poolOrDefault(pool), [deal = std::move(deal)] {
        return FinancialCalculator::calculateAmortization(deal);
    });
}

QFuture<std::expected<QList<ProFormaYear>, FinancialCalculationError>>
calculateProForma(Deal deal, QThreadPool* pool)
{
    return QtConcurrent::run(poolOrDefault(pool),
                             [deal = std::move(deal)] { return ProForma::calculate(deal); });
}

QFuture<FinancialCalculator::SyndicationOutcome> calculateSyndication(Deal deal, QThreadPool* pool)
{
    return QtConcurrent::run(poolOrDefault(pool), [deal = std::move(deal)] {
        return FinancialCalculator::calculateSyndication(deal);
    });
}

QFuture<MaxOfferOutcome> calculateMaxOffer(Deal deal, OfferTargets targets, QThreadPool* pool)
{
    return QtConcurrent::run(
        poolOrDefault(pool), [deal = std::move(deal), targets, pool]() -> MaxOfferOutcome {
            // Only exceptions derived from std::exception become a failure value here;
            // QtConcurrent passes others on through the future, as it does for the other tasks in
            // this namespace.
            try {
                // The pool is handed on as the caller gave it, so it can be null here even though
                // this task was queued on workPool().
                return MaxOffer::solve(deal, targets, pool);
            } catch (const std::exception& error) {
                // The failure carries just the message, with both optional parts left empty.
                return std::unexpected(
                    MaxOfferFailure{QStringLiteral("Unexpected calculation error: ") +
                                        QString::fromUtf8(error.what()),
                                    std::nullopt, std::nullopt});
            }
        });
}

} // namespace glimmox::async
