#pragma once

#include "model/Syndication.h"

#include <expected>
#include <optional>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace glimmox {

// Reads a syndication's investors from a CSV text of two columns, the name and the commitment
// in dollars ("Jane Doe,250000"; "$250,000" in quotes reads too), one investor a line. A first
// line "name,commitment" (any case) is a header and no investor. Fields follow the rules of
// DealCsv.h; a byte-order mark is dropped. All or nothing: the first bad line is refused
// with its number, counted from 1 ("Line 3: the commitment is not a number: \"abc\""): a
// line without two fields, an empty name, a name given twice, a commitment that is no number
// above 0. The structure's own rules (at most so many investors) are validateSyndication's.
std::expected<QList<Investor>, QString> readInvestorsCsv(QByteArrayView text);

// A dollar amount as a person writes it ("250000", "$250,000", "250 000"): the dollar sign,
// thousands separators and blanks dropped, the rest a finite number; nothing otherwise.
std::optional<double> readDollarAmount(QString text);

} // namespace glimmox
