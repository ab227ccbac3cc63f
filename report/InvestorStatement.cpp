/*
 * Lays out one investor's share of a syndicated deal as a PDF statement and saves it under a
 * suggested file name. The file writer calls the PDF builder, which checks the investor index,
 * takes that investor's account and yearly cash flows from the waterfall result, and hands a
 * layout callback to the shared report renderer. The callback draws from the top down, and each
 * block moves the document's current position that the next one starts from. Errors come back as
 * FileError values and pass through the writer unchanged.
 */
#include "report/InvestorStatement.h"

#include "model/DisplayText.h"
#include "model/Money.h"
#include "report/ReportDocument.h"
#include "store/DealFileManager.h"

#include <algorithm>
#include <QColor>

namespace glimmox {

namespace {

const QColor ink(0x1C, 0x1C, 0x28);
const QColor secondary(0x6E, 0x6E, 0x78);
const QColor red(0xE0, 0x34, 0x2B);

// The caller builds `value` before this function can test `figure`, so it must not dereference a
// figure that holds an error. In that case `value` is ignored and the result is a dash followed by
// the error's description in parentheses.
QString figureText(const InvestorResult::Figure& figure, const QString& value)
{
    return figure ? value : QStringLiteral("\u2014 (%1)").arg(figure.error().errorDescription());
}

// Label and value rows from the current position, the labels in the left third.
void fieldRows(report::ReportDocument& document, const QList<std::pair<QString, QString>>& rows)
{
    const QFont label = document.font(10, true);
    const QFont value = document.font(10);
    const double labelWidth = document.width() / 3;
    for (const auto& [name, text] : rows) {
        // The row is as tall as the taller of its two wrapped texts, so a long investor name or
        // error description cannot run into the next row. Both texts are measured at the widths
        // they are drawn with below; change them together.
        const double height =
            std::max(document.textHeight(name, label, labelWidth - 8),
                     document.textHeight(text, value, document.width() - labelWidth));
        // Tested before either text is drawn, so that label and value land on the same page.
        if (!document.fits(height)) {
            document.newPage();
        }
        document.text(QRectF(0, document.y(), labelWidth - 8, height), name, label, secondary,
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        document.text(QRectF(labelWidth, document.y(), document.width() - labelWidth, height), text,
                      value, ink, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        document.advance(height + 5);
    }
}

// Needs an account and cash flows that belong to the same investor, since nothing here compares
// them.
void layOutStatement(report::ReportDocument& document, const Deal& deal,
                     const InvestorResult& account, const QList<double>& cashFlows,
                     const QLocale& userLocale, const QDateTime& created)
{
    const QLocale locale = documentLocale(userLocale);
    const QString dealName = deal.name.isEmpty() ? QStringLiteral("Untitled Deal") : deal.name;
    document.newPage();
    document.title(QStringLiteral("Investor Statement"));
    fieldRows(
        document,
        {{QStringLiteral("Investor"), account.name},
         {QStringLiteral("Deal"), dealName},
         {QStringLiteral("Date"), locale.toString(created.toUTC().date(), QLocale::LongFormat)},
         {QStringLiteral("Commitment"), wholeDollarText(account.commitment, locale)},
         {QStringLiteral("Share of the LP Side"), percentText(account.share * 100, 2, locale)}});
    document.advance(12);
    // Each conditional dereferences its figure only when it has a value; otherwise an empty string
    // is passed, which figureText discards in favour of the error.
    fieldRows(
        document,
        {{QStringLiteral("Contributions"), wholeDollarText(account.contributions, locale)},
         {QStringLiteral("Distributions"), wholeDollarText(account.distributions, locale)},
         {QStringLiteral("Profit"), wholeDollarText(account.profit, locale)},
         {QStringLiteral("IRR"),
          figureText(account.irr, account.irr ? percentText(*account.irr, 1, locale) : QString())},
         {QStringLiteral("Equity Multiple"),
          figureText(account.equityMultiple,
                     account.equityMultiple
                         ? locale.toString(*account.equityMultiple, 'f', 2) + QLatin1Char('x')
                         : QString())}});
    document.advance(18);

    QList<QList<report::TableCell>> cells;
    cells.reserve(cashFlows.size());
    for (qsizetype t = 0; t < cashFlows.size(); ++t) {
        // Years count from 0. A flow of -50000 gives a contribution of 50000, a distribution of 0
        // and a red cash flow; a flow of 0 gives zeros in the ink colour.
        const double flow = cashFlows[t];
        // A year's flow is its distribution less its contribution, and a year has only one.
        const double contribution = flow < 0 ? -flow : 0;
        const double distribution = flow > 0 ? flow : 0;
        cells.append({{QStringLiteral("Year %1").arg(t)},
                      {wholeDollarText(contribution, locale)},
                      {wholeDollarText(distribution, locale)},
                      {wholeDollarText(flow, locale), flow < 0 ? red : ink}});
    }
    report::addTable(document, QStringLiteral("Investor Statement (continued)"),
                     {{QStringLiteral("Year"), 0.7, Qt::AlignLeft},
                      {QStringLiteral("Contribution"), 1, Qt::AlignRight},
                      {QStringLiteral("Distribution"), 1, Qt::AlignRight},
                      {QStringLiteral("Cash Flow"), 1, Qt::AlignRight}},
                     cells);
}

} // namespace

std::expected<QByteArray, FileError> investorStatementPdf(const Deal& deal,
                                                          const SyndicationResult& waterfall,
                                                          qsizetype investor,
                                                          const DealReportOptions& options)
{
    // This must come before the list is indexed below. With three investors, 0 to 2 pass, while -1
    // and 3 return the error.
    if (investor < 0 || investor >= waterfall.investors.size()) {
        return std::unexpected(FileError{QStringLiteral("ExportError"), 2,
                                         QStringLiteral("Could not create the statement: the "
                                                        "deal has no such investor")});
    }
    const InvestorResult& account = waterfall.investors[investor];
    const QList<double> cashFlows = waterfall.cashFlowsOf(account);
    // The callback captures locals by reference, so it may run only while this call is active.
    return reportStylePdf(
        toolTipText(account.name) + QStringLiteral(" \u2014 Investor Statement"),
        [&](report::ReportDocument& document) {
            layOutStatement(document, deal, account, cashFlows, options.locale, options.created);
        },
        options);
}

std::expected<void, FileError> writeInvestorStatementFile(const QString& path, const Deal& deal,
                                                          const SyndicationResult& waterfall,
                                                          qsizetype investor,
                                                          const DealReportOptions& options)
{
    const auto bytes = investorStatementPdf(deal, waterfall, investor, options);
    // Returning here means a failed rendering never touches the file at `path`.
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return writeFileAtomically(path, *bytes);
}

QString investorStatementFileName(const Deal& deal, const QString& investor)
{
    constexpr qsizetype longestPart = 60;
    // Trimming comes before the emptiness test, so a name of spaces alone also becomes "Untitled
    // Deal".
    QString dealName = leadingText(deal.name.trimmed(), longestPart);
    if (dealName.isEmpty()) {
        dealName = QStringLiteral("Untitled Deal");
    }
    QString name = dealName + QStringLiteral(" - ") + leadingText(investor.trimmed(), longestPart);
    // Runs over the joined name, so both parts are covered. Path separators, colons and control
    // characters each become one hyphen: deal "Oak/Elm" and investor "A:B" give "Oak-Elm - A-B
    // Statement.pdf".
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20) {
            c = QLatin1Char('-');
        }
    }
    return name + QStringLiteral(" Statement.pdf");
}

} // namespace glimmox
