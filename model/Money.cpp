#include "model/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace glimmox {

namespace {

// The integer part of a double has at most 309 digits; the rest is sign, point and decimals.
constexpr int integerRoom = 320;

} // namespace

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
    return fixedText(value, decimals, QLocale());
}

QString fixedText(double value, int decimals, const QLocale& locale)
{
    if (!std::isfinite(value)) {
        return QStringLiteral("\u2014");
    }
    // Qt's own formatting rounds exact halves up (0.125 gives 0.13); these texts keep the
    // digits of printf (0.12), which std::to_chars gives without looking at any locale.
    decimals = std::max(decimals, 0);
    std::vector<char> buffer(static_cast<std::size_t>(integerRoom + decimals));
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                       value, std::chars_format::fixed, decimals);
    // The locale's own digits follow its zero in Unicode, also beyond the BMP.
    const char32_t zero = QStringView(locale.zeroDigit()).toUcs4().value(0, U'0');
    QString text;
    text.reserve(written.ptr - buffer.data());
    for (const char* c = buffer.data(); c != written.ptr; ++c) {
        if (*c == '-') {
            text += locale.negativeSign();
        } else if (*c == '.') {
            text += locale.decimalPoint();
        } else if (zero == U'0') {
            text += QLatin1Char(*c);
        } else {
            const char32_t digit = zero + static_cast<char32_t>(*c - '0');
            text += QString::fromUcs4(&digit, 1);
        }
    }
    return text;
}

QString percentText(double value, int decimals)
{
    return percentText(value, decimals, QLocale());
}

QString percentText(double value, int decimals, const QLocale& locale)
{
    if (!std::isfinite(value)) {
        return fixedText(value, decimals, locale);
    }
    return fixedText(value, decimals, locale) + locale.percent();
}

QLocale documentLocale(const QLocale& locale)
{
    // Built anew from Qt's own data: the user's locale can take its numbers from another
    // environment variable (LC_NUMERIC) than its language.
    switch (locale.language()) {
    case QLocale::English:
        return QLocale(QLocale::English, locale.script(), locale.territory());
    case QLocale::C: {
        // The C locale as the system reports it: QLocale::c() alone leaves out the grouping.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        return c;
    }
    default:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    }
}

} // namespace glimmox
