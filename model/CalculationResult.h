#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace glimmox {

// The outcome of the all-metrics calculation as the Analysis tab shows it: loading,
// an error message, or the six metrics. Tell the states apart by isCalculating() first,
// then by error(); the numbers of a loading or error value are zeros.
class CalculationResult
{
public:
    CalculationResult(double cashOnCash, double irr, double npv, double capRate,
                      double debtCoverageRatio, std::int64_t glimmoxScore, bool isCalculating,
                      std::optional<QString> error);

    static const CalculationResult& loading();
    static CalculationResult error(QString message);
    static CalculationResult success(double cashOnCash, double irr, double npv, double capRate,
                                     double debtCoverageRatio, std::int64_t glimmoxScore);

    double cashOnCash() const { return m_cashOnCash; }
    double irr() const { return m_irr; }
    double npv() const { return m_npv; }
    double capRate() const { return m_capRate; }
    double debtCoverageRatio() const { return m_debtCoverageRatio; }
    std::int64_t glimmoxScore() const { return m_glimmoxScore; }
    bool isCalculating() const { return m_isCalculating; }
    const std::optional<QString>& error() const { return m_error; }

private:
    double m_cashOnCash;
    double m_irr;
    double m_npv;
    double m_capRate;
    double m_debtCoverageRatio;
    std::int64_t m_glimmoxScore;
    bool m_isCalculating;
    std::optional<QString> m_error;
};

} // namespace glimmox
