// Runs the built glimmox on small deal files and reads what it prints.
#include "DealExports.h"
#include "DealJson.h"
#include "FinancialCalculator.h"
#include "FinancialCalculatorDetail.h"
#include "SyndicationWaterfall.h"

#include <charconv>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

using namespace glimmox;
using nlohmann::ordered_json;

namespace {

struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QStringList errorLines;
};

Outcome runGlimmox(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox"), arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed";
    Outcome run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.errorLines = QString::fromUtf8(process.readAllStandardError())
                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

QString fixture(const char* name)
{
    return QStringLiteral(GLIMMOX_TEST_DATA_DIR "/deals/") + QString::fromUtf8(name);
}

QByteArray fixtureBytes(const char* name)
{
    QFile file(fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

std::vector<ordered_json> jsonLines(const QByteArray& out)
{
    std::vector<ordered_json> lines;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty()) {
            lines.push_back(ordered_json::parse(line.toStdString()));
        }
    }
    return lines;
}

std::vector<std::string> keysOf(const ordered_json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

std::string shortest(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

CalculationResult engineResult(const char* name)
{
    return FinancialCalculator::calculateAllMetrics(*decodeDealFile(fixtureBytes(name))).result();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(CliAnalyze, JsonLinesCarryTheEngineResultsToTheLastBit)
{
    const Outcome run = runGlimmox({QStringLiteral("analyze"), QStringLiteral("--json"),
                                    fixture("with-interest.json"), fixture("no-down-payment.json"),
                                    fixture("without-interest.json")});
    EXPECT_EQ(run.exitCode, 1) << "one analysis gave an error result";
    EXPECT_TRUE(run.errorLines.isEmpty()) << run.errorLines.join(u'\n').toStdString();
    const auto lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 3U);

    const std::vector<std::string> keys{"file", "name",    "cashOnCash",        "irr",
                                        "npv",  "capRate", "debtCoverageRatio", "glimmoxScore",
                                        "error"};
    const char* files[] = {"with-interest.json", "no-down-payment.json", "without-interest.json"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const ordered_json& line = lines[i];
        EXPECT_EQ(keysOf(line), keys);
        EXPECT_EQ(line["file"], fixture(files[i]).toStdString());
        const CalculationResult expected = engineResult(files[i]);
        if (expected.error()) {
            for (const char* key :
                 {"cashOnCash", "irr", "npv", "capRate", "debtCoverageRatio", "glimmoxScore"}) {
                EXPECT_TRUE(line[key].is_null()) << key << " of an error row";
            }
            continue;
        }
        EXPECT_EQ(line["cashOnCash"].get<double>(), expected.cashOnCash());
        EXPECT_EQ(line["irr"].get<double>(), expected.irr());
        EXPECT_EQ(line["npv"].get<double>(), expected.npv());
        EXPECT_EQ(line["capRate"].get<double>(), expected.capRate());
        EXPECT_EQ(line["debtCoverageRatio"].get<double>(), expected.debtCoverageRatio());
        EXPECT_EQ(line["glimmoxScore"].get<std::int64_t>(), expected.glimmoxScore());
    }
    EXPECT_EQ(lines[0]["name"], "Oak Street Duplex");
    EXPECT_EQ(lines[0]["glimmoxScore"], 74);
    EXPECT_TRUE(lines[0]["error"].is_null());
    EXPECT_EQ(lines[1]["error"], "Division by zero: Initial investment must be greater than zero");
    EXPECT_EQ(lines[2]["glimmoxScore"], 95);

    // Shortest round-trip text: 7.5 and 2.8125 as written, the long fractions in full, and
    // every line exactly what the JSON library writes for it.
    const std::string text = run.out.toStdString();
    EXPECT_NE(text.find("\"capRate\":7.5,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"debtCoverageRatio\":2.8125,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"irr\":" + shortest(engineResult("with-interest.json").irr()) + ","),
              std::string::npos);
    std::string dumped;
    for (const ordered_json& line : lines) {
        dumped += line.dump() + '\n';
    }
    EXPECT_EQ(text, dumped);
}

TEST(CliAnalyze, AlignedTableInTheAnalysisFormats)
{
    const Outcome run =
        runGlimmox({QStringLiteral("analyze"), fixture("with-interest.json"),
                    fixture("no-down-payment.json"), fixture("without-interest.json")});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines =
        QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    const QStringList header = lines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(
        header,
        (QStringList{QStringLiteral("File"), QStringLiteral("Name"), QStringLiteral("Cash-on-Cash"),
                     QStringLiteral("IRR"), QStringLiteral("NPV"), QStringLiteral("Cap"),
                     QStringLiteral("Rate"), QStringLiteral("DCR"), QStringLiteral("Score")}));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Oak Street Duplex")));
    const QStringList first = lines[1]
                                  .mid(lines[1].indexOf(QStringLiteral("Duplex")) + 6)
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(first, (QStringList{QStringLiteral("8.7%"), QStringLiteral("20.3%"),
                                  QStringLiteral("$36,513"), QStringLiteral("7.5%"),
                                  QStringLiteral("1.30"), QStringLiteral("74")}));
    EXPECT_TRUE(lines[2].endsWith(
        QStringLiteral("Error: Division by zero: Initial investment must be greater than zero")))
        << lines[2].toStdString();
    EXPECT_EQ(lines[2].indexOf(QStringLiteral("Error:")),
              lines[0].indexOf(QStringLiteral("Cash-on-Cash")))
        << "an error runs on from the first number column";
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("$89,392      7.5%  2.81     95")))
        << lines[3].toStdString();
    // Every row's name starts in the same column.
    const qsizetype nameColumn = lines[0].indexOf(QStringLiteral("Name"));
    EXPECT_EQ(lines[1].indexOf(QStringLiteral("Oak")), nameColumn);
    EXPECT_EQ(lines[2].indexOf(QStringLiteral("Zero")), nameColumn);
    EXPECT_EQ(lines[3].indexOf(QStringLiteral("Elm")), nameColumn);
}

// Each unreadable file: one line on standard error naming it and the reason, exit status
// 2, and every other file still analyzed, in order.
TEST(CliAnalyze, BadFilesAreReportedOneLineEachAndTheOthersStillRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = fixtureBytes("with-interest.json");
    const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };

    QByteArray garbage(50 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    struct Bad
    {
        QString file;
        QString reason;
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.json")));
    write(path("empty.json"), {});
    write(path("malformed.json"), "{\"name\": \"Oak\",");
    write(path("array.json"), "[" + good + "]");
    write(path("fraction.json"),
          QByteArray(good).replace("\"loanTerm\": 30", "\"loanTerm\": 30.5"));
    write(path("undated.json"), QByteArray(good).replace("\"modifiedDate\"", "\"modified\""));
    write(path("garbage.json"), garbage);
    const std::vector<Bad> bad{
        {path("missing.json"), QStringLiteral("No such file")},
        {path("folder.json"), QStringLiteral("folder")},
        {path("empty.json"), QStringLiteral("The file is empty")},
        {path("malformed.json"), QStringLiteral("The file is not valid JSON")},
        {path("array.json"), QStringLiteral("expected a JSON object, found an array")},
        {path("fraction.json"),
         QStringLiteral("Key \"loanTerm\": expected an integer, found 30.5")},
        {path("undated.json"), QStringLiteral("Missing key \"modifiedDate\"")},
        {path("garbage.json"), QStringLiteral("The file is too large to be a deal file")},
    };
    QStringList arguments{QStringLiteral("analyze"), QStringLiteral("--json"),
                          fixture("with-interest.json")};
    for (const Bad& file : bad) {
        arguments << file.file;
    }
    arguments << fixture("without-interest.json");

    const Outcome run = runGlimmox(arguments);
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(run.errorLines.size(), static_cast<qsizetype>(bad.size()))
        << run.errorLines.join(u'\n').toStdString();
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const QString& line = run.errorLines[static_cast<qsizetype>(i)];
        EXPECT_TRUE(line.contains(bad[i].file + QStringLiteral(": "))) << line.toStdString();
        EXPECT_TRUE(line.contains(bad[i].reason)) << line.toStdString();
    }
    const auto lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 2U) << "the good files only, whole";
    EXPECT_EQ(lines[0]["name"], "Oak Street Duplex");
    EXPECT_EQ(lines[1]["name"], "Elm Court");
}

