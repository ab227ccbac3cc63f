/*
 * Turns analysis, amortization, cash-flow and syndication results into output bytes: JSON lines,
 * CSV rows and aligned text tables. Two column arrays name the underwriting and pro forma figures,
 * and the analysis writers walk them in the same order, with the IRR rates between the two groups.
 * The per-deal and per-year lines are appended to a std::string and copied into a QByteArray at
 * the end, while the waterfall lines and the figures object are built with ordered_json. Tables
 * gather rows of QString cells that must follow their column list before alignedTable lays them
 * out. The buffer in analysisJsonLine is the only state these functions keep between calls.
 */
#include "cli/Report.h"

#include "cli/TableText.h"
#include "model/Money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <QLocale>
#include <string>
#include <string_view>
#include <vector>

namespace glimmox::cli {

namespace {

using nlohmann::ordered_json;

// The batch writes one line per deal file, thousands of them: building an ordered_json per line
// costs more than reading most deal files. The lines are therefore written straight into a
// buffer, in exactly the bytes ordered_json::dump(-1, ' ', false, replace) gives for the same
// object (the tests compare the two byte for byte), but for the numbers' digits: printable
// ASCII strings are copied, every other string goes through the library, and numbers are
// written by appendJsonNumber, as every JSON output of glimmox writes them.

void appendString(std::string& out, const QString& text)
{
    // Most names are printable ASCII: their UTF-16 units are copied as they are, without a
    // UTF-8 conversion of their own.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        // The quote and the backslash are left out because JSON must escape them, and 0x7F because
        // DEL needs escapeHiddenControls. An empty text passes the test as well and comes out as
        // two quotes.
        const char16_t code = c.unicode();
        return code >= 0x20 && code < 0x7F && code != u'"' && code != u'\\';
    });
    if (plain) {
        const std::size_t start = out.size();
        // Room for the text and its two quotes is made in one step. The write pointer is taken
        // only after the resize, which may move the buffer: with 8 bytes in out and the text abc,
        // the size becomes 13 and bytes 8 to 12 are written.
        out.resize(start + static_cast<std::size_t>(text.size()) + 2);
        char* to = out.data() + start;
        *to++ = '"';
        for (const QChar c : text) {
            *to++ = static_cast<char>(c.unicode());
        }
        *to = '"';
    } else {
        // The replace handler makes dump put U+FFFD in place of invalid UTF-8 instead of throwing,
        // so a strange name cannot stop the output.
        std::string json = ordered_json(text.toStdString())
                               .dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        escapeHiddenControls(json);
        out += json;
    }
}

// The same rule as jsonNumber, written in place.
void appendNumber(std::string& out, double value)
{
    // -0.0 compares equal to 0, so it is swapped for a plain 0.0 and no sign reaches the output.
    // NaN compares unequal to everything and goes on to appendJsonNumber unchanged.
    appendJsonNumber(out, value == 0 ? 0.0 : value);
}

void appendInteger(std::string& out, std::int64_t value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room here and its error code needs no test.
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), static_cast<std::size_t>(end.ptr - buffer.data()));
}

// Closes the object and copies the bytes out. The caller's string stays as it is, so a reused
// buffer keeps its memory, but it then holds a finished line and must be cleared before the next
// one.
QByteArray finishedLine(std::string& line)
{
    line += "}\n";
    return QByteArray(line.data(), static_cast<qsizetype>(line.size()));
}

// C0, DEL and C1 drive a terminal; the bidirectional embeddings, overrides and isolates
// reorder what follows them on the screen and in a spreadsheet's cell.
bool isHiddenControl(char16_t code)
{
    // Testing single UTF-16 units is enough: every character in these ranges is one unit, and
    // surrogates lie outside them. The ranges include both ends, so U+009F is hidden while U+00A0,
    // the no-break space, is not.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

} // namespace

