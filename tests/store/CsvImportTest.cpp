// Reading deals from CSV: the export's own text reads back to the same inputs, columns are
// found by their header, and every bad row is named with its line while nothing is read.
#include "engine/FinancialCalculator.h"
#include "store/DealCsvImport.h"
#include "store/DealExports.h"
#include "store/DealFileManager.h"
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTimeZone>

namespace glimmox {
namespace {

using testing::sampleDeal;

// The inputs a CSV carries: everything but the id and the instants.
void expectSameInputs(const Deal& read, const Deal& written)
{
    // Numbers are compared exactly, without a tolerance, because the export writes text that reads
    // back to the same double. Optional inputs are not looked at here; the test that covers them
    // compares whole deals instead.
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.purchasePrice, written.purchasePrice);
    EXPECT_EQ(read.downPayment, written.downPayment);
    EXPECT_EQ(read.loanAmount, written.loanAmount);
    EXPECT_EQ(read.interestRate, written.interestRate);
    EXPECT_EQ(read.loanTerm, written.loanTerm);
    EXPECT_EQ(read.monthlyRent, written.monthlyRent);
    EXPECT_EQ(read.vacancy, written.vacancy);
    EXPECT_EQ(read.expenses, written.expenses);
    EXPECT_EQ(read.appreciation, written.appreciation);
    EXPECT_EQ(read.holdPeriod, written.holdPeriod);
}

TEST(CsvImport, TheExportReadsBackToTheSameInputs)
{
    // The name needs quoting for three reasons at once: a comma, inner quotes and a line break
    // that makes the record span two lines.
    Deal odd = sampleDeal(QStringLiteral("Comma, \"quoted\"\nand a line break"));
    // The sum is 0.30000000000000004, which needs all seventeen digits to survive. The next two
    // values, 1e-7 and 1e17, are written with an exponent, so the reader has to accept that form
    // too.
    odd.purchasePrice = 0.1 + 0.2;
    odd.interestRate = 1e-7;
    odd.expenses = 1e17;
    // The sample deal has 30 and 5 here, so other values show whether the two whole-number columns
    // are really read and not mixed up.
    odd.loanTerm = 15;
    odd.holdPeriod = 12;
    const QList<Deal> written{sampleDeal(QStringLiteral("Main St")), odd, sampleDeal(QString())};

    const auto read = readDealsCsv(
        csvText(written, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()));

    // On failure the result holds a list of messages, joined here so that the test log shows which
    // rows were refused.
    ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
    ASSERT_EQ(read->size(), written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameInputs(read->at(i), written.at(i));
        // The CSV has no id column, so an imported row must not pass for the deal it was exported
        // from.
        EXPECT_NE(read->at(i).id, written.at(i).id) << "imported rows are new deals";
    }
}

TEST(CsvImport, ColumnsAreFoundByTheirHeaderInAnyOrder)
{
    // Several liberties of hand-made files in one text: Windows line ends, an unknown column, an
    // empty line and spaces around a number. The ignored cell of the second row contains a comma,
    // so it still has to be parsed as one quoted field, or "Pine" would land in the wrong column.
    const QByteArray text = "Monthly Rent,Notes,Name,Purchase Price\r\n"
                            "2100,ignored,Oak,310000.5\r\n"
                            "\r\n"
                            " 900 ,\"also, ignored\",\"Pine\",120000\r\n";
    const auto read = readDealsCsv(text);
    ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(read->at(0).name, QStringLiteral("Oak"));
    EXPECT_EQ(read->at(0).purchasePrice, 310000.5);
    EXPECT_EQ(read->at(0).monthlyRent, 2100);
    EXPECT_EQ(read->at(1).monthlyRent, 900);
    // A freshly built deal supplies the expected values, so the test stays right if the defaults
    // change.
    const Deal defaults;
    EXPECT_EQ(read->at(1).vacancy, defaults.vacancy) << "a column left out keeps the default";
    EXPECT_EQ(read->at(1).loanTerm, defaults.loanTerm);

    // A line holding only "" is a deal without a name; an empty line is nothing.
    const auto unnamed = readDealsCsv("Name\n\n\"\"\n\n");
    ASSERT_TRUE(unnamed.has_value());
    ASSERT_EQ(unnamed->size(), 1);
    EXPECT_TRUE(unnamed->at(0).name.isEmpty());
}

// A name the export guarded against spreadsheet formulas reads back without the guard; an
// apostrophe before anything else is part of the name.
TEST(CsvImport, TheFormulaGuardApostropheIsDropped)
{
    // The apostrophe goes only when the next character is one that the export guards, so
    // "'=SUM(A1)" becomes "=SUM(A1)", while "'Tis the Season" keeps its first character. In
    // "O'Hare" it is not at the start and is left alone.
    const QByteArray text = "Name\n\"'=SUM(A1)\"\n\"'+1\"\n\"'-2\"\n\"'@home\"\n\"'\tTab\"\n\"'Tis "
                            "the Season\"\n\"O'Hare\"\n";
    const auto read = readDealsCsv(text);
    ASSERT_TRUE(read.has_value());
    QStringList names;
    for (const Deal& deal : *read) {
        names.append(deal.name);
    }
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("=SUM(A1)"), QStringLiteral("+1"), QStringLiteral("-2"),
                           QStringLiteral("@home"), QStringLiteral("\tTab"),
                           QStringLiteral("'Tis the Season"), QStringLiteral("O'Hare")}));
}

