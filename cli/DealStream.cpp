/*
 * Cuts a file or standard input into whole records, one batch per call, and leaves decoding them
 * to the caller. Each pass puts the unfinished tail of the last block in front of a new one,
 * records where the complete records lie, and carries the new tail over. Records are offsets into
 * the batch's own bytes, so they hold only until that batch is filled again. Line numbers run on
 * across blocks, so a problem can name its line in the whole stream.
 */
#include "cli/DealStream.h"

#include "model/DealJson.h"
#include "model/PlatformFiles.h"
#include "store/DealCsv.h"

#include <cstdio>
#include <cstring>

namespace glimmox::cli {

namespace {

// Large enough that a batch keeps every core busy, small enough that memory stays flat.
constexpr qint64 blockSize = 2 * 1024 * 1024;

// True for empty text too. The carriage return counts as blank because callers test a line before
// its "\r" is cut off.
bool isBlank(QByteArrayView text)
{
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

} // namespace

std::expected<std::unique_ptr<StreamReader>, QString> StreamReader::open(const QString& path,
                                                                         StreamFormat format)
{
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<StreamReader> reader(new StreamReader);
    reader->m_format = format;
    if (path == QStringLiteral("-")) {
        if (!reader->m_file.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            return std::unexpected(QStringLiteral("Cannot read standard input: ") +
                                   reader->m_file.errorString());
        }
        return reader;
    }
    using platform::PathKind;
    const platform::PathStatus status = platform::pathStatus(path);
    switch (status.kind) {
    case PathKind::missing:
        return std::unexpected(QStringLiteral("No such file"));
    case PathKind::inaccessible:
        return std::unexpected(QStringLiteral("Cannot open the file: ") + status.reason);
    case PathKind::symlinkLoop:
        return std::unexpected(QStringLiteral("Cannot follow the path: ") + status.reason);
    case PathKind::folder:
        return std::unexpected(QStringLiteral("This is a folder, not a stream of deals"));
    case PathKind::regularFile:
        // Only a regular file gets a size; for standard input, a FIFO or a device size() stays
        // empty.
        reader->m_size = status.size;
        break;
    default:
        // A FIFO or a device is a stream like standard input.
        break;
    }
    reader->m_file.setFileName(path);
    if (!reader->m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return std::unexpected(QStringLiteral("Cannot open the file: ") +
                               reader->m_file.errorString());
    }
    return reader;
}

std::expected<bool, QString> StreamReader::next(StreamBatch& batch)
{
    batch.records.clear();
    batch.problems.clear();
    const bool csv = m_format == StreamFormat::csv;
    while (true) {
        // The batch's storage is used again from block to block: no block is allocated (and
        // its pages faulted in) anew.
        QByteArray& data = batch.bytes;
        data.resize(0);
        data.append(m_pending);
        m_pending.resize(0);
        if (!m_ended) {
            // The read lands right behind the carried tail, so a record split between two blocks
            // is contiguous again.
            const qsizetype before = data.size();
            data.resize(before + blockSize);
            const qint64 got = m_file.read(data.data() + before, blockSize);
            if (got < 0) {
                return std::unexpected(QStringLiteral("Cannot read the stream: ") +
                                       m_file.errorString());
            }
            data.resize(before + got);
            m_consumed += got;
            // Only a read of zero bytes ends the stream. A short read does not, since a pipe may
            // hand over less than a block.
            m_ended = got == 0;
        }
        qsizetype start = 0;
        if (csv && !m_markChecked) {
            // A byte-order mark before the header is no part of it.
            if (!m_ended && mayStartByteOrderMark(data)) {
                // A first read may be shorter than the mark, so the bytes are kept until more
                // follow or the stream ends.
                m_pending = data;
                continue;
            }
            m_markChecked = true;
            // The mark is stepped over, not erased: 100 bytes with a 3-byte mark leave 97, so
            // start is 3.
            start = data.size() - withoutByteOrderMark(data).size();
        }
        if (m_skipping) {
            // The rest of a record too long to be a deal, up to its line break.
            const qsizetype end = data.indexOf('\n', start);
            if (end < 0) {
                if (m_ended) {
                    return !batch.problems.empty();
                }
                continue;
            }
            start = end + 1;
            ++m_line;
            m_skipping = false;
        }
        const qsizetype size = data.size();
        std::int64_t recordLine = m_line;
        if (csv) {
            const CsvScan scan = scanCsvRecords(data, start, m_line, m_ended, batch.records);
            start = scan.rest;
            recordLine = scan.restLine;
            // Before the end an open quote may still close in the next block, so it is a problem
            // only here.
            if (m_ended && scan.openQuote) {
                batch.problems.emplace_back(recordLine, unclosedQuoteMessage());
            }
        } else {
            // A JSON line ends at its line break and nowhere else.
            std::int64_t line = m_line;
            const auto addRecord = [&](qsizetype from, qsizetype to) {
                const QByteArrayView text = QByteArrayView(data).sliced(from, to - from);
                if (!isBlank(text)) {
                    qsizetype length = to - from;
                    if (length > 0 && data[to - 1] == '\r') {
                        --length;
                    }
                    batch.records.push_back({recordLine, from, length});
                }
            };
            for (qsizetype i = start; i < size; ++i) {
                const auto* found = static_cast<const char*>(
                    std::memchr(data.constData() + i, '\n', std::size_t(size - i)));
                if (!found) {
                    break;
                }
                i = found - data.constData();
                addRecord(start, i);
                ++line;
                start = i + 1;
                recordLine = line;
            }
            // The last line counts even without a line break.
            if (m_ended && start < size) {
                addRecord(start, size);
            }
        }
        if (m_ended) {
            return !batch.records.empty() || !batch.problems.empty();
        }
        // Must match the start of the tail; after an over-long record the skipping step above
        // counts on from here.
        m_line = recordLine;
        if (size - start > maxDealFileSize) {
            batch.problems.emplace_back(
                recordLine, QStringLiteral("the record is longer than %1 bytes, which no deal is")
                                .arg(maxDealFileSize));
            m_skipping = true;
        } else {
            // The tail has to be taken before the truncation below cuts it off.
            m_pending = data.sliced(start);
        }
        data.truncate(start);
        // With no whole record yet, the loop reads another block behind the growing tail.
        if (!batch.records.empty() || !batch.problems.empty()) {
            return true;
        }
    }
}

std::expected<Deal, QString> jsonLinesDeal(QByteArrayView record)
{
    return decodeDealForAnalysis(record, DealForm::listing);
}

} // namespace glimmox::cli