QString visibleText(const QString& text)
{
    // Most text has nothing to escape, and returning the same QString shares its data instead of
    // building a second string.
    if (std::none_of(text.begin(), text.end(),
                     [](QChar c) { return isHiddenControl(c.unicode()); })) {
        return text;
    }
    QString shown;
    // The 16 extra units are only a guess at what the escapes add. One hidden character grows to
    // 2, 4 or 6 units, and the string reallocates when the guess is too small.
    shown.reserve(text.size() + 16);
    constexpr char digits[] = "0123456789ABCDEF";
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // The short escapes for line feed, carriage return and tab are tried before the general
        // hexadecimal forms, which would otherwise take them too. A backslash already in the text
        // is copied unchanged, so the result is meant for reading and cannot be turned back into
        // the original.
        if (!isHiddenControl(code)) {
            shown.append(c);
        } else if (c == u'\n') {
            shown.append(u"\\n");
        } else if (c == u'\r') {
            shown.append(u"\\r");
        } else if (c == u'\t') {
            shown.append(u"\\t");
        } else if (code <= 0xFF) {
            // Two digits are enough up to 0xFF: 0x1B gives 1 from the high four bits and B from
            // the low four, shown as \\x1B.
            shown.append(u"\\x");
            shown.append(QLatin1Char(digits[code >> 4]));
            shown.append(QLatin1Char(digits[code & 0xF]));
        } else {
            shown.append(u"\\u");
            // Four bits at a time from the top: 0x202E gives 2, 0, 2 and E.
            for (const int shift : {12, 8, 4, 0}) {
                shown.append(QLatin1Char(digits[(code >> shift) & 0xF]));
            }
        }
    }
    return shown;
}

