// The PDF export of a list of deals, apart from the CSV export so that a program that writes
// only CSV does not load the PDF and font libraries.
#include "model/Money.h"
#include "store/DealExports.h"
#include "store/DealFileManager.h"
#include "store/PdfReport.h"

#include <QStringList>

namespace glimmox {

QString pdfDealLine(const Deal& deal, const QLocale& locale)
{
    return QStringLiteral("Deal: ") + deal.name + QStringLiteral(" - Purchase Price: ") +
           wholeDollarText(deal.purchasePrice, documentLocale(locale));
}

std::expected<QByteArray, FileError> pdfDocument(const QList<Deal>& deals, const QLocale& locale)
{
    const QLocale english = documentLocale(locale);
    QStringList lines;
    lines.reserve(deals.size());
    for (const Deal& deal : deals) {
        lines.append(pdfDealLine(deal, english));
    }
    return renderPdfReport(QStringLiteral("Glimmox Starvel Deal Analysis"), lines);
}

std::expected<void, FileError> writePdfFile(const QString& path, const QList<Deal>& deals,
                                            const QLocale& locale)
{
    const std::expected<QByteArray, FileError> bytes = pdfDocument(deals, locale);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return writeFileAtomically(path, *bytes);
}

std::expected<QString, FileError> DealFileManager::exportToPDF(const QList<Deal>& deals)
{
    const std::optional<QString> path = chooseExportLocation(ExportFormat::pdf);
    if (!path) {
        return std::unexpected(exportCancelledError());
    }
    if (auto written = writePdfFile(*path, deals); !written) {
        return std::unexpected(written.error());
    }
    return *path;
}

} // namespace glimmox
