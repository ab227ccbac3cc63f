/*
 * Produces PDF and workbook documents from deals and writes them to a named file, or through
 * writeDocumentOut when the output name is "-". The report, workbook and statement functions
 * follow one path: refuse an unsuitable output, read the deal, build the document, write it. A
 * failure on the way is reported and becomes the exit code. PDF export differs in taking deals
 * that are already loaded.
 */
#include "cli/DocumentCommands.h"

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DealInput.h"
#include "cli/Report.h"
#include "engine/FinancialCalculator.h"
#include "report/DealReport.h"
#include "report/DealWorkbook.h"
#include "report/InvestorStatement.h"
#include "store/DealExports.h"
#include "store/DealFileManager.h"

#include <algorithm>
#include <QGuiApplication>

namespace glimmox::cli {

int exportPdf(const QString& out, const QList<Deal>& deals)
{
    if (out != QStringLiteral("-")) {
        if (const auto written = writePdfFile(out, deals); !written) {
            // The description names the file already.
            writeError(written.error().localizedDescription);
            return exitUsageOrInput;
        }
        return exitSuccess;
    }
    const auto document = pdfDocument(deals);
    if (!document) {
        writeError(document.error().localizedDescription);
        return exitUsageOrInput;
    }
    return writeDocumentOut(*document);
}

int writeReport(const QString& out, const QString& file, const ReportChoices& choices)
{
    // The cast gives null both for a plain QCoreApplication and when no application object exists.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Laying out text needs the font database of a GUI application.
        writeError(QStringLiteral("report cannot lay out text in this process"));
        return exitUsageOrInput;
    }
    // The input file is passed along with the output, so the refusal can weigh one against the
    // other before the deal is read or anything written.
    if (const std::optional<QString> refused =
            refusedOutput(QStringLiteral("report"), out, {file})) {
        writeError(*refused);
        return exitUsageOrInput;
    }
    DealReportOptions options = defaultReportOptions();
    options.sponsorName = choices.sponsorName;
    options.disclaimer = choices.disclaimer;
    // A page size other than "letter" or "a4", including an empty one, leaves the default in
    // place.
    if (choices.pageSize == QStringLiteral("letter")) {
        options.pageSize = QPageSize::Letter;
    } else if (choices.pageSize == QStringLiteral("a4")) {
        options.pageSize = QPageSize::A4;
    }
    // A named logo that cannot be read stops the report instead of being left out.
    if (!choices.logoFile.isEmpty()) {
        const auto logo = readReportLogo(choices.logoFile);
        if (!logo) {
            writeError(logo.error());
            writeError(QStringLiteral("%1: not written").arg(out));
            return exitUsageOrInput;
        }
        options.logo = *logo;
    }
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        writeError(QStringLiteral("%1: not written").arg(out));
        return exitUsageOrInput;
    }
    // A failed calculation does not stop the report: the error travels inside data.metrics and is
    // looked at after the document is written.
    const DealReportData data = collectDealReportData(*deal);
    if (out == QStringLiteral("-")) {
        const auto bytes = dealReportPdf(data, options);
        if (!bytes) {
            writeError(bytes.error().localizedDescription);
            return exitUsageOrInput;
        }
        // Success is not returned here, because the calculation check below still has to run.
        if (writeDocumentOut(*bytes) != exitSuccess) {
            return exitUsageOrInput;
        }
    } else if (const auto written = writeDealReportFile(out, data, options); !written) {
        writeError(written.error().localizedDescription);
        return exitUsageOrInput;
    }
    if (data.calculationFailed()) {
        // The report is written with the error in place of the figures.
        writeError(file + QStringLiteral(": ") + *data.metrics.error());
        // This code is returned although the document exists; in writeWorkbook and writeStatement
        // the same code means that nothing was written.
        return exitCalculation;
    }
    return exitSuccess;
}

int writeWorkbook(const QString& out, const QString& file)
{
    if (const std::optional<QString> refused =
            refusedOutput(QStringLiteral("workbook"), out, {file})) {
        writeError(*refused);
        return exitUsageOrInput;
    }
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        writeError(QStringLiteral("%1: not written").arg(out));
        return exitUsageOrInput;
    }
    // A deal whose calculation fails has no figures to put in a workbook.
    const auto bytes = dealWorkbook(*deal);
    if (!bytes) {
        writeError(file + QStringLiteral(": ") + bytes.error());
        writeError(QStringLiteral("%1: not written").arg(out));
        return exitCalculation;
    }
    if (out == QStringLiteral("-")) {
        return writeDocumentOut(*bytes) == exitSuccess ? exitSuccess : exitUsageOrInput;
    }
    // The complete workbook is in memory by now, so a failed calculation has already returned and
    // left a file at this path untouched.
    if (const auto written = writeFileAtomically(out, *bytes); !written) {
        writeError(written.error().localizedDescription);
        return exitUsageOrInput;
    }
    return exitSuccess;
}

int writeStatement(const QString& out, const QString& file, const QString& investor)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        writeError(QStringLiteral("statement cannot lay out text in this process"));
        return exitUsageOrInput;
    }
    if (const std::optional<QString> refused =
            refusedOutput(QStringLiteral("statement"), out, {file})) {
        writeError(*refused);
        return exitUsageOrInput;
    }
    const QString notWritten = QStringLiteral("%1: not written").arg(out);
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        writeError(notWritten);
        return exitUsageOrInput;
    }
    // Finds the position by exact name, and the first of two equal names wins. With investors A, B
    // and C, asking for B gives 1 and asking for D gives 3, the size of the list, which means not
    // found. The 0 for a deal without a syndication is a filler: the next test looks at the
    // syndication first and returns.
    const qsizetype index = deal->syndication ? std::ranges::find(deal->syndication->investors,
                                                                  investor, &Investor::name) -
                                                    deal->syndication->investors.begin()
                                              : 0;
    if (!deal->syndication || index == deal->syndication->investors.size()) {
        writeError(QStringLiteral("%1: the deal has no investor named \"%2\"")
                       .arg(file, visibleText(investor)));
        writeError(notWritten);
        return exitUsageOrInput;
    }
    // Calculated before the output is chosen, so both ways of writing share one waterfall and a
    // failure leaves no document behind.
    const auto waterfall = FinancialCalculator::calculateSyndication(*deal);
    if (!waterfall) {
        writeError(file + QStringLiteral(": ") + waterfall.error().errorDescription());
        writeError(notWritten);
        return exitCalculation;
    }
    if (out == QStringLiteral("-")) {
        // The index counts within this deal's own investor list, so the deal passed here must be
        // the one searched above.
        const auto bytes = investorStatementPdf(*deal, *waterfall, index, defaultReportOptions());
        if (!bytes) {
            writeError(bytes.error().localizedDescription);
            return exitUsageOrInput;
        }
        return writeDocumentOut(*bytes) == exitSuccess ? exitSuccess : exitUsageOrInput;
    }
    if (const auto written =
            writeInvestorStatementFile(out, *deal, *waterfall, index, defaultReportOptions());
        !written) {
        writeError(written.error().localizedDescription);
        return exitUsageOrInput;
    }
    return exitSuccess;
}

} // namespace glimmox::cli