// Deals that set the optional inputs in different mixes, so that each column is set by some
// deals and left empty by others.
QList<Deal> variedDeals()
{
    // Sets no optional input, so in the shared text its optional cells are empty and must read
    // back as unset, not as zero.
    Deal plain = sampleDeal(QStringLiteral("Plain"));

    Deal underwritten = sampleDeal(QStringLiteral("Underwritten"));
    underwritten.closingCosts = 7500;
    underwritten.rehabCost = 30000;
    underwritten.afterRepairValue = 310000;
    underwritten.otherMonthlyIncome = 150.5;
    underwritten.managementRate = 8;
    // Again 0.30000000000000004, to show that the optional columns keep full precision as well.
    underwritten.capitalReserveRate = 0.1 + 0.2;
    underwritten.discountRate = 9.25;

    Deal syndicated = sampleDeal(QStringLiteral("Syndicated, \"three tiers\""));
    // The two numbers of a short tier are its hurdle and the LP share, so {8, 90} is a hurdle of 8
    // with 90 for the LP.
    syndicated.syndication = Syndication{.lpEquityShare = 85,
                                         .acquisitionFeeRate = 2,
                                         .assetManagementFeeRate = 1.5,
                                         .tiers = {{8, 90}, {12, 80}, {18, 70}},
                                         .residualLpShare = 60};
    syndicated.expenseGrowth = 2.5;
    syndicated.sellingCostRate = 5;

    // The leading equals sign sends this name through the formula guard on the way out and back
    // again.
    Deal sponsor = sampleDeal(QStringLiteral("=Sponsor"));
    sponsor.units = 12;
    sponsor.exitCapRate = 6.75;
    sponsor.interestOnlyYears = 2;
    // Each entry is a year and an amount. The whole list travels in a single cell, as
    // "1:25000.0;3:10000.5".
    sponsor.capex = {{1, 25000}, {3, 10000.5}};
    sponsor.refinance = Refinance{.year = 3,
                                  .loanToValue = 70,
                                  .interestRate = 5.5,
                                  .loanTerm = 25,
                                  .interestOnlyYears = 1,
                                  .costRate = 1.25};
    sponsor.syndication = Syndication::standard();
    sponsor.syndication->tiers = {{8, 100}};
    // A negative number begins with a minus sign, yet it must stay a number: the formula guard is
    // for names.
    sponsor.rentGrowth = -1;
    sponsor.maintenanceRate = 5;

    Deal untiered = sampleDeal(QStringLiteral("No tiers"));
    // A syndication without tiers is different from no syndication. The tier cells are empty, so
    // its other cells must be enough to bring it back.
    untiered.syndication = Syndication{};
    untiered.syndication->tiers.clear();

    // Tiers of every kind, the GP's capital carved out, investors whose names a CSV and JSON
    // must both quote, and risk ranges with the run's paths and seed.
    Deal waterfall = sampleDeal(QStringLiteral("Every kind of tier"));
    // Each tier fills only the fields that its kind uses, so the columns of one tier number are
    // not the same as those of the next. The investors are the hardest cell: JSON quotes the inner
    // quotes first, and CSV then doubles the quotes of the result. The name "=cmd" sits inside
    // that JSON and must come back unchanged.
    waterfall.syndication =
        Syndication{.lpEquityShare = 90,
                    .tiers = {{.lpShare = 100, .kind = TierKind::pref, .rate = 7.5},
                              {.kind = TierKind::catchUp, .gpShare = 100, .target = 20},
                              {.hurdle = 12, .lpShare = 80},
                              {.lpShare = 75, .kind = TierKind::multiple, .multiple = 2.5}},
                    .residualLpShare = 60,
                    .gpCapital = GpCapital::carvedOut,
                    .investors = {{QStringLiteral("Ada \"the first\", LLC"), 250000.5},
                                  {QStringLiteral("B\u00e9la; [trust]"), 1e-3},
                                  {QStringLiteral("=cmd"), 75000}}};
    // Only two of the ranges are given, so the others must stay unset. Zero is a real value here:
    // the seed and the low end of the overrun range have to come back as 0.
    waterfall.risk = RiskInputs{.rentGrowth = TriangularRange{-1, 2.5, 4},
                                .capexOverrun = TriangularRange{0, 10, 40},
                                .paths = 2500,
                                .seed = 0};

    return {plain, underwritten, syndicated, sponsor, untiered, waterfall};
}

