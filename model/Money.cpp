#include "Money.h"

#include <cmath>
#include <cstdint>

namespace glimmox {

QString wholeDollarText(double amount, const QLocale& locale)
{
    const double whole = std::trunc(amount);
    // -2^63 is representable, 2^63 is not; NaN fails both comparisons.
    constexpr double lowest = -9223372036854775808.0;
    constexpr double beyondHighest = 9223372036854775808.0;
    if (!(whole >= lowest && whole < beyondHighest)) {
        return QStringLiteral("$\u2014");
    }
    return QLatin1Char('$') + locale.toString(static_cast<qlonglong>(whole));
}

} // namespace glimmox
