#include "store/DealCsv.h"

#include "model/DealFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <QCoreApplication>
#include <system_error>

namespace glimmox {

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

bool isBlank(QByteArrayView text)
{
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

// The import's messages in the window's language; each text is marked with QT_TRANSLATE_NOOP
// where it is written so that the catalog tools find it. glimmox has no catalog and keeps English.
QString translated(const char* text)
{
    return QCoreApplication::translate("glimmox::DealCsvImport", text);
}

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
    double Deal::*number = nullptr;
    std::int64_t Deal::*integer = nullptr;
    std::optional<double> Deal::*assumption = nullptr;
};

const std::vector<CsvField>& csvFields()
{
    static const std::vector<CsvField> fields = [] {
        std::vector<CsvField> list{
            {"name", "name", "Name", FieldKind::text},
        };
        // The short names of the base inputs, in the order of dealFields.
        constexpr const char* shortNames[] = {"price",        "down", "loan",    "rate",
                                              "term",         "rent", "vacancy", "expenses",
                                              "appreciation", "hold"};
        static_assert(std::size(shortNames) == std::size(dealFields));
        for (std::size_t i = 0; i < std::size(dealFields); ++i) {
            const DealField& field = dealFields[i];
            list.push_back({field.key, shortNames[i], field.label,
                            field.number ? FieldKind::number : FieldKind::integer, field.number,
                            field.whole});
        }
        for (const DealAssumption& assumption : dealAssumptions) {
            list.push_back({assumption.key, assumption.key, nullptr, FieldKind::number, nullptr,
                            nullptr, assumption.field});
        }
        return list;
    }();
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

std::expected<double, QString> number(const QByteArray& raw, const QByteArray& header)
{
    const QByteArray text = raw.trimmed();
    double value = 0;
    const char* end = text.constData() + text.size();
    const std::from_chars_result result = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end) {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "%1 is not a number: %2"))
                .arg(QString::fromUtf8(header), shown(raw)));
    }
    if (!std::isfinite(value)) {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "%1 is not a finite number: %2"))
                .arg(QString::fromUtf8(header), shown(raw)));
    }
    return value;
}

std::expected<std::int64_t, QString> integer(const QByteArray& raw, const QByteArray& header)
{
    const QByteArray text = raw.trimmed();
    std::int64_t value = 0;
    const char* end = text.constData() + text.size();
    const std::from_chars_result result = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end) {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "%1 is not a whole number: %2"))
                .arg(QString::fromUtf8(header), shown(raw)));
    }
    return value;
}

// The export writes a name that a spreadsheet would take for a formula with an apostrophe in
// front; the apostrophe is not part of the name.
QString importedName(const QByteArray& field)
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

QByteArrayView withoutByteOrderMark(QByteArrayView text)
{
    return text.startsWith(byteOrderMark) ? text.sliced(3) : text;
}

bool mayStartByteOrderMark(QByteArrayView text)
{
    return text.size() < 3 && QByteArrayView(byteOrderMark).startsWith(text);
}

CsvScan scanCsvRecords(QByteArrayView text, qsizetype from, std::int64_t line, bool final,
                       std::vector<CsvRecord>& records)
{
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype start = from;
    std::int64_t recordLine = line;
    bool quoted = false;
    // Where the last quoted field closed: a quote right after it is a doubled quote, which
    // opens the field again.
    qsizetype closedAt = -2;
    const auto add = [&](qsizetype end) {
        const QByteArrayView record(data + start, end - start);
        if (!isBlank(record)) {
            records.push_back({recordLine, start, end - start});
        }
    };
    for (qsizetype i = from; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c > '"') {
            continue; // neither a quote nor a line break: most bytes
        }
        if (quoted) {
            if (c == '"') {
                quoted = false;
                closedAt = i;
            } else if (c == '\n') {
                ++line;
            }
            continue;
        }
        if (c == '"') {
            quoted = i == start || data[i - 1] == ',' || closedAt == i - 1;
            continue;
        }
        if (c != '\n' && c != '\r') {
            continue;
        }
        const qsizetype end = i;
        if (c == '\r') {
            if (i + 1 == size && !final) {
                break; // a "\r\n" may be cut between two pieces of text: wait for more
            }
            if (i + 1 < size && data[i + 1] == '\n') {
                ++i;
            }
        }
        add(end);
        ++line;
        start = i + 1;
        recordLine = line;
    }
    if (final && !quoted && start < size) {
        add(size);
        start = size;
    }
    return CsvScan{.rest = start, .restLine = recordLine, .openQuote = quoted};
}