TEST(CliAnalyze, StandardInputAndExitStatus)
{
    const Outcome piped =
        runGlimmox({QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("-")},
                   fixtureBytes("without-interest.json"));
    EXPECT_EQ(piped.exitCode, 0);
    const auto lines = jsonLines(piped.out);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0]["file"], "-");
    EXPECT_EQ(lines[0]["glimmoxScore"], 95);

    const Outcome nothing = runGlimmox({QStringLiteral("analyze"), QStringLiteral("-")});
    EXPECT_EQ(nothing.exitCode, 2);
    ASSERT_EQ(nothing.errorLines.size(), 1);
    EXPECT_EQ(nothing.errorLines[0], QStringLiteral("glimmox: -: The file is empty"));
}

TEST(CliCashflows, TableAndJsonRows)
{
    const Outcome table = runGlimmox({QStringLiteral("cashflows"), fixture("with-interest.json")});
    EXPECT_EQ(table.exitCode, 0);
    const QStringList lines =
        QString::fromUtf8(table.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts).join(u' '),
              QStringLiteral("Year Annual Cash Flow Cumulative Cash Flow"));
    EXPECT_EQ(lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Year"), QStringLiteral("0"), QStringLiteral("$-60,000"),
                           QStringLiteral("$-60,000")}));
    EXPECT_EQ(lines[6].split(QLatin1Char(' '), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Year"), QStringLiteral("5"), QStringLiteral("$111,641"),
                           QStringLiteral("$76,705")}));

    const Outcome json =
        runGlimmox({QStringLiteral("cashflows"), QStringLiteral("--json"), QStringLiteral("-")},
                   fixtureBytes("without-interest.json"));
    EXPECT_EQ(json.exitCode, 0);
    const auto rows = jsonLines(json.out);
    const auto expected = FinancialCalculator::calculateProjectedCashFlows(
        *decodeDealFile(fixtureBytes("without-interest.json")));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(expected->size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(keysOf(rows[i]),
                  (std::vector<std::string>{"year", "cashFlow", "cumulativeCashFlow"}));
        const CashFlow& row = expected->at(static_cast<qsizetype>(i));
        EXPECT_EQ(rows[i]["year"].get<std::int64_t>(), row.year());
        EXPECT_EQ(rows[i]["cashFlow"].get<double>(), row.cashFlow());
        EXPECT_EQ(rows[i]["cumulativeCashFlow"].get<double>(), row.cumulativeCashFlow());
    }
}

