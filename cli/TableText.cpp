#include "cli/TableText.h"

#include "cli/Report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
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

namespace {

// "00" to "99": the digits of a number two at a time.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = char('0' + i / 10);
        pairs[2 * i + 1] = char('0' + i % 10);
    }
    return pairs;
}();

} // namespace

namespace {

// Lays out the text of a finite `value` from `to` on (at most 48 bytes, the text at most 24;
// past the text the room holds leftovers of the fixed-length copies) and returns its end.
char* writeJsonNumber(char* to, double value)
{
    // A stream writes millions of numbers, so the text is laid out with copies of a fixed
    // length rather than appended piece by piece.
    constexpr std::size_t copied = 24;
    if (std::signbit(value)) {
        *to++ = '-';
        value = -value;
    }
    if (value == 0) {
        std::memcpy(to, "0.0", 3);
        return to + 3;
    }
    // The shortest digits that read back as `value` (libfmt's Dragonbox, which gives the same
    // digits as std::to_chars, faster): value = significand × 10^exponent, the significand
    // without trailing zeros, at most 17 digits, written from the end of the first 24 bytes.
    const auto decimal = fmt::detail::dragonbox::to_decimal(value);
    char digitText[24 + copied + 24];
    char* const digitsEnd = digitText + 24;
    char* digits = digitsEnd;
    std::uint64_t significand = decimal.significand;
    if (significand >= 100000000) {
        // The last eight digits in two independent halves of four, then the rest as below.
        const auto low = std::uint32_t(significand % 100000000);
        significand /= 100000000;
        const std::uint32_t lowHigh = low / 10000;
        const std::uint32_t lowLow = low % 10000;
        digits -= 8;
        std::memcpy(digits, &digitPairs[2 * (lowHigh / 100)], 2);
        std::memcpy(digits + 2, &digitPairs[2 * (lowHigh % 100)], 2);
        std::memcpy(digits + 4, &digitPairs[2 * (lowLow / 100)], 2);
        std::memcpy(digits + 6, &digitPairs[2 * (lowLow % 100)], 2);
    }
    auto rest = std::uint32_t(significand);
    while (rest >= 100) {
        digits -= 2;
        std::memcpy(digits, &digitPairs[2 * (rest % 100)], 2);
        rest /= 100;
    }
    if (rest >= 10) {
        digits -= 2;
        std::memcpy(digits, &digitPairs[2 * rest], 2);
    } else {
        *--digits = char('0' + rest);
    }
    const int count = int(digitsEnd - digits);
    // Where the point goes counted from the first digit, within the JSON library's bounds for
    // plain digits: from 0.0001 to 15 digits before the point.
    const int point = count + decimal.exponent;
    constexpr int lowestPoint = -3;
    constexpr int highestPoint = 15;
    if (count <= point && point <= highestPoint) {
        std::memcpy(to, digits, copied);
        to += count;
        std::memset(to, '0', 16);
        to += point - count;
        *to++ = '.';
        *to++ = '0';
    } else if (0 < point && point <= highestPoint) {
        std::memcpy(to, digits, copied);
        to += point;
        *to++ = '.';
        std::memcpy(to, digits + point, copied);
        to += count - point;
    } else if (lowestPoint <= point && point <= 0) {
        std::memcpy(to, "0.000", 5);
        to += 2 - point;
        std::memcpy(to, digits, copied);
        to += count;
    } else {
        // The library's exponent: a sign always, at least two digits.
        *to++ = digits[0];
        if (count > 1) {
            *to++ = '.';
            std::memcpy(to, digits + 1, copied);
            to += count - 1;
        }
        *to++ = 'e';
        const int exponent = point - 1;
        *to++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) {
            *to++ = char('0' + magnitude / 100);
        }
        std::memcpy(to, &digitPairs[2 * std::size_t(magnitude % 100)], 2);
        to += 2;
    }
    return to;
}

} // namespace

void appendJsonNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The longest text, "-1.2345678901234567e-308", takes 24 bytes, the room 48.
    constexpr std::size_t room = 48;
    const std::size_t start = out.size();
    out.resize_and_overwrite(start + room, [&](char* text, std::size_t) {
        return std::size_t(writeJsonNumber(text + start, value) - text);
    });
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