void expectSameFigures(const Deal& read, const Deal& written)
{
    // Runs the full calculation on both deals and compares exactly. The error is compared too, so
    // a deal that cannot be calculated must fail in the same way after the round trip.
    const CalculationResult a = FinancialCalculator::calculateAllMetrics(read);
    const CalculationResult b = FinancialCalculator::calculateAllMetrics(written);
    EXPECT_EQ(a.error(), b.error());
    EXPECT_EQ(a.cashOnCash(), b.cashOnCash());
    EXPECT_EQ(a.irr(), b.irr());
    EXPECT_EQ(a.otherIrrs(), b.otherIrrs());
    EXPECT_EQ(a.npv(), b.npv());
    EXPECT_EQ(a.capRate(), b.capRate());
    EXPECT_EQ(a.debtCoverageRatio(), b.debtCoverageRatio());
    EXPECT_EQ(a.glimmoxScore(), b.glimmoxScore());
    EXPECT_EQ(a.underwriting(), b.underwriting());
}

// The export keeps every input the deal sets: read back, each deal is the one written (but
// for its id and dates) and gets the same figures; saved as a deal file and read again, the
// imported deal is still the same, the pro forma's inputs included.
TEST(CsvImport, EveryOptionalInputSurvivesTheExportAndTheDealFile)
{
    // The deals go into one text, so each row also carries empty cells for columns that only other
    // deals set. Exporting them one by one would not test that.
    const QList<Deal> written = variedDeals();
    const QByteArray text =
        csvText(written, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
    const auto read = readDealsCsv(text);
    ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
    ASSERT_EQ(read->size(), written.size());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (qsizetype i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written.at(i).name.toStdString());
        // A copy takes over the id and both dates, which the import does not preserve. After that,
        // one comparison of whole deals covers the remaining fields, including ones added to the
        // comparison later.
        Deal back = read->at(i);
        back.id = written.at(i).id;
        back.createdDate = written.at(i).createdDate;
        back.modifiedDate = written.at(i).modifiedDate;
        EXPECT_EQ(back, written.at(i)) << text.constData();
        expectSameFigures(read->at(i), written.at(i));

        // The index gives each deal its own file, so no round can read what an earlier one saved.
        const QString path = folder.filePath(QStringLiteral("deal%1.json").arg(i));
        // Saves the deal as imported, not the adjusted copy, so the file carries the new id and
        // the comparison below checks that as well.
        const auto saved = writeDealFile(path, read->at(i));
        ASSERT_TRUE(saved.has_value()) << saved.error().localizedDescription.toStdString();
        auto reopened = readDealFile(path);
        ASSERT_TRUE(reopened.has_value()) << reopened.error().localizedDescription.toStdString();
        // The deal file keeps its instants to the second; everything else comes back whole.
        reopened->filePath.reset();
        // Dropping the fraction of a second can move the instant by up to a second, hence the
        // tolerance. The dates are checked first and only then copied over, so that the comparison
        // of whole deals can be exact.
        EXPECT_LE(std::abs(reopened->createdDate.secsTo(read->at(i).createdDate)), 1);
        reopened->createdDate = read->at(i).createdDate;
        reopened->modifiedDate = read->at(i).modifiedDate;
        EXPECT_EQ(*reopened, read->at(i));
        // Compares with the deal first written, which closes the chain from export through import
        // to the saved file.
        expectSameFigures(*reopened, written.at(i));
    }
}

