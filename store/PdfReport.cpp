#include "PdfReport.h"

namespace glimmox {

std::expected<QByteArray, FileError> renderPdfReport(const QString& title, const QStringList& lines)
{
    Q_UNUSED(title);
    Q_UNUSED(lines);
    return std::unexpected(FileError{QStringLiteral("ExportError"), 2, QStringLiteral("PDF output is not available yet")});
}

} // namespace glimmox