TEST(CliCashflows, AnInvalidDealIsACalculationError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.json"));
    write(path,
          fixtureBytes("with-interest.json").replace("\"holdPeriod\": 5", "\"holdPeriod\": 51"));
    const Outcome run = runGlimmox({QStringLiteral("cashflows"), path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(
        run.errorLines,
        QStringList{
            QStringLiteral("glimmox: %1: Invalid input: Hold period must be between 1 and 50 years")
                .arg(path)});
}

TEST(CliUsage, HelpVersionAndUsageErrors)
{
    const Outcome help = runGlimmox({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: glimmox "));
    EXPECT_TRUE(help.out.contains("analyze [--json] FILE..."));
    EXPECT_TRUE(help.out.contains("cashflows [--json] FILE"));
    EXPECT_TRUE(help.out.contains("export-csv OUT FILE..."));
    EXPECT_TRUE(help.out.contains("export-pdf OUT FILE..."));

    const Outcome version = runGlimmox({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("glimmox ")) << version.out.toStdString();

    const QList<QStringList> usageErrors{
        {},
        {QStringLiteral("summarize"), fixture("with-interest.json")},
        {QStringLiteral("analyze")},
        {QStringLiteral("analyze"), QStringLiteral("--csv"), fixture("with-interest.json")},
        {QStringLiteral("cashflows"), fixture("with-interest.json"),
         fixture("without-interest.json")},
    };
    for (const QStringList& arguments : usageErrors) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Outcome run = runGlimmox(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        ASSERT_FALSE(run.errorLines.isEmpty());
        EXPECT_TRUE(run.errorLines.first().startsWith(QStringLiteral("glimmox: ")));
    }

    const Outcome dashes =
        runGlimmox({QStringLiteral("analyze"), QStringLiteral("--"), QStringLiteral("--json")});
    EXPECT_EQ(dashes.exitCode, 2);
    EXPECT_EQ(dashes.errorLines, QStringList{QStringLiteral("glimmox: --json: No such file")})
        << "after -- every argument is a file";
}

TEST(CliExport, WritesTheApplicationsBytesForTheDealsInOrder)
{
    QTemporaryDir dir;
    const QList<Deal> deals{*decodeDealFile(fixtureBytes("without-interest.json")),
                            *decodeDealFile(fixtureBytes("with-interest.json"))};
    const QString csv = dir.filePath(QStringLiteral("deals.csv"));
    const QString pdf = dir.filePath(QStringLiteral("deals.pdf"));
    for (const auto& [command, out] :
         {std::pair{"export-csv", csv}, std::pair{"export-pdf", pdf}}) {
        SCOPED_TRACE(command);
        const Outcome run = runGlimmox({QString::fromUtf8(command), out,
                                        fixture("without-interest.json"), QStringLiteral("-")},
                                       fixtureBytes("with-interest.json"));
        EXPECT_EQ(run.exitCode, 0) << run.errorLines.join(u'\n').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.errorLines.isEmpty());
    }
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(csvFile.readAll(), csvText(deals));
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfFile.readAll(), *pdfDocument(deals));
}

TEST(CliExport, NothingIsWrittenUnlessEveryDealWasRead)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("deals.csv"));
    write(out, "the previous export\n");
    const QString missing = dir.filePath(QStringLiteral("missing.json"));
    const Outcome run =
        runGlimmox({QStringLiteral("export-csv"), out, fixture("with-interest.json"), missing});
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(run.errorLines.size(), 2) << run.errorLines.join(u'\n').toStdString();
    EXPECT_EQ(run.errorLines[0], QStringLiteral("glimmox: %1: No such file").arg(missing));
    EXPECT_TRUE(run.errorLines[1].startsWith(QStringLiteral("glimmox: %1: not written").arg(out)));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the previous export\n"));

    const Outcome folder =
        runGlimmox({QStringLiteral("export-pdf"), dir.path(), fixture("with-interest.json")});
    EXPECT_EQ(folder.exitCode, 2);
    ASSERT_EQ(folder.errorLines.size(), 1);
    EXPECT_TRUE(folder.errorLines[0].contains(dir.path())) << folder.errorLines[0].toStdString();

    const Outcome noDeals = runGlimmox({QStringLiteral("export-csv"), out});
    EXPECT_EQ(noDeals.exitCode, 2);
}

TEST(CliWaterfall, JsonLinesCarryTheEngineResultsToTheLastBit)
{
    const Outcome run =
        runGlimmox({QStringLiteral("waterfall"), QStringLiteral("--json"), fixture("syndicated.json")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errorLines.isEmpty());
    const auto lines = jsonLines(run.out);
    const auto expected = detail::calculateSyndicationSync(*decodeDealFile(fixtureBytes("syndicated.json")));
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(lines.size(), 7u) << "years 0 to 5, then the summary";
    for (std::size_t t = 0; t < 6; ++t) {
        const ordered_json& line = lines[t];
        const SyndicationYear& year = expected->years[static_cast<qsizetype>(t)];
        EXPECT_EQ(keysOf(line), (std::vector<std::string>{"year", "distributable", "fees", "lpContribution",
                                                          "gpContribution", "lpDistribution", "gpDistribution",
                                                          "lpCashFlow", "gpCashFlow", "tiers"}));
        EXPECT_EQ(line["year"].get<std::int64_t>(), static_cast<std::int64_t>(t));
        EXPECT_TRUE(line["year"].is_number_integer());
        const std::pair<const char*, double> figures[] = {
            {"distributable", year.distributable},   {"fees", year.fees},
            {"lpContribution", year.lpContribution}, {"gpContribution", year.gpContribution},
            {"lpDistribution", year.lpDistribution}, {"gpDistribution", year.gpDistribution},
            {"lpCashFlow", year.lpCashFlow},         {"gpCashFlow", year.gpCashFlow},
        };
        for (const auto& [key, value] : figures) {
            EXPECT_EQ(line[key].get<double>(), value) << key << " of year " << t;
        }
        ASSERT_EQ(line["tiers"].size(), 3u) << "two tiers and the residual";
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(keysOf(line["tiers"][k]), (std::vector<std::string>{"lp", "gp"}));
            EXPECT_EQ(line["tiers"][k]["lp"].get<double>(), year.tiers[static_cast<qsizetype>(k)].lp);
            EXPECT_EQ(line["tiers"][k]["gp"].get<double>(), year.tiers[static_cast<qsizetype>(k)].gp);
        }
    }
    EXPECT_EQ(keysOf(lines[6]), std::vector<std::string>{"summary"});
    const ordered_json& summary = lines[6]["summary"];
    EXPECT_EQ(keysOf(summary), (std::vector<std::string>{"lpIrr", "lpEquityMultiple", "lpTotalProfit", "gpIrr",
                                                         "gpTotalProfit", "promote"}));
    EXPECT_EQ(summary["lpIrr"].get<double>(), *expected->lpIrr);
    EXPECT_EQ(summary["lpEquityMultiple"].get<double>(), *expected->lpEquityMultiple);
    EXPECT_EQ(summary["lpTotalProfit"].get<double>(), expected->lpTotalProfit);
    EXPECT_EQ(summary["gpIrr"].get<double>(), *expected->gpIrr);
    EXPECT_EQ(summary["gpTotalProfit"].get<double>(), expected->gpTotalProfit);
    EXPECT_EQ(summary["promote"].get<double>(), expected->promote);

    // All to the LPs: the GP's flows are all zero and have no IRR.
    ordered_json allLp = ordered_json::parse(fixtureBytes("syndicated.json").toStdString());
    allLp["syndication"] = {{"lpEquityShare", 100},
                            {"acquisitionFeeRate", 0},
                            {"assetManagementFeeRate", 0},
                            {"tiers", ordered_json::array()},
                            {"residualLpShare", 100}};
    const Outcome plain = runGlimmox({QStringLiteral("waterfall"), QStringLiteral("--json"), QStringLiteral("-")},
                                     QByteArray::fromStdString(allLp.dump()));
    EXPECT_EQ(plain.exitCode, 0);
    const auto plainLines = jsonLines(plain.out);
    ASSERT_EQ(plainLines.size(), 7u);
    EXPECT_TRUE(plainLines[6]["summary"]["gpIrr"].is_null());
    EXPECT_EQ(plainLines[6]["summary"]["lpIrr"].get<double>(), engineResult("with-interest.json").irr());
}

TEST(CliWaterfall, TableThenSummary)
{
    const Outcome run = runGlimmox({QStringLiteral("waterfall"), fixture("syndicated.json")});
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts).join(u' '),
              QStringLiteral("Year Distributable Fees LP Contribution GP Contribution Tier 1 LP Tier 1 GP "
                             "Tier 2 LP Tier 2 GP Residual LP Residual GP LP Distribution GP Distribution "
                             "LP Cash Flow GP Cash Flow"));
    // Equity 60 000 + 2 % of 300 000 = 66 000: 59 400 from the LPs, 6 600 from the GP, who
    // takes the 6 000 fee back at once.
    EXPECT_EQ(lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Year"), QStringLiteral("0"), QStringLiteral("$0"), QStringLiteral("$6,000"),
                           QStringLiteral("$59,400"), QStringLiteral("$6,600"), QStringLiteral("$0"),
                           QStringLiteral("$0"), QStringLiteral("$0"), QStringLiteral("$0"), QStringLiteral("$0"),
                           QStringLiteral("$0"), QStringLiteral("$0"), QStringLiteral("$0"),
                           QStringLiteral("$-59,400"), QStringLiteral("$-600")}));
    EXPECT_TRUE(lines[7].isEmpty());
    const auto expected = detail::calculateSyndicationSync(*decodeDealFile(fixtureBytes("syndicated.json")));
    EXPECT_EQ(lines[8], QStringLiteral("LP IRR              ") + QString::asprintf("%.1f%%", *expected->lpIrr));
    EXPECT_EQ(lines[9],
              QStringLiteral("LP Equity Multiple  ") + QString::asprintf("%.2fx", *expected->lpEquityMultiple));
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("LP Total Profit     $")));
    EXPECT_TRUE(lines[13].startsWith(QStringLiteral("Promote             $")));

    ordered_json allLp = ordered_json::parse(fixtureBytes("syndicated.json").toStdString());
    allLp["syndication"]["lpEquityShare"] = 100;
    allLp["syndication"]["acquisitionFeeRate"] = 0;
    allLp["syndication"]["assetManagementFeeRate"] = 0;
    allLp["syndication"]["tiers"] = ordered_json::array();
    allLp["syndication"]["residualLpShare"] = 100;
    const Outcome plain = runGlimmox({QStringLiteral("waterfall"), QStringLiteral("-")},
                                     QByteArray::fromStdString(allLp.dump()));
    EXPECT_TRUE(QString::fromUtf8(plain.out)
                    .contains(QStringLiteral("GP IRR              \u2014 (Invalid input: IRR requires both "
                                             "positive and negative cash flows)\n")))
        << plain.out.toStdString();
}

