#include "cli/TableText.h"

#include "cli/Report.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace glimmox::cli {

using nlohmann::ordered_json;

// One object on one line, for the outputs that are not a batch.
QByteArray jsonLine(const ordered_json& object)
{
    std::string text = object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    escapeHiddenControls(text);
    text += '\n';
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// JSON has no infinity or NaN, and -0 would read as a loss where there is none.
ordered_json jsonNumber(double value)
{
    if (!std::isfinite(value)) {
        return nullptr;
    }
    return value == 0 ? 0.0 : value;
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

} // namespace glimmox::cli
