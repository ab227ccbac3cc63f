#pragma once

#include "model/Deal.h"
#include "model/FinancialCalculationError.h"
#include "tests/support/WorkedExample.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <QString>

namespace glimmox {

// Lets GoogleTest print the engine's errors and texts in failure messages.
inline void PrintTo(const FinancialCalculationError& error, std::ostream* out)
{
    *out << error.errorDescription().toStdString();
}

} // namespace glimmox

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace enginetest {

// A value in whole cents, for comparing with figures that are given rounded to the cent.
inline std::int64_t cents(double value)
{
    return static_cast<std::int64_t>(std::llround(value * 100));
}

using glimmox::examples::workedDeal;

} // namespace enginetest
