#pragma once

#include "report/ReportData.h"
#include "store/FileError.h"

#include <expected>
#include <functional>
#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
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
// footer with the product name and "Page N of M".
struct DealReportOptions
{
    // The user's locale: the page size (US Letter in the United States and Canada, A4
    // elsewhere) and, through documentLocale, the English formats of numbers and dates.
    QLocale locale;
    // The date on the title page and the PDF's creation date.
    QDateTime created;
};

// The options the application and the command line use: the current locale and
// `reportCreationDate()`.
DealReportOptions defaultReportOptions();

// Now; or, when SOURCE_DATE_EPOCH holds a number of seconds since 1970, that instant, so
// two runs can write the same bytes.
QDateTime reportCreationDate();

// The page of the report for `locale`: its paper size, portrait, margins of 0.6 inch.
QPageLayout reportPageLayout(const QLocale& locale);

// The name the save panel proposes: "<deal name> Report.pdf" ("Untitled Deal Report.pdf"
// for an empty name), path separators replaced so it stays one file name.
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
