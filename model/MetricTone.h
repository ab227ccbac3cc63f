#pragma once

#include <cstdint>

namespace glimmox {

// The colour a metric's value earns by its threshold rule, named after the system colour
// that shows it; each screen or page maps a tone to its own shade.
enum class MetricTone
{
    green,
    orange,
    red,
    purple,
    blue,
};

// The threshold rules of the metric cards. The decimal rules compare strictly on the
// unrounded value, so a value on a threshold takes the lower tone and NaN takes red; the
// score's thresholds are inclusive.
namespace metrictone {
MetricTone cashOnCash(double percent);       // green > 10, orange > 5
MetricTone irr(double percent);              // green > 15, orange > 10
MetricTone npv(double dollars);              // green > 0
MetricTone capRate(double percent);          // green > 6, orange > 4
MetricTone debtCoverageRatio(double ratio);  // green > 1.25, orange > 1
MetricTone glimmoxScore(std::int64_t score); // purple ≥ 80, blue ≥ 60, orange ≥ 40
} // namespace metrictone

} // namespace glimmox
