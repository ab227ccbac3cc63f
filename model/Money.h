#pragma once

#include <QLocale>
#include <QString>

namespace glimmox {

// Whole-dollar text used by every screen: "$" and the amount with its fraction dropped
// (toward zero), grouped as the locale groups integers: 250000.75 gives "$250,000" in en_US.
// A value that is not finite or does not fit a signed 64-bit integer gives "$—".
QString wholeDollarText(double amount, const QLocale& locale = QLocale());

// A number as C's printf writes it with "%.Nf" (round half to even on the exact binary
// value), optionally followed by a percent sign; a value that is not finite is a bare "—",
// as money shows "$—".
QString fixedText(double value, int decimals);
QString percentText(double value, int decimals);

} // namespace glimmox