TEST(CliWaterfall, DealsItCannotSplitAreErrors)
{
    QTemporaryDir dir;
    const QString invalid = dir.filePath(QStringLiteral("invalid.json"));
    write(invalid, fixtureBytes("syndicated.json").replace("\"residualLpShare\": 70.0", "\"residualLpShare\": 170.0"));
    const QString unreadable = dir.filePath(QStringLiteral("missing.json"));
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString error;
    } cases[] = {
        {{fixture("with-interest.json")},
         1,
         QStringLiteral("glimmox: %1: Invalid input: The deal has no syndication structure")
             .arg(fixture("with-interest.json"))},
        {{QStringLiteral("--json"), invalid},
         1,
         QStringLiteral("glimmox: %1: Invalid input: Residual LP share must be between 0% and 100%").arg(invalid)},
        {{unreadable}, 2, QStringLiteral("glimmox: %1: ").arg(unreadable)},
        {{}, 2, QStringLiteral("glimmox: waterfall takes exactly one deal file")},
        {{fixture("syndicated.json"), fixture("syndicated.json")},
         2,
         QStringLiteral("glimmox: waterfall takes exactly one deal file")},
    };
    for (const auto& c : cases) {
        const Outcome run = runGlimmox(QStringList{QStringLiteral("waterfall")} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.error.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.error.toStdString();
        ASSERT_FALSE(run.errorLines.isEmpty()) << c.error.toStdString();
        EXPECT_TRUE(run.errorLines.first().startsWith(c.error)) << run.errorLines.first().toStdString();
    }
}
