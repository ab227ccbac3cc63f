#pragma once

#include "report/ReportData.h"
#include "store/FileError.h"

#include <expected>
#include <functional>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace glimmox {

namespace report {
class ReportDocument;
}
// Appends a document's pages.
using ReportLayout = std::function<void(report::ReportDocument&)>;

// The investor report of one deal: a title page with the metric cards and the underwriting
// figures, the inputs, the cash-flow chart and table, the amortization and equity chart and
// table, the syndication (when the deal has one) and the sensitivity grid. A deal whose
// calculation fails gets the title page with the error, the inputs and, with a syndication,
// its structure and the error. Every page has a
// footer with the product name and "Page N of M", and the sponsor's name when one is given.
struct DealReportOptions
{
    // The user's locale: the page size unless one is chosen (US Letter in the United States
    // and Canada, A4 elsewhere) and, through documentLocale, the English formats of numbers
    // and dates.
    QLocale locale;
    // The date on the title page and the PDF's creation date.
    QDateTime created;
    // The paper chosen for the report (Letter or A4); the locale's when absent.
    std::optional<QPageSize::PageSizeId> pageSize;
    // Who presents the report: left out while empty, so a report without them is the same,
    // byte for byte, as one written before they existed.
    QString sponsorName;
    QByteArray logo; // PNG or SVG bytes, as readReportLogo returns them
    QString disclaimer;
};

// The paper of a report for `locale`: Letter in the United States and Canada, A4 elsewhere.
QPageSize::PageSizeId defaultReportPageSize(const QLocale& locale);

// The largest logo file read, in bytes: a logo is a small picture.
inline constexpr qint64 largestReportLogo = 4 * 1024 * 1024;

// The bytes of a logo file for the title page: a PNG or an SVG image of at most
// largestReportLogo bytes; otherwise why it cannot be used ("is not a PNG or SVG image").
std::expected<QByteArray, QString> readReportLogo(const QString& path);

// Whether `bytes` hold a logo the title page can draw (a PNG or an SVG image).
bool isReportLogo(const QByteArray& bytes);
// The logo drawn into `size` pixels, its aspect kept, on a transparent ground, as a preview
// shows it; a null image for bytes that are no logo.
QImage reportLogoImage(const QByteArray& bytes, QSize size);

// The options the application and the command line use: the current locale and
// `reportCreationDate()`.
DealReportOptions defaultReportOptions();

// Now; or, when SOURCE_DATE_EPOCH holds a number of seconds since 1970, that instant, so
// two runs can write the same bytes.
QDateTime reportCreationDate();

// The page of the report for `locale`: its paper size (or `pageSize` when given), portrait,
// margins of 0.6 inch.
QPageLayout reportPageLayout(const QLocale& locale,
                             std::optional<QPageSize::PageSizeId> pageSize = std::nullopt);

// The start of the names the save panels propose for a deal's documents: the deal's name
// ("Untitled Deal" for an empty one), path separators replaced so it stays one file name.
QString documentBaseName(const Deal& deal);
// The name the save panel proposes: "<deal name> Report.pdf" ("Untitled Deal Report.pdf"
// for an empty name).
QString reportFileName(const Deal& deal);

// The report as a PDF. The bytes depend only on the data and the options.
std::expected<QByteArray, FileError> dealReportPdf(const DealReportData& data,
                                                   const DealReportOptions& options);
// A document in the report's page style as a PDF with `title`: `layOut` appends its pages,
// each of which gets the report's footer. The bytes depend only on what it lays out and the
// options.
std::expected<QByteArray, FileError>
reportStylePdf(const QString& title, const ReportLayout& layOut, const DealReportOptions& options);
// Writes `dealReportPdf` to `path` atomically.
std::expected<void, FileError> writeDealReportFile(const QString& path, const DealReportData& data,
                                                   const DealReportOptions& options);

// Paints the report's pages on `device` (a printer) in its current page layout. Returns
// false when painting could not start.
bool printDealReport(QPagedPaintDevice& device, const DealReportData& data,
                     const DealReportOptions& options);

} // namespace glimmox
