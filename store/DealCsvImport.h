#pragma once

#include "Deal.h"

#include <expected>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace glimmox {

// Reads deals from a CSV text whose header names its columns as the CSV export does: the
// columns may come in any order, columns the export does not write are ignored, and a
// column left out keeps the deal's default. "Name" is required. Fields follow the usual CSV
// rules (quoted fields, doubled quotes, line breaks inside quotes). A name the export guarded
// against spreadsheet formulas ('=…, '+…, '-…, '@…, a tab or carriage return after the
// apostrophe) reads back without the apostrophe. The created date is not read: the store
// stamps new deals.
//
// All or nothing: either every row gives a deal, or the result lists one message per bad row
// ("Line 4: Purchase Price is not a number: \"abc\""), lines counted from 1 at the header.
std::expected<QList<Deal>, QStringList> readDealsCsv(QByteArrayView text);

} // namespace glimmox
