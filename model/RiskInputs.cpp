/*
 * Checks the risk settings of a deal and hashes them. The check walks the table of ranges, then
 * the path count and the seed, and returns the first problem as a sentence for the user, or
 * nothing. Settings left unset pass.
 */
#include "model/RiskInputs.h"

#include "model/NumberHash.h"

#include <QHashFunctions>

namespace glimmox {

// The maximum itself is allowed; the minimum only when aboveMinimum is false. NaN is never within.
bool isWithin(const RiskRangeField& field, double value)
{
    const bool aboveLow = field.aboveMinimum ? value > field.minimum : value >= field.minimum;
    return aboveLow && value <= field.maximum;
}

std::optional<QString> riskInputsError(const RiskInputs& risk)
{
    for (const RiskRangeField& field : riskRangeFields) {
        const std::optional<TriangularRange>& range = risk.*field.field;
        if (!range) {
            continue;
        }
        const QString name = QStringLiteral("Risk %1").arg(QString::fromLatin1(field.label));
        // Written as a negation so that a NaN in any of the three fails too. Equal values pass, so
        // 3, 3, 3 is a valid range.
        if (!(range->low <= range->mode && range->mode <= range->high)) {
            return name + QStringLiteral(" must have low ≤ mode ≤ high");
        }
        // The mode needs no test of its own: it lies between low and high by now.
        if (!isWithin(field, range->low) || !isWithin(field, range->high)) {
            return field.aboveMinimum ? name + QStringLiteral(" must be above %1% and at most %2%")
                                                   .arg(field.minimum)
                                                   .arg(field.maximum)
                                      : name + QStringLiteral(" must be between %1% and %2%")
                                                   .arg(field.minimum)
                                                   .arg(field.maximum);
        }
    }
    if (risk.paths && (*risk.paths < 1 || *risk.paths > RiskInputs::maximumPaths)) {
        return QStringLiteral("Risk paths must be a whole number between 1 and 1,000,000");
    }
    if (risk.seed && *risk.seed < 0) {
        return QStringLiteral("Risk seed must be a whole number of 0 or more");
    }
    return std::nullopt;
}

std::size_t qHash(const TriangularRange& range, std::size_t seed) noexcept
{
    seed = hashDouble(range.low, seed);
    seed = hashDouble(range.mode, seed);
    return hashDouble(range.high, seed);
}

std::size_t qHash(const RiskInputs& risk, std::size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    for (const RiskRangeField& field : riskRangeFields) {
        const std::optional<TriangularRange>& range = risk.*field.field;
        seed = combine(seed, range.has_value());
        if (range) {
            seed = qHash(*range, seed);
        }
    }
    // An unset count or seed hashes as -1, a value riskInputsError refuses.
    seed = combine(seed, risk.paths.value_or(-1));
    return combine(seed, risk.seed.value_or(-1));
}

} // namespace glimmox
