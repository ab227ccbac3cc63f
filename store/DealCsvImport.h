#pragma once

#include "model/Deal.h"

#include <expected>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace glimmox {

// Reads deals from a CSV text whose header names its columns as the CSV export does: the
// columns may come in any order, columns the export does not write are ignored, and a
// column left out keeps the deal's default. "Name" is required. Fields follow the rules of
// DealCsv.h (quoted fields, doubled quotes, line breaks inside quotes); a byte-order mark
// before the header is dropped. A name the export guarded against spreadsheet formulas ('=…,
// '+…, '-…, '@…, a tab or carriage return after the apostrophe) reads back without the
// apostrophe. The created date is not read: the store stamps new deals.
//
// All or nothing: either every row gives a deal, or the result lists one message per bad row
// ("Line 4: Purchase Price is not a number: \"abc\""), lines counted from 1 at the header;
// a quoted field left open at the end is named on the line where its row starts.
std::expected<QList<Deal>, QStringList> readDealsCsv(QByteArrayView text);

// The largest CSV file the import reads.
inline constexpr qint64 maxCsvImportSize = 256 * 1024 * 1024;

// The bytes of the CSV file at `path`, which must be a regular file of at most
// maxCsvImportSize bytes. A folder, FIFO or device is refused without being opened, so
// nothing waits on it; the failure names the file and the reason ("The file /tmp/in cannot be
// read: This is a FIFO, not a CSV file"). Safe on any thread.
std::expected<QByteArray, QString> readCsvFileToImport(const QString& path);

} // namespace glimmox
