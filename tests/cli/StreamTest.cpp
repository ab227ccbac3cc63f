// glimmox over streams of deals (JSON Lines and CSV) and `glimmox screen`: run as a program,
// its output read back; the conditions of --where parsed in-process.
#include "cli/Report.h"
#include "cli/Screening.h"
#include "engine/FinancialCalculator.h"
#include "model/DealJson.h"
#include "store/DealExports.h"
#include "store/DealFileManager.h"
#include "store/LibraryExchange.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/support/HostileCsv.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

using namespace glimmox;
using namespace glimmox::cli;
using nlohmann::ordered_json;

namespace {

using glimmox::testing::jsonLines;
using glimmox::testing::ProgramRun;
using glimmox::testing::runGlimmox;
using glimmox::testing::runProgram;

// Needed only where another program has to start glimmox, as GNU parallel does in the last test;
// the other tests go through runGlimmox. The macro must expand to a string literal, because it is
// joined to the path by literal concatenation.
const QString glimmoxProgram = QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox");
// Reduces the program's JSON output to the deal names in output order, which is enough to check
// which rows came out and how they were sorted. A row whose name is not a string makes get throw.
std::vector<std::string> names(const QByteArray& out)
{
    std::vector<std::string> list;
    for (const ordered_json& line : jsonLines(out)) {
        list.push_back(line["name"].get<std::string>());
    }
    return list;
}

// A listing as one JSON line; `extra` goes inside the object.
QByteArray listing(const char* name, double price, double rent, const char* extra = "")
{
    // The loan figures follow from the price: 200000 gives a down payment of 40000, a loan of
    // 160000 and expenses of 4000. arg(double) writes six significant digits, so a price of 157919
    // gives a loan of 126335, not 126335.2. The name goes in unescaped, so it must hold no quotes
    // or percent markers. As `extra` lands right after the last value, it has to begin with its
    // own comma.
    return QStringLiteral("{\"name\":\"%1\",\"purchasePrice\":%2,\"downPayment\":%3,"
                          "\"loanAmount\":%4,\"interestRate\":6,\"loanTerm\":30,"
                          "\"monthlyRent\":%5,\"vacancy\":5,\"expenses\":%6,\"appreciation\":3,"
                          "\"holdPeriod\":5%7}")
        .arg(QString::fromUtf8(name))
        .arg(price)
        .arg(price * 0.2)
        .arg(price * 0.8)
        .arg(rent)
        .arg(price * 0.02)
        .arg(QString::fromUtf8(extra))
        .toUtf8();
}

// The line glimmox writes for the deal, computed in-process by the engine.
QByteArray expectedLine(const QString& file, const Deal& deal)
{
    // `file` must be the text the program was given, "-" for standard input or the path as passed,
    // since it is part of the row. The result brings its own line break, so callers can join
    // several and compare them with the whole output.
    return analysisJsonLine(
        AnalysisRow{file, deal.name, FinancialCalculator::calculateAllMetrics(deal)});
}

// Expected figures come from decoding the same text the program gets, so both sides see the same
// rounded numbers. EXPECT_TRUE is used because a fatal ASSERT cannot stand in a function that
// returns a value; callers must pass a line that decodes.
Deal listingDeal(const QByteArray& line)
{
    auto deal = decodeDealListing(line);
    EXPECT_TRUE(deal.has_value());
    return *deal;
}

} // namespace