std::vector<QByteArray> splitCsvFields(QByteArrayView record)
{
    std::vector<QByteArray> fields;
    const qsizetype size = record.size();
    qsizetype i = 0;
    while (true) {
        QByteArray field;
        if (i < size && record[i] == '"') {
            ++i;
            while (i < size) {
                const qsizetype quote = record.indexOf('"', i);
                const qsizetype runEnd = quote < 0 ? size : quote;
                field.append(record.sliced(i, runEnd - i));
                i = runEnd;
                if (quote < 0) {
                    break;
                }
                if (i + 1 < size && record[i + 1] == '"') {
                    field.append('"');
                    i += 2;
                } else {
                    ++i;
                    break;
                }
            }
        }
        // What follows a closing quote up to the comma is part of the field as it stands.
        qsizetype comma = record.indexOf(',', i);
        if (comma < 0) {
            comma = size;
        }
        field.append(record.sliced(i, comma - i));
        fields.push_back(std::move(field));
        if (comma == size) {
            return fields;
        }
        i = comma + 1;
    }
}

QString unclosedQuoteMessage()
{
    return translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "a quoted field is not closed"));
}

std::expected<DealCsvColumns, QString> DealCsvColumns::withMap(const QStringList& maps)
{
    const std::vector<CsvField>& fields = csvFields();
    DealCsvColumns columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].header) {
            columns.m_targets.push_back({static_cast<int>(i), QByteArray(fields[i].header)});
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
            columns.m_targets.push_back({found, header.toUtf8(), -1, true});
        }
    }
    return columns;
}

std::expected<void, QString> DealCsvColumns::readHeader(QByteArrayView record)
{
    const std::vector<QByteArray> headers = splitCsvFields(record);
    m_columnCount = static_cast<qsizetype>(headers.size());
    for (Target& target : m_targets) {
        target.column = -1;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            if (headers[i].trimmed() == target.header) {
                target.column = static_cast<qsizetype>(i);
            }
        }
        if (target.mapped && target.column < 0) {
            return std::unexpected(
                QStringLiteral("the header has no \"%1\" column, which --map names")
                    .arg(QString::fromUtf8(target.header)));
        }
    }
    std::erase_if(m_targets, [](const Target& target) { return target.column < 0; });
    // A record's first bad field is the leftmost.
    std::sort(m_targets.begin(), m_targets.end(),
              [](const Target& a, const Target& b) { return a.column < b.column; });
    return {};
}

bool DealCsvColumns::hasNameColumn() const
{
    const std::vector<CsvField>& fields = csvFields();
    return std::any_of(m_targets.cbegin(), m_targets.cend(), [&](const Target& target) {
        return fields[static_cast<std::size_t>(target.field)].kind == FieldKind::text;
    });
}

Deal DealCsvColumns::blankListing()
{
    return Deal{.id = QUuid(), .createdDate = QDateTime(), .modifiedDate = QDateTime()};
}

std::expected<Deal, QString> DealCsvColumns::deal(QByteArrayView record, Deal deal) const
{
    const std::vector<QByteArray> values = splitCsvFields(record);
    if (static_cast<qsizetype>(values.size()) != m_columnCount) {
        return std::unexpected(
            translated(QT_TRANSLATE_NOOP("glimmox::DealCsvImport", "expected %1 fields, found %2"))
                .arg(m_columnCount)
                .arg(values.size()));
    }
    const std::vector<CsvField>& fields = csvFields();
    for (const Target& target : m_targets) {
        const QByteArray& value = values[static_cast<std::size_t>(target.column)];
        const CsvField& field = fields[static_cast<std::size_t>(target.field)];
        switch (field.kind) {
        case FieldKind::text:
            deal.name = importedName(value);
            break;
        case FieldKind::integer: {
            const std::expected<std::int64_t, QString> whole = integer(value, target.header);
            if (!whole) {
                return std::unexpected(whole.error());
            }
            deal.*field.integer = *whole;
            break;
        }
        case FieldKind::number: {
            const std::expected<double, QString> read = number(value, target.header);
            if (!read) {
                return std::unexpected(read.error());
            }
            if (field.number) {
                deal.*field.number = *read;
            } else {
                deal.*field.assumption = *read;
            }
            break;
        }
        }
    }
    return deal;
}

} // namespace glimmox
