#pragma once

#include "engine/FinancialCalculator.h"
#include "engine/MaxOffer.h"
#include "engine/ProForma.h"
#include "engine/Risk.h"
#include "engine/Sensitivity.h"
#include "model/CalculationResult.h"
#include "model/Deal.h"
#include "model/OfferTargets.h"

#include <QFuture>
#include <QList>
#include <QThreadPool>

// The engine's calculations as background tasks, for the screens: each runs the synchronous
// calculation of FinancialCalculator, MaxOffer, ProForma or Sensitivity on a QThreadPool
// (workPool() unless given) and gives the same result to the bit. None blocks a pool thread waiting
// for other queued work, so they are safe on a pool of any size. Watch their futures with a
// QFutureWatcher: Qt 6.4 can run a then() continuation twice when it is attached at the moment the
// future finishes.
namespace glimmox::async {

// FinancialCalculator::calculateNPV as one pool task.
QFuture<FinancialCalculator::Result> calculateNPV(QList<double> cashFlows, double discountRate,
                                                  QThreadPool* pool = nullptr);

// FinancialCalculator::calculateIRR with the default solver options as one pool task.
QFuture<FinancialCalculator::Result> calculateIRR(QList<double> cashFlows,
                                                  QThreadPool* pool = nullptr);

// FinancialCalculator::calculateAmortization as one pool task.
QFuture<FinancialCalculator::AmortizationResult> calculateAmortization(Deal deal,
                                                                       QThreadPool* pool = nullptr);

// ProForma::calculate as one pool task.
QFuture<std::expected<QList<ProFormaYear>, FinancialCalculationError>>
calculateProForma(Deal deal, QThreadPool* pool = nullptr);

// FinancialCalculator::calculateAllMetrics, with IRR and NPV run as two further pool tasks
// beside the operation's own; the returned future finishes only after all three have,
// whatever the outcome.
QFuture<CalculationResult> calculateAllMetrics(Deal deal, QThreadPool* pool = nullptr);

// FinancialCalculator::calculateSyndication as one pool task.
QFuture<FinancialCalculator::SyndicationOutcome> calculateSyndication(Deal deal,
                                                                      QThreadPool* pool = nullptr);

// MaxOffer::solve as one pool task, which shares the scan with helper tasks on the same pool.
// An exception escaping the search becomes its failure message.
QFuture<MaxOfferOutcome> calculateMaxOffer(Deal deal, OfferTargets targets,
                                           QThreadPool* pool = nullptr);

// Every cell of `grid` (as Sensitivity::emptyGrid gives it) computed on the pool, one task per
// row, each cell reported the moment it is done, so a view can show the cells as they appear:
// watch the future with a QFutureWatcher and read resultAt(i) on resultReadyAt(i). Results come
// in the order the cells finish (each exactly once), so place a cell by its own row and column,
// not by i. The cells are the same, to the bit, as Sensitivity::calculateGrid's. Cancelling the
// future stops the rows at their next cell; the future finishes once every started row has
// stopped. Defined in Sensitivity.cpp.
QFuture<SensitivityGridCell> calculateSensitivityCells(const Deal& deal,
                                                       const SensitivityGrid& grid,
                                                       QThreadPool* pool = nullptr);

// MonteCarlo::run as a pool task whose paths are shared with helper tasks on the same pool
// (options.pool is set to it). The future reports progress (progressValue the paths done,
// progressMaximum the paths of the run); cancelling it stops the run at the next chunk and the
// future finishes without a result. The result is the same, to the bit, as MonteCarlo::run's.
// Defined in Risk.cpp.
QFuture<std::expected<RiskSummary, FinancialCalculationError>>
runMonteCarlo(Deal deal, RiskOptions options = {}, QThreadPool* pool = nullptr);

} // namespace glimmox::async