// The optional columns come after the twelve, only those some deal sets, in the order of the
// deal's fields; a deal that does not set one leaves its cell empty.
TEST(CsvText, OptionalColumnsAreThoseTheDealsSet)
{
    // Header and row are kept here without their line break, because the optional columns are
    // appended to the same line.
    const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);
    const QByteArray base = "Name,Purchase Price,Down Payment,Loan Amount,Interest Rate,Loan "
                            "Term,Monthly Rent,Vacancy Rate,Annual Expenses,Appreciation "
                            "Rate,Hold Period,Created Date";
    const QByteArray baseRow =
        "250000.0,50000.0,200000.0,6.5,30,2000.0,5.0,6000.0,3.0,5,\"12/25/24\"";
    Deal plain = sampleDeal(QStringLiteral("Plain"));
    Deal set = sampleDeal(QStringLiteral("Set"));
    // Assigned before the closing costs on purpose of contrast: the columns below follow the order
    // of the fields, not the order in which they were set.
    set.discountRate = 9;
    set.closingCosts = 1000;
    set.capex = {{2, 5000}, {4, 250.5}};
    // Only the tiers are given, yet the syndication's other cells are written with their defaults:
    // 90.0, 0.0, 0.0 and a residual share of 70.0.
    set.syndication = Syndication{.tiers = {{8, 90}, {12, 80}}};

    EXPECT_EQ(csvText({plain}, unitedStates, QTimeZone::utc()),
              base + "\n\"Plain\"," + baseRow + "\n")
        << "nothing optional: the twelve columns alone";
    // One deal with optional inputs is enough to add the eleven columns to every row. The plain
    // deal therefore ends in eleven commas, one before each empty cell, so both rows have as many
    // fields as the header.
    EXPECT_EQ(csvText({plain, set}, unitedStates, QTimeZone::utc()),
              base +
                  ",Closing Costs,Discount Rate,Capital Plan,LP Equity Share,Acquisition Fee,"
                  "Asset Management Fee,Tier 1 Hurdle,Tier 1 LP Share,Tier 2 Hurdle,Tier 2 LP "
                  "Share,Residual LP Share\n"
                  "\"Plain\"," +
                  baseRow + ",,,,,,,,,,,\n\"Set\"," + baseRow +
                  ",1000.0,9.0,\"2:5000.0;4:250.5\",90.0,0.0,0.0,8.0,90.0,12.0,80.0,70.0\n");
}

// A hand-made file: the optional columns in any order, a refinance or syndication given in
// part takes its defaults for the rest, empty cells set nothing.
TEST(CsvImport, OptionalColumnsReadInAnyOrder)
{
    // The cells of Tier 2 stand on both sides of those of Tier 1, so tiers have to be put together
    // by the number in the header and not by position. Here that gives {8, 95} and {14, 75}. The
    // capital plan also has spaces around its years and amounts, which must be ignored.
    const auto read = readDealsCsv("Tier 2 LP Share,Refinance Year,Name,Tier 1 Hurdle,Units,"
                                   "Tier 2 Hurdle,Tier 1 LP Share,Capital Plan,Rehab Cost\n"
                                   "75,4,Oak,8,6,14,95, 1 : 100 ; 2:200.5 ,12000\n"
                                   ",,Elm,,,,,,\n");
    ASSERT_TRUE(read.has_value()) << read.error().join(u'\n').toStdString();
    ASSERT_EQ(read->size(), 2);
    const Deal& oak = read->at(0);
    EXPECT_EQ(oak.units, 6);
    EXPECT_EQ(oak.rehabCost, 12000);
    EXPECT_EQ(oak.capex, (QList<CapexEntry>{{1, 100}, {2, 200.5}}));
    // Only the year was given, so the other terms must equal those of a default refinance.
    EXPECT_EQ(oak.refinance, (Refinance{.year = 4}));
    Syndication syndication;
    syndication.tiers = {{8, 95}, {14, 75}};
    EXPECT_EQ(oak.syndication, syndication);
    const Deal& elm = read->at(1);
    // These tests ask whether a value is present, not whether it is zero. A column in the header
    // must not create a refinance or a syndication for a row whose cells are empty.
    EXPECT_FALSE(elm.units || elm.rehabCost || elm.refinance || elm.syndication);
    EXPECT_TRUE(elm.capex.isEmpty());
}

// One refused text with the exact messages it must give, in the order of the lines.
struct BadCase
{
    // Shown only when a check fails. The test names use the case's index, since GoogleTest does
    // not accept spaces or commas in them.
    const char* description;
    QByteArray text;
    // Compared as a whole list, so a missing message, an extra one or a different order fails the
    // case.
    QStringList messages;
};

