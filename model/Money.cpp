#include "Money.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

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

QString fixedText(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return QStringLiteral("\u2014");
    }
    // Qt's own formatting rounds exact halves up; these texts follow the C library.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return QString::fromLatin1(buffer);
}

QString percentText(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return fixedText(value, decimals);
    }
    return fixedText(value, decimals) + QLatin1Char('%');
}

} // namespace glimmox
