#pragma once

#include <QLocale>
#include <QString>

namespace glimmox {

// Whole-dollar text used by every screen: "$" and the amount with its fraction dropped
// (toward zero), grouped as the locale groups integers: 250000.75 gives "$250,000" in en_US.
// A value that is not finite or does not fit a signed 64-bit integer gives "$—".
QString wholeDollarText(double amount, const QLocale& locale = QLocale());

// A number with the digits C's printf writes for "%.Nf" (round half to even on the exact
// binary value, no grouping), optionally followed by a percent sign, in the locale's decimal
// point, minus sign, digits and percent sign: 8.66 with one decimal gives "8.7%" in en_US and
// "8,7%" in de_DE. The digits never depend on the C library's locale, which a windowed
// program sets from the environment only when the system has that locale installed. A value
// that is not finite is a bare "—", as money shows "$—". Without a locale, the windows'
// locale, QLocale(). A negative count of decimals counts as none.
QString fixedText(double value, int decimals);
QString fixedText(double value, int decimals, const QLocale& locale);
QString percentText(double value, int decimals);
QString percentText(double value, int decimals, const QLocale& locale);

// The locale the documents written in English (the list's CSV and PDF, the investor report)
// format their numbers and dates in: English of the locale's country when its language is
// English, so that an English-speaking user keeps the conventions of their country; the C
// locale (grouped) for C; otherwise United States English, so that no date or number of
// another language appears in English text.
QLocale documentLocale(const QLocale& locale = QLocale());

} // namespace glimmox
