#include "Report.h"

#include "Money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <QLocale>
#include <vector>

namespace glimmox::cli {

namespace {

QByteArray jsonString(const QString& text)
{
    const std::string quoted = nlohmann::json(text.toStdString())
                                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QByteArray(quoted.data(), static_cast<qsizetype>(quoted.size()));
}

// The table's money and grouping follow en_US whatever the environment, so that output
// is the same on every machine.
const QLocale& tableLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString percentText(double value)
{
    return QString::asprintf("%.1f%%", value);
}

enum class Align
{
    left,
    right,
};

struct Column
{
    QString title;
    Align align;
};

// Pads every cell to its column's widest entry; a cell list shorter than the columns
// leaves the remaining ones out (an error message then runs to the end of the line).
QByteArray alignedTable(const std::vector<Column>& columns, const QList<QStringList>& rows)
{
    std::vector<qsizetype> widths;
    for (const Column& column : columns) {
        widths.push_back(column.title.size());
    }
    for (const QStringList& cells : rows) {
        // The last cell of a short row runs on freely and widens nothing.
        const bool full = cells.size() == static_cast<qsizetype>(columns.size());
        for (qsizetype i = 0; i < (full ? cells.size() : cells.size() - 1); ++i) {
            widths[i] = std::max(widths[i], cells[i].size());
        }
    }
    const auto line = [&](const QStringList& cells) {
        QString text;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                text += QStringLiteral("  ");
            }
            const bool last = i + 1 == cells.size();
            if (last && (columns[i].align == Align::left ||
                         cells.size() < static_cast<qsizetype>(columns.size()))) {
                text += cells[i];
            } else if (columns[i].align == Align::right) {
                text += cells[i].rightJustified(widths[i]);
            } else {
                text += cells[i].leftJustified(widths[i]);
            }
        }
        return text.toUtf8() + '\n';
    };
    QStringList titles;
    for (const Column& column : columns) {
        titles.append(column.title);
    }
    QByteArray table = line(titles);
    for (const QStringList& cells : rows) {
        table += line(cells);
    }
    return table;
}

} // namespace

QByteArray shortestNumber(double value)
{
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QByteArray(buffer.data(), end.ptr - buffer.data());
}

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray analysisJsonLine(const AnalysisRow& row)
{
    const CalculationResult& result = row.result;
    QByteArray line;
    line.reserve(256);
    line += "{\"file\": " + jsonString(row.file);
    line += ", \"name\": " + jsonString(row.name);
    line += ", \"cashOnCash\": " + shortestNumber(result.cashOnCash());
    line += ", \"irr\": " + shortestNumber(result.irr());
    line += ", \"npv\": " + shortestNumber(result.npv());
    line += ", \"capRate\": " + shortestNumber(result.capRate());
    line += ", \"debtCoverageRatio\": " + shortestNumber(result.debtCoverageRatio());
    line += ", \"glimmoxScore\": " + QByteArray::number(result.glimmoxScore());
    line += ", \"error\": " + (result.error() ? jsonString(*result.error()) : QByteArray("null"));
    line += "}\n";
    return line;
}

QByteArray analysisTable(const QList<AnalysisRow>& rows)
{
    const std::vector<Column> columns{
        {QStringLiteral("File"), Align::left},          {QStringLiteral("Name"), Align::left},
        {QStringLiteral("Cash-on-Cash"), Align::right}, {QStringLiteral("IRR"), Align::right},
        {QStringLiteral("NPV"), Align::right},          {QStringLiteral("Cap Rate"), Align::right},
        {QStringLiteral("DCR"), Align::right},          {QStringLiteral("Score"), Align::right},
    };
    QList<QStringList> cells;
    for (const AnalysisRow& row : rows) {
        const CalculationResult& result = row.result;
        if (result.error()) {
            // The message starts in the first number column and runs to the end of the line.
            cells.append({row.file, oneLine(row.name),
                          QStringLiteral("Error: ") + oneLine(*result.error())});
            continue;
        }
        cells.append({row.file, oneLine(row.name), percentText(result.cashOnCash()),
                      percentText(result.irr()), wholeDollarText(result.npv(), tableLocale()),
                      percentText(result.capRate()),
                      QString::asprintf("%.2f", result.debtCoverageRatio()),
                      QString::number(result.glimmoxScore())});
    }
    return alignedTable(columns, cells);
}

QByteArray cashFlowJsonLine(const CashFlow& row)
{
    return "{\"year\": " + QByteArray::number(row.year()) +
           ", \"cashFlow\": " + shortestNumber(row.cashFlow()) +
           ", \"cumulativeCashFlow\": " + shortestNumber(row.cumulativeCashFlow()) + "}\n";
}

QByteArray cashFlowTable(const QList<CashFlow>& rows)
{
    const std::vector<Column> columns{
        {QStringLiteral("Year"), Align::left},
        {QStringLiteral("Annual Cash Flow"), Align::right},
        {QStringLiteral("Cumulative Cash Flow"), Align::right},
    };
    QList<QStringList> cells;
    for (const CashFlow& row : rows) {
        cells.append({QStringLiteral("Year %1").arg(row.year()),
                      wholeDollarText(row.cashFlow(), tableLocale()),
                      wholeDollarText(row.cumulativeCashFlow(), tableLocale())});
    }
    return alignedTable(columns, cells);
}

} // namespace glimmox::cli