// One stream for each case, so that a bad line is seen not to stop the good ones around it.
TEST(AnalyzeStreams, JsonLinesGoodAndBadLinesAreTakenLineByLine)
{
    // Each case: the stream, then the names written in order, the error lines and the status.
    struct Case
    {
        const char* label;
        QByteArray input;
        std::vector<std::string> names;
        QStringList errors;
        int exitCode;
    };
    // Many cases below edit this text with replace, which does nothing if the pattern is absent.
    // They depend on the exact spelling that listing gives, such as "downPayment":40000 for a
    // price of 200000.
    const QByteArray oak = listing("Oak", 200000, 1800);
    const QByteArray elm = listing("Elm", 300000, 2600);
    const std::vector<Case> cases{
        {"two deals", oak + "\n" + elm + "\n", {"Oak", "Elm"}, {}, 0},
        {"no final line break", oak + "\n" + elm, {"Oak", "Elm"}, {}, 0},
        {"CRLF and blank lines", oak + "\r\n\r\n  \n" + elm + "\r\n", {"Oak", "Elm"}, {}, 0},
        {"a full deal file's keys",
         QByteArray(
             R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","name":"Full","purchasePrice":200000,"downPayment":40000,"loanAmount":160000,"interestRate":6,"loanTerm":30,"monthlyRent":1800,"vacancy":5,"expenses":4000,"appreciation":3,"holdPeriod":5,"createdDate":"2024-12-25T10:00:00Z","modifiedDate":"2024-12-26T11:30:15Z"})") +
             "\n",
         {"Full"},
         {},
         0},
        {"no name: known by its line",
         "\n" + QByteArray(oak).replace("\"name\":\"Oak\",", "") + "\n",
         {"line 2"},
         {},
         0},
        {"null name and id",
         QByteArray(oak).replace("\"name\":\"Oak\"", "\"name\":null,\"id\":null") + "\n",
         {"line 1"},
         {},
         0},
        {"not JSON",
         oak + "\nnot json\n" + elm + "\n",
         {"Oak", "Elm"},
         {QStringLiteral(
             "glimmox: -:2: The file is not valid JSON: parse error at line 1, column 2: "
             "syntax error while parsing value - invalid literal; last read: 'no'")},
         2},
        {"a missing figure",
         QByteArray(oak).replace("\"vacancy\":5,", "") + "\n" + elm + "\n",
         {"Elm"},
         {QStringLiteral("glimmox: -:1: Missing key \"vacancy\"")},
         2},
        {"a bad id",
         QByteArray(oak).replace("\"name\"", "\"id\":\"x\",\"name\"") + "\n",
         {},
         {QStringLiteral("glimmox: -:1: Key \"id\": \"x\" is not a UUID")},
         2},
        {"a wrong type on line 3",
         oak + "\n" + elm + "\n" +
             QByteArray(oak).replace("\"loanTerm\":30", "\"loanTerm\":\"30\"") + "\n",
         {"Oak", "Elm"},
         {QStringLiteral("glimmox: -:3: Key \"loanTerm\": expected an integer, found a string")},
         2},
        {"an array",
         "[1]\n" + oak + "\n",
         {"Oak"},
         {QStringLiteral(
             "glimmox: -:1: The data is not a deal: expected a JSON object, found an array")},
         2},
        {"a calculation error is a row",
         QByteArray(oak).replace("\"downPayment\":40000", "\"downPayment\":0") + "\n",
         {"Oak"},
         {},
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        // "-" makes the program read standard input, and is also the name its error lines give to
        // the stream.
        const ProgramRun run =
            runGlimmox({QStringLiteral("analyze"), QStringLiteral("--jsonl"), QStringLiteral("-")},
                       test.input);
        EXPECT_EQ(names(run.out), test.names);
        EXPECT_EQ(run.errorLines, test.errors);
        EXPECT_EQ(run.exitCode, test.exitCode);
    }
}

// Checked byte for byte, so a lost, doubled, swapped or miscalculated row fails the test.
TEST(AnalyzeStreams, EachLineIsTheEnginesResultInInputOrderAcrossBlocks)
{
    // Over 8 MB, so the stream is read in several blocks and analysed on every core; each
    // line must still be the engine's own result for its deal, in the input's order.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray input;
    QByteArray expected;
    int count = 0;
    while (input.size() < 9 * 1024 * 1024) {
        const QByteArray name = "Deal " + QByteArray::number(count);
        const QByteArray line =
            listing(name.constData(), 100000 + (count % 997) * 700, 900 + (count % 389) * 5);
        // Every third line ends in "\r\n", so both kinds of line break occur throughout the
        // stream, wherever the blocks happen to be cut.
        input += line + (count % 3 == 0 ? "\r\n" : "\n");
        // The row carries the full path because that is how the file is named on the command line
        // below.
        expected += expectedLine(folder.filePath(QStringLiteral("big.jsonl")), listingDeal(line));
        ++count;
    }
    QFile file(folder.filePath(QStringLiteral("big.jsonl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(input);
    file.close();
    const ProgramRun run =
        runGlimmox({QStringLiteral("analyze"), QStringLiteral("--jsonl"), file.fileName()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errorLines.isEmpty()) << run.errorLines.join(u'\n').toStdString();
    // EXPECT_TRUE rather than EXPECT_EQ: a mismatch would otherwise print megabytes of text. The
    // two counts tell missing rows from wrong ones.
    EXPECT_TRUE(run.out == expected) << "lines: " << run.out.count('\n') << " of " << count;
}

// expectedLine formats its rows in-process, so a change of format could pass the tests built on
// it; the stored bytes here catch one. A deliberate change to the keys or figures means that the
// stored file has to change too.
TEST(AnalyzeStreams, AnalyzeJsonOfTheTestDealsKeepsItsBytes)
{
    // The output of the deal files under tests/cli/deals as written before streams and the
    // fast reader existed, then with the IRR's further rates and the MIRR at each line's end,
    // then the pro forma's figures after them.
    QFile golden(QStringLiteral(GLIMMOX_TEST_DATA_DIR "/expected/analyze.jsonl"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The files are given by bare name and looked up in the deals folder, which keeps the location
    // of the source tree out of the rows and so out of the stored bytes.
    const ProgramRun run =
        runGlimmox({QStringLiteral("analyze"), QStringLiteral("--json"),
                    QStringLiteral("no-down-payment.json"), QStringLiteral("syndicated.json"),
                    QStringLiteral("underwritten.json"), QStringLiteral("with-interest.json"),
                    QStringLiteral("without-interest.json")},
                   {}, QStringLiteral(GLIMMOX_TEST_DATA_DIR "/deals"));
    EXPECT_EQ(run.exitCode, 1); // the deal without a down payment cannot be analysed
    EXPECT_EQ(run.out.toStdString(), golden.readAll().toStdString());
}

// The application's "Export Library..." is a stream glimmox reads: every deal gets the figures
// of its deal file, the syndicated and underwritten ones too.
TEST(AnalyzeStreams, TheLibrarysJsonLinesExportGivesTheDealFilesFigures)
{
    // The order matters: row i of both outputs is taken to belong to files[i].
    const QStringList files{QStringLiteral("several-rates.json"), QStringLiteral("syndicated.json"),
                            QStringLiteral("underwritten.json"),
                            QStringLiteral("with-interest.json")};
    QList<Deal> deals;
    for (const QString& file : files) {
        auto deal = readDealFile(QStringLiteral(GLIMMOX_TEST_DATA_DIR "/deals/") + file);
        ASSERT_TRUE(deal.has_value()) << file.toStdString();
        deals.append(*deal);
    }
    // The same deals go two ways, through the export into a stream and straight from their files,
    // and the two outputs are then compared.
    const auto exported = dealJsonLines(deals);
    ASSERT_TRUE(exported.has_value());

    const ProgramRun fromFiles =
        runGlimmox(QStringList{QStringLiteral("analyze"), QStringLiteral("--json")} + files, {},
                   QStringLiteral(GLIMMOX_TEST_DATA_DIR "/deals"));
    const ProgramRun fromStream = runGlimmox(
        {QStringLiteral("analyze"), QStringLiteral("--jsonl"), QStringLiteral("-")}, *exported);
    // Compared with the other run instead of a fixed number, as the point is that both ways agree.
    EXPECT_EQ(fromStream.exitCode, fromFiles.exitCode);
    EXPECT_TRUE(fromStream.errorLines.isEmpty()) << fromStream.errorLines.join(u'\n').toStdString();
    std::vector<ordered_json> expected = jsonLines(fromFiles.out);
    std::vector<ordered_json> got = jsonLines(fromStream.out);
    // Fatal, because the loop indexes both lists and the file names by the same i.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(files[qsizetype(i)].toStdString());
        // The "file" key is the one expected difference, a file name on one side and "-" on the
        // other. What remains is compared with its key order, since ordered_json keeps objects as
        // a sequence.
        expected[i].erase("file");
        got[i].erase("file");
        EXPECT_EQ(got[i], expected[i]);
    }
}

TEST(AnalyzeStreams, CsvReadsTheApplicationsExportAndMapsOtherHeaders)
{
    // The name begins with "=" and holds a comma and quotes, so it comes back unchanged only if
    // the reader undoes whatever quoting or guarding csvText applies.
    Deal oak{.name = QStringLiteral("=Oak, \"North\""),
             .purchasePrice = 250000,
             .downPayment = 50000,
             .loanAmount = 200000,
             .interestRate = 6.5,
             .loanTerm = 30,
             .monthlyRent = 2100,
             .vacancy = 4,
             .expenses = 5000,
             .appreciation = 2.5,
             .holdPeriod = 7};
    Deal elm{.name = QStringLiteral("Elm"),
             .purchasePrice = 180000,
             .downPayment = 36000,
             .loanAmount = 144000,
             .interestRate = 7,
             .loanTerm = 15,
             .monthlyRent = 1500,
             .vacancy = 6,
             .expenses = 3500,
             .appreciation = 3,
             .holdPeriod = 10};
    // The export's optional columns are read too: without them Elm's figures would differ.
    elm.closingCosts = 4000;
    // These have to be set before Birch is copied from Elm, so that the two differ only in name
    // and in the pro forma's fields.
    elm.managementRate = 8;
    elm.rentGrowth = 1.5;
    elm.discountRate = 9;
    oak.syndication = Syndication::standard();
    // So are the pro forma's: units, an exit cap rate, interest-only years, a capital plan and
    // a refinance each move Birch's figures.
    Deal birch = elm;
    birch.name = QStringLiteral("Birch");
    birch.units = 8;
    birch.exitCapRate = 6.5;
    birch.interestOnlyYears = 2;
    // The half in 3000.5 shows whether fractions survive the way through text.
    birch.capex = {{1, 12000}, {4, 3000.5}};
    // Year 5 lies within the ten-year hold copied from Elm.
    birch.refinance = Refinance{.year = 5, .loanToValue = 70, .interestRate = 5.75};
    {
        SCOPED_TRACE("the export read back");
        const ProgramRun run =
            runGlimmox({QStringLiteral("analyze"), QStringLiteral("--csv"), QStringLiteral("-")},
                       csvText({oak, elm, birch}));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.errorLines.isEmpty());
        EXPECT_EQ(run.out.toStdString(),
                  (expectedLine(QStringLiteral("-"), oak) + expectedLine(QStringLiteral("-"), elm) +
                   expectedLine(QStringLiteral("-"), birch))
                      .toStdString());
        // Gives the comparison above its force: if the pro forma's fields left the IRR alone, a
        // reader that dropped their columns could go unnoticed.
        EXPECT_NE(FinancialCalculator::calculateAllMetrics(birch).irr(),
                  FinancialCalculator::calculateAllMetrics(elm).irr());
    }
    {
        SCOPED_TRACE("other headers, extra columns, missing columns at their defaults");
        // MLS is a column that no field uses and is passed over, and Name is recognised without
        // being mapped. The quotes keep "180,000" together as one field, but its thousands comma
        // means it is still not a number.
        const QByteArray input = "MLS,List Price,Rent,Down,Loan,Rate,Name\n"
                                 "A1,250000,2100,50000,200000,6.5,Oak\n"
                                 "A2,\"180,000\",1500,36000,144000,7,Elm\n";
        // --map is given twice, once with a separate value and once with "=", and the pairs of
        // both are expected to apply together.
        const ProgramRun run =
            runGlimmox({QStringLiteral("analyze"), QStringLiteral("--csv"), QStringLiteral("--map"),
                        QStringLiteral("price=List Price,rent=Rent"),
                        QStringLiteral("--map=down=Down,loan=Loan,rate=Rate"), QStringLiteral("-")},
                       input);
        // Term, vacancy, expenses, appreciation and hold period have no column, so they are left
        // here at Deal's own defaults, which the reader must use as well.
        const Deal defaults{.name = QStringLiteral("Oak"),
                            .purchasePrice = 250000,
                            .downPayment = 50000,
                            .loanAmount = 200000,
                            .interestRate = 6.5,
                            .monthlyRent = 2100};
        EXPECT_EQ(run.out.toStdString(), expectedLine(QStringLiteral("-"), defaults).toStdString());
        EXPECT_EQ(run.errorLines, QStringList{QStringLiteral(
                                      "glimmox: -:3: List Price is not a number: \"180,000\"")});
        EXPECT_EQ(run.exitCode, 2);
    }
    {
        SCOPED_TRACE("a quoted field across lines keeps the line numbers right");
        const QByteArray input = "Name,Purchase Price\n\"Two\nLines\",100000\nBad,1,2\n";
        const ProgramRun run = runGlimmox(
            {QStringLiteral("analyze"), QStringLiteral("--csv"), QStringLiteral("-")}, input);
        EXPECT_EQ(names(run.out), (std::vector<std::string>{"Two\nLines"}));
        EXPECT_EQ(run.errorLines,
                  QStringList{QStringLiteral("glimmox: -:4: expected 2 fields, found 3")});
    }
    {
        SCOPED_TRACE("a mapped header that is not there");
        const ProgramRun run =
            runGlimmox({QStringLiteral("analyze"), QStringLiteral("--csv"), QStringLiteral("--map"),
                        QStringLiteral("price=Ask"), QStringLiteral("-")},
                       "Name,Price\nOak,1\n");
        EXPECT_EQ(run.errorLines,
                  QStringList{QStringLiteral(
                      "glimmox: -:1: the header has no \"Ask\" column, which --map names")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
    {
        SCOPED_TRACE("an unknown field in --map is a usage error");
        const ProgramRun run =
            runGlimmox({QStringLiteral("analyze"), QStringLiteral("--csv"), QStringLiteral("--map"),
                        QStringLiteral("cost=Ask"), QStringLiteral("-")},
                       "Name\n");
        // Only the first line is compared, since a usage error also prints a hint to --help.
        // value(0) yields an empty string if there was no error output, which fails the check
        // without reading past the end.
        EXPECT_EQ(run.errorLines.value(0),
                  QStringLiteral("glimmox: --map: unknown field \"cost\""));
        EXPECT_EQ(run.exitCode, 2);
    }
}

// The same hostile texts as the import's: the good lines' deals in order, each bad line named
// on its own line of the input.
TEST(AnalyzeStreams, CsvReadsTheHostileTextsLineByLineAsTheImportDoes)
{
    // Each case brings its text, the deals that should be seen and the problems with their line
    // numbers; the expected output is built from these.
    for (const glimmox::testing::HostileCsv& c : glimmox::testing::hostileCsvCases()) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = runGlimmox(
            {QStringLiteral("analyze"), QStringLiteral("--csv"), QStringLiteral("-")}, c.text);
        QByteArray expected;
        for (const glimmox::testing::CsvDealSeen& seen : c.deals) {
            // The fields not named here keep Deal's defaults, just as the reader fills in for
            // missing columns.
            expected += expectedLine(QStringLiteral("-"), Deal{.name = seen.name,
                                                               .purchasePrice = seen.purchasePrice,
                                                               .monthlyRent = seen.monthlyRent});
        }
        EXPECT_EQ(run.out.toStdString(), expected.toStdString());
        QStringList problems;
        for (const auto& [line, problem] : c.problems) {
            problems.append(QStringLiteral("glimmox: -:%1: %2").arg(line).arg(problem));
        }
        EXPECT_EQ(run.errorLines, problems);
        // Without problems the status is left open: it then depends on whether deals with so few
        // figures can be analysed, which is not the subject here.
        if (!c.problems.empty()) {
            EXPECT_EQ(run.exitCode, 2);
        }
    }
}

// Records cut between blocks (a quoted line break, a stray quote, a "\r\n") come out whole,
// and the lines are still counted right after several blocks.
TEST(AnalyzeStreams, CsvRecordsAcrossBlocksStayWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray input = "Name,Purchase Price,Monthly Rent\r\n";
    std::vector<std::string> expected;
    std::int64_t line = 2;
    for (int i = 0; input.size() < 5 * 1024 * 1024; ++i) {
        const QByteArray number = QByteArray::number(i);
        // Record 0 is written as "Deal 0, a line break, then unit ""0""" and should be read as a
        // name of two lines ending in unit "0". It covers two lines of the input, hence the step
        // of 2.
        if (i % 3 == 0) {
            input += "\"Deal " + number + "\r\nunit \"\"" + number + "\"\"\",100000,900\r\n";
            expected.push_back("Deal " + number.toStdString() + "\r\nunit \"" +
                               number.toStdString() + "\"");
            line += 2;
        } else {
            // A quote in the middle of an unquoted field is plain text, so 1" House keeps it and
            // opens no quoted field. Odd records end in "\n" and even ones in "\r\n".
            input += number + "\" House,100000,900" + (i % 2 ? "\n" : "\r\n");
            expected.push_back(number.toStdString() + "\" House");
            ++line;
        }
    }
    input += "Bad,x,1\n";
    const QString path = folder.filePath(QStringLiteral("big.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(input);
    file.close();
    const ProgramRun run = runGlimmox({QStringLiteral("analyze"), QStringLiteral("--csv"), path});
    // As with the large JSON stream, only the counts are printed on a mismatch, not the lists
    // themselves.
    EXPECT_TRUE(names(run.out) == expected)
        << "deals: " << names(run.out).size() << " of " << expected.size();
    EXPECT_EQ(run.errorLines,
              QStringList{QStringLiteral("glimmox: %1:%2: Purchase Price is not a number: \"x\"")
                              .arg(path)
                              .arg(line)});
}

TEST(Screening, ConditionsParseAndHoldAsWritten)
{
    // The braces leave each figure absent until it is assigned below, which is different from a
    // figure of 0.
    Figures row{};
    row[std::size_t(Figure::glimmoxScore)] = 72;
    row[std::size_t(Figure::debtCoverageRatio)] = 1.3;
    row[std::size_t(Figure::irr)] = 14.5;
    // Negative, so that the cases can tell -2 from both 0 and -2.5.
    row[std::size_t(Figure::cashOnCash)] = -2;
    row[std::size_t(Figure::monthlyCashFlow)] = 150;
    // Present and exactly 0, for the cases whose number is too small for a double and has to be
    // read as 0.
    row[std::size_t(Figure::totalProfit)] = 0;
    // grossRentMultiplier stays absent, as when its denominator is 0.
    const std::vector<std::pair<const char*, bool>> cases{
        {"score >= 70 and dscr >= 1.25", true},
        {"score >= 70 and dscr >= 1.5", false},
        {"score > 80 or irr > 14", true},
        {"score > 80 or irr > 15", false},
        {"glimmoxScore == 72", true},
        {"score != 72", false},
        {"coc < 0", true},
        {"coc <= -2.5", false},
        {"cashflow = 150", true},
        {"monthlyCashFlow > 1e2", true},
        {"irr < dscr", false},
        {"dscr < irr", true},
        {"(score > 80 or dscr > 1.2) and irr > 14", true},
        {"score > 80 or dscr > 1.2 and irr > 15", false}, // and binds closer than or
        {"(score > 80 or dscr > 1.2) AND irr > 15", false},
        {"grossRentMultiplier < 100", false}, // an absent figure passes no comparison
        {"grossRentMultiplier >= 0 or score > 1", true},
        {"((score > 1))", true},
        {"totalProfit == 1e-400", true}, // too small for a double: 0
        {"totalProfit == -1e-999999999999999999999 and coc < 0.0e-400", true},
    };
    // The conditions run in-process against this one row. With a score of 72 and a DSCR of 1.3,
    // "score >= 70 and dscr >= 1.5" fails on its second half alone. Either side of a comparison
    // may be a figure: "irr < dscr" asks whether 14.5 is below 1.3.
    for (const auto& [text, holds] : cases) {
        const auto condition = Condition::parse(QString::fromUtf8(text));
        ASSERT_TRUE(condition.has_value()) << text << ": " << condition.error().toStdString();
        EXPECT_EQ(condition->holds(row), holds) << text;
    }
}

TEST(Screening, AMalformedConditionNamesTheOffendingToken)
{
    const auto repeated = [](const char* text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) {
            out += text;
        }
        return out;
    };
    // Far past the nesting limit, so the parser has to give up at the 65th parenthesis instead of
    // following all 20000.
    const std::string deep = repeated("(", 20000) + "score > 1" + repeated(")", 20000);
    // 65,536 bytes with the last "1"; one more character passes the limit.
    const std::string longest = "score > 1" + std::string(65536 - 21, ' ') + "and dscr > 1";
    // Columns count from 1, and the end of the text is one past its last character: "score >= 70
    // and" has 15 characters, so its end is column 16. With 64 opening and 63 closing parentheses
    // the outermost stays open, and the end is at 64 + 9 + 63 + 1 = 137. Long tokens are cut to 40
    // characters plus "...", and the invisible U+202E is shown as an escape. Its literal is split
    // before the "0", which would otherwise be read as part of the hexadecimal escape.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"scor >= 70", "--where: unknown figure at column 1: \"scor\""},
        {"score >= 70 and",
         "--where: expected a figure or a number at column 16: the end of the expression"},
        {"score 70", "--where: expected a comparison (<, <=, >, >=, ==, !=) at column 7: \"70\""},
        {"score >= 70 dscr > 1", "--where: expected \"and\" or \"or\" at column 13: \"dscr\""},
        {"(score >= 70", "--where: the parenthesis at column 1 is not closed, found at column 13: "
                         "the end of the expression"},
        {"score >= 70)", "--where: a parenthesis closes nothing at column 12: \")\""},
        {"score >= 7.0.1", "--where: not a number at column 10: \"7.0.1\""},
        {"score => 70", "--where: expected a figure or a number at column 8: \">\""},
        {"score >= 70 & dscr > 1", "--where: unexpected character at column 13: \"&\""},
        {"", "--where: expected a figure or a number at column 1: the end of the expression"},
        {"and > 1", "--where: expected a figure or a number at column 1: \"and\""},
        {"score > 1e309", "--where: the number is too large at column 9: \"1e309\""},
        {"npv < -0.5e999999999999999999999",
         "--where: the number is too large at column 7: \"-0.5e999999999999999999999\""},
        {deep, "--where: parentheses nest deeper than 64 at column 65: \"(\""},
        {repeated("(", 64) + "score > 1" + repeated(")", 63),
         "--where: the parenthesis at column 1 is not closed, found at column 137: the end of "
         "the expression"},
        {longest + ' ', "--where: the expression is longer than 64 KiB at column 65538: the end "
                        "of the expression"},
        {longest.substr(0, longest.size() - 1) + "12",
         "--where: the expression is longer than 64 KiB at column 65536: \"12\""},
        {"score > " + std::string(65536, '1'),
         "--where: the expression is longer than 64 KiB at column 9: \"" + std::string(40, '1') +
             "...\""},
        {"score > 1 or coc > \xE2\x80\xAE"
         "0",
         "--where: unexpected character at column 20: \"\\u202E\""},
    };
    // The longest expression allowed still reads.
    ASSERT_TRUE(Condition::parse(QString::fromStdString(longest)).has_value());
    // Exactly 64 levels are still allowed, the counterpart of the refusal at column 65 below.
    ASSERT_TRUE(Condition::parse(
        QString::fromStdString(repeated("(", 64) + "score > 1" + repeated(")", 64))));
    // On the command line each is a usage error, before anything is read.
    for (const auto& [text, message] : cases) {
        // Some of these texts are tens of thousands of characters long, so the trace shows only
        // their start.
        SCOPED_TRACE(text.substr(0, 80));
        // The deal file named here is a decoy: an attempt to open it first would put another
        // message into the output and fail the exact comparison below.
        const ProgramRun run =
            runGlimmox({QStringLiteral("screen"), QStringLiteral("--where"),
                        QString::fromStdString(text), QStringLiteral("missing.json")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errorLines.join(u'\n').toStdString(),
                  "glimmox: " + message + "\nTry 'glimmox --help' for more information.");
    }
}

TEST(Screening, SortAndTopKeepTheBestInOrder)
{
    QByteArray input;
    std::vector<std::pair<double, std::string>> byIrr;
    for (int i = 0; i < 200; ++i) {
        const std::string name = ("D" + QByteArray::number(i)).toStdString();
        // Every fifth deal repeats an earlier one's numbers: ties must keep input order.
        const int shape = i % 5 == 4 ? i - 1 : i;
        // The remainders scatter prices and rents so that input order and IRR order differ. D4
        // takes shape 3, as D3 does: both cost 150000 + 23757 = 173757 and rent for 1000 + 1687 =
        // 2687, which makes them a tie.
        const QByteArray line =
            listing(name.c_str(), 150000 + (shape * 7919) % 300000, 1000 + (shape * 104729) % 2500);
        input += line + "\n";
        const Deal deal = listingDeal(line);
        const CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
        // The same test as --where "score >= 20" below; a deal that cannot be calculated has no
        // figures to compare and stays out.
        if (!result.error() && result.glimmoxScore() >= 20) {
            byIrr.emplace_back(result.irr(), name);
        }
    }
    // A stable sort with a strict comparison leaves equal IRRs in the order they were added, which
    // is the input's. A plain std::sort would give no such promise.
    std::stable_sort(byIrr.begin(), byIrr.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Makes sure that there are seven entries to index and that --top 7 really has something to
    // cut off.
    ASSERT_GT(byIrr.size(), 20u);
    std::vector<std::string> best;
    for (std::size_t i = 0; i < 7; ++i) {
        best.push_back(byIrr[i].second);
    }
    const ProgramRun top = runGlimmox(
        {QStringLiteral("screen"), QStringLiteral("--jsonl"), QStringLiteral("--where"),
         QStringLiteral("score >= 20"), QStringLiteral("--sort"), QStringLiteral("irr:desc"),
         QStringLiteral("--top"), QStringLiteral("7"), QStringLiteral("-")},
        input);
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_EQ(names(top.out), best);

    // Ascending is not the reverse: equals keep the input order either way.
    std::stable_sort(byIrr.begin(), byIrr.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorting the list a second time still gives the right ties, because the first sort had
    // already left equals in input order.
    std::vector<std::string> all;
    for (const auto& [irr, name] : byIrr) {
        all.push_back(name);
    }
    // Without a direction --sort is ascending, and without --top every deal that passes is
    // written.
    const ProgramRun sorted = runGlimmox({QStringLiteral("screen"), QStringLiteral("--jsonl"),
                                          QStringLiteral("--where"), QStringLiteral("score >= 20"),
                                          QStringLiteral("--sort=irr"), QStringLiteral("-")},
                                         input);
    EXPECT_EQ(names(sorted.out), all);

    // With neither --where nor --sort, --top simply keeps the first deals of the input.
    const ProgramRun first =
        runGlimmox({QStringLiteral("screen"), QStringLiteral("--jsonl"), QStringLiteral("--top"),
                    QStringLiteral("3"), QStringLiteral("-")},
                   input);
    EXPECT_EQ(names(first.out), (std::vector<std::string>{"D0", "D1", "D2"}));
}

// The LP figures come from each deal's waterfall; a deal without a structure has none, so
// it passes no comparison of them and sorts last.
TEST(Screening, LpFiguresOfSyndicatedDeals)
{
    // Begins with a comma because listing puts it after its last value.
    const char* structure = R"(,"syndication":{"lpEquityShare":90,"acquisitionFeeRate":0,)"
                            R"("assetManagementFeeRate":0,"tiers":[{"hurdle":8,"lpShare":90}],)"
                            R"("residualLpShare":70})";
    QByteArray input;
    std::vector<std::pair<double, std::string>> byLpIrr;
    std::vector<std::pair<double, std::string>> multiples;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "D" + std::to_string(i);
        // Leaves D0, D3, D6 and D9 without a structure, and so eight deals with one.
        const bool syndicated = i % 3 != 0;
        const QByteArray line =
            listing(name.c_str(), 150000 + i * 20000, 1500 + i * 90, syndicated ? structure : "");
        input += line + "\n";
        const Deal deal = listingDeal(line);
        // Confirms that the deals really fall into the two groups before anything is expected of
        // them.
        ASSERT_EQ(deal.syndication.has_value(), syndicated);
        if (syndicated) {
            const auto waterfall = FinancialCalculator::calculateSyndication(deal);
            ASSERT_TRUE(waterfall.has_value());
            byLpIrr.emplace_back(*waterfall->lpIrr, name);
            // Kept apart from the IRRs, as that list gets sorted while this one has to stay in
            // input order for the filter's expected result.
            multiples.emplace_back(*waterfall->lpEquityMultiple, name);
        }
    }
    std::stable_sort(byLpIrr.begin(), byLpIrr.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> sorted;
    for (const auto& [irr, name] : byLpIrr) {
        sorted.push_back(name);
    }
    // Deals without the figure come last even when sorting downwards, and keep their input order
    // among themselves.
    for (const char* unsyndicated : {"D0", "D3", "D6", "D9"}) {
        sorted.push_back(unsyndicated);
    }
    const ProgramRun byIrr =
        runGlimmox({QStringLiteral("screen"), QStringLiteral("--jsonl"), QStringLiteral("--sort"),
                    QStringLiteral("lpIrr:desc"), QStringLiteral("-")},
                   input);
    EXPECT_EQ(byIrr.exitCode, 0);
    EXPECT_EQ(names(byIrr.out), sorted);
    // Half the syndicated deals above the middle multiple, in input order.
    std::vector<double> values;
    for (const auto& [multiple, name] : multiples) {
        values.push_back(multiple);
    }
    std::sort(values.begin(), values.end());
    // With eight values this is the mean of the fourth and fifth, a limit that falls between two
    // deals.
    const double middle = (values[3] + values[4]) / 2;
    std::vector<std::string> multipleAbove;
    for (const auto& [multiple, name] : multiples) {
        if (multiple > middle) {
            multipleAbove.push_back(name);
        }
    }
    // Fails if the two middle values are equal, since the limit would then not split the deals
    // four to four.
    ASSERT_EQ(multipleAbove.size(), 4u);
    // Seventeen significant digits are enough for a double to be read back exactly; the default
    // six could move the limit past a neighbouring deal. The condition uses both names of the
    // figure, in different case, and a deal without a structure passes neither half.
    const ProgramRun filtered = runGlimmox(
        {QStringLiteral("screen"), QStringLiteral("--jsonl"), QStringLiteral("--where"),
         QStringLiteral("lpmultiple > %1 or lpEquityMultiple < 0").arg(middle, 0, 'g', 17),
         QStringLiteral("-")},
        input);
    EXPECT_EQ(filtered.exitCode, 0);
    EXPECT_EQ(names(filtered.out), multipleAbove);
}

TEST(Screening, DealFilesAndCsvOutput)
{
    const QString deals = QStringLiteral(GLIMMOX_TEST_DATA_DIR "/deals");
    const ProgramRun run = runGlimmox(
        {QStringLiteral("screen"), QStringLiteral("--where"), QStringLiteral("coc > 5"),
         QStringLiteral("--csv-out"), QStringLiteral("with-interest.json"),
         QStringLiteral("without-interest.json"), QStringLiteral("no-down-payment.json")},
        {}, deals);
    // The deal without a down payment cannot be analysed: reported, left out, status 1.
    EXPECT_EQ(run.exitCode, 1);
    // Fatal, as the next check reads the first element.
    ASSERT_EQ(run.errorLines.size(), 1);
    EXPECT_TRUE(run.errorLines[0].startsWith(QStringLiteral("glimmox: no-down-payment.json: ")))
        << run.errorLines[0].toStdString();
    // The output ends in a line break, so splitting it yields one empty piece after the last row.
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two rows, the empty rest
    // The header function's text ends in a line break, which split has removed from the output;
    // chopped(1) takes it off here too.
    EXPECT_EQ(lines[0], analysisCsvHeader().chopped(1));
    // Builds the expected row from the same deal file in-process, under the bare name given on the
    // command line, and drops the line break for the same reason as with the header.
    const auto fixture = [&](const char* name) {
        QFile file(deals + QLatin1Char('/') + QLatin1StringView(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const Deal deal = *decodeDealFile(file.readAll());
        return analysisCsvLine(AnalysisRow{QString::fromUtf8(name), deal.name,
                                           FinancialCalculator::calculateAllMetrics(deal)})
            .chopped(1);
    };
    EXPECT_EQ(lines[1], fixture("with-interest.json"));
    EXPECT_EQ(lines[2], fixture("without-interest.json"));
    // A figure written out in full, so that the row does not rest only on values computed by the
    // same engine.
    EXPECT_TRUE(lines[1].startsWith("with-interest.json,Oak Street Duplex,8.721574792667665,"));
    // A comma in a field calls for quotes, a quote inside is doubled, and a name that starts with
    // "=" gets an apostrophe so that a spreadsheet does not run it as a formula. A failed
    // calculation leaves its figure columns empty but present, so another column would mean
    // another comma in this text.
    EXPECT_EQ(analysisCsvLine(AnalysisRow{QStringLiteral("a,b"), QStringLiteral("=1+\"2\""),
                                          CalculationResult::error(QStringLiteral("x"))}),
              QByteArray("\"a,b\",\"'=1+\"\"2\"\"\",,,,,,,,,,,,,,,,,,,,,,\n"));
}

TEST(Screening, GnuParallelPiecesGiveTheSingleProcessBytes)
{
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    // The tool is optional on a build machine, so its absence skips the test instead of failing
    // it.
    if (parallel.isEmpty()) {
        GTEST_SKIP() << "GNU parallel is not installed";
    }
    QByteArray input;
    // Every deal gets a name: an unnamed one is known by its line number, and that would start
    // again from 1 in each piece.
    for (int i = 0; i < 3000; ++i) {
        const std::string name = ("P" + QByteArray::number(i)).toStdString();
        input +=
            listing(name.c_str(), 120000 + (i * 7919) % 500000, 900 + (i * 104729) % 3000) + "\n";
    }
    const ProgramRun single = runGlimmox(
        {QStringLiteral("analyze"), QStringLiteral("--jsonl"), QStringLiteral("-")}, input);
    // Each deal has to succeed here, because GNU parallel returns a nonzero status when one of its
    // jobs fails, and status 0 is expected of it below.
    ASSERT_EQ(single.exitCode, 0);
    // 100 kB pieces: the stream of about 1 MB really is split between processes.
    const ProgramRun pieces = runProgram(
        parallel,
        {QStringLiteral("--will-cite"), QStringLiteral("--pipe"), QStringLiteral("--block"),
         QStringLiteral("100k"), QStringLiteral("-k"), glimmoxProgram, QStringLiteral("analyze"),
         QStringLiteral("--jsonl"), QStringLiteral("-")},
        input);
    EXPECT_EQ(pieces.exitCode, 0) << pieces.errorLines.join(u'\n').toStdString();
    // Over 500 KiB with 100 kB blocks means at least five pieces, so the run cannot pass by
    // handing the whole stream to one process.
    EXPECT_GT(input.size(), 500 * 1024);
    EXPECT_TRUE(pieces.out == single.out)
        << pieces.out.size() << " bytes against " << single.out.size();
}
