#pragma once

#include "FileError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>

namespace glimmox {

// Lays out a title and a list of single-line texts on US Letter pages and returns the PDF.
// The title is drawn in Helvetica-Bold 24 at (50, 750) on the first page; the lines in
// Helvetica 12 from (50, 700) down in steps of 20, 36 to a page, each further page again
// from y 700. A line those standard fonts cannot encode is drawn with an embedded
// TrueType font that covers its characters.
std::expected<QByteArray, FileError> renderPdfReport(const QString& title, const QStringList& lines);

} // namespace glimmox
