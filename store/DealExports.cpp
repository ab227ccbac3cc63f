#include "store/DealExports.h"

#include "model/DealFields.h"
#include "model/Money.h"
#include "store/DealCsv.h"
#include "store/DealFileManager.h"

#include <charconv>
#include <cmath>
#include <QDate>
#include <QDateTime>
#include <system_error>

namespace glimmox {

namespace {

// The name, the base inputs under their labels in the deal's order, and the date of creation;
// the optional columns follow.
const QByteArray& csvHeader()
{
    static const QByteArray header = [] {
        QByteArray text = "Name,";
        for (const DealField& field : dealFields) {
            text.append(field.label).append(',');
        }
        return text.append("Created Date");
    }();
    return header;
}

// Every magnitude from 1e-4 up to 2^53 is written out in full, the others in exponent form
// ("1e+16", "1e-05"); either way the digits are the shortest that read back as the same double.
constexpr double smallestPlain = 1e-4;
constexpr double beyondLargestPlain = 9007199254740992.0;

void appendNumber(QByteArray& out, double value)
{
    char buffer[64];
    const double magnitude = std::fabs(value);
    const bool plain =
        magnitude == 0 || (magnitude >= smallestPlain && magnitude < beyondLargestPlain);
    const std::to_chars_result result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    out.append(buffer, result.ptr - buffer);
    if (plain && std::find(buffer, result.ptr, '.') == result.ptr) {
        out.append(".0", 2);
    }
}

void appendInteger(QByteArray& out, std::int64_t value)
{
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

// A quoted field in the usual CSV form: an inner double quote is doubled.
void appendQuoted(QByteArray& out, const QString& text, bool asText = false)
{
    out.append('"');
    if (asText) {
        out.append('\'');
    }
    const QByteArray utf8 = text.toUtf8();
    if (utf8.contains('"')) {
        for (const char c : utf8) {
            if (c == '"') {
                out.append('"');
            }
            out.append(c);
        }
    } else {
        out.append(utf8);
    }
    out.append('"');
}

// Spreadsheets read a field that starts with one of these as a formula, whatever the quotes:
// "=HYPERLINK(...)" as a deal name would run when the export is opened. The common convention
// is a leading apostrophe, which spreadsheets take as "this is text".
bool readsAsFormula(const QString& text)
{
    if (text.isEmpty()) {
        return false;
    }
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray csvNumberText(double value)
{
    QByteArray text;
    appendNumber(text, value);
    return text;
}

QByteArray csvTextField(const QString& text)
{
    QByteArray field;
    appendQuoted(field, text, readsAsFormula(text));
    return field;
}

QByteArray csvText(const QList<Deal>& deals, const QLocale& locale, const QTimeZone& zone)
{
    const QLocale english = documentLocale(locale);
    const DealCsvOptionalColumns optional(deals);
    QByteArray out;
    out.reserve(csvHeader().size() + 1 + deals.size() * 128);
    out.append(csvHeader());
    optional.appendHeader(out);
    out.append('\n');
    for (const Deal& deal : deals) {
        appendQuoted(out, deal.name, readsAsFormula(deal.name));
        out.append(',');
        for (const DealField& field : dealFields) {
            if (field.number) {
                appendNumber(out, deal.*field.number);
            } else {
                appendInteger(out, deal.*field.whole);
            }
            out.append(',');
        }
        appendQuoted(
            out, english.toString(deal.createdDate.toTimeZone(zone).date(), QLocale::ShortFormat));
        optional.appendCells(out, deal);
        out.append('\n');
    }
    return out;
}

std::expected<void, FileError> writeCsvFile(const QString& path, const QList<Deal>& deals,
                                            const QLocale& locale, const QTimeZone& zone)
{
    return writeFileAtomically(path, csvText(deals, locale, zone));
}

} // namespace glimmox
