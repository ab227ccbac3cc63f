#include "DealStream.h"

#include "DealJson.h"
#include "PlatformFiles.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace glimmox::cli {

namespace {

// Large enough that a batch keeps every core busy, small enough that memory stays flat.
constexpr qint64 blockSize = 2 * 1024 * 1024;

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
            const qsizetype before = data.size();
            data.resize(before + blockSize);
            const qint64 got = m_file.read(data.data() + before, blockSize);
            if (got < 0) {
                return std::unexpected(QStringLiteral("Cannot read the stream: ") +
                                       m_file.errorString());
            }
            data.resize(before + got);
            m_consumed += got;
            m_ended = got == 0;
        }
        qsizetype start = 0;
        if (m_skipping) {
            // The rest of a record too long to be a deal, up to its line break.
            const qsizetype end = data.indexOf('\n');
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
        std::int64_t line = m_line;
        std::int64_t recordLine = line;
        bool quoted = false;
        const qsizetype size = data.size();
        const auto addRecord = [&](qsizetype from, qsizetype to) {
            const QByteArrayView text = QByteArrayView(data).sliced(from, to - from);
            if (!isBlank(text)) {
                qsizetype length = to - from;
                if (!csv && length > 0 && data[to - 1] == '\r') {
                    --length;
                }
                batch.records.push_back({recordLine, from, length});
            }
        };
        for (qsizetype i = start; i < size; ++i) {
            if (!csv) {
                // A JSON line ends at its line break and nowhere else.
                const auto* found = static_cast<const char*>(
                    std::memchr(data.constData() + i, '\n', std::size_t(size - i)));
                if (!found) {
                    break;
                }
                i = found - data.constData();
            }
            const char c = data[i];
            if (csv && c == '"') {
                quoted = !quoted;
            } else if (c == '\n' || (csv && c == '\r' && !quoted)) {
                if (quoted) {
                    ++line;
                    continue;
                }
                const qsizetype end = i;
                if (c == '\r') {
                    if (i + 1 == size && !m_ended) {
                        break; // a "\r\n" may be cut between two blocks: wait for the next
                    }
                    if (i + 1 < size && data[i + 1] == '\n') {
                        ++i;
                    }
                }
                addRecord(start, end);
                ++line;
                start = i + 1;
                recordLine = line;
            }
        }
        if (m_ended) {
            if (start < size) {
                if (csv && quoted) {
                    batch.problems.emplace_back(recordLine,
                                                QStringLiteral("a quoted field is not closed"));
                } else {
                    addRecord(start, size);
                }
            }
            return !batch.records.empty() || !batch.problems.empty();
        }
        m_line = recordLine;
        if (size - start > maxDealFileSize) {
            batch.problems.emplace_back(
                recordLine, QStringLiteral("the record is longer than %1 bytes, which no deal is")
                                .arg(maxDealFileSize));
            m_skipping = true;
        } else {
            m_pending = data.sliced(start);
        }
        data.truncate(start);
        if (!batch.records.empty() || !batch.problems.empty()) {
            return true;
        }
    }
}

std::expected<Deal, QString> jsonLinesDeal(QByteArrayView record)
{
    return decodeDealListing(record);
}

namespace {

enum class FieldKind
{
    text,
    number,
    integer,
};

struct CsvField
{
    const char* key;
    const char* shortName;
    const char* header; // of the CSV export; nullptr for a field it does not write
    FieldKind kind;
};

constexpr int assumptionFieldsStart = 11;

const std::vector<CsvField>& csvFields()
{
    static const std::vector<CsvField> fields = [] {
        std::vector<CsvField> list{
            {"name", "name", "Name", FieldKind::text},
            {"purchasePrice", "price", "Purchase Price", FieldKind::number},
            {"downPayment", "down", "Down Payment", FieldKind::number},
            {"loanAmount", "loan", "Loan Amount", FieldKind::number},
            {"interestRate", "rate", "Interest Rate", FieldKind::number},
            {"loanTerm", "term", "Loan Term", FieldKind::integer},
            {"monthlyRent", "rent", "Monthly Rent", FieldKind::number},
            {"vacancy", "vacancy", "Vacancy Rate", FieldKind::number},
            {"expenses", "expenses", "Annual Expenses", FieldKind::number},
            {"appreciation", "appreciation", "Appreciation Rate", FieldKind::number},
            {"holdPeriod", "hold", "Hold Period", FieldKind::integer},
        };
        for (const DealAssumption& assumption : dealAssumptions) {
            list.push_back({assumption.key, assumption.key, nullptr, FieldKind::number});
        }
        return list;
    }();
    return fields;
}

// The fields of one CSV record, by the usual rules (quotes, doubled quotes).
std::vector<QByteArray> splitFields(QByteArrayView record)
{
    std::vector<QByteArray> fields;
    QByteArray field;
    bool quoted = false;
    bool started = false;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const char c = record[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < record.size() && record[i + 1] == '"') {
                    field.append('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
        } else if (c == '"' && !started) {
            quoted = true;
            started = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field = QByteArray();
            started = false;
        } else {
            field.append(c);
            started = true;
        }
    }
    fields.push_back(std::move(field));
    return fields;
}

QString shown(const QByteArray& text)
{
    constexpr qsizetype limit = 40;
    QString value = QString::fromUtf8(text);
    if (value.size() > limit) {
        value = value.left(limit) + QStringLiteral("\u2026");
    }
    return QLatin1Char('"') + value + QLatin1Char('"');
}

std::expected<double, QString> csvNumber(const QByteArray& raw, const QByteArray& header)
{
    const QByteArray text = raw.trimmed();
    double value = 0;
    const char* end = text.constData() + text.size();
    const std::from_chars_result result = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end) {
        return std::unexpected(
            QStringLiteral("%1 is not a number: %2").arg(QString::fromUtf8(header), shown(raw)));
    }
    if (!std::isfinite(value)) {
        return std::unexpected(QStringLiteral("%1 is not a finite number: %2")
                                   .arg(QString::fromUtf8(header), shown(raw)));
    }
    return value;
}