// Holds no state of its own; it ties the cases listed below to the one test body.
class CsvImportRefuses : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(CsvImportRefuses, NamingEveryBadRow)
{
    const BadCase& c = GetParam();
    const auto read = readDealsCsv(c.text);
    // A single bad row refuses the whole text, even when the rows around it are good, so no caller
    // gets part of a file.
    ASSERT_FALSE(read.has_value()) << c.description;
    EXPECT_EQ(read.error(), c.messages) << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    CsvImport, CsvImportRefuses,
    ::testing::Values(
        BadCase{"empty file", "", {QStringLiteral("The file has no header line")}},
        BadCase{"no name column",
                "Price,Rent\n1,2\n",
                {QStringLiteral("Line 1: the header has no \"Name\" column")}},
        BadCase{"one bad row among good ones",
                "Name,Purchase Price\nA,100\nB,abc\nC,300\n",
                {QStringLiteral("Line 3: Purchase Price is not a number: \"abc\"")}},
        BadCase{"every kind of bad row, each named once",
                "Name,Purchase Price,Loan Term\n"
                "Short\n"
                "\"Multi\nline\",1e999,30\n"
                "Rate,100,12.5\n"
                "Empty,,30\n"
                "Fine,1,1\n",
                {QStringLiteral("Line 2: expected 3 fields, found 1"),
                 QStringLiteral("Line 3: Purchase Price is not a number: \"1e999\""),
                 QStringLiteral("Line 5: Loan Term is not a whole number: \"12.5\""),
                 QStringLiteral("Line 6: Purchase Price is not a number: \"\"")}},
        BadCase{"bad optional values, the leftmost per row",
                "Name,Units,Exit Cap Rate,Capital Plan,Tier 1 Hurdle,Tier 1 LP "
                "Share,Tier 2 Hurdle,Tier 2 LP Share\n"
                "A,2.5,x,,,,,\n"
                "B,,inf,,,,,\n"
                "C,,,1:100;2,,,,\n"
                "D,,,1:1e999,,,,\n"
                "F,,,,,,12,80\n"
                "G,4,6,\"1:100;3:50\",8,90,12,80\n",
                {QStringLiteral("Line 2: Units is not a whole number: \"2.5\""),
                 QStringLiteral("Line 3: Exit Cap Rate is not a finite number: \"inf\""),
                 QStringLiteral("Line 4: Capital Plan is not a list of YEAR:AMOUNT: "
                                "\"1:100;2\""),
                 QStringLiteral("Line 5: Capital Plan is not a list of YEAR:AMOUNT: "
                                "\"1:1e999\""),
                 QStringLiteral("Line 6: Tier 2 is given without Tier 1")}},
        BadCase{"bad waterfall and risk cells, the leftmost per row",
                "Name,Tier 1 Kind,Tier 1 Rate,GP Capital,Investors,Risk Vacancy "
                "Low,Risk Vacancy Mode,Risk Vacancy High\n"
                "A,hurdle,8,,,,,\n"
                "B,pref,8,carved,,,,\n"
                "C,,,,\"[{\"\"name\"\":\"\"Ada\"\"}]\",,,\n"
                "D,,,,not json,,,\n"
                "E,,,,,1,2,\n"
                "F,,,,,5,2,8\n",
                {QStringLiteral("Line 2: Tier 1 Kind is not irr, pref, multiple or "
                                "catchUp: \"hurdle\""),
                 QStringLiteral("Line 3: GP Capital is not pariPassu or carvedOut: "
                                "\"carved\""),
                 QStringLiteral("Line 4: Investors is not a JSON list of investors, "
                                "each with a name and a commitment: "
                                "\"[{\"name\":\"Ada\"}]\""),
                 QStringLiteral("Line 5: Investors is not a JSON list of investors, "
                                "each with a name and a commitment: \"not json\""),
                 QStringLiteral("Line 6: Risk Vacancy needs its Low, Mode and High"),
                 QStringLiteral("Line 7: ") +
                     *riskInputsError(RiskInputs{.vacancy = TriangularRange{5, 2, 8}})}},
        BadCase{"unclosed quote",
                "Name\nA\n\"B,\n",
                {QStringLiteral("Line 3: a quoted field is not closed")}}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::to_string(param.index); });

} // namespace
} // namespace glimmox
