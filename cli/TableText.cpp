#include "cli/TableText.h"

#include "cli/Report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace glimmox::cli {

using nlohmann::ordered_json;

// One object on one line, for the outputs that are not a batch.
QByteArray jsonLine(const ordered_json& object)
{
    std::string text;
    appendJson(text, object);
    escapeHiddenControls(text);
    text += '\n';
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void appendJsonNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::signbit(value)) {
        out += '-';
        value = -value;
    }
    if (value == 0) {
        out += "0.0";
        return;
    }
    // The shortest digits in scientific form: "d[.ddd]e±XX".
    char scientific[32];
    const char* const end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                          std::chars_format::scientific)
                                .ptr;
    const char* const mark =
        static_cast<const char*>(std::memchr(scientific, 'e', std::size_t(end - scientific)));
    char digits[20];
    int count = 0;
    for (const char* c = scientific; c != mark; ++c) {
        if (*c != '.') {
            digits[count++] = *c;
        }
    }
    // The exponent of the first digit, and where the point goes counted from the first digit.
    // to_chars writes the exponent's sign always and ends no text with a zero byte.
    int exponent = 0;
    std::from_chars(mark + 2, end, exponent);
    if (mark[1] == '-') {
        exponent = -exponent;
    }
    const int point = exponent + 1;
    // The JSON library's bounds: plain digits for a point from -4 to 15 digits in.
    constexpr int lowestPoint = -3;
    constexpr int highestPoint = 15;
    if (count <= point && point <= highestPoint) {
        out.append(digits, std::size_t(count));
        out.append(std::size_t(point - count), '0');
        out += ".0";
    } else if (0 < point && point <= highestPoint) {
        out.append(digits, std::size_t(point));
        out += '.';
        out.append(digits + point, std::size_t(count - point));
    } else if (lowestPoint <= point && point <= 0) {
        out += "0.";
        out.append(std::size_t(-point), '0');
        out.append(digits, std::size_t(count));
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, std::size_t(count - 1));
        }
        out += 'e';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            out += '0';
        }
        char exponentDigits[4];
        const char* const exponentEnd =
            std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, magnitude).ptr;
        out.append(exponentDigits, std::size_t(exponentEnd - exponentDigits));
    }
}

void appendJson(std::string& out, const ordered_json& value)
{
    const auto appendString = [&](const std::string& text) {
        out += ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    };
    switch (value.type()) {
    case ordered_json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendString(key);
            out += ':';
            appendJson(out, member);
        }
        out += '}';
        break;
    }
    case ordered_json::value_t::array: {
        out += '[';
        bool first = true;
        for (const ordered_json& element : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendJson(out, element);
        }
        out += ']';
        break;
    }
    case ordered_json::value_t::string:
        appendString(value.get_ref<const std::string&>());
        break;
    case ordered_json::value_t::number_float:
        appendJsonNumber(out, value.get<double>());
        break;
    default:
        // null, true, false and integers: the library's text is the only text.
        out += value.dump();
        break;
    }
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
