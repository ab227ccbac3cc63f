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
    // The longest text, "-1.2345678901234567e-308", takes 24 bytes; a stream writes millions
    // of numbers, so the text is laid out in place rather than appended piece by piece.
    constexpr std::size_t room = 32;
    const std::size_t start = out.size();
    out.resize(start + room);
    char* to = out.data() + start;
    if (std::signbit(value)) {
        *to++ = '-';
        value = -value;
    }
    if (value == 0) {
        std::memcpy(to, "0.0", 3);
        out.resize(std::size_t(to + 3 - out.data()));
        return;
    }
    // The shortest digits in scientific form, "d[.ddd]e±XX" or "d[.ddd]e±XXX".
    char scientific[room];
    const char* const end =
        std::to_chars(scientific, scientific + room, value, std::chars_format::scientific).ptr;
    const bool threeDigits = end[-4] != 'e';
    const char* const mark = end - (threeDigits ? 5 : 4);
    int exponent = (mark[2] - '0') * 10 + (mark[3] - '0');
    if (threeDigits) {
        exponent = exponent * 10 + (mark[4] - '0');
    }
    if (mark[1] == '-') {
        exponent = -exponent;
    }
    // The digits without the point: the first, then those after the point.
    char digits[room];
    digits[0] = scientific[0];
    const int count = mark - scientific > 1 ? int(mark - scientific) - 1 : 1;
    if (count > 1) {
        std::memcpy(digits + 1, scientific + 2, std::size_t(count - 1));
    }
    // Where the point goes counted from the first digit, within the JSON library's bounds for
    // plain digits: from 0.0001 to 15 digits before the point.
    const int point = exponent + 1;
    constexpr int lowestPoint = -3;
    constexpr int highestPoint = 15;
    if (count <= point && point <= highestPoint) {
        std::memcpy(to, digits, std::size_t(count));
        to += count;
        std::memset(to, '0', std::size_t(point - count));
        to += point - count;
        *to++ = '.';
        *to++ = '0';
    } else if (0 < point && point <= highestPoint) {
        std::memcpy(to, digits, std::size_t(point));
        to += point;
        *to++ = '.';
        std::memcpy(to, digits + point, std::size_t(count - point));
        to += count - point;
    } else if (lowestPoint <= point && point <= 0) {
        *to++ = '0';
        *to++ = '.';
        std::memset(to, '0', std::size_t(-point));
        to += -point;
        std::memcpy(to, digits, std::size_t(count));
        to += count;
    } else {
        // The library's exponent: a sign always, at least two digits.
        *to++ = digits[0];
        if (count > 1) {
            *to++ = '.';
            std::memcpy(to, digits + 1, std::size_t(count - 1));
            to += count - 1;
        }
        const std::size_t exponentLength = std::size_t(end - mark);
        std::memcpy(to, mark, exponentLength);
        to += exponentLength;
    }
    out.resize(std::size_t(to - out.data()));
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
