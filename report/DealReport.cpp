/*
 * Turns a deal into a report as PDF bytes, as a file or on a printer's pages. These ways share one
 * path: a layout function fills a ReportDocument sized to the page's printable area, and
 * paintDocument paints it with a footer on each page. The PDF way adds what reproducible bytes
 * need, a fixed hash seed while Qt writes and then a creation date replaced in the finished bytes.
 * Around that path stand the choices made before it: paper, date, logo and file name.
 */
#include "report/DealReport.h"

#include "model/DisplayText.h"
#include "report/ReportDocument.h"
#include "report/ReportPages.h"
#include "store/DealFileManager.h"

#include <cstdlib>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTimeZone>

namespace glimmox {

namespace {

// In points, 72 to the inch: 0.6 inch is 43.2 points, so a Letter page of 612 by 792 points keeps
// 525.6 by 705.6 for its content.
constexpr double marginPoints = 0.6 * 72;

FileError reportError(const QString& reason)
{
    return {QStringLiteral("ExportError"), 2,
            QStringLiteral("Could not create the report: ") + reason};
}

// Lays a document out for `device` and paints it there, the sponsor's name (when given) in
// every footer; false when painting cannot start.
bool paintDocument(QPagedPaintDevice& device, const ReportLayout& layOut,
                   const QString& sponsorName)
{
    // Paper and margins come from the device's current layout, so they must be set before this
    // call.
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
    report::ReportDocument document(device, area.size());
    // The layout runs before the painter begins, so the document's content is complete when the
    // first footer is given its page count.
    layOut(document);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    document.paint(
        painter, [&device] { device.newPage(); },
        [&document, &sponsorName](QPainter& on, qsizetype page, qsizetype pages) {
            report::paintFooter(on, document, page, pages, sponsorName);
        });
    // Ending the painter here, rather than in its destructor, lets a failure at the end reach the
    // caller.
    return painter.end();
}

// The deal report's pages, branded by the options.
ReportLayout dealReportLayout(const DealReportData& data, const DealReportOptions& options)
{
    // The function keeps references, so `data` and `options` must outlive it; its users here
    // finish with it before they return.
    return [&data, &options](report::ReportDocument& document) {
        report::layOutDealReport(document, data, options.locale, options.created,
                                 {options.sponsorName, options.logo, options.disclaimer});
    };
}

bool paintReport(QPagedPaintDevice& device, const DealReportData& data,
                 const DealReportOptions& options)
{
    return paintDocument(device, dealReportLayout(data, options), options.sponsorName);
}

// Qt's PDF writer stamps the time of writing into the document information as
// "/CreationDate (D:…)". This puts `created` in its place, in UTC, and moves the
// cross-reference offsets behind it by the change of length.
QByteArray withCreationDate(QByteArray pdf, const QDateTime& created)
{
    static const QByteArray key = "/CreationDate (";
    const qsizetype start = pdf.indexOf(key);
    // Without a date, or without its closing parenthesis, the bytes go back as they came.
    if (start < 0) {
        return pdf;
    }
    const qsizetype valueStart = start + key.size();
    const qsizetype valueEnd = pdf.indexOf(')', valueStart);
    if (valueEnd < 0) {
        return pdf;
    }
    // The new value has 17 bytes: "D:", fourteen digits and "Z". Where Qt's value had 23, delta is
    // -6, and an object that began at offset 5000 behind it now begins at 4994.
    const QByteArray value =
        "D:" + created.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
    const qsizetype delta = value.size() - (valueEnd - valueStart);
    pdf.replace(valueStart, valueEnd - valueStart, value);
    if (delta == 0) {
        return pdf;
    }
    // The classic table: "xref", a subsection line, then 20-byte entries "oooooooooo ggggg n \n".
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype trailer = pdf.indexOf("trailer", xref);
    if (xref < 0 || trailer < 0) {
        return pdf;
    }
    // Adding 6 skips "\nxref\n" itself, and the first entry starts after the subsection line. When
    // no newline is left, indexOf gives -1, `line` becomes 0 and the loop ends.
    qsizetype line = pdf.indexOf('\n', xref + 6) + 1;
    while (line > 0 && line + 18 <= trailer) {
        bool ok = false;
        const qlonglong offset = pdf.mid(line, 10).toLongLong(&ok);
        // Byte 17 of an entry is "n" for an object in use and "f" for a free one. The object that
        // holds the date starts before it, so its own offset stays.
        if (ok && pdf.at(line + 17) == 'n' && offset > start) {
            // Padding to ten digits keeps the entry's length, so the entries still to be visited
            // do not move.
            pdf.replace(line, 10, QByteArray::number(offset + delta).rightJustified(10, '0'));
        }
        line = pdf.indexOf('\n', line) + 1;
    }
    static const QByteArray startKey = "startxref\n";
    const qsizetype startXref = pdf.lastIndexOf(startKey);
    if (startXref >= 0) {
        // The table itself also lies behind the date, so the pointer to it moves by the same
        // amount.
        const qsizetype number = startXref + startKey.size();
        const qsizetype numberEnd = pdf.indexOf('\n', number);
        const qlonglong offset = pdf.mid(number, numberEnd - number).trimmed().toLongLong();
        pdf.replace(number, numberEnd - number, QByteArray::number(offset + delta) + ' ');
    }
    return pdf;
}

} // namespace

DealReportOptions defaultReportOptions()
{
    // No page size is chosen, so the locale decides it, and sponsor, logo and disclaimer stay
    // empty.
    return {.locale = QLocale(), .created = reportCreationDate(), .pageSize = std::nullopt};
}

QDateTime reportCreationDate()
{
    bool ok = false;
    const qlonglong seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    // A missing, non-numeric or negative value falls back to the clock; 0 is accepted and means
    // the start of 1970.
    if (ok && seconds >= 0) {
        return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    }
    return QDateTime::currentDateTimeUtc();
}

QPageSize::PageSizeId defaultReportPageSize(const QLocale& locale)
{
    const QLocale::Territory territory = locale.territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
    return letter ? QPageSize::Letter : QPageSize::A4;
}

QPageLayout reportPageLayout(const QLocale& locale, std::optional<QPageSize::PageSizeId> pageSize)
{
    return QPageLayout(
        QPageSize(pageSize.value_or(defaultReportPageSize(locale))), QPageLayout::Portrait,
        QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point);
}

bool isReportLogo(const QByteArray& bytes)
{
    return report::isDrawableLogo(bytes);
}

QImage reportLogoImage(const QByteArray& bytes, QSize size)
{
    if (!isReportLogo(bytes) || size.isEmpty()) {
        return {};
    }
    // PNG is tried first. Other bytes are drawn as SVG straight at the final size, which keeps
    // edges sharper than scaling finished pixels would.
    QImage logo = QImage::fromData(bytes, "PNG");
    QSvgRenderer svg;
    if (logo.isNull() && svg.load(bytes)) {
        // A drawing without a size of its own fills `size`; one of 200 by 100 asked for in 64 by
        // 64 pixels becomes 64 by 32.
        const QSize natural = svg.defaultSize().isEmpty() ? size : svg.defaultSize();
        logo =
            QImage(natural.scaled(size, Qt::KeepAspectRatio), QImage::Format_ARGB32_Premultiplied);
        logo.fill(Qt::transparent);
        QPainter painter(&logo);
        svg.render(&painter);
        return logo;
    }
    return logo.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::expected<QByteArray, QString> readReportLogo(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::unexpected(QStringLiteral("%1: is not a file").arg(path));
    }
    if (info.size() > largestReportLogo) {
        return std::unexpected(QStringLiteral("%1: is larger than %2 MB, too large for a logo")
                                   .arg(path)
                                   .arg(largestReportLogo / (1024 * 1024)));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return std::unexpected(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    // One byte more than allowed is enough to notice a file that grew after the size check,
    // without reading all of it.
    QByteArray bytes = file.read(largestReportLogo + 1);
    if (bytes.size() > largestReportLogo) {
        return std::unexpected(QStringLiteral("%1: is larger than %2 MB, too large for a logo")
                                   .arg(path)
                                   .arg(largestReportLogo / (1024 * 1024)));
    }
    if (!isReportLogo(bytes)) {
        return std::unexpected(QStringLiteral("%1: is not a PNG or SVG image").arg(path));
    }
    return bytes;
}

QString documentBaseName(const Deal& deal)
{
    // File names hold at most 255 bytes on most file systems.
    constexpr qsizetype longestName = 80;
    // Trimming comes first, so a name of spaces alone counts as empty. 80 UTF-16 units take at
    // most 240 bytes in UTF-8, which leaves room for an ending such as " Report.pdf".
    QString name = leadingText(deal.name.trimmed(), longestName);
    if (name.isEmpty()) {
        name = QStringLiteral("Untitled Deal");
    }
    // Replacement is one character for one, so the length holds: "A/B: Main" becomes "A-B- Main".
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20) {
            c = QLatin1Char('-');
        }
    }
    return name;
}

QString reportFileName(const Deal& deal)
{
    return documentBaseName(deal) + QStringLiteral(" Report.pdf");
}

std::expected<QByteArray, FileError> dealReportPdf(const DealReportData& data,
                                                   const DealReportOptions& options)
{
    return reportStylePdf(toolTipText(data.deal.name) + QStringLiteral(" \u2014 Investor Report"),
                          dealReportLayout(data, options), options);
}

std::expected<QByteArray, FileError>
reportStylePdf(const QString& title, const ReportLayout& layOut, const DealReportOptions& options)
{
    // The PDF engine writes its embedded fonts in the order of a QHash, which follows the
    // process's random hash seed; a fixed seed while it runs makes the bytes reproducible.
    static QMutex reproducible;
    // The seed belongs to the whole process, so the lock keeps one report from resetting it while
    // another is being written. A return between setting and resetting it would leave the fixed
    // seed in place.
    const QMutexLocker lock(&reproducible);
    QHashSeed::setDeterministicGlobalSeed();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // The inner scope destroys the writer before the seed turns random again and before the
        // buffer is read.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch a device unit is one point, the unit in which paintDocument measures
        // the page.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Glimmox Starvel Syndication Analyzer"));
        writer.setTitle(title);
        writer.setPageLayout(reportPageLayout(options.locale, options.pageSize));
        painted = paintDocument(writer, layOut, options.sponsorName);
    }
    QHashSeed::resetRandomGlobalSeed();
    if (!painted) {
        return std::unexpected(reportError(QStringLiteral("the PDF writer could not start")));
    }
    return withCreationDate(buffer.data(), options.created);
}

std::expected<void, FileError> writeDealReportFile(const QString& path, const DealReportData& data,
                                                   const DealReportOptions& options)
{
    // The bytes are complete before `path` is touched, so a report that fails leaves an existing
    // file alone.
    const std::expected<QByteArray, FileError> bytes = dealReportPdf(data, options);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return writeFileAtomically(path, *bytes);
}

bool printDealReport(QPagedPaintDevice& device, const DealReportData& data,
                     const DealReportOptions& options)
{
    // The device's own paper counts here; options.pageSize has no part in printing.
    return paintReport(device, data, options);
}

} // namespace glimmox
