/*
 * Turns a CSV text into investors in one pass: the text is cut into records, each record into two
 * trimmed fields, and readDollarAmount makes the second a number. The first problem found returns
 * at once, dropping the investors gathered so far. An unclosed quote is looked at after the
 * complete records, so a bad line before it is reported first.
 */
#include "store/InvestorCsv.h"

#include "store/DealCsv.h"

#include <cmath>
#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <vector>

namespace glimmox {

namespace {

QString investorCsvText(const char* text)
{
    return QCoreApplication::translate("glimmox::InvestorCsv", text);
}

} // namespace

// Blanks, commas and the dollar sign go wherever they stand, so "$250,000" becomes "250000". A
// sign stays: "-5" gives -5, which readInvestorsCsv refuses itself.
std::optional<double> readDollarAmount(QString text)
{
    text.remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    text.remove(QChar(u'\u00A0'));
    bool ok = false;
    // The C locale keeps the point as decimal sign whatever the user's settings; "inf" and "nan"
    // can parse, hence the finite check.
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::expected<QList<Investor>, QString> readInvestorsCsv(QByteArrayView text)
{
    text = withoutByteOrderMark(text);
    std::vector<CsvRecord> records;
    const CsvScan scan = scanCsvRecords(text, 0, 1, true, records);
    const auto onLine = [](std::int64_t line, const QString& problem) {
        // The problem is filled in last, so a "%1" within a quoted name stays as it is.
        return investorCsvText("Line %1: %2").arg(line).arg(problem);
    };
    QList<Investor> investors;
    QSet<QString> names;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const std::vector<QByteArray> fields =
            splitCsvFields(text.sliced(record.offset, record.length));
        if (fields.size() != 2) {
            return std::unexpected(onLine(
                record.line, investorCsvText("expected two fields, the name and the commitment")));
        }
        const QString name = QString::fromUtf8(fields[0]).trimmed();
        const QString commitment = QString::fromUtf8(fields[1]).trimmed();
        // Both titles must match: "Name,Amount" is taken as an investor and fails on its
        // commitment.
        if (r == 0 && name.compare(QLatin1StringView("name"), Qt::CaseInsensitive) == 0 &&
            commitment.compare(QLatin1StringView("commitment"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        if (name.isEmpty()) {
            return std::unexpected(onLine(record.line, investorCsvText("the name is empty")));
        }
        // Names are compared trimmed but with case, so "Jane Doe" and "jane doe" are two
        // investors.
        if (names.contains(name)) {
            return std::unexpected(onLine(
                record.line, investorCsvText("the investor \"%1\" is named twice").arg(name)));
        }
        const std::optional<double> value = readDollarAmount(commitment);
        if (!value) {
            return std::unexpected(
                onLine(record.line,
                       investorCsvText("the commitment is not a number: \"%1\"").arg(commitment)));
        }
        if (!(*value > 0)) {
            return std::unexpected(
                onLine(record.line, investorCsvText("the commitment must be above $0")));
        }
        names.insert(name);
        investors.append({name, *value});
    }
    if (scan.openQuote) {
        return std::unexpected(onLine(scan.restLine, unclosedQuoteMessage()));
    }
    if (investors.isEmpty()) {
        return std::unexpected(investorCsvText("The file lists no investors"));
    }
    return investors;
}

} // namespace glimmox
