/*
 * Turns a CSV text into a list of deals, and reads the bytes of such a file from disk. The two
 * steps are separate: readCsvFileToImport knows only paths, sizes and file kinds, while
 * readDealsCsv works on bytes already in memory and touches no file. The parsing goes from
 * scanCsvRecords, which cuts the text into records, through the header, which fixes the columns,
 * to one DealCsvColumns::deal call per row. Both functions hand failures back as translated
 * messages ready to be shown.
 */
#include "store/DealCsvImport.h"

#include "model/PlatformFiles.h"
#include "store/DealCsv.h"

#include <new>
#include <QCoreApplication>
#include <vector>

namespace glimmox {

// Bad rows do not stop the loop: their messages are gathered, so that one run reports them
// together, and the deals already read are dropped at the end if there is a message.
std::expected<QList<Deal>, QStringList> readDealsCsv(QByteArrayView text)
{
    // This must come before the scan, because the record offsets count from the start of the
    // shortened view. A mark left in place would also become part of the first header name.
    text = withoutByteOrderMark(text);
    std::vector<CsvRecord> records;
    const CsvScan scan = scanCsvRecords(text, 0, 1, true, records);
    // The number is filled in first and the problem last, since a problem can quote a cell: a "%1"
    // in that cell would otherwise be replaced by the next arg().
    const auto onLine = [](std::int64_t line, const QString& problem) {
        return QCoreApplication::translate("glimmox::DealCsvImport", "Line %1: %2")
            .arg(line)
            .arg(problem);
    };
    // There are no records when the text is blank, or when its first record opens a quote that is
    // never closed. The second case has a line to name.
    if (records.empty()) {
        return std::unexpected(QStringList{
            scan.openQuote ? onLine(scan.restLine, unclosedQuoteMessage())
                           : QCoreApplication::translate("glimmox::DealCsvImport",
                                                         "The file has no header line")});
    }

    // Without a map the header cannot fail: it names no column that must be there.
    DealCsvColumns columns = *DealCsvColumns::withMap({});
    const CsvRecord& header = records.front();
    (void)columns.readHeader(text.sliced(header.offset, header.length));
    if (!columns.hasNameColumn()) {
        return std::unexpected(QStringList{QCoreApplication::translate(
            "glimmox::DealCsvImport", "Line 1: the header has no \"Name\" column")});
    }

    QList<Deal> deals;
    QStringList problems;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // Each row starts from a fresh Deal{}, so a missing column or an empty optional cell takes
        // the default and nothing carries over from the row before.
        std::expected<Deal, QString> deal =
            columns.deal(text.sliced(record.offset, record.length), Deal{});
        if (deal) {
            deals.append(std::move(*deal));
        } else {
            problems.append(onLine(record.line, deal.error()));
        }
    }
    // The unclosed record is the scan's rest and not in `records`, so the loop has not seen it. As
    // it is the last of the text, its message keeps the list in line order.
    if (scan.openQuote) {
        problems.append(onLine(scan.restLine, unclosedQuoteMessage()));
    }
    if (!problems.isEmpty()) {
        return std::unexpected(problems);
    }
    // A text with only a header gives an empty list, which is a success.
    return deals;
}

std::expected<QByteArray, QString> readCsvFileToImport(const QString& path)
{
    using platform::PathKind;
    using Outcome = platform::SmallFileRead::Outcome;
    // Both values go into one arg() call, which replaces them in a single pass, so a "%2" within
    // the path stays as it is.
    const auto unreadable = [&](const QString& why) {
        return std::unexpected(
            QCoreApplication::translate("glimmox::DealCsvImport", "The file %1 cannot be read: %2")
                .arg(path, why));
    };
    const auto tooLarge = [&] {
        return std::unexpected(QCoreApplication::translate("glimmox::DealCsvImport",
                                                           "The file %1 is larger than 256 MB.")
                                   .arg(path));
    };
    QByteArray bytes;
    try {
        const platform::SmallFileRead read = platform::readSmallFile(path, maxCsvImportSize, bytes);
        switch (read.outcome) {
        case Outcome::read:
            return bytes;
        case Outcome::tooLarge:
        case Outcome::grew:
            return tooLarge();
        case Outcome::openFailed:
        case Outcome::readFailed:
            return unreadable(read.reason);
        // Only here does the kind of the path explain the failure, so the second switch is reached
        // for this outcome alone.
        case Outcome::notRead:
            break;
        }
        switch (read.status.kind) {
        case PathKind::missing:
            return unreadable(
                QCoreApplication::translate("glimmox::DealCsvImport", "No such file"));
        case PathKind::inaccessible:
        case PathKind::symlinkLoop:
            return unreadable(read.status.reason);
        case PathKind::folder:
            return unreadable(QCoreApplication::translate("glimmox::DealCsvImport",
                                                          "This is a folder, not a CSV file"));
        default:
            // Reading a FIFO or a device could wait for ever or never end.
            return unreadable(
                QCoreApplication::translate("glimmox::DealCsvImport", "This is %1, not a CSV file")
                    .arg(platform::kindName(read.status.kind)));
        }
    } catch (const std::bad_alloc&) {
        return unreadable(QCoreApplication::translate(
            "glimmox::DealCsvImport", "There is not enough memory to read the file"));
    }
}

} // namespace glimmox
