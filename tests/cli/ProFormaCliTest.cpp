// glimmox proforma and glimmox size-loan, and the pro forma's figures of analyze, against the
// engine's own numbers, on a deal that sets every input of the pro forma.
#include "engine/FinancialCalculator.h"
#include "engine/ProForma.h"
#include "model/DealJson.h"
#include "model/Money.h"
#include "tests/cli/CliTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

using namespace glimmox;
using nlohmann::ordered_json;

namespace {

using Outcome = glimmox::testing::ProgramRun;
using glimmox::testing::fixture;
using glimmox::testing::fixtureDeal;
using glimmox::testing::jsonLines;
using glimmox::testing::keysOf;
using glimmox::testing::runGlimmox;

// A JSON figure against the engine's, to the bit; null for an absent one.
void expectFigure(const ordered_json& value, const std::optional<double>& expected,
                  const std::string& what)
{
    // The engine leaves a figure empty when it does not apply to a year, and the program has to
    // write that as JSON null. A 0 would read as a real amount, so it fails here.
    if (!expected) {
        EXPECT_TRUE(value.is_null()) << what;
        return;
    }
    // The number check comes first because get<double>() throws on a value of another type.
    // ASSERT_TRUE leaves only this helper, so the caller still goes on to compare its next figure.
    ASSERT_TRUE(value.is_number()) << what;
    // There is no tolerance: the program has to print enough digits for the parsed double to be
    // the very value the engine holds. Rounding a figure to cents in the JSON output would fail
    // here.
    EXPECT_EQ(value.get<double>(), *expected) << what;
}

// The pro forma's deal with its refinance moved into the sale year.
QString refusedDeal(const QTemporaryDir& folder)
{
    // It starts from the fixture the other tests accept, which has to carry a refinance because
    // the next line writes through it. The year is then the only thing left to refuse.
    Deal deal = fixtureDeal("pro-forma.json");
    // The sale falls in the year holdPeriod, and a refinance must come before it, so an equal year
    // is the nearest value that is refused. With a hold of 10 years, 9 would pass this rule and 10
    // does not.
    deal.refinance->year = deal.holdPeriod;
    const QString path = folder.filePath(QStringLiteral("refused.json"));
    // The file object is local, so its destructor flushes and closes it on return, before the
    // caller starts the program. The file lives in the caller's folder and goes with it, so that
    // folder must outlast the run.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*encodeDealFile(deal));
    return path;
}

} // namespace

