#pragma once

#include "model/Deal.h"
#include "store/FileError.h"

#include <expected>
#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace glimmox {

// The CSV and PDF exports of a list of deals, without any panel: the application's export
// commands and the command line write the same bytes through these. Both are English
// documents: their dates and money follow documentLocale(locale), English whatever the
// user's language.

// The CSV text: the header line, then one line per deal in the given order, each ended by a
// line feed; UTF-8 without byte-order mark. Numbers in shortest round-trip form with a point,
// the created date in the short date form of documentLocale(locale) in `zone`. A name that a
// spreadsheet would take for a formula (its first character one of = + - @, a tab or a carriage
// return) gets an apostrophe before it inside its quotes; every other name is written exactly as
// stored.
QByteArray csvText(const QList<Deal>& deals, const QLocale& locale = QLocale(),
                   const QTimeZone& zone = QTimeZone::systemTimeZone());
// Writes `csvText` to `path` atomically.
std::expected<void, FileError> writeCsvFile(const QString& path, const QList<Deal>& deals,
                                            const QLocale& locale = QLocale(),
                                            const QTimeZone& zone = QTimeZone::systemTimeZone());

// The number text of the CSV: 250000 gives "250000.0", 6.5 gives "6.5".
QByteArray csvNumberText(double value);
// A text field of the CSV as the deal names are written: quoted, inner quotes doubled, and an
// apostrophe first when a spreadsheet would take the text for a formula.
QByteArray csvTextField(const QString& text);

// The PDF report: US Letter pages, the title on the first, one line per deal with its name and
// whole-dollar purchase price; a deal list longer than a page continues on further pages.
std::expected<QByteArray, FileError> pdfDocument(const QList<Deal>& deals,
                                                 const QLocale& locale = QLocale());
// Writes `pdfDocument` to `path` atomically.
std::expected<void, FileError> writePdfFile(const QString& path, const QList<Deal>& deals,
                                            const QLocale& locale = QLocale());

// The text of a deal's line in the PDF report.
QString pdfDealLine(const Deal& deal, const QLocale& locale = QLocale());

} // namespace glimmox