void escapeHiddenControls(std::string& json)
{
    // The JSON writer leaves DEL as it is and every character from U+0080 as UTF-8; the ones
    // isHiddenControl names there start with C2 (C1) or E2 (the bidirectional controls). None
    // of these bytes is ever part of JSON's own syntax.
    std::size_t i = json.find_first_of("\x7F\xC2\xE2");
    // Without one of these three bytes there is nothing to escape, so the usual string is neither
    // copied nor changed.
    if (i == std::string::npos) {
        return;
    }
    // Reads past the end give 0, so a sequence cut off at the end of the string can be decoded
    // without touching memory outside it. The length test further down then keeps such a sequence
    // from being escaped.
    const auto byte = [&](std::size_t at) {
        return at < json.size() ? static_cast<unsigned>(static_cast<unsigned char>(json[at])) : 0u;
    };
    // Everything before the first candidate byte is known to need no change and is copied in one
    // piece.
    std::string escaped(json, 0, i);
    constexpr char digits[] = "0123456789abcdef";
    while (i < json.size()) {
        // Any other byte, a continuation byte of another character included, stays.
        unsigned code = 0x20;
        // The defaults stand for a byte to copy: 0x20 is not a hidden control, so the test below
        // fails and the loop moves on by one byte.
        std::size_t length = 1;
        if (byte(i) == 0x7F) {
            code = 0x7F;
        } else if (byte(i) == 0xC2) {
            // Two-byte UTF-8 keeps five bits in the first byte and six in the second: C2 9B gives
            // 0x80 | 0x1B, which is U+009B.
            code = ((byte(i) & 0x1F) << 6) | (byte(i + 1) & 0x3F);
            length = 2;
        } else if (byte(i) == 0xE2) {
            // Three-byte UTF-8 keeps four, six and six bits: E2 80 AE gives 0x2000 | 0 | 0x2E,
            // which is U+202E. The result has at most 16 bits, so the cast to char16_t below loses
            // nothing.
            code = ((byte(i) & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
            length = 3;
        }
        // A visible character such as the euro sign also starts with E2. Only its first byte is
        // copied here; the continuation bytes follow in the next rounds, since none of them can
        // equal 7F, C2 or E2.
        if (i + length > json.size() || !isHiddenControl(char16_t(code))) {
            escaped += json[i++];
            continue;
        }
        escaped += "\\u";
        for (const int shift : {12, 8, 4, 0}) {
            escaped += digits[(code >> shift) & 0xF];
        }
        // The whole sequence is skipped once its escape is written; a continuation byte left
        // behind would make the JSON invalid UTF-8.
        i += length;
    }
    json = std::move(escaped);
}

namespace {

// The underwriting figures in their one order, with their keys and how a table shows them.
enum class Shown
{
    money,
    percent,
    ratio,
};

// One figure of UnderwritingMetrics, described once for all the analysis writers. The key serves
// the CSV header and analysisFiguresJson, while the title and the display kind serve the wide
// table.
struct UnderwritingColumn
{
    const char* key;
    const char* title;
    // A pointer to member, so a loop can read the figure from any result with .*figure instead of
    // naming the field. An empty optional means the figure is absent.
    std::optional<double> UnderwritingMetrics::*figure;
    Shown shown;
};

// The order of the entries is the order of the output. The CSV and table loops pick up a new or
// moved entry by themselves, but the key texts in analysisJsonLine repeat this order and must be
// changed along with it.
constexpr UnderwritingColumn underwritingColumns[] = {
    {"totalCashInvested", "Invested", &UnderwritingMetrics::totalCashInvested, Shown::money},
    {"netOperatingIncome", "NOI", &UnderwritingMetrics::netOperatingIncome, Shown::money},
    {"monthlyCashFlow", "Monthly CF", &UnderwritingMetrics::monthlyCashFlow, Shown::money},
    {"grossRentMultiplier", "GRM", &UnderwritingMetrics::grossRentMultiplier, Shown::ratio},
    {"breakEvenOccupancy", "Break-Even", &UnderwritingMetrics::breakEvenOccupancy, Shown::percent},
    {"equityMultiple", "Equity Multiple", &UnderwritingMetrics::equityMultiple, Shown::ratio},
    {"totalProfit", "Profit", &UnderwritingMetrics::totalProfit, Shown::money},
    {"saleProceeds", "Sale Proceeds", &UnderwritingMetrics::saleProceeds, Shown::money},
    {"loanBalanceAtSale", "Loan at Sale", &UnderwritingMetrics::loanBalanceAtSale, Shown::money},
};

// The pro forma's figures, after the modified IRR everywhere; null without units (the per-unit
// ones, the rent monthly) or without a refinance.
constexpr UnderwritingColumn proFormaColumns[] = {
    {"pricePerUnit", "Price/Unit", &UnderwritingMetrics::pricePerUnit, Shown::money},
    {"noiPerUnit", "NOI/Unit", &UnderwritingMetrics::noiPerUnit, Shown::money},
    {"rentPerUnit", "Rent/Unit", &UnderwritingMetrics::rentPerUnit, Shown::money},
    {"refinanceProceeds", "Refinance", &UnderwritingMetrics::refinanceProceeds, Shown::money},
    {"exitValue", "Exit Value", &UnderwritingMetrics::exitValue, Shown::money},
};

// An absent figure and one that is infinite or NaN look the same to the reader, a dash. Only after
// that test is the value formatted, and a ratio such as 1.256 falls out of the switch and becomes
// 1.26.
QString underwritingText(const std::optional<double>& value, Shown shown)
{
    if (!value || !std::isfinite(*value)) {
        return QStringLiteral("\u2014");
    }
    switch (shown) {
    case Shown::money:
        return wholeDollarText(*value, tableLocale());
    case Shown::percent:
        return percentText(*value);
    case Shown::ratio:
        break;
    }
    return QString::asprintf("%.2f", *value);
}

// The IRR's further rates and the modified IRR, after the underwriting figures everywhere.
void appendOtherIrrs(std::string& out, const QList<double>& rates)
{
    // The comma goes before every rate but the first, so an empty list gives [] and there is never
    // a trailing comma.
    out += '[';
    for (qsizetype i = 0; i < rates.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        appendNumber(out, rates[i]);
    }
    out += ']';
}

// The text starts with a comma, so it may only be appended to an object that already has a field.
// It leaves the object open for the pro forma figures.
void appendRateFigures(std::string& out, const CalculationResult& result)
{
    out += ",\"otherIrrs\":";
    appendOtherIrrs(out, result.otherIrrs());
    out += ",\"mirr\":";
    if (const std::optional<double> mirr = result.mirr()) {
        appendNumber(out, *mirr);
    } else {
        out += "null";
    }
}

// The rates share one cell, joined by a comma and a space. The CSV uses semicolons instead,
// because a comma there would end the cell or force quotes around it.
QString otherIrrsText(const QList<double>& rates)
{
    if (rates.isEmpty()) {
        return QStringLiteral("\u2014");
    }
    QStringList texts;
    for (const double rate : rates) {
        texts.append(percentText(rate));
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

QByteArray analysisJsonLine(const AnalysisRow& row)
{
    // A stream writes one line per deal, a million of them a few seconds: the line is built in a
    // buffer that each thread keeps, so the only allocation is the line's own bytes.
    static constexpr std::string_view underwritingKeyTexts[] = {
        ",\"totalCashInvested\":",   ",\"netOperatingIncome\":", ",\"monthlyCashFlow\":",
        ",\"grossRentMultiplier\":", ",\"breakEvenOccupancy\":", ",\"equityMultiple\":",
        ",\"totalProfit\":",         ",\"saleProceeds\":",       ",\"loanBalanceAtSale\":",
    };
    // Only the number of entries is checked at compile time, not their order. Swapping two entries
    // in one of the arrays would still compile and write figures under the wrong keys.
    static_assert(std::size(underwritingKeyTexts) == std::size(underwritingColumns));
    static constexpr std::string_view proFormaKeyTexts[] = {
        ",\"pricePerUnit\":",      ",\"noiPerUnit\":", ",\"rentPerUnit\":",
        ",\"refinanceProceeds\":", ",\"exitValue\":",
    };
    static_assert(std::size(proFormaKeyTexts) == std::size(proFormaColumns));
    const CalculationResult& result = row.result;
    thread_local std::string line;
    // The buffer still holds the previous line written on this thread. Clearing drops its text,
    // while the memory already allocated stays for reuse.
    line.clear();
    line += "{\"file\":";
    appendString(line, row.file);
    line += ",\"name\":";
    appendString(line, row.name);
    // An error result takes its own path to the end and writes the same keys in the same order as
    // a successful one, so a reader finds the same fields in every line. A key added below must be
    // added here too.
    if (result.error()) {
        // An error result's figures are not figures: the message says why.
        line += ",\"cashOnCash\":null,\"irr\":null,\"npv\":null,\"capRate\":null,"
                "\"debtCoverageRatio\":null,\"glimmoxScore\":null,\"error\":";
        appendString(line, *result.error());
        for (const std::string_view key : underwritingKeyTexts) {
            line += key;
            line += "null";
        }
        line += ",\"otherIrrs\":null,\"mirr\":null";
        for (const std::string_view key : proFormaKeyTexts) {
            line += key;
            line += "null";
        }
        return finishedLine(line);
    }
    line += ",\"cashOnCash\":";
    appendNumber(line, result.cashOnCash());
    line += ",\"irr\":";
    appendNumber(line, result.irr());
    line += ",\"npv\":";
    appendNumber(line, result.npv());
    line += ",\"capRate\":";
    appendNumber(line, result.capRate());
    line += ",\"debtCoverageRatio\":";
    appendNumber(line, result.debtCoverageRatio());
    line += ",\"glimmoxScore\":";
    appendInteger(line, result.glimmoxScore());
    line += ",\"error\":null";
    // The same index picks the key text and the figure, which is why the two arrays have to run in
    // parallel.
    for (std::size_t i = 0; i < std::size(underwritingColumns); ++i) {
        line += underwritingKeyTexts[i];
        if (const std::optional<double>& value =
                result.underwriting().*underwritingColumns[i].figure) {
            appendNumber(line, *value);
        } else {
            line += "null";
        }
    }
    appendRateFigures(line, result);
    for (std::size_t i = 0; i < std::size(proFormaColumns); ++i) {
        line += proFormaKeyTexts[i];
        if (const std::optional<double>& value = result.underwriting().*proFormaColumns[i].figure) {
            appendNumber(line, *value);
        } else {
            line += "null";
        }
    }
    return finishedLine(line);
}

namespace {

// Hidden controls are made visible first, so a line break in a name becomes two ordinary
// characters and the row stays on one line. The formula guard comes next and the quoting last, so
// an added apostrophe ends up inside the quotes: =A1,B becomes \"'=A1,B\".
void appendCsvText(std::string& out, const QString& text, bool guardFormula)
{
    std::string utf8 = visibleText(text).toStdString();
    // The test for empty text has to come first, since front() may not be called on an empty
    // string.
    if (guardFormula && !utf8.empty() &&
        std::string_view("=+-@\t\r").find(utf8.front()) != std::string_view::npos) {
        utf8.insert(0, 1, '\'');
    }
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
        out += utf8;
        return;
    }
    out += '"';
    // A quote inside a quoted cell is doubled, as CSV readers expect: a\"b is written as
    // \"a\"\"b\".
    for (const char c : utf8) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// Writes nothing for an absent or non-finite figure, so its cell stays empty where JSON has null.
// Separators are left to the caller. A plain double converts to the optional parameter, so both
// kinds of figure come through here.
void appendCsvNumber(std::string& out, const std::optional<double>& value)
{
    if (value && std::isfinite(*value)) {
        appendNumber(out, *value);
    }
}

} // namespace

// The columns must stay in step with analysisCsvLine: 8 fixed ones, 9 underwriting figures, the
// two IRR columns and 5 pro forma figures, 24 in all.
QByteArray analysisCsvHeader()
{
    std::string line = "file,name,cashOnCash,irr,npv,capRate,debtCoverageRatio,glimmoxScore";
    for (const UnderwritingColumn& column : underwritingColumns) {
        line += ',';
        line += column.key;
    }
    line += ",otherIrrs,mirr";
    for (const UnderwritingColumn& column : proFormaColumns) {
        line += ',';
        line += column.key;
    }
    line += '\n';
    return QByteArray(line.data(), static_cast<qsizetype>(line.size()));
}

QByteArray analysisCsvLine(const AnalysisRow& row)
{
    const CalculationResult& result = row.result;
    std::string line;
    line.reserve(256);
    // The file is written without the formula guard and so keeps its own first character; only the
    // name may get an apostrophe.
    appendCsvText(line, row.file, false);
    line += ',';
    appendCsvText(line, row.name, true);
    if (!result.error()) {
        for (const double value : {result.cashOnCash(), result.irr(), result.npv(),
                                   result.capRate(), result.debtCoverageRatio()}) {
            line += ',';
            appendCsvNumber(line, value);
        }
        line += ',';
        appendInteger(line, result.glimmoxScore());
    } else {
        // Six commas stand for the five rates and amounts and the score, the same number the
        // branch above writes, so the later columns stay under their headings.
        line += ",,,,,,";
    }
    for (const UnderwritingColumn& column : underwritingColumns) {
        // The separator is written for error results too and only the value is skipped. Every row
        // therefore has the header's 24 cells.
        line += ',';
        if (!result.error()) {
            appendCsvNumber(line, result.underwriting().*column.figure);
        }
    }
    line += ',';
    if (!result.error()) {
        // The rates in one cell, apart by semicolons, so the cell needs no quotes.
        for (qsizetype i = 0; i < result.otherIrrs().size(); ++i) {
            if (i > 0) {
                line += ';';
            }
            appendNumber(line, result.otherIrrs()[i]);
        }
    }
    line += ',';
    if (!result.error()) {
        appendCsvNumber(line, result.mirr());
    }
    for (const UnderwritingColumn& column : proFormaColumns) {
        line += ',';
        if (!result.error()) {
            appendCsvNumber(line, result.underwriting().*column.figure);
        }
    }
    line += '\n';
    return QByteArray(line.data(), static_cast<qsizetype>(line.size()));
}

// Expects a successful result, as it does not look at error(). ordered_json keeps keys in the
// order they are first assigned, so the order of these statements is the order of the output.
ordered_json analysisFiguresJson(const CalculationResult& result)
{
    ordered_json object = ordered_json::object();
    object["cashOnCash"] = jsonNumber(result.cashOnCash());
    object["irr"] = jsonNumber(result.irr());
    object["npv"] = jsonNumber(result.npv());
    object["capRate"] = jsonNumber(result.capRate());
    object["debtCoverageRatio"] = jsonNumber(result.debtCoverageRatio());
    object["glimmoxScore"] = result.glimmoxScore();
    for (const UnderwritingColumn& column : underwritingColumns) {
        const std::optional<double>& value = result.underwriting().*column.figure;
        // The null has to be spelled as an ordered_json so that both sides of the conditional have
        // the same type.
        object[column.key] = value ? jsonNumber(*value) : ordered_json(nullptr);
    }
    ordered_json otherIrrs = ordered_json::array();
    for (const double rate : result.otherIrrs()) {
        otherIrrs.push_back(jsonNumber(rate));
    }
    object["otherIrrs"] = std::move(otherIrrs);
    object["mirr"] = result.mirr() ? jsonNumber(*result.mirr()) : ordered_json(nullptr);
    for (const UnderwritingColumn& column : proFormaColumns) {
        const std::optional<double>& value = result.underwriting().*column.figure;
        object[column.key] = value ? jsonNumber(*value) : ordered_json(nullptr);
    }
    return object;
}

QByteArray analysisTable(const QList<AnalysisRow>& rows, bool wide)
{
    std::vector<Column> columns{
        {QStringLiteral("File"), Align::left},          {QStringLiteral("Name"), Align::left},
        {QStringLiteral("Cash-on-Cash"), Align::right}, {QStringLiteral("IRR"), Align::right},
        {QStringLiteral("NPV"), Align::right},          {QStringLiteral("Cap Rate"), Align::right},
        {QStringLiteral("DCR"), Align::right},          {QStringLiteral("Score"), Align::right},
    };
    // These columns and the cells added further down for wide rows must follow the same order. The
    // MIRR comes before the other IRRs here, while JSON and CSV write otherIrrs first.
    if (wide) {
        for (const UnderwritingColumn& column : underwritingColumns) {
            columns.push_back({QString::fromLatin1(column.title), Align::right});
        }
        columns.push_back({QStringLiteral("MIRR"), Align::right});
        columns.push_back({QStringLiteral("Other IRRs"), Align::right});
        for (const UnderwritingColumn& column : proFormaColumns) {
            columns.push_back({QString::fromLatin1(column.title), Align::right});
        }
    }
    QList<QStringList> cells;
    for (const AnalysisRow& row : rows) {
        const CalculationResult& result = row.result;
        if (result.error()) {
            // The message starts in the first number column and runs to the end of the line.
            cells.append({visibleText(row.file), visibleText(row.name),
                          QStringLiteral("Error: ") + visibleText(*result.error())});
            // An error row ends after three cells, whatever the number of columns, because its
            // figures must not be shown.
            continue;
        }
        QStringList rowCells{visibleText(row.file),
                             visibleText(row.name),
                             percentText(result.cashOnCash()),
                             percentText(result.irr()),
                             wholeDollarText(result.npv(), tableLocale()),
                             percentText(result.capRate()),
                             QString::asprintf("%.2f", result.debtCoverageRatio()),
                             QString::number(result.glimmoxScore())};
        if (wide) {
            for (const UnderwritingColumn& column : underwritingColumns) {
                rowCells.append(
                    underwritingText(result.underwriting().*column.figure, column.shown));
            }
            // The modified IRR is not in the column arrays, so its kind is given by hand; an
            // absent one becomes a dash like any other figure.
            rowCells.append(underwritingText(result.mirr(), Shown::percent));
            rowCells.append(otherIrrsText(result.otherIrrs()));
            for (const UnderwritingColumn& column : proFormaColumns) {
                rowCells.append(
                    underwritingText(result.underwriting().*column.figure, column.shown));
            }
        }
        cells.append(std::move(rowCells));
    }
    return alignedTable(columns, cells);
}

QByteArray amortizationJsonLine(const AmortizationYear& year)
{
    std::string line = "{\"year\":";
    appendInteger(line, year.year);
    // Each key text brings its own comma and colon, which works because the year has already been
    // written. The pairs must all have one type for the braced list to compile, so the five values
    // have to share a type as well.
    for (const auto& [key, value] :
         {std::pair{",\"interest\":", year.interest}, std::pair{",\"principal\":", year.principal},
          std::pair{",\"balance\":", year.balance},
          std::pair{",\"propertyValue\":", year.propertyValue},
          std::pair{",\"equity\":", year.equity}}) {
        line += key;
        appendNumber(line, value);
    }
    return finishedLine(line);
}

QByteArray amortizationTable(const QList<AmortizationYear>& years)
{
    const std::vector<Column> columns{
        {QStringLiteral("Year"), Align::left},
        {QStringLiteral("Interest"), Align::right},
        {QStringLiteral("Principal"), Align::right},
        {QStringLiteral("Balance"), Align::right},
        {QStringLiteral("Property Value"), Align::right},
        {QStringLiteral("Equity"), Align::right},
    };
    QList<QStringList> cells;
    for (const AmortizationYear& year : years) {
        QStringList row{QStringLiteral("Year %1").arg(year.year)};
        // The values are listed in the order of the column titles above; nothing else ties a value
        // to its heading.
        for (const double value :
             {year.interest, year.principal, year.balance, year.propertyValue, year.equity}) {
            row.append(wholeDollarText(value, tableLocale()));
        }
        cells.append(std::move(row));
    }
    return alignedTable(columns, cells);
}

QByteArray cashFlowJsonLine(const CashFlow& row)
{
    std::string line = "{\"year\":";
    appendInteger(line, row.year());
    line += ",\"cashFlow\":";
    appendNumber(line, row.cashFlow());
    line += ",\"cumulativeCashFlow\":";
    appendNumber(line, row.cumulativeCashFlow());
    return finishedLine(line);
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
        // The cells follow the three columns above: year, annual amount, running total.
        cells.append({QStringLiteral("Year %1").arg(row.year()),
                      wholeDollarText(row.cashFlow(), tableLocale()),
                      wholeDollarText(row.cumulativeCashFlow(), tableLocale())});
    }
    return alignedTable(columns, cells);
}

namespace {

ordered_json figureJson(const SyndicationResult::Figure& figure)
{
    return figure ? jsonNumber(*figure) : ordered_json(nullptr);
}

// The caller formats the value before this call, so it must test the figure first and pass an
// empty string for a failed one, as multipleText does. A failed figure shows a dash with its
// reason in brackets, the reason passed through visibleText.
QString figureText(const SyndicationResult::Figure& figure, const QString& value)
{
    return figure
               ? value
               : QStringLiteral("\u2014 (%1)").arg(visibleText(figure.error().errorDescription()));
}

// A tier's column title: "Tier 1" for an IRR hurdle as ever, the kind named for the others.
QString tierTitle(qsizetype index, TierKind kind)
{
    // The index counts from 0 and the title from 1, so index 0 is Tier 1.
    const QString title = QStringLiteral("Tier %1").arg(index + 1);
    switch (kind) {
    case TierKind::pref:
        return title + QStringLiteral(" Pref");
    case TierKind::multiple:
        return title + QStringLiteral(" Multiple");
    case TierKind::catchUp:
        return title + QStringLiteral(" Catch-up");
    case TierKind::irr:
        break;
    }
    return title;
}

QString multipleText(const SyndicationResult::Figure& figure)
{
    return figureText(figure, figure ? QString::asprintf("%.2fx", *figure) : QString());
}

} // namespace

QByteArray waterfallJsonLines(const SyndicationResult& result, const Syndication& structure)
{
    const bool carvedOut = structure.gpCapital == GpCapital::carvedOut;
    QByteArray text;
    for (const SyndicationYear& year : result.years) {
        ordered_json tiers = ordered_json::array();
        // A year has one split more than the structure has tiers, the residual's at the end. With
        // 2 tiers there are 3 splits, and the size test below stops k = 2 from reading past the
        // tiers, so the residual gets no kind.
        for (qsizetype k = 0; k < year.tiers.size(); ++k) {
            const TierSplit& split = year.tiers[k];
            ordered_json entry{{"lp", jsonNumber(split.lp)}, {"gp", jsonNumber(split.gp)}};
            // The kind as the deal file names it; an IRR hurdle has none, there as here.
            if (k < structure.tiers.size() && structure.tiers[k].kind != TierKind::irr) {
                entry["kind"] = tierKindName(structure.tiers[k].kind);
            }
            tiers.push_back(std::move(entry));
        }
        ordered_json line = ordered_json::object();
        line["year"] = year.year;
        line["distributable"] = jsonNumber(year.distributable);
        line["fees"] = jsonNumber(year.fees);
        line["lpContribution"] = jsonNumber(year.lpContribution);
        line["gpContribution"] = jsonNumber(year.gpContribution);
        line["lpDistribution"] = jsonNumber(year.lpDistribution);
        line["gpDistribution"] = jsonNumber(year.gpDistribution);
        line["lpCashFlow"] = jsonNumber(year.lpCashFlow);
        line["gpCashFlow"] = jsonNumber(year.gpCashFlow);
        line["tiers"] = std::move(tiers);
        // Added after all other keys, so a structure without carved-out capital has the same line
        // minus its last field.
        if (carvedOut) {
            line["gpCarvedOut"] = jsonNumber(year.gpCarvedOut);
        }
        text += jsonLine(line);
    }
    ordered_json summary = ordered_json::object();
    summary["lpIrr"] = figureJson(result.lpIrr);
    summary["lpEquityMultiple"] = figureJson(result.lpEquityMultiple);
    summary["lpTotalProfit"] = jsonNumber(result.lpTotalProfit);
    summary["gpIrr"] = figureJson(result.gpIrr);
    summary["gpTotalProfit"] = jsonNumber(result.gpTotalProfit);
    summary["promote"] = jsonNumber(result.promote);
    summary["gpIrrExcludingFees"] = figureJson(result.gpIrrExcludingFees);
    // The inner pair of a string and a value makes nlohmann build an object with one key rather
    // than an array. The summary is written even when there are no years.
    text += jsonLine(ordered_json{{"summary", std::move(summary)}});
    for (const InvestorResult& investor : result.investors) {
        ordered_json flows = ordered_json::array();
        for (const double flow : result.cashFlowsOf(investor)) {
            flows.push_back(jsonNumber(flow));
        }
        ordered_json item = ordered_json::object();
        item["name"] = investor.name.toStdString();
        item["commitment"] = jsonNumber(investor.commitment);
        // The share goes out as it is held, a fraction; waterfallTable multiplies it by 100 before
        // showing it as a percentage.
        item["share"] = jsonNumber(investor.share);
        item["contributions"] = jsonNumber(investor.contributions);
        item["distributions"] = jsonNumber(investor.distributions);
        item["profit"] = jsonNumber(investor.profit);
        item["irr"] = figureJson(investor.irr);
        item["equityMultiple"] = figureJson(investor.equityMultiple);
        item["cashFlows"] = std::move(flows);
        text += jsonLine(ordered_json{{"investor", std::move(item)}});
    }
    return text;
}

QByteArray waterfallTable(const SyndicationResult& result, const Syndication& structure)
{
    // The first year decides how many tier columns there are, so every year must have the same
    // number of splits. Without years there are no tier columns, and first() is not called on an
    // empty list.
    const qsizetype splits = result.years.isEmpty() ? 0 : result.years.first().tiers.size();
    std::vector<Column> columns{
        {QStringLiteral("Year"), Align::left},
        {QStringLiteral("Distributable"), Align::right},
        {QStringLiteral("Fees"), Align::right},
        {QStringLiteral("LP Contribution"), Align::right},
        {QStringLiteral("GP Contribution"), Align::right},
    };
    const bool carvedOut = structure.gpCapital == GpCapital::carvedOut;
    if (carvedOut) {
        columns.push_back({QStringLiteral("GP Carved Out"), Align::right});
    }
    // Each split gives two columns, LP and GP. With 3 splits, k = 0 and 1 are titled as tiers and
    // k = 2, the last, as the residual.
    for (qsizetype k = 0; k < splits; ++k) {
        const QString name =
            k + 1 < splits
                ? tierTitle(k, k < structure.tiers.size() ? structure.tiers[k].kind : TierKind::irr)
                : QStringLiteral("Residual");
        columns.push_back({name + QStringLiteral(" LP"), Align::right});
        columns.push_back({name + QStringLiteral(" GP"), Align::right});
    }
    for (const char* title :
         {"LP Distribution", "GP Distribution", "LP Cash Flow", "GP Cash Flow"}) {
        columns.push_back({QString::fromLatin1(title), Align::right});
    }
    const auto money = [](double amount) { return wholeDollarText(amount, tableLocale()); };
    QList<QStringList> cells;
    for (const SyndicationYear& year : result.years) {
        QStringList row{QStringLiteral("Year %1").arg(year.year), money(year.distributable),
                        money(year.fees), money(year.lpContribution), money(year.gpContribution)};
        // This cell depends on the same condition as its column and sits in the same place, before
        // the tiers. With 3 splits a row has 5 + 6 + 4 = 15 cells, or 16 with this one.
        if (carvedOut) {
            row << money(year.gpCarvedOut);
        }
        for (const TierSplit& split : year.tiers) {
            row << money(split.lp) << money(split.gp);
        }
        row << money(year.lpDistribution) << money(year.gpDistribution) << money(year.lpCashFlow)
            << money(year.gpCashFlow);
        cells.append(row);
    }
    QByteArray text = alignedTable(columns, cells);

    // The figure is read only when it is present, and figureText supplies the dash and the reason
    // otherwise.
    const auto irr = [](const SyndicationResult::Figure& figure) {
        return figureText(figure, figure ? percentText(*figure) : QString());
    };
    const QList<QStringList> summary{
        {QStringLiteral("LP IRR"), irr(result.lpIrr)},
        {QStringLiteral("LP Equity Multiple"), multipleText(result.lpEquityMultiple)},
        {QStringLiteral("LP Total Profit"), money(result.lpTotalProfit)},
        {QStringLiteral("GP IRR"), irr(result.gpIrr)},
        {QStringLiteral("GP IRR excl. Fees"), irr(result.gpIrrExcludingFees)},
        {QStringLiteral("GP Total Profit"), money(result.gpTotalProfit)},
        {QStringLiteral("Promote"), money(result.promote)},
    };
    // The labels are padded to the longest one, so the values line up. LP Equity Multiple has 18
    // characters, and with the two spaces between them every value starts after 20.
    qsizetype labelWidth = 0;
    for (const QStringList& line : summary) {
        labelWidth = std::max(labelWidth, line[0].size());
    }
    text += '\n';
    for (const QStringList& line : summary) {
        // The padding is done on the QString, before the conversion to UTF-8, so widths are
        // counted in characters and not in bytes.
        text +=
            (line[0].leftJustified(labelWidth) + QStringLiteral("  ") + line[1]).toUtf8() + '\n';
    }
    // A structure without investors ends with the summary, with no blank line or empty table after
    // it.
    if (!result.investors.isEmpty()) {
        const std::vector<Column> investorColumns{
            {QStringLiteral("Investor"), Align::left},
            {QStringLiteral("Commitment"), Align::right},
            {QStringLiteral("Share"), Align::right},
            {QStringLiteral("Contributions"), Align::right},
            {QStringLiteral("Distributions"), Align::right},
            {QStringLiteral("Profit"), Align::right},
            {QStringLiteral("IRR"), Align::right},
            {QStringLiteral("Equity Multiple"), Align::right},
        };
        QList<QStringList> investorCells;
        for (const InvestorResult& investor : result.investors) {
            // One cell for each of the eight columns above, in their order. The share is a
            // fraction and percentText takes percent, so 0.25 is passed on as 25.
            investorCells.append({visibleText(investor.name), money(investor.commitment),
                                  percentText(investor.share * 100), money(investor.contributions),
                                  money(investor.distributions), money(investor.profit),
                                  irr(investor.irr), multipleText(investor.equityMultiple)});
        }
        text += '\n';
        text += alignedTable(investorColumns, investorCells);
    }
    return text;
}

} // namespace glimmox::cli
