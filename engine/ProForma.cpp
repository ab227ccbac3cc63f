#include "engine/ProForma.h"

namespace glimmox {

// Placeholders until the pro forma is written: each refuses with a message, so a caller
// compiles and shows the failure.
std::expected<QList<ProFormaYear>, FinancialCalculationError> ProForma::calculate(const Deal&)
{
    return std::unexpected(FinancialCalculationError::invalidInput(u"Not available yet"_qs));
}

std::expected<SourcesAndUses, FinancialCalculationError> ProForma::sourcesAndUses(const Deal&)
{
    return std::unexpected(FinancialCalculationError::invalidInput(u"Not available yet"_qs));
}

std::expected<LoanSizing, FinancialCalculationError> ProForma::sizeLoan(const Deal&,
                                                                        const LoanSizingLimits&)
{
    return std::unexpected(FinancialCalculationError::invalidInput(u"Not available yet"_qs));
}

} // namespace glimmox
