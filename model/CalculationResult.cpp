/*
 * Builds the states of a calculation's outcome through one constructor that takes the six figures,
 * the calculating flag and the message. A loading or error value gets zeros and leaves the
 * underwriting figures absent and the further rates empty; only a success fills these two.
 */
#include "model/CalculationResult.h"

#include <utility>

namespace glimmox {

CalculationResult::CalculationResult(double cashOnCash, double irr, double npv, double capRate,
                                     double debtCoverageRatio, std::int64_t glimmoxScore,
                                     bool isCalculating, std::optional<QString> error)
    : m_cashOnCash(cashOnCash)
    , m_irr(irr)
    , m_npv(npv)
    , m_capRate(capRate)
    , m_debtCoverageRatio(debtCoverageRatio)
    , m_glimmoxScore(glimmoxScore)
    , m_isCalculating(isCalculating)
    , m_error(std::move(error))
{
}

const CalculationResult& CalculationResult::loading()
{
    // Made once, at the first call, and shared by every caller for the rest of the run, so the
    // reference may be kept.
    static const CalculationResult value(0, 0, 0, 0, 0, 0, true, std::nullopt);
    return value;
}

CalculationResult CalculationResult::error(QString message)
{
    return {0, 0, 0, 0, 0, 0, false, std::move(message)};
}

CalculationResult CalculationResult::success(double cashOnCash, double irr, double npv,
                                             double capRate, double debtCoverageRatio,
                                             std::int64_t glimmoxScore,
                                             UnderwritingMetrics underwriting,
                                             QList<double> otherIrrs)
{
    CalculationResult result(cashOnCash, irr, npv, capRate, debtCoverageRatio, glimmoxScore, false,
                             std::nullopt);
    // The constructor has no parameters for these two, so they are set before the result is handed
    // out.
    result.m_underwriting = std::move(underwriting);
    result.m_otherIrrs = std::move(otherIrrs);
    return result;
}

} // namespace glimmox
