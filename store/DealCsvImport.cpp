#include "DealCsvImport.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <QCoreApplication>
#include <system_error>
#include <vector>

namespace glimmox {

namespace {

struct Record
{
    int line = 0;
    QList<QByteArray> fields;
};

// Splits the text into records; a record starts on the line `line`. An unclosed quote is
// reported on the line where its record starts.
std::expected<std::vector<Record>, QString> splitRecords(QByteArrayView text)
{
    std::vector<Record> records;
    Record current{.line = 1};
    QByteArray field;
    bool quoted = false;
    bool fieldStarted = false;
    // Whether the record holds anything at all: a line with nothing on it is no record,
    // while "" is a record of one empty field.
    bool recordStarted = false;
    int line = 1;
    const auto endField = [&] {
        current.fields.append(field);
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        if (recordStarted) {
            records.push_back(std::move(current));
        }
        current = Record{.line = line};
        recordStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            recordStarted = true;
        }
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.append('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') {
                    ++line;
                }
                field.append(c);
            }
            continue;
        }
        switch (c) {
        case '"':
            if (!fieldStarted) {
                quoted = true;
                fieldStarted = true;
            } else {
                field.append(c);
            }
            break;
        case ',':
            endField();
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                break;
            }
            ++line;
            endRecord();
            break;
        case '\n':
            ++line;
            endRecord();
            break;
        default:
            field.append(c);
            fieldStarted = true;
            break;
        }
    }
    if (quoted) {
        return std::unexpected(QCoreApplication::translate("glimmox::DealCsvImport",
                                                           "Line %1: a quoted field is not closed")
                                   .arg(current.line));
    }
    if (recordStarted) {
        endRecord();
    }
    return records;
}

enum class Column
{
    Name,
    PurchasePrice,
    DownPayment,
    LoanAmount,
    InterestRate,
    LoanTerm,
    MonthlyRent,
    Vacancy,
    Expenses,
    Appreciation,
    HoldPeriod,
};

struct ColumnName
{
    const char* header;
    Column column;
};

// The export's header names.
constexpr ColumnName columnNames[] = {
    {"Name", Column::Name},
    {"Purchase Price", Column::PurchasePrice},
    {"Down Payment", Column::DownPayment},
    {"Loan Amount", Column::LoanAmount},
    {"Interest Rate", Column::InterestRate},
    {"Loan Term", Column::LoanTerm},
    {"Monthly Rent", Column::MonthlyRent},
    {"Vacancy Rate", Column::Vacancy},
    {"Annual Expenses", Column::Expenses},
    {"Appreciation Rate", Column::Appreciation},
    {"Hold Period", Column::HoldPeriod},
};

QString shown(const QByteArray& text)
{
    constexpr qsizetype limit = 40;
    QString value = QString::fromUtf8(text);
    if (value.size() > limit) {
        value = value.left(limit) + QStringLiteral("\u2026");
    }
    return QLatin1Char('"') + value + QLatin1Char('"');
}

std::expected<double, QString> number(const QByteArray& raw, const char* header)
{
    const QByteArray text = raw.trimmed();
    double value = 0;
    const char* end = text.constData() + text.size();
    const std::from_chars_result result = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end) {
        return std::unexpected(
            QCoreApplication::translate("glimmox::DealCsvImport", "%1 is not a number: %2")
                .arg(QLatin1StringView(header), shown(raw)));
    }
    if (!std::isfinite(value)) {
        return std::unexpected(
            QCoreApplication::translate("glimmox::DealCsvImport", "%1 is not a finite number: %2")
                .arg(QLatin1StringView(header), shown(raw)));
    }
    return value;
}

std::expected<std::int64_t, QString> integer(const QByteArray& raw, const char* header)
{
    const QByteArray text = raw.trimmed();
    std::int64_t value = 0;
    const char* end = text.constData() + text.size();
    const std::from_chars_result result = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end) {
        return std::unexpected(
            QCoreApplication::translate("glimmox::DealCsvImport", "%1 is not a whole number: %2")
                .arg(QLatin1StringView(header), shown(raw)));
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

std::expected<QList<Deal>, QStringList> readDealsCsv(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    const std::expected<std::vector<Record>, QString> records = splitRecords(text);
    if (!records) {
        return std::unexpected(QStringList{records.error()});
    }
    if (records->empty()) {
        return std::unexpected(QStringList{
            QCoreApplication::translate("glimmox::DealCsvImport", "The file has no header line")});
    }

    // Where each known column is in the header.
    const Record& header = records->front();
    std::vector<std::pair<Column, qsizetype>> mapped;
    for (qsizetype i = 0; i < header.fields.size(); ++i) {
        const QByteArray name = header.fields.at(i).trimmed();
        for (const ColumnName& known : columnNames) {
            if (name == known.header) {
                mapped.emplace_back(known.column, i);
            }
        }
    }
    const bool hasName = std::any_of(mapped.cbegin(), mapped.cend(),
                                     [](const auto& entry) { return entry.first == Column::Name; });
    if (!hasName) {
        return std::unexpected(QStringList{QCoreApplication::translate(
            "glimmox::DealCsvImport", "Line 1: the header has no \"Name\" column")});
    }

    QList<Deal> deals;
    QStringList problems;
    for (std::size_t r = 1; r < records->size(); ++r) {
        const Record& record = records->at(r);
        if (record.fields.size() != header.fields.size()) {
            problems.append(QCoreApplication::translate("glimmox::DealCsvImport",
                                                        "Line %1: expected %2 fields, found %3")
                                .arg(record.line)
                                .arg(header.fields.size())
                                .arg(record.fields.size()));
            continue;
        }
        Deal deal;
        QString problem;
        for (const auto& [column, at] : mapped) {
            const QByteArray& field = record.fields.at(at);
            const char* headerName = columnNames[static_cast<int>(column)].header;
            const auto setNumber = [&](double& target) {
                if (const std::expected<double, QString> value = number(field, headerName)) {
                    target = *value;
                } else if (problem.isEmpty()) {
                    problem = value.error();
                }
            };
            const auto setInteger = [&](std::int64_t& target) {
                if (const std::expected<std::int64_t, QString> value = integer(field, headerName)) {
                    target = *value;
                } else if (problem.isEmpty()) {
                    problem = value.error();
                }
            };
            switch (column) {
            case Column::Name:
                deal.name = importedName(field);
                break;
            case Column::PurchasePrice:
                setNumber(deal.purchasePrice);
                break;
            case Column::DownPayment:
                setNumber(deal.downPayment);
                break;
            case Column::LoanAmount:
                setNumber(deal.loanAmount);
                break;
            case Column::InterestRate:
                setNumber(deal.interestRate);
                break;
            case Column::LoanTerm:
                setInteger(deal.loanTerm);
                break;
            case Column::MonthlyRent:
                setNumber(deal.monthlyRent);
                break;
            case Column::Vacancy:
                setNumber(deal.vacancy);
                break;
            case Column::Expenses:
                setNumber(deal.expenses);
                break;
            case Column::Appreciation:
                setNumber(deal.appreciation);
                break;
            case Column::HoldPeriod:
                setInteger(deal.holdPeriod);
                break;
            }
        }
        if (!problem.isEmpty()) {
            problems.append(QCoreApplication::translate("glimmox::DealCsvImport", "Line %1: %2")
                                .arg(record.line)
                                .arg(problem));
            continue;
        }
        deals.append(deal);
    }
    if (!problems.isEmpty()) {
        return std::unexpected(problems);
    }
    return deals;
}

} // namespace glimmox
