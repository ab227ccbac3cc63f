#pragma once

#include "store/FileError.h"

#include <expected>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace glimmox {

class FallbackFonts;

// Lays out a title and a list of single-line texts on US Letter pages and returns the PDF.
// The title is drawn in Helvetica-Bold 24 at (50, 750) on the first page; the lines in
// Helvetica 12 from (50, 700) down in steps of 20, 34 to a page (the lowest baseline at
// y 40), each further page again from y 700. What the standard fonts cannot encode is drawn
// in runs of an embedded TrueType font from `fonts` that covers it (null: the installed
// fonts), a character no font covers as a visible replacement that keeps the character in
// the text layer; invisible format characters are left out. A text is cut where it would
// pass the page's right edge.
std::expected<QByteArray, FileError> renderPdfReport(const QString& title, const QStringList& lines,
                                                     const FallbackFonts* fonts = nullptr);

} // namespace glimmox
