#pragma once

#include "model/Deal.h"
#include "store/DealCsv.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

namespace glimmox::cli {

// Streams of candidate deals: JSON Lines (one deal object per line, the id, name and dates
// optional) and CSV listings (a header line naming the columns as the application's CSV
// export does, or as --map renames them; other columns ignored, a column left out at the
// deal's default; the fields as DealCsv.h reads them). Read in blocks, whole records at a time, so
// memory stays the size of a block whatever the length of the stream.
enum class StreamFormat
{
    jsonLines,
    csv,
};

// One record of a stream: its bytes and the line it starts on (from 1).
using StreamRecord = CsvRecord;

// Records read in one go; their bytes live in `bytes`.
struct StreamBatch
{
    QByteArray bytes;
    std::vector<StreamRecord> records;
    // Problems of the stream itself met while reading this batch (a line too long to be a
    // deal), each with its line.
    std::vector<std::pair<std::int64_t, QString>> problems;

    QByteArrayView text(const StreamRecord& record) const
    {
        return QByteArrayView(bytes).sliced(record.offset, record.length);
    }
};

class StreamReader
{
public:
    // "-" is standard input. A folder, a missing path and the like fail with the reason.
    static std::expected<std::unique_ptr<StreamReader>, QString> open(const QString& path,
                                                                      StreamFormat format);

    // Fills `batch` with the next whole records, at least one unless the stream has ended:
    // false at the end. A CSV stream's first record is its header. Blank lines are no
    // records. Fails when the stream cannot be read.
    std::expected<bool, QString> next(StreamBatch& batch);

    // The stream's size when it is a regular file, and how much of it has been read.
    std::optional<qint64> size() const { return m_size; }
    qint64 consumed() const { return m_consumed; }

private:
    StreamReader() = default;

    QFile m_file;
    StreamFormat m_format = StreamFormat::jsonLines;
    QByteArray m_pending;       // the start of a record not yet ended
    std::int64_t m_line = 1;    // the line m_pending starts on
    bool m_markChecked = false; // whether a CSV stream's byte-order mark has been looked for
    bool m_skipping = false;    // dropping the rest of an over-long record
    bool m_ended = false;
    std::optional<qint64> m_size;
    qint64 m_consumed = 0;
};

// The deals of a CSV stream: which column gives which deal field, renamed by --map.
using CsvColumns = DealCsvColumns;

// A listing of a JSON Lines stream as its analysis reads it (see decodeDealForAnalysis).
std::expected<Deal, QString> jsonLinesDeal(QByteArrayView record);

} // namespace glimmox::cli
