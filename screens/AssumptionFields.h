#pragma once

#include "model/Deal.h"

#include <array>
#include <optional>
#include <QString>

namespace glimmox {

// How the screens show the deal's underwriting assumptions: whether each is money or a rate, and
// what the engine uses while it is not set, as the form's placeholder says it. In the one order of
// the deal's assumptions.
struct AssumptionField
{
    enum class Kind
    {
        money,
        rate
    };

    std::optional<double> Deal::*field;
    Kind kind;
    const char* placeholder; // translated in the context "glimmox::AssumptionFields"

    // The label of dealAssumptions, translated.
    QString labelText() const;
    QString placeholderText() const;
    // The value as the Details tab shows it: whole dollars, or a percentage with one decimal.
    QString valueText(double value) const;
};

extern const std::array<AssumptionField, 11> assumptionFields;

} // namespace glimmox
