#pragma once

#include <QLocale>
#include <QString>

namespace glimmox {

// Whole-dollar text used by every screen: "$" and the amount with its fraction dropped
// (toward zero), grouped as the locale groups integers: 250000.75 gives "$250,000" in en_US.
// A value that is not finite or does not fit a signed 64-bit integer gives "$—".
QString wholeDollarText(double amount, const QLocale& locale = QLocale());

} // namespace glimmox