TEST(CliProForma, JsonLinesAreTheEnginesYearsAndSourcesAndUses)
{
    // The expected figures are calculated in this process from the same fixture the program reads.
    // value() throws if the engine refuses the deal, which ends the test rather than comparing
    // against nothing.
    const Deal deal = fixtureDeal("pro-forma.json");
    const QList<ProFormaYear> years = ProForma::calculate(deal).value();
    const SourcesAndUses table = ProForma::sourcesAndUses(deal).value();

    const Outcome run = runGlimmox(
        {QStringLiteral("proforma"), QStringLiteral("--json"), fixture("pro-forma.json")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto lines = jsonLines(run.out);
    // One line for the sources and uses comes first, then one for each year of the hold: 10 years
    // would make 11 lines. It is an ASSERT because the lines are indexed from here on.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(deal.holdPeriod) + 1);

    ASSERT_EQ(keysOf(lines[0]), std::vector<std::string>{"sourcesAndUses"});
    const ordered_json& sources = lines[0]["sourcesAndUses"];
    // The vectors are compared in order, so the sequence of the keys is part of the format as well
    // as their names. ordered_json is what keeps the order in which they were written; plain json
    // would sort them.
    EXPECT_EQ(keysOf(sources),
              (std::vector<std::string>{"purchasePrice", "closingCosts", "rehabCost",
                                        "acquisitionFee", "totalUses", "loan", "equity", "lpEquity",
                                        "gpEquity", "totalSources", "difference"}));
    expectFigure(sources["totalUses"], table.totalUses, "totalUses");
    expectFigure(sources["equity"], table.equity, "equity");
    expectFigure(sources["acquisitionFee"], table.acquisitionFee, "acquisitionFee");
    expectFigure(sources["difference"], table.difference, "difference");

    const std::vector<std::string> yearKeys{"year",
                                            "grossPotentialRent",
                                            "otherIncome",
                                            "vacancyLoss",
                                            "effectiveGrossIncome",
                                            "management",
                                            "maintenance",
                                            "reserves",
                                            "operatingExpenses",
                                            "netOperatingIncome",
                                            "debtService",
                                            "capitalSpending",
                                            "refinanceProceeds",
                                            "salePrice",
                                            "sellingCosts",
                                            "loanPayoff",
                                            "saleProceeds",
                                            "cashFlow",
                                            "debtCoverage",
                                            "noiPerUnit"};
    for (qsizetype i = 0; i < years.size(); ++i) {
        const ProFormaYear& year = years[i];
        const ordered_json& line = lines[static_cast<std::size_t>(i) + 1];
        SCOPED_TRACE(year.year);
        EXPECT_EQ(keysOf(line), yearKeys);
        EXPECT_EQ(line["year"], year.year);
        expectFigure(line["grossPotentialRent"], year.grossPotentialRent, "rent");
        expectFigure(line["vacancyLoss"], year.vacancyLoss, "vacancy");
        expectFigure(line["netOperatingIncome"], year.netOperatingIncome, "NOI");
        expectFigure(line["debtService"], year.debtService, "debt service");
        expectFigure(line["capitalSpending"], year.capitalSpending, "capital");
        expectFigure(line["refinanceProceeds"], year.refinanceProceeds, "refinance");
        expectFigure(line["salePrice"], year.salePrice, "sale price");
        expectFigure(line["loanPayoff"], year.loanPayoff, "payoff");
        expectFigure(line["saleProceeds"], year.saleProceeds, "proceeds");
        expectFigure(line["cashFlow"], year.cashFlow, "cash flow");
        expectFigure(line["debtCoverage"], year.debtCoverage, "coverage");
        expectFigure(line["noiPerUnit"], year.noiPerUnit, "per unit");
    }
    // Only the last year has a sale, so the first year's price is null, not 0. This assumes a hold
    // of more than one year, since otherwise both lines would be the same one.
    EXPECT_TRUE(lines[1]["salePrice"].is_null());
    EXPECT_FALSE(lines.back()["salePrice"].is_null());
    EXPECT_NE(lines[4]["refinanceProceeds"].get<double>(), 0) << "the refinance year";

    // cashflows follows the same projection: its years are the pro forma's cash flows.
    const Outcome flows = runGlimmox(
        {QStringLiteral("cashflows"), QStringLiteral("--json"), fixture("pro-forma.json")});
    const auto flowLines = jsonLines(flows.out);
    // The output of cashflows also has one line ahead of its first year, so the same index means
    // the same year in both outputs and no shift is needed.
    ASSERT_EQ(flowLines.size(), lines.size());
    for (std::size_t year = 1; year < flowLines.size(); ++year) {
        EXPECT_EQ(flowLines[year]["cashFlow"], lines[year]["cashFlow"]) << year;
    }
    // amortization shows the new loan from the refinance year's end.
    const Outcome amortization = runGlimmox(
        {QStringLiteral("amortization"), QStringLiteral("--json"), fixture("pro-forma.json")});
    const auto amortizationLines = jsonLines(amortization.out);
    const auto engineYears = FinancialCalculator::calculateAmortization(deal).value();
    ASSERT_EQ(amortizationLines.size(), static_cast<std::size_t>(engineYears.size()));
    for (qsizetype i = 0; i < engineYears.size(); ++i) {
        EXPECT_EQ(amortizationLines[static_cast<std::size_t>(i)]["balance"].get<double>(),
                  engineYears[i].balance);
    }
    EXPECT_EQ(amortizationLines[0]["principal"], 0.0) << "interest only";
    EXPECT_GT(amortizationLines[3]["balance"].get<double>(), 840'000) << "the new, larger loan";
}

TEST(CliProForma, TableHasTheYearsAcrossAndTheSourcesAndUses)
{
    const Deal deal = fixtureDeal("pro-forma.json");
    const QList<ProFormaYear> years = ProForma::calculate(deal).value();
    const Outcome run = runGlimmox({QStringLiteral("proforma"), fixture("pro-forma.json")});
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    // Each year's heading is two words, so splitting at the spaces gives two pieces a year, and 10
    // years give 20. The line over the row titles must be empty of other words for the count to
    // hold.
    EXPECT_EQ(lines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 2 * years.size());
    // Finds the first line that has this title followed by two spaces and returns its cells. The
    // two spaces keep a title from matching a longer one that begins with the same words. Cells
    // are split at spaces, so this suits only values without a space inside, such as "$1,224,000".
    const auto row = [&](const QString& title) {
        for (const QString& line : lines) {
            if (line.startsWith(title + QStringLiteral("  "))) {
                return line.mid(title.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
        }
        // A row that is not there gives an empty list, which is how the test for Difference below
        // tells that the table left it out. The explicit type also has to match what split()
        // returns above.
        return QStringList();
    };
    QStringList cashFlows;
    for (const ProFormaYear& year : years) {
        // The locale is named so that the expected text has US separators and signs whatever the
        // machine running the test is set to.
        cashFlows.append(
            wholeDollarText(year.cashFlow, QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    EXPECT_EQ(row(QStringLiteral("Cash Flow")), cashFlows);
    const QStringList salePrices = row(QStringLiteral("Sale Price"));
    // The size is asserted first because first() on an empty list is undefined. A year without a
    // sale still fills its cell with a dash, the table's counterpart of null, so there is one cell
    // for each year.
    ASSERT_EQ(salePrices.size(), years.size());
    EXPECT_EQ(salePrices.first(), QStringLiteral("\u2014")) << "the sale is in the last year";
    EXPECT_EQ(row(QStringLiteral("NOI per Unit")).size(), years.size());
    EXPECT_EQ(row(QStringLiteral("Total Uses")), QStringList{QStringLiteral("$1,224,000")});
    EXPECT_TRUE(row(QStringLiteral("Difference")).isEmpty()) << "they balance";

    // Without units there is no per-unit row; a down payment and a loan short of the price
    // show the difference.
    QTemporaryDir folder;
    Deal unbalanced = fixtureDeal("with-interest.json");
    // Taking 5,000 from the down payment leaves the sources 5,000 below the uses. The difference
    // is sources less uses, so the amount looked for below is negative.
    unbalanced.downPayment -= 5'000;
    const QString path = folder.filePath(QStringLiteral("short.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*encodeDealFile(unbalanced));
    // QFile buffers what is written, and this object lives to the end of the test. Without the
    // close the program could read an empty or cut-off file.
    file.close();
    const Outcome plain = runGlimmox({QStringLiteral("proforma"), path});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_FALSE(plain.out.contains("NOI per Unit"));
    EXPECT_TRUE(plain.out.contains("Difference")) << plain.out.toStdString();
    EXPECT_TRUE(plain.out.contains(
        wholeDollarText(-5'000, QLocale(QLocale::English, QLocale::UnitedStates)).toUtf8()))
        << plain.out.toStdString();

    // A deal the validation refuses: the message, exit 1, and nothing on standard output.
    for (const QString& command : {QStringLiteral("proforma"), QStringLiteral("size-loan")}) {
        QStringList arguments{command, refusedDeal(folder)};
        // size-loan wants at least one limit and otherwise ends with status 2. Giving it one,
        // placed between the command and the file, leaves the deal as the only thing to refuse.
        if (command == QStringLiteral("size-loan")) {
            arguments.insert(1, QStringLiteral("--ltv=75"));
        }
        const Outcome broken = runGlimmox(arguments);
        // Status 1 means the command line was fine but the deal was not; a wrong command line
        // gives 2, as the size-loan test below checks. Scripts can tell the two apart without
        // reading the message.
        EXPECT_EQ(broken.exitCode, 1) << command.toStdString();
        EXPECT_TRUE(broken.errors.contains(
            QStringLiteral("Refinance year must be after the purchase and before the sale")))
            << broken.errors.toStdString();
        EXPECT_TRUE(broken.out.isEmpty());
    }
}

TEST(CliSizeLoan, TheEnginesSizingAndUsageErrors)
{
    const Deal deal = fixtureDeal("pro-forma.json");
    // Only two of the three limits are named, so the debt yield stays unset. The JSON below must
    // then keep its debtYieldLimit key and give it null.
    const LoanSizing expected =
        ProForma::sizeLoan(deal, {.loanToValue = 75, .debtCoverage = 1.25}).value();
    // One limit is written as two arguments and the other with an equals sign, so both spellings
    // are covered in one run.
    const Outcome json = runGlimmox({QStringLiteral("size-loan"), QStringLiteral("--json"),
                                     QStringLiteral("--ltv"), QStringLiteral("75"),
                                     QStringLiteral("--dscr=1.25"), fixture("pro-forma.json")});
    EXPECT_EQ(json.exitCode, 0) << json.errors.toStdString();
    const auto lines = jsonLines(json.out);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(keysOf(lines[0]),
              (std::vector<std::string>{"loanToValueLimit", "debtCoverageLimit", "debtYieldLimit",
                                        "maximumLoan", "binding"}));
    expectFigure(lines[0]["loanToValueLimit"], expected.loanToValueLimit, "ltv");
    expectFigure(lines[0]["debtCoverageLimit"], expected.debtCoverageLimit, "dscr");
    EXPECT_TRUE(lines[0]["debtYieldLimit"].is_null()) << "not asked";
    expectFigure(lines[0]["maximumLoan"], expected.maximumLoan, "maximum");
    EXPECT_EQ(lines[0]["binding"], std::string(expected.binding));

    const Outcome table = runGlimmox({QStringLiteral("size-loan"), QStringLiteral("--debt-yield"),
                                      QStringLiteral("9.5"), QStringLiteral("--ltv"),
                                      QStringLiteral("90"), fixture("pro-forma.json")});
    EXPECT_EQ(table.exitCode, 0);
    // The text includes the spaces between the columns, so a change of the table's widths fails
    // here too. Debt yield is net operating income over the loan: at 9.5%, $974,652 stands for an
    // income of about $92,592. It binds because the 90% loan-to-value limit allows more.
    EXPECT_TRUE(table.out.contains("Debt Yield (binds)   9.5%    $974,652"))
        << table.out.toStdString();
    EXPECT_TRUE(table.out.contains("Maximum Loan")) << table.out.toStdString();

    // Each case is the arguments after the command name and a part of the message they must give.
    // The numbers sit at or past the limits: 120 is over the 100% allowed, 0 is excluded by "above
    // 0", and "inf", which many number parsers accept, has to count as no number.
    const struct
    {
        QStringList arguments;
        const char* message;
    } usage[] = {
        {{fixture("pro-forma.json")}, "Give at least one limit"},
        {{QStringLiteral("--ltv"), QStringLiteral("much"), fixture("pro-forma.json")},
         "--ltv needs a number, found 'much'"},
        {{QStringLiteral("--ltv"), QStringLiteral("120"), fixture("pro-forma.json")},
         "Loan-to-value limit must be above 0% and at most 100%"},
        {{QStringLiteral("--dscr"), QStringLiteral("0"), fixture("pro-forma.json")},
         "Debt coverage limit must be above 0 and at most 10"},
        {{QStringLiteral("--debt-yield"), QStringLiteral("inf"), fixture("pro-forma.json")},
         "--debt-yield needs a number"},
        {{QStringLiteral("--ltv"), QStringLiteral("75"), fixture("pro-forma.json"),
          fixture("with-interest.json")},
         "size-loan takes exactly one deal file"},
        {{QStringLiteral("--irr"), QStringLiteral("12"), fixture("pro-forma.json")},
         "size-loan takes no --irr"},
    };
    for (const auto& c : usage) {
        const Outcome run = runGlimmox(QStringList{QStringLiteral("size-loan")} + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// analyze's pro forma figures are the engine's to the bit.
TEST(CliProForma, AnalyzeCarriesTheProFormasFigures)
{
    const CalculationResult expected =
        FinancialCalculator::calculateAllMetrics(fixtureDeal("pro-forma.json"));
    // The result carries its own error, so it is checked before any figure is used as an
    // expectation.
    ASSERT_FALSE(expected.error());
    const Outcome run = runGlimmox(
        {QStringLiteral("analyze"), QStringLiteral("--json"), fixture("pro-forma.json")});
    EXPECT_EQ(run.exitCode, 0);
    const auto lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 1U);
    expectFigure(lines[0]["pricePerUnit"], expected.pricePerUnit(), "price per unit");
    expectFigure(lines[0]["noiPerUnit"], expected.noiPerUnit(), "NOI per unit");
    expectFigure(lines[0]["rentPerUnit"], expected.rentPerUnit(), "rent per unit");
    expectFigure(lines[0]["refinanceProceeds"], expected.refinanceProceeds(), "refinance");
    expectFigure(lines[0]["exitValue"], expected.exitValue(), "exit value");
    // The comparisons above have the same engine on both sides and would agree even on a wrong
    // figure. These two fixed amounts tie the output to the fixture itself.
    EXPECT_EQ(lines[0]["pricePerUnit"], 100'000.0);
    EXPECT_EQ(lines[0]["rentPerUnit"], 1'000.0);
}
