/*
 * Sorts a metric's value into a colour tone by fixed thresholds. The percent and ratio rules pass
 * their two limits to one shared helper; the dollar and score rules compare for themselves.
 */
#include "model/MetricTone.h"

namespace glimmox::metrictone {

namespace {

// Expects high ≥ low. A debt coverage ratio of exactly 1.25 fails > 1.25, passes > 1 and gives
// orange.
MetricTone tiered(double value, double high, double low)
{
    if (value > high) {
        return MetricTone::green;
    }
    if (value > low) {
        return MetricTone::orange;
    }
    return MetricTone::red;
}

} // namespace

MetricTone cashOnCash(double percent)
{
    return tiered(percent, 10, 5);
}
MetricTone irr(double percent)
{
    return tiered(percent, 15, 10);
}
MetricTone npv(double dollars)
{
    return dollars > 0 ? MetricTone::green : MetricTone::red;
}
MetricTone capRate(double percent)
{
    return tiered(percent, 6, 4);
}
MetricTone debtCoverageRatio(double ratio)
{
    return tiered(ratio, 1.25, 1);
}

MetricTone glimmoxScore(std::int64_t score)
{
    if (score >= 80) {
        return MetricTone::purple;
    }
    if (score >= 60) {
        return MetricTone::blue;
    }
    if (score >= 40) {
        return MetricTone::orange;
    }
    return MetricTone::red;
}

} // namespace glimmox::metrictone