std::expected<std::int64_t, QString> csvInteger(const QByteArray& raw, const QByteArray& header)
{
    const QByteArray text = raw.trimmed();
    std::int64_t value = 0;
    const char* end = text.constData() + text.size();
    const std::from_chars_result result = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end) {
        return std::unexpected(QStringLiteral("%1 is not a whole number: %2")
                                   .arg(QString::fromUtf8(header), shown(raw)));
    }
    return value;
}

// As the CSV import reads a name: the apostrophe the export puts before a formula-like name
// is not part of it.
QString csvName(const QByteArray& field)
{
    QString name = QString::fromUtf8(field);
    if (name.size() >= 2 && name.front() == QLatin1Char('\'')) {
        const QChar next = name.at(1);
        if (next == QLatin1Char('=') || next == QLatin1Char('+') || next == QLatin1Char('-') ||
            next == QLatin1Char('@') || next == QLatin1Char('\t') || next == QLatin1Char('\r')) {
            name.remove(0, 1);
        }
    }
    return name;
}

} // namespace

std::expected<CsvColumns, QString> CsvColumns::withMap(const QStringList& maps)
{
    const std::vector<CsvField>& fields = csvFields();
    CsvColumns columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].header) {
            columns.m_targets.push_back({static_cast<int>(i), QByteArray(fields[i].header), -1});
        }
    }
    for (const QString& map : maps) {
        for (const QString& entry : map.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            const QString name = entry.left(equals).trimmed();
            const QString header = equals < 0 ? QString() : entry.mid(equals + 1).trimmed();
            if (equals < 0 || header.isEmpty()) {
                return std::unexpected(
                    QStringLiteral("--map: \"%1\" is not FIELD=HEADER").arg(entry));
            }
            int found = -1;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (name == QLatin1StringView(fields[i].key) ||
                    name == QLatin1StringView(fields[i].shortName)) {
                    found = static_cast<int>(i);
                }
            }
            if (found < 0) {
                return std::unexpected(QStringLiteral("--map: unknown field \"%1\"").arg(name));
            }
            std::erase_if(columns.m_targets,
                          [&](const Target& target) { return target.field == found; });
            columns.m_targets.push_back({found, header.toUtf8(), -2});
        }
    }
    return columns;
}

std::expected<void, QString> CsvColumns::readHeader(QByteArrayView record)
{
    std::vector<QByteArray> headers = splitFields(record);
    if (!headers.empty() && headers.front().startsWith("\xEF\xBB\xBF")) {
        headers.front().remove(0, 3);
    }
    m_columnCount = static_cast<qsizetype>(headers.size());
    for (Target& target : m_targets) {
        const bool mapped = target.column == -2;
        target.column = -1;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            if (headers[i].trimmed() == target.header) {
                target.column = static_cast<qsizetype>(i);
            }
        }
        if (mapped && target.column < 0) {
            return std::unexpected(
                QStringLiteral("the header has no \"%1\" column, which --map names")
                    .arg(QString::fromUtf8(target.header)));
        }
    }
    std::erase_if(m_targets, [](const Target& target) { return target.column < 0; });
    return {};
}

std::expected<Deal, QString> CsvColumns::deal(QByteArrayView record) const
{
    const std::vector<QByteArray> values = splitFields(record);
    if (static_cast<qsizetype>(values.size()) != m_columnCount) {
        return std::unexpected(
            QStringLiteral("expected %1 fields, found %2").arg(m_columnCount).arg(values.size()));
    }
    Deal deal{.id = QUuid(), .createdDate = QDateTime(), .modifiedDate = QDateTime()};
    const std::vector<CsvField>& fields = csvFields();
    for (const Target& target : m_targets) {
        const QByteArray& value = values[static_cast<std::size_t>(target.column)];
        const CsvField& field = fields[static_cast<std::size_t>(target.field)];
        if (field.kind == FieldKind::text) {
            deal.name = csvName(value);
            continue;
        }
        if (field.kind == FieldKind::integer) {
            const auto whole = csvInteger(value, target.header);
            if (!whole) {
                return std::unexpected(whole.error());
            }
            (target.field == 5 ? deal.loanTerm : deal.holdPeriod) = *whole;
            continue;
        }
        const auto number = csvNumber(value, target.header);
        if (!number) {
            return std::unexpected(number.error());
        }
        double* const plain[] = {
            nullptr, &deal.purchasePrice, &deal.downPayment, &deal.loanAmount, &deal.interestRate,
            nullptr, &deal.monthlyRent,   &deal.vacancy,     &deal.expenses,   &deal.appreciation};
        if (target.field < assumptionFieldsStart) {
            *plain[target.field] = *number;
        } else {
            deal.*dealAssumptions[target.field - assumptionFieldsStart].field = *number;
        }
    }
    return deal;
}

} // namespace glimmox::cli
