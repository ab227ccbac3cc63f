// Runs the built glimmox on small deal files and reads what it prints.
#include "cli/CommandTable.h"
#include "cli/Report.h"
#include "cli/TableText.h"
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "engine/SyndicationWaterfall.h"
#include "model/DealJson.h"
#include "store/DealExports.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/support/GlibcLocale.h"
#include "tests/support/SpecialFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <random>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace glimmox;
using nlohmann::ordered_json;

namespace {

using Outcome = glimmox::testing::ProgramRun;
using glimmox::testing::fixture;
using glimmox::testing::fixtureBytes;
using glimmox::testing::jsonLines;
using glimmox::testing::keysOf;
using glimmox::testing::runGlimmox;

// glimmox with the locale variables replaced by `environment`, nothing on standard input,
// a fixed creation date and time zone.
QByteArray glimmoxOutputIn(const QStringList& arguments,
                           const std::vector<std::pair<const char*, QString>>& environment)
{
    // The child starts from the host's environment, since it may need variables such as PATH or a
    // library path, and only then are the locale settings exchanged. LC_ALL outranks LANG, so a
    // host LC_ALL left in place would decide the locale of a run that passes LANG alone, and the
    // test would compare the wrong runs.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME", "LOCPATH"}) {
        variables.remove(QString::fromLatin1(name));
    }
    // These inserts must follow the removal above. Callers pass names from that same list, LC_ALL
    // and LOCPATH among them, and the opposite order would delete what they asked for.
    for (const auto& [name, value] : environment) {
        variables.insert(QString::fromLatin1(name), value);
    }
    // Home and runtime folders of its own: the document commands start a Qt GUI.
    static QTemporaryDir home;
    variables.insert(QStringLiteral("HOME"), home.path());
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    // The XDG rules want the runtime folder open to its owner alone, mode 0700. Qt prints a
    // warning for other modes, and one such line on standard error would fail the emptiness check
    // below.
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // Callers compare whole outputs of separate runs byte for byte, PDF documents included. A
    // creation time taken from the clock would make two otherwise equal runs differ.
    variables.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1773480413"));
    variables.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    QProcess process;
    process.setProcessEnvironment(variables);
    process.start(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox"), arguments);
    // Closing the channel gives the child an end of file at once. A command that reads standard
    // input would otherwise wait until the timeout below.
    process.closeWriteChannel();
    // The limit is 60 seconds. EXPECT is used here because ASSERT returns without a value, which a
    // function that returns a QByteArray cannot do. After a timeout the function therefore goes on
    // and returns whatever has arrived so far.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed";
    // Each call expects a silent standard error, so this helper suits successful runs only. A
    // toolkit warning that appears in just one locale fails here too, under the arguments of the
    // run that printed it.
    EXPECT_TRUE(process.readAllStandardError().isEmpty()) << arguments.join(u' ').toStdString();
    return process.readAllStandardOutput();
}

// Gives the shortest text that reads back as the same double, which is what to_chars promises when
// no precision is passed. The test uses it as a yardstick that does not come from the JSON
// library.
std::string shortest(double value)
{
    // A double's shortest text takes at most 24 characters, as in -2.2250738585072014e-308, so 32
    // leave room. to_chars writes no terminating zero, hence the string is cut at end.ptr.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// Decodes a fixture and runs the engine inside the test process, giving the figures that the
// program's output is held against. The decoded deal is dereferenced without a check, so the name
// must be that of a fixture that reads as a deal. One that reads but cannot be calculated is fine:
// it comes back as an error result.
CalculationResult engineResult(const char* name)
{
    return async::calculateAllMetrics(*decodeDealFile(fixtureBytes(name))).result();
}

// The underwriting figures' JSON keys, in their order after "error".
const std::pair<const char*, std::optional<double> UnderwritingMetrics::*> underwritingKeys[] = {
    {"totalCashInvested", &UnderwritingMetrics::totalCashInvested},
    {"netOperatingIncome", &UnderwritingMetrics::netOperatingIncome},
    {"monthlyCashFlow", &UnderwritingMetrics::monthlyCashFlow},
    {"grossRentMultiplier", &UnderwritingMetrics::grossRentMultiplier},
    {"breakEvenOccupancy", &UnderwritingMetrics::breakEvenOccupancy},
    {"equityMultiple", &UnderwritingMetrics::equityMultiple},
    {"totalProfit", &UnderwritingMetrics::totalProfit},
    {"saleProceeds", &UnderwritingMetrics::saleProceeds},
    {"loanBalanceAtSale", &UnderwritingMetrics::loanBalanceAtSale},
};

// The pro forma's figures, after the modified IRR.
const std::pair<const char*, std::optional<double> UnderwritingMetrics::*> proFormaKeys[] = {
    {"pricePerUnit", &UnderwritingMetrics::pricePerUnit},
    {"noiPerUnit", &UnderwritingMetrics::noiPerUnit},
    {"rentPerUnit", &UnderwritingMetrics::rentPerUnit},
    {"refinanceProceeds", &UnderwritingMetrics::refinanceProceeds},
    {"exitValue", &UnderwritingMetrics::exitValue},
};

// Creates the file or replaces its contents. The ASSERT macros need a void function, and they end
// just this helper: after a failure the calling test is marked failed but still runs on with the
// file missing or short.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// Runs four fixtures through the program and the same four through the engine in this process,
// then compares doubles with plain equality. That is possible because the output carries each
// number in a text that reads back to the same bits. A tolerance here would hide lost digits.
TEST(CliAnalyze, JsonLinesCarryTheEngineResultsToTheLastBit)
{
    const Outcome run =
        runGlimmox({QStringLiteral("analyze"), QStringLiteral("--json"),
                    fixture("with-interest.json"), fixture("no-down-payment.json"),
                    fixture("without-interest.json"), fixture("underwritten.json")});
    EXPECT_EQ(run.exitCode, 1) << "one analysis gave an error result";
    EXPECT_TRUE(run.errorLines.isEmpty()) << run.errorLines.join(u'\n').toStdString();
    const auto lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 4U);

    // The expected key order is built in steps: nine fixed keys, the nine underwriting figures,
    // otherIrrs and mirr, then the five pro forma figures, 25 in all. The two key tables are
    // walked in order, so moving an entry in them changes what this test demands of the output.
    std::vector<std::string> keys{"file", "name",    "cashOnCash",        "irr",
                                  "npv",  "capRate", "debtCoverageRatio", "glimmoxScore",
                                  "error"};
    for (const auto& [key, figure] : underwritingKeys) {
        keys.push_back(key);
    }
    keys.push_back("otherIrrs");
    keys.push_back("mirr");
    for (const auto& [key, figure] : proFormaKeys) {
        keys.push_back(key);
    }
    // The order must be that of the arguments above, because line i is matched with files[i] and
    // with the engine's result for the same name.
    const char* files[] = {"with-interest.json", "no-down-payment.json", "without-interest.json",
                           "underwritten.json"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const ordered_json& line = lines[i];
        EXPECT_EQ(keysOf(line), keys);
        EXPECT_EQ(line["file"], fixture(files[i]).toStdString());
        const CalculationResult expected = engineResult(files[i]);
        // An error row keeps all its keys and sets the figures to null, so readers can rely on one
        // shape. The continue is needed as well: get<double>() on a null throws, and the number
        // checks below would end the test.
        if (expected.error()) {
            for (const char* key :
                 {"cashOnCash", "irr", "npv", "capRate", "debtCoverageRatio", "glimmoxScore"}) {
                EXPECT_TRUE(line[key].is_null()) << key << " of an error row";
            }
            for (const auto& [key, figure] : underwritingKeys) {
                EXPECT_TRUE(line[key].is_null()) << key << " of an error row";
            }
            EXPECT_TRUE(line["otherIrrs"].is_null());
            EXPECT_TRUE(line["mirr"].is_null());
            for (const auto& [key, figure] : proFormaKeys) {
                EXPECT_TRUE(line[key].is_null()) << key << " of an error row";
            }
            continue;
        }
        // No fixture here sets units or a refinance; every one is sold.
        for (const auto& [key, figure] : proFormaKeys) {
            // The table holds pointers to members, so one loop can read each figure from the
            // engine's result by its JSON key. An empty optional must appear as null, and a null
            // must stand for an empty optional; both directions are covered by the comparison
            // below.
            const std::optional<double>& value = expected.underwriting().*figure;
            EXPECT_EQ(line[key].is_null(), !value.has_value()) << key;
            if (value) {
                EXPECT_EQ(line[key].get<double>(), *value) << key;
            }
        }
        EXPECT_FALSE(line["exitValue"].is_null());
        // Every fixture's flows change sign once: one rate, and an empty list of others.
        EXPECT_EQ(line["otherIrrs"], ordered_json::array());
        // An ASSERT, since the next line dereferences the value. The successful fixtures here must
        // therefore have a modified IRR.
        ASSERT_TRUE(expected.mirr().has_value());
        EXPECT_EQ(line["mirr"].get<double>(), *expected.mirr());
        for (const auto& [key, figure] : underwritingKeys) {
            const std::optional<double>& value = expected.underwriting().*figure;
            ASSERT_TRUE(value.has_value()) << key;
            EXPECT_EQ(line[key].get<double>(), *value) << key;
        }
        EXPECT_EQ(line["cashOnCash"].get<double>(), expected.cashOnCash());
        EXPECT_EQ(line["irr"].get<double>(), expected.irr());
        EXPECT_EQ(line["npv"].get<double>(), expected.npv());
        EXPECT_EQ(line["capRate"].get<double>(), expected.capRate());
        EXPECT_EQ(line["debtCoverageRatio"].get<double>(), expected.debtCoverageRatio());
        EXPECT_EQ(line["glimmoxScore"].get<std::int64_t>(), expected.glimmoxScore());
    }
    // From here on the expected values are written out. The loop above compares the program with
    // the engine it is built on, so a change in the engine moves both sides together and would go
    // unnoticed without a few fixed figures.
    EXPECT_EQ(lines[0]["name"], "Oak Street Duplex");
    EXPECT_EQ(lines[0]["glimmoxScore"], 74);
    EXPECT_TRUE(lines[0]["error"].is_null());
    EXPECT_EQ(lines[1]["error"], "Division by zero: Initial investment must be greater than zero");
    EXPECT_EQ(lines[2]["glimmoxScore"], 95);
    EXPECT_EQ(lines[3]["totalCashInvested"], 90000.0) << "down payment, closing costs, rehab";

    // Shortest round-trip text: 7.5 and 2.8125 as written, the long fractions in full, and
    // every line exactly what the JSON library writes for it.
    const std::string text = run.out.toStdString();
    // The comma belongs to the pattern: it proves that the digits end there, so 7.5000000000000001
    // would not match. The second figure comes out exactly as 22,500 of net income over a yearly
    // debt service of 8,000, which is 2.8125.
    EXPECT_NE(text.find("\"capRate\":7.5,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"debtCoverageRatio\":2.8125,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"irr\":" + shortest(engineResult("with-interest.json").irr()) + ","),
              std::string::npos);
    // Each line was parsed and is now written again by the library. Equality of the whole text
    // shows that there are no extra spaces, that the key order is kept and that each line ends
    // with one newline. It holds for numbers which the library itself writes in the shortest form,
    // as it does for these fixtures.
    std::string dumped;
    for (const ordered_json& line : lines) {
        dumped += line.dump() + '\n';
    }
    EXPECT_EQ(text, dumped);
}

// Flows of −50 000, 461 000 and −216 000 (high rent, a sale far below the loan): the NPV is 0 at
// about −50.49 % and 772.49 %. Whichever the IRR is, the other is listed, in every output.
TEST(CliAnalyze, FlowsWithSeveralRatesListTheOthersAndTheMirr)
{
    const Outcome run = runGlimmox(
        {QStringLiteral("analyze"), QStringLiteral("--json"), fixture("several-rates.json")});
    EXPECT_EQ(run.exitCode, 0);
    const auto lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 1U);
    const ordered_json& line = lines[0];
    const double irr = line["irr"].get<double>();
    ASSERT_EQ(line["otherIrrs"].size(), 1U) << line.dump();
    const double other = line["otherIrrs"][0].get<double>();
    // With x as one plus the rate, the flows give 50,000x² − 461,000x + 216,000 = 0. The root of
    // the discriminant is about 411,486.3, so x is 0.495137 or 8.724863, which are the rates
    // −50.4863 % and 772.4863 %. Taking min and max below keeps the test independent of which one
    // is reported as the IRR.
    const double roots[] = {-50.4863, 772.4863};
    EXPECT_NEAR(std::min(irr, other), roots[0], 0.0001);
    EXPECT_NEAR(std::max(irr, other), roots[1], 0.0001);
    // The output gives rates in percent while calculateNPVSum takes a fraction, hence the division
    // by 100. Feeding the listed rate back in proves that it is a true root and not merely a
    // number near the expected one.
    const auto npv = FinancialCalculator::calculateNPVSum(
        std::vector<double>{-50000, 461000, -216000}, other / 100);
    ASSERT_TRUE(npv.has_value());
    EXPECT_LT(std::abs(*npv), 0.001);
    // Financed at 0 %, reinvested at 8 %: √(461 000 × 1.08 ÷ 266 000) − 1.
    EXPECT_NEAR(line["mirr"].get<double>(), (std::sqrt(461000 * 1.08 / 266000) - 1) * 100, 1e-9);

    // A stream of the same deal writes the same figures.
    const Outcome stream = runGlimmox(
        {QStringLiteral("analyze"), QStringLiteral("--jsonl"), QStringLiteral("-")},
        QByteArray::fromStdString(
            ordered_json::parse(fixtureBytes("several-rates.json").toStdString()).dump()) +
            '\n');
    EXPECT_EQ(stream.exitCode, 0);
    const auto streamed = jsonLines(stream.out);
    ASSERT_EQ(streamed.size(), 1U);
    // The two runs name their input differently, so "file" is taken out of both objects. The rest
    // must agree, key order included, because ordered_json compares its members in sequence.
    ordered_json figures = line;
    figures.erase("file");
    ordered_json streamedFigures = streamed[0];
    streamedFigures.erase("file");
    EXPECT_EQ(streamedFigures, figures);

    const Outcome table = runGlimmox(
        {QStringLiteral("analyze"), QStringLiteral("--wide"), fixture("several-rates.json")});
    const QStringList cells =
        QString::fromUtf8(table.out).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Counting from the right avoids the name column, which may contain spaces. The last five
    // cells are the pro forma figures, so the two before them, starting at size − 7, are the MIRR
    // and the other IRRs.
    EXPECT_EQ(cells.mid(cells.size() - 7, 2),
              (QStringList{QStringLiteral("36.8%"), QString::asprintf("%.1f%%", other)}))
        << table.out.toStdString();
}

// Checks the table in two ways: split into cells for the texts, and by character positions for the
// alignment. Splitting at spaces breaks "Cap Rate" into two parts, so the header yields nine
// pieces for eight columns.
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
    // The name has spaces of its own, so splitting the whole row would give a cell count that
    // depends on it. The row is cut after "Duplex", whose length is the 6 added here, and just the
    // number columns are split.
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
    // The blanks in this text are part of the check. Columns are right-aligned with two spaces
    // between them: "7.5%" fills the eight characters of "Cap Rate" after the gap, which makes six
    // blanks, and "95" fills the five of "Score", which makes five. The DCR of 2.8125 is shown as
    // 2.81.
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

    // 50 MiB of noise, far beyond the size allowed for a deal file. The array is left
    // uninitialized because it is filled completely below, and the fixed seed gives the same bytes
    // in each run, so a failure can be repeated.
    QByteArray garbage(50 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    // fillRange counts 32-bit words, not bytes, hence the division by 4: 52,428,800 bytes are
    // 13,107,200 words. The size must stay a multiple of 4, or the last bytes would remain unset.
    generator.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    struct Bad
    {
        QString file;
        QString reason;
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.json")));
    write(path("empty.json"), {});
    write(path("malformed.json"), "{\"name\": \"Oak\",");
    // A complete, valid deal in brackets: the JSON is fine and just the outermost type is wrong,
    // so the message must come from the shape check and not from the parser.
    write(path("array.json"), "[" + good + "]");
    // replace() changes the array it is called on, so it works on a copy and leaves `good` intact
    // for the next cases. If the fixture's spelling of the key changed, nothing would be replaced,
    // the file would read as a good deal, and the count of error lines below would fail.
    write(path("fraction.json"),
          QByteArray(good).replace("\"loanTerm\": 30", "\"loanTerm\": 30.5"));
    write(path("undated.json"), QByteArray(good).replace("\"modifiedDate\"", "\"modified\""));
    write(path("garbage.json"), garbage);
    // The order matters: the arguments are built from this list, and error line i is compared with
    // entry i. The garbage file expects the size message rather than a JSON error, so the size has
    // to be judged before the contents.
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
    // A good file stands before the bad ones and another after them. The two result lines checked
    // at the end thus show both that earlier results are kept and that the run continues past the
    // last failure.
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

// The name "-" stands for standard input and is also what the row shows as its file. The second
// run passes no input, so an empty stream must be reported like an empty file, with exit status 2,
// instead of waiting or printing an empty table.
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

// The table is checked against written-out amounts and the JSON rows against the engine to the
// last bit. The seven lines are the header and years 0 to 5, as a hold of five years also has the
// row of the purchase.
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
    // A total of 76,705 after a last flow of 111,641 means that the total stood at −34,936 after
    // year 4. This deal therefore returns its 60,000 only in the year that includes the sale.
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
        // Row i of the output must be row i of the engine's list, so order is checked along with
        // the values. The year is read as an integer and the two amounts as doubles without
        // tolerance.
        const CashFlow& row = expected->at(static_cast<qsizetype>(i));
        EXPECT_EQ(rows[i]["year"].get<std::int64_t>(), row.year());
        EXPECT_EQ(rows[i]["cashFlow"].get<double>(), row.cashFlow());
        EXPECT_EQ(rows[i]["cumulativeCashFlow"].get<double>(), row.cumulativeCashFlow());
    }
}

// Covers the three kinds of row in the wide table: a full result, a result in which some ratios
// have no value, and an error. The vacant deal differs from its fixture in rent and name only, so
// the dashes in its row can be traced to the missing income.
TEST(CliAnalyze, WideTableAddsTheUnderwritingFigures)
{
    QTemporaryDir dir;
    const QString vacant = dir.filePath(QStringLiteral("vacant.json"));
    // The replacements depend on the fixture's exact text, "2500.0" included. If the rent were
    // left unchanged, the row would show numbers where the checks below expect dashes.
    write(vacant, fixtureBytes("without-interest.json")
                      .replace("\"monthlyRent\": 2500.0", "\"monthlyRent\": 0.0")
                      .replace("Elm Court", "Vacant Lot"));
    const Outcome run =
        runGlimmox({QStringLiteral("analyze"), QStringLiteral("--wide"),
                    fixture("without-interest.json"), vacant, fixture("no-down-payment.json")});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines =
        QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(
        "Score  Invested      NOI  Monthly CF    GRM  Break-Even  Equity Multiple    Profit  "
        "Sale Proceeds  Loan at Sale   MIRR  Other IRRs  Price/Unit  NOI/Unit  Rent/Unit  "
        "Refinance  Exit Value")))
        << lines[0].toStdString();
    // 60 000 invested, NOI 22 500, 14 500 / 12 a month, 300 000 / 30 000, 14 000 / 30 000;
    // the MIRR reinvests at 8 % and, without interest, finances at 0 %; one rate only.
    // The score, the nine figures, the MIRR and the other IRRs: the twelve cells before the
    // pro forma's five, of which a deal without units or a refinance has only the exit value
    // (347 782 × 0.94 − 200 000 = 126 915).
    const auto figuresOf = [](const QString& line) {
        // A column without a value prints a dash instead of nothing, so each result row has the
        // same number of cells at its end and can be counted from the right. The 17 are the twelve
        // wanted cells plus the five of the pro forma.
        const QStringList cells = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return cells.mid(cells.size() - 17, 12);
    };
    const QStringList cells = lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The exit value of 347,782 is 300,000 grown by 3 % a year for five years. The four dashes are
    // the price, income and rent per unit and the refinance, none of which this deal sets.
    EXPECT_EQ(
        cells.mid(cells.size() - 5),
        (QStringList{QStringLiteral("\u2014"), QStringLiteral("\u2014"), QStringLiteral("\u2014"),
                     QStringLiteral("\u2014"), QStringLiteral("$347,782")}))
        << lines[1].toStdString();
    // Some cells can be checked against each other. A profit of 146,370 on 60,000 invested is 2.44
    // times the money, and with the money itself the equity multiple is 3.44. The dash at the end
    // stands for an empty list of other rates, not for a failed search.
    EXPECT_EQ(figuresOf(lines[1]),
              (QStringList{
                  QStringLiteral("95"), QStringLiteral("$60,000"), QStringLiteral("$22,500"),
                  QStringLiteral("$1,208"), QStringLiteral("10.00"), QStringLiteral("46.7%"),
                  QStringLiteral("3.44"), QStringLiteral("$146,370"), QStringLiteral("$126,915"),
                  QStringLiteral("$200,000"), QStringLiteral("29.6%"), QStringLiteral("\u2014")}))
        << lines[1].toStdString();
    // No income: no multiplier and no break-even, and still a result.
    const QStringList vacantFigures = figuresOf(lines[2]);
    // mid() returns fewer cells when the row is too short, so the count is asserted before cells 4
    // and 5, the rent multiplier and the break-even occupancy, are read.
    ASSERT_EQ(vacantFigures.size(), 12) << lines[2].toStdString();
    EXPECT_EQ(vacantFigures[4], QStringLiteral("\u2014"));
    EXPECT_EQ(vacantFigures[5], QStringLiteral("\u2014"));
    EXPECT_TRUE(lines[3].endsWith(
        QStringLiteral("Error: Division by zero: Initial investment must be greater than zero")));

    // The same deal as JSON has nulls where the table has dashes. Its "error" is null too, which
    // is how a reader tells a ratio that does not exist from a calculation that failed.
    const Outcome json = runGlimmox({QStringLiteral("analyze"), QStringLiteral("--json"), vacant});
    const auto object = jsonLines(json.out);
    ASSERT_EQ(object.size(), 1U);
    EXPECT_TRUE(object[0]["grossRentMultiplier"].is_null());
    EXPECT_TRUE(object[0]["breakEvenOccupancy"].is_null());
    EXPECT_TRUE(object[0]["error"].is_null());
}

// Follows one schedule through the table, the JSON rows and an invalid deal. Two fixtures are
// used: the first has amounts that are written out here, and the second has more cost inputs and
// is compared with the engine's own schedule.
TEST(CliAmortization, TableAndJsonRowsCarryTheEngineFigures)
{
    const Outcome table =
        runGlimmox({QStringLiteral("amortization"), fixture("with-interest.json")});
    EXPECT_EQ(table.exitCode, 0);
    const QStringList lines =
        QString::fromUtf8(table.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts).join(u' '),
              QStringLiteral("Year Interest Principal Balance Property Value Equity"));
    // 347,782 less 223,330 is 124,452, yet the equity cell reads 124,451. Each cell is brought to
    // whole dollars from its own exact figure, so the cells of a row need not add up, and this
    // text must not be adjusted to make them do so.
    EXPECT_EQ(lines[5].split(QLatin1Char(' '), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Year"), QStringLiteral("5"), QStringLiteral("$13,522"),
                           QStringLiteral("$3,744"), QStringLiteral("$223,330"),
                           QStringLiteral("$347,782"), QStringLiteral("$124,451")}));

    const Outcome json = runGlimmox(
        {QStringLiteral("amortization"), QStringLiteral("--json"), fixture("underwritten.json")});
    EXPECT_EQ(json.exitCode, 0);
    const auto rows = jsonLines(json.out);
    const auto expected = FinancialCalculator::calculateAmortization(
        *decodeDealFile(fixtureBytes("underwritten.json")));
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(expected->size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keysOf(rows[i]),
                  (std::vector<std::string>{"year", "interest", "principal", "balance",
                                            "propertyValue", "equity"}));
        // The columns have their own accessors instead of a table of members, so a field added to
        // AmortizationYear has to be added here and to the key list above.
        const AmortizationYear& year = expected->at(static_cast<qsizetype>(i));
        EXPECT_EQ(rows[i]["year"].get<std::int64_t>(), year.year);
        EXPECT_EQ(rows[i]["interest"].get<double>(), year.interest);
        EXPECT_EQ(rows[i]["principal"].get<double>(), year.principal);
        EXPECT_EQ(rows[i]["balance"].get<double>(), year.balance);
        EXPECT_EQ(rows[i]["propertyValue"].get<double>(), year.propertyValue);
        EXPECT_EQ(rows[i]["equity"].get<double>(), year.equity);
    }
    EXPECT_EQ(rows[0]["propertyValue"], 360500.0) << "the after-repair value appreciates";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.json"));
    // 101 lies one above the upper limit. The file still reads as a deal, so the failure belongs
    // to the calculation: exit status 1, not the 2 of an unreadable file. With no schedule to
    // print, the message goes to standard error, unlike analyze, which puts it in the row.
    write(path, fixtureBytes("underwritten.json")
                    .replace("\"managementRate\": 8.0", "\"managementRate\": 101.0"));
    const Outcome invalid = runGlimmox({QStringLiteral("amortization"), path});
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_TRUE(invalid.out.isEmpty());
    EXPECT_EQ(invalid.errorLines,
              QStringList{QStringLiteral("glimmox: %1: Invalid input: Management rate must be "
                                         "between 0% and 100%")
                              .arg(path)});
}

// A hold period of 51 is one beyond the allowed range of 1 to 50 years. The command must refuse it
// as a whole: nothing on standard output, one line on standard error naming the file and the rule,
// and exit status 1.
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

// Help and version count as successful runs and write to standard output. Wrong usage writes to
// standard error and exits with 2. The single phrases are checked before the whole text so that a
// failure says which command's synopsis has changed.
TEST(CliUsage, HelpVersionAndUsageErrors)
{
    const Outcome help = runGlimmox({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: glimmox "));
    EXPECT_TRUE(help.out.contains("cashflows [--json] FILE"));
    EXPECT_TRUE(help.out.contains("amortization [--json] FILE"));
    EXPECT_TRUE(help.out.contains("analyze [--json] [--wide] FILE..."));
    EXPECT_TRUE(help.out.contains("export-csv OUT FILE..."));
    EXPECT_TRUE(help.out.contains("analyze --jsonl|--csv [--map FIELD=HEADER,...] STREAM..."));
    EXPECT_TRUE(help.out.contains("screen [--jsonl|--csv [--map ...]] [--where EXPR]"));
    EXPECT_TRUE(help.out.contains("export-pdf OUT FILE..."));
    EXPECT_TRUE(help.out.endsWith(
        "\n\nglimmox help COMMAND (or glimmox COMMAND --help) shows the help of one command.\n"));
    // The whole help, composed from the command table, to the byte.
    QFile expected(QStringLiteral(GLIMMOX_TEST_DATA_DIR "/expected/help.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // A change to the command table changes this text, and expected/help.txt has to change with
    // it. The comparison covers spacing and the final newline.
    EXPECT_EQ(help.out, expected.readAll());

    const Outcome version = runGlimmox({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // The version is the project's, as CMake's project() sets it.
    EXPECT_EQ(version.out, QByteArrayLiteral("glimmox " GLIMMOX_PROJECT_VERSION "\n"));

    // Each entry breaks one rule: no command, an unknown command, no file, an unknown option, an
    // option that belongs to another command, a count of 0, two input formats at once, an unknown
    // sort direction, or a second file where one is allowed. The files named are good ones where a
    // file is given, so the refusal cannot come from them.
    const QList<QStringList> usageErrors{
        {},
        {QStringLiteral("summarize"), fixture("with-interest.json")},
        {QStringLiteral("analyze")},
        {QStringLiteral("analyze"), QStringLiteral("--tsv"), fixture("with-interest.json")},
        {QStringLiteral("analyze"), QStringLiteral("--where"), QStringLiteral("score > 1"),
         fixture("with-interest.json")},
        {QStringLiteral("screen"), QStringLiteral("--top"), QStringLiteral("0"),
         fixture("with-interest.json")},
        {QStringLiteral("screen"), QStringLiteral("--jsonl"), QStringLiteral("--csv"),
         QStringLiteral("-")},
        {QStringLiteral("screen"), QStringLiteral("--sort"), QStringLiteral("score:up"),
         QStringLiteral("-")},
        {QStringLiteral("screen")},
        {QStringLiteral("cashflows"), fixture("with-interest.json"),
         fixture("without-interest.json")},
        {QStringLiteral("cashflows"), QStringLiteral("--wide"), fixture("with-interest.json")},
        {QStringLiteral("amortization")},
        {QStringLiteral("amortization"), fixture("with-interest.json"),
         fixture("without-interest.json")},
    };
    for (const QStringList& arguments : usageErrors) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Outcome run = runGlimmox(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Standard output must stay empty after a usage error, so a program reading it through a
        // pipe never takes a message for data.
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

// Every command of the table has a help of its own, reached as `help COMMAND` and as
// `COMMAND --help` (or -h, wherever it stands before "--"), that shows its usage as the whole
// help does and names every option the command takes.
TEST(CliUsage, EveryCommandHasAHelpOfItsOwn)
{
    const QByteArray general = runGlimmox({QStringLiteral("--help")}).out;
    // The loop runs over the program's own table, linked into the test. A command added there is
    // covered without a change here, and one added without usage or help text fails.
    for (const cli::Command& command : cli::commands()) {
        const QString name(command.name);
        SCOPED_TRACE(name.toStdString());
        const Outcome help = runGlimmox({QStringLiteral("help"), name});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.errorLines.isEmpty());
        EXPECT_TRUE(help.out.startsWith("Usage: glimmox " + name.toUtf8() + ' '));
        // Guards against a fallback: if help NAME simply printed the general help, several of the
        // checks below could still pass.
        EXPECT_NE(help.out, general);
        for (const cli::Usage& usage : command.usage) {
            // A synopsis can run over several lines, and only its first is compared. The view's
            // length is passed explicitly because a string view need not end with a zero byte.
            const QByteArray firstLine =
                QByteArray(usage.synopsis.data(), qsizetype(usage.synopsis.size()))
                    .split('\n')
                    .first();
            // The same line is searched with different surroundings. In the command's own help it
            // follows "glimmox " and must end its line; in the general help it starts a line after
            // two spaces and may continue.
            EXPECT_TRUE(help.out.contains("glimmox " + firstLine + '\n')) << firstLine.data();
            EXPECT_TRUE(general.contains("\n  " + firstLine)) << firstLine.data();
        }
        for (const cli::Option& option : command.options) {
            // The newline and two spaces pin the option to the start of an entry in the list. A
            // mere mention of the option within a sentence would not count.
            EXPECT_TRUE(
                help.out.contains("\n  " + QByteArray(option.name.data(), option.name.size())))
                << option.name.data();
        }
        // The request for help must win before any input is touched. In the second form "-" would
        // read standard input, and in the third x.json does not exist, yet all three must exit
        // with 0 and print the same bytes.
        for (const QStringList& asked :
             {QStringList{name, QStringLiteral("--help")},
              QStringList{name, QStringLiteral("-h"), QStringLiteral("-")},
              QStringList{name, QStringLiteral("x.json"), QStringLiteral("--help")}}) {
            SCOPED_TRACE(asked.join(u' ').toStdString());
            const Outcome same = runGlimmox(asked);
            EXPECT_EQ(same.exitCode, 0);
            EXPECT_EQ(same.out, help.out);
        }
    }
    const Outcome helpItself = runGlimmox({QStringLiteral("help")});
    EXPECT_EQ(helpItself.exitCode, 0);
    EXPECT_EQ(helpItself.out, general);

    const Outcome afterDashes =
        runGlimmox({QStringLiteral("cashflows"), QStringLiteral("--"), QStringLiteral("--help")});
    EXPECT_EQ(afterDashes.exitCode, 2);
    EXPECT_EQ(afterDashes.errorLines, QStringList{QStringLiteral("glimmox: --help: No such file")})
        << "after -- --help is a file";

    const struct
    {
        QStringList arguments;
        QString error;
    } refused[] = {
        {{QStringLiteral("help"), QStringLiteral("nosuch")},
         QStringLiteral("glimmox: help: unknown command 'nosuch'")},
        {{QStringLiteral("help"), QStringLiteral("analyze"), QStringLiteral("screen")},
         QStringLiteral("glimmox: help takes at most one command")},
    };
    // An unknown command after help is a usage error, not an occasion for the general help: exit
    // status 2, nothing on standard output, the reason, and then the hint on where to look.
    for (const auto& [arguments, error] : refused) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Outcome run = runGlimmox(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(
            run.errorLines,
            (QStringList{error, QStringLiteral("Try 'glimmox --help' for more information.")}));
    }
}

// What a command's help lists, the command takes: each option, with a value where it takes one,
// gets past the options to the command's own checks.
TEST(CliUsage, EveryOptionAHelpListsIsTaken)
{
    for (const cli::Command& command : cli::commands()) {
        for (const cli::Option& option : command.options) {
            QStringList arguments{QString(command.name), QString(option.name)};
            // An option has a value text in the table exactly when it takes one, and "1" is passed
            // whatever the option means. A complaint that 1 is no good value for it is acceptable
            // here, since that already shows the option was recognized.
            if (!option.value.isEmpty()) {
                arguments.append(QStringLiteral("1"));
            }
            if (option.name == QLatin1StringView("--map")) {
                // Headers are named for CSV input only.
                arguments.append(QStringLiteral("--csv"));
            }
            // No deal file: the command stops at its own checks, or at a file it cannot read.
            arguments.append(QStringLiteral("/nonexistent/deal.json"));
            SCOPED_TRACE(arguments.join(u' ').toStdString());
            // The exit status is deliberately left unchecked. Most of these calls end in an error
            // of some kind, and the test asks only that it is not one of the four ways of refusing
            // an option: unknown, given a value it does not take, meant for another command, or
            // lacking its value.
            const Outcome run = runGlimmox(arguments);
            for (const QString& line : run.errorLines) {
                EXPECT_FALSE(line.contains(QStringLiteral("unknown option")) ||
                             line.contains(QStringLiteral(" takes no ")) ||
                             line.contains(QStringLiteral("is an option of")) ||
                             line.contains(QStringLiteral("needs a value")))
                    << line.toStdString();
            }
        }
    }
}

// Exports one deal from a file and one from standard input in the same call, then compares the
// files with what the export functions return in this process for the same list. A successful
// export to a file prints nothing at all.
TEST(CliExport, WritesTheApplicationsBytesForTheDealsInOrder)
{
    QTemporaryDir dir;
    // The order must be that of the arguments below, the fixture file first and the piped deal
    // second. Exporting in any other order fails the comparison, because both documents list the
    // deals as given.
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
    // Byte equality between two processes also means that nothing in the PDF may vary from run to
    // run, such as a creation time read from the clock or a random identifier.
    EXPECT_EQ(pdfFile.readAll(), *pdfDocument(deals));
}

// The output file is given old contents first, so the test can tell "left alone" from "emptied"
// and from "partly written". One readable deal precedes the missing one, so a version that wrote
// as it read would already have replaced the old export.
TEST(CliExport, NothingIsWrittenUnlessEveryDealWasRead)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("deals.csv"));
    write(out, "the previous export\n");
    const QString missing = dir.filePath(QStringLiteral("missing.json"));
    const Outcome run =
        runGlimmox({QStringLiteral("export-csv"), out, fixture("with-interest.json"), missing});
    EXPECT_EQ(run.exitCode, 2);
    // Two lines are expected: one for the input that could not be read, and one saying that the
    // output was therefore not written. The second matters because the old file is still there and
    // could be taken for the new export.
    ASSERT_EQ(run.errorLines.size(), 2) << run.errorLines.join(u'\n').toStdString();
    EXPECT_EQ(run.errorLines[0], QStringLiteral("glimmox: %1: No such file").arg(missing));
    EXPECT_TRUE(run.errorLines[1].startsWith(QStringLiteral("glimmox: %1: not written").arg(out)));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the previous export\n"));

    // Here the input is good and the output path is an existing folder, so the failure comes from
    // the writing side. The message has to name the output path.
    const Outcome folder =
        runGlimmox({QStringLiteral("export-pdf"), dir.path(), fixture("with-interest.json")});
    EXPECT_EQ(folder.exitCode, 2);
    ASSERT_EQ(folder.errorLines.size(), 1);
    EXPECT_TRUE(folder.errorLines[0].contains(dir.path())) << folder.errorLines[0].toStdString();

    const Outcome noDeals = runGlimmox({QStringLiteral("export-csv"), out});
    EXPECT_EQ(noDeals.exitCode, 2);
}

// Compares the waterfall's lines with the engine's split, year by year and then the summary. The
// last part changes the structure so that the general partner has no flows, to see how rates that
// do not exist are written.
TEST(CliWaterfall, JsonLinesCarryTheEngineResultsToTheLastBit)
{
    const Outcome run = runGlimmox(
        {QStringLiteral("waterfall"), QStringLiteral("--json"), fixture("syndicated.json")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errorLines.isEmpty());
    const auto lines = jsonLines(run.out);
    const auto expected =
        FinancialCalculator::calculateSyndication(*decodeDealFile(fixtureBytes("syndicated.json")));
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(lines.size(), 7u) << "years 0 to 5, then the summary";
    for (std::size_t t = 0; t < 6; ++t) {
        const ordered_json& line = lines[t];
        const SyndicationYear& year = expected->years[static_cast<qsizetype>(t)];
        EXPECT_EQ(keysOf(line),
                  (std::vector<std::string>{"year", "distributable", "fees", "lpContribution",
                                            "gpContribution", "lpDistribution", "gpDistribution",
                                            "lpCashFlow", "gpCashFlow", "tiers"}));
        EXPECT_EQ(line["year"].get<std::int64_t>(), static_cast<std::int64_t>(t));
        // get<std::int64_t>() would also accept 3.0 and convert it. This check makes sure that the
        // year is written as a whole number without a fraction.
        EXPECT_TRUE(line["year"].is_number_integer());
        // The figures stand in a local table so that a mismatch names its key and year. The values
        // come from the same year of the engine's result, and the comparison allows no tolerance.
        const std::pair<const char*, double> figures[] = {
            {"distributable", year.distributable},   {"fees", year.fees},
            {"lpContribution", year.lpContribution}, {"gpContribution", year.gpContribution},
            {"lpDistribution", year.lpDistribution}, {"gpDistribution", year.gpDistribution},
            {"lpCashFlow", year.lpCashFlow},         {"gpCashFlow", year.gpCashFlow},
        };
        for (const auto& [key, value] : figures) {
            EXPECT_EQ(line[key].get<double>(), value) << key << " of year " << t;
        }
        // The number of tiers is asserted before they are indexed. The residual split comes last
        // in the list, as an entry like the others.
        ASSERT_EQ(line["tiers"].size(), 3u) << "two tiers and the residual";
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(keysOf(line["tiers"][k]), (std::vector<std::string>{"lp", "gp"}));
            EXPECT_EQ(line["tiers"][k]["lp"].get<double>(),
                      year.tiers[static_cast<qsizetype>(k)].lp);
            EXPECT_EQ(line["tiers"][k]["gp"].get<double>(),
                      year.tiers[static_cast<qsizetype>(k)].gp);
        }
    }
    EXPECT_EQ(keysOf(lines[6]), std::vector<std::string>{"summary"});
    const ordered_json& summary = lines[6]["summary"];
    EXPECT_EQ(keysOf(summary),
              (std::vector<std::string>{"lpIrr", "lpEquityMultiple", "lpTotalProfit", "gpIrr",
                                        "gpTotalProfit", "promote", "gpIrrExcludingFees"}));
    EXPECT_EQ(summary["lpIrr"].get<double>(), *expected->lpIrr);
    EXPECT_EQ(summary["lpEquityMultiple"].get<double>(), *expected->lpEquityMultiple);
    EXPECT_EQ(summary["lpTotalProfit"].get<double>(), expected->lpTotalProfit);
    EXPECT_EQ(summary["gpIrr"].get<double>(), *expected->gpIrr);
    EXPECT_EQ(summary["gpTotalProfit"].get<double>(), expected->gpTotalProfit);
    EXPECT_EQ(summary["promote"].get<double>(), expected->promote);
    ASSERT_TRUE(expected->gpIrrExcludingFees.has_value());
    EXPECT_EQ(summary["gpIrrExcludingFees"].get<double>(), *expected->gpIrrExcludingFees);

    // All to the LPs: the GP's flows are all zero and have no IRR.
    ordered_json allLp = ordered_json::parse(fixtureBytes("syndicated.json").toStdString());
    // The whole "syndication" object is replaced, so nothing of the fixture's own structure
    // remains. With all equity and all distributions on one side and no fees, the investors' flows
    // are simply those of the deal.
    allLp["syndication"] = {{"lpEquityShare", 100},
                            {"acquisitionFeeRate", 0},
                            {"assetManagementFeeRate", 0},
                            {"tiers", ordered_json::array()},
                            {"residualLpShare", 100}};
    const Outcome plain =
        runGlimmox({QStringLiteral("waterfall"), QStringLiteral("--json"), QStringLiteral("-")},
                   QByteArray::fromStdString(allLp.dump()));
    EXPECT_EQ(plain.exitCode, 0);
    const auto plainLines = jsonLines(plain.out);
    ASSERT_EQ(plainLines.size(), 7u);
    EXPECT_TRUE(plainLines[6]["summary"]["gpIrr"].is_null());
    EXPECT_TRUE(plainLines[6]["summary"]["gpIrrExcludingFees"].is_null());
    // This ties two calculations together: investors who own everything must earn the IRR of the
    // unsplit deal. It holds only as long as syndicated.json describes the same property and loan
    // as with-interest.json.
    EXPECT_EQ(plainLines[6]["summary"]["lpIrr"].get<double>(),
              engineResult("with-interest.json").irr());
}

// Reads the table by fixed line numbers: the header, years 0 to 5, an empty line and then the
// summary. A line added to the table shifts all the indexes that follow.
TEST(CliWaterfall, TableThenSummary)
{
    const Outcome run = runGlimmox({QStringLiteral("waterfall"), fixture("syndicated.json")});
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts).join(u' '),
              QStringLiteral(
                  "Year Distributable Fees LP Contribution GP Contribution Tier 1 LP Tier 1 GP "
                  "Tier 2 LP Tier 2 GP Residual LP Residual GP LP Distribution GP Distribution "
                  "LP Cash Flow GP Cash Flow"));
    // Equity 60 000 + 2 % of 300 000 = 66 000: 59 400 from the LPs, 6 600 from the GP, who
    // takes the 6 000 fee back at once.
    EXPECT_EQ(lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Year"), QStringLiteral("0"), QStringLiteral("$0"),
                           QStringLiteral("$6,000"), QStringLiteral("$59,400"),
                           QStringLiteral("$6,600"), QStringLiteral("$0"), QStringLiteral("$0"),
                           QStringLiteral("$0"), QStringLiteral("$0"), QStringLiteral("$0"),
                           QStringLiteral("$0"), QStringLiteral("$0"), QStringLiteral("$0"),
                           QStringLiteral("$-59,400"), QStringLiteral("$-600")}));
    EXPECT_TRUE(lines[7].isEmpty());
    const auto expected =
        FinancialCalculator::calculateSyndication(*decodeDealFile(fixtureBytes("syndicated.json")));
    // Labels are padded to 20 characters, so the values start in one column: "LP IRR" is followed
    // by 14 blanks and "LP Equity Multiple" by 2. The numbers are formatted here from the engine's
    // exact values.
    EXPECT_EQ(lines[8], QStringLiteral("LP IRR              ") +
                            QString::asprintf("%.1f%%", *expected->lpIrr));
    EXPECT_EQ(lines[9], QStringLiteral("LP Equity Multiple  ") +
                            QString::asprintf("%.2fx", *expected->lpEquityMultiple));
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("LP Total Profit     $")));
    EXPECT_EQ(lines[12], QStringLiteral("GP IRR excl. Fees   ") +
                             QString::asprintf("%.1f%%", *expected->gpIrrExcludingFees));
    EXPECT_TRUE(lines[14].startsWith(QStringLiteral("Promote             $")));

    ordered_json allLp = ordered_json::parse(fixtureBytes("syndicated.json").toStdString());
    allLp["syndication"]["lpEquityShare"] = 100;
    allLp["syndication"]["acquisitionFeeRate"] = 0;
    allLp["syndication"]["assetManagementFeeRate"] = 0;
    allLp["syndication"]["tiers"] = ordered_json::array();
    allLp["syndication"]["residualLpShare"] = 100;
    // With everything on the investors' side, the general partner's flows are all zero. The table
    // shows a dash and gives the reason in brackets, where the JSON summary has a plain null.
    const Outcome plain = runGlimmox({QStringLiteral("waterfall"), QStringLiteral("-")},
                                     QByteArray::fromStdString(allLp.dump()));
    EXPECT_TRUE(QString::fromUtf8(plain.out).contains(
        QStringLiteral("GP IRR              \u2014 (Invalid input: IRR requires both "
                       "positive and negative cash flows)\n")))
        << plain.out.toStdString();
}

// A structure of every kind, carved out, with investors: each tier names its kind, each year
// its carve, and one line per investor follows the summary, all the engine's numbers.
TEST(CliWaterfall, KindsCarveAndInvestorsInBothForms)
{
    ordered_json deal = ordered_json::parse(fixtureBytes("syndicated.json").toStdString());
    // Four tiers are set, and the first has no "kind", the form that structures without kinds use.
    // Together with the residual split this makes five entries in each year.
    deal["syndication"]["tiers"] = ordered_json::parse(
        R"([{"hurdle": 6, "lpShare": 100}, {"kind": "pref", "rate": 8, "lpShare": 90},)"
        R"( {"kind": "catchUp", "gpShare": 100, "target": 20},)"
        R"( {"kind": "multiple", "multiple": 2, "lpShare": 80}])");
    deal["syndication"]["gpCapital"] = "carvedOut";
    // Only the two commitments are given, 40,000 in total. The shares follow from them: 30,000 of
    // 40,000 is the 0.75 checked further down, and the table shows it as 75.0%.
    deal["syndication"]["investors"] = ordered_json::parse(
        R"([{"name": "Ada", "commitment": 30000}, {"name": "Ben", "commitment": 10000}])");
    const QByteArray bytes = QByteArray::fromStdString(deal.dump());
    // The expected split is calculated from the same bytes that the program receives on standard
    // input. Both sides thus read one text, and a difference cannot come from a second way of
    // writing the deal.
    const auto expected = FinancialCalculator::calculateSyndication(*decodeDealFile(bytes));
    ASSERT_TRUE(expected.has_value()) << expected.error().errorDescription().toStdString();

    const Outcome run = runGlimmox(
        {QStringLiteral("waterfall"), QStringLiteral("--json"), QStringLiteral("-")}, bytes);
    EXPECT_EQ(run.exitCode, 0);
    const auto lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 9u) << "years 0 to 5, the summary, two investors";
    // "kind" appears only in tiers that name one, and after "lp" and "gp". The first tier and the
    // residual therefore keep the two keys they have in a structure without kinds.
    const std::vector<std::vector<std::string>> tierKeys = {{"lp", "gp"},
                                                            {"lp", "gp", "kind"},
                                                            {"lp", "gp", "kind"},
                                                            {"lp", "gp", "kind"},
                                                            {"lp", "gp"}};
    const char* kinds[] = {nullptr, "pref", "catchUp", "multiple", nullptr};
    for (std::size_t t = 0; t < 6; ++t) {
        const ordered_json& line = lines[t];
        const SyndicationYear& year = expected->years[static_cast<qsizetype>(t)];
        // The carve-out is the last key, after "tiers", so the order of the keys before it is the
        // same as in a deal without one. std::prev on end() reads that last member and needs a
        // non-empty object.
        EXPECT_EQ(std::prev(line.end()).key(), "gpCarvedOut");
        EXPECT_EQ(line["gpCarvedOut"].get<double>(), year.gpCarvedOut);
        ASSERT_EQ(line["tiers"].size(), 5u);
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(keysOf(line["tiers"][k]), tierKeys[k]) << k;
            if (kinds[k]) {
                EXPECT_EQ(line["tiers"][k]["kind"], kinds[k]);
            }
            EXPECT_EQ(line["tiers"][k]["gp"].get<double>(),
                      year.tiers[static_cast<qsizetype>(k)].gp);
        }
    }
    // Equality with the engine would also hold if both gave 0 in each year. A positive amount in
    // the final year shows that the carve-out really takes part.
    EXPECT_GT(lines[5]["gpCarvedOut"].get<double>(), 0);
    for (std::size_t i = 0; i < 2; ++i) {
        const ordered_json& line = lines[7 + i];
        EXPECT_EQ(keysOf(line), std::vector<std::string>{"investor"});
        const ordered_json& investor = line["investor"];
        const InvestorResult& account = expected->investors[static_cast<qsizetype>(i)];
        EXPECT_EQ(keysOf(investor),
                  (std::vector<std::string>{"name", "commitment", "share", "contributions",
                                            "distributions", "profit", "irr", "equityMultiple",
                                            "cashFlows"}));
        EXPECT_EQ(investor["name"], account.name.toStdString());
        EXPECT_EQ(investor["share"].get<double>(), account.share);
        EXPECT_EQ(investor["distributions"].get<double>(), account.distributions);
        EXPECT_EQ(investor["irr"].get<double>(), *account.irr);
        EXPECT_EQ(investor["equityMultiple"].get<double>(), *account.equityMultiple);
        // The engine works out an investor's yearly flows on request from the account. They are
        // compared as a whole list, so a missing year fails as well as a wrong amount.
        const QList<double> cashFlows = expected->cashFlowsOf(account);
        EXPECT_EQ(investor["cashFlows"].get<std::vector<double>>(),
                  std::vector<double>(cashFlows.begin(), cashFlows.end()));
    }
    EXPECT_EQ(lines[7]["investor"]["share"].get<double>(), 0.75);

    const Outcome table = runGlimmox({QStringLiteral("waterfall"), QStringLiteral("-")}, bytes);
    EXPECT_EQ(table.exitCode, 0);
    const QStringList text = QString::fromUtf8(table.out).split(QLatin1Char('\n'));
    EXPECT_TRUE(text[0].contains(QStringLiteral("GP Contribution  GP Carved Out")))
        << text[0].toStdString();
    for (const char* title : {"Tier 1 LP", "Tier 2 Pref LP", "Tier 3 Catch-up GP",
                              "Tier 4 Multiple LP", "Residual GP"}) {
        EXPECT_TRUE(text[0].contains(QLatin1StringView(title))) << title;
    }
    // The investor table is found by its header instead of a fixed line number. The blank after
    // "Investor" makes the search match the column title, and the bound on text.size() ends it
    // when there is no such line.
    qsizetype header = 0;
    while (header < text.size() && !text[header].startsWith(QStringLiteral("Investor "))) {
        ++header;
    }
    // Stops the test if the header was not found or is not followed by two rows, since both rows
    // are indexed below.
    ASSERT_LT(header + 2, text.size()) << table.out.toStdString();
    EXPECT_EQ(text[header].split(QLatin1Char(' '), Qt::SkipEmptyParts).join(u' '),
              QStringLiteral("Investor Commitment Share Contributions Distributions Profit IRR "
                             "Equity Multiple"));
    EXPECT_TRUE(text[header + 1].startsWith(QStringLiteral("Ada ")));
    EXPECT_TRUE(text[header + 1].contains(QStringLiteral("$30,000")));
    EXPECT_TRUE(text[header + 1].contains(QStringLiteral("75.0%")));
    EXPECT_TRUE(text[header + 2].startsWith(QStringLiteral("Ben ")));
}

// One investor's statement as a PDF; an investor the deal does not have, a deal without a
// structure or a missing --investor write nothing.
TEST(CliStatement, OneInvestorsPdfOrNothing)
{
    QTemporaryDir dir;
    ordered_json deal = ordered_json::parse(fixtureBytes("syndicated.json").toStdString());
    deal["syndication"]["investors"] = ordered_json::parse(
        R"([{"name": "Ada Lovelace", "commitment": 30000}, {"name": "Ben", "commitment": 10000}])");
    const QString withInvestors = dir.filePath(QStringLiteral("investors.json"));
    write(withInvestors, QByteArray::fromStdString(deal.dump(2)));
    const QString out = dir.filePath(QStringLiteral("ada.pdf"));

    // The option follows the output and the deal file and takes its value as a separate argument.
    // The next call writes it as --investor=Ben, and both forms must work. The name contains a
    // blank, so it must reach the program as one argument.
    const Outcome run = runGlimmox({QStringLiteral("statement"), out, withInvestors,
                                    QStringLiteral("--investor"), QStringLiteral("Ada Lovelace")});
    EXPECT_EQ(run.exitCode, 0) << run.errorLines.join(u'\n').toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
    EXPECT_TRUE(pdf.contains("/Title")) << "the statement's title";
    // With "-" as the output, the document goes to standard output. %PDF- is the signature that a
    // PDF file starts with, so a message or blank line printed before it would fail.
    const Outcome piped = runGlimmox({QStringLiteral("statement"), QStringLiteral("-"),
                                      withInvestors, QStringLiteral("--investor=Ben")});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_TRUE(piped.out.startsWith("%PDF-"));

    const QString missing = dir.filePath(QStringLiteral("missing.pdf"));
    // In each case one thing is wrong: a name in other letter case, as investors are matched
    // exactly; a deal whose structure lists no investor of that name; no --investor at all; or no
    // deal file. All share one output path, which must not exist after any of them.
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString firstError;
    } failures[] = {
        {{missing, withInvestors, QStringLiteral("--investor"), QStringLiteral("ada lovelace")},
         2,
         QStringLiteral("glimmox: %1: the deal has no investor named \"ada lovelace\"")
             .arg(withInvestors)},
        {{missing, fixture("syndicated.json"), QStringLiteral("--investor"), QStringLiteral("Ada")},
         2,
         QStringLiteral("glimmox: %1: the deal has no investor named \"Ada\"")
             .arg(fixture("syndicated.json"))},
        {{missing, withInvestors}, 2, QStringLiteral("glimmox: statement needs --investor NAME")},
        {{missing, QStringLiteral("--investor"), QStringLiteral("Ben")},
         2,
         QStringLiteral("glimmox: statement needs an output file and exactly one deal file")},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.arguments.join(u' ').toStdString());
        const Outcome failed = runGlimmox(QStringList{QStringLiteral("statement")} + f.arguments);
        EXPECT_EQ(failed.exitCode, f.exitCode);
        ASSERT_FALSE(failed.errorLines.isEmpty());
        EXPECT_EQ(failed.errorLines[0], f.firstError);
        // Checked after each case and not just at the end, so that the first command to leave a
        // file behind is the one reported.
        EXPECT_FALSE(QFile::exists(missing));
    }
}

// The two exit statuses tell the failures apart: 1 when the deal was read but cannot be split, 2
// when the file cannot be read or the command is called wrongly. Each case must leave standard
// output empty, with and without --json.
TEST(CliWaterfall, DealsItCannotSplitAreErrors)
{
    QTemporaryDir dir;
    const QString invalid = dir.filePath(QStringLiteral("invalid.json"));
    write(invalid, fixtureBytes("syndicated.json")
                       .replace("\"residualLpShare\": 70.0", "\"residualLpShare\": 170.0"));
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
         QStringLiteral("glimmox: %1: Invalid input: Residual LP share must be between 0% and 100%")
             .arg(invalid)},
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
        // A prefix is compared, because the expected text for the missing file ends at the colon
        // and leaves the reason open. The other entries contain the complete sentence.
        EXPECT_TRUE(run.errorLines.first().startsWith(c.error))
            << run.errorLines.first().toStdString();
    }
}

// Arguments swapped or aimed at a deal file, whole or damaged: OUT is refused before any FILE
// is read (the missing one is not even reported), with one line, exit status 2, and OUT left
// as it was. A deal file is what the file manager takes for one: "purchasePrice" and
// "holdPeriod" within its first 8 KiB, whether or not it still reads as a deal.
TEST(CliExport, AnOutputThatIsADealFileIsRefusedBeforeAnythingIsRead)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    const QByteArray deal = fixtureBytes("with-interest.json");
    write(path("a.json"), deal);
    write(path("b.json"), fixtureBytes("without-interest.json"));
    // QFile::link makes symbolic links here, both pointing at a.json under another name. Comparing
    // path texts would not reveal that output and input are the same file, so these cases need the
    // paths resolved.
    ASSERT_TRUE(QFile::link(path("a.json"), path("link.json")));
    ASSERT_TRUE(QFile::link(path("a.json"), path("link.csv")));
    ordered_json withoutId = ordered_json::parse(deal.toStdString());
    withoutId.erase("id");
    write(path("no-id.json"), QByteArray::fromStdString(withoutId.dump(2)));
    // Puts a comma before the closing brace, which makes the JSON invalid while all keys stay in
    // place. trimmed() removes white space at the end but does not affect the search for the last
    // brace.
    QByteArray strayComma = deal.trimmed();
    strayComma.insert(strayComma.lastIndexOf('}'), ",");
    write(path("stray-comma.json"), strayComma);
    // 17 << 20 is 17,825,792 blanks, which takes the file over the 16,777,216 bytes allowed for a
    // deal. The keys still stand at the start, so it must be recognized although it could not be
    // read as a deal.
    write(path("huge.json"), deal + QByteArray(17 << 20, ' '));
    write(path("keys-only.txt"), "notes: \"holdPeriod\" then \"purchasePrice\"\n");
    const QString missing = path("missing.json");
    // A missing input in a case proves the order of the work: if inputs were read first, a second
    // error line would appear, and the count of one below would fail. The message also depends on
    // the order of the checks, because b.json given twice is both a deal file and an input.
    const struct
    {
        const char* what;
        QString out;
        QStringList inputs;
        const char* message;
    } cases[] = {
        {"arguments swapped", path("a.json"), {path("b.json"), missing}, "it is a deal file"},
        {"a deal file without its id", path("no-id.json"), {path("b.json")}, "it is a deal file"},
        {"a deal file with a stray comma",
         path("stray-comma.json"),
         {path("b.json")},
         "it is a deal file"},
        {"a deal file over 16 MiB", path("huge.json"), {path("b.json")}, "it is a deal file"},
        {"both keys near the start", path("keys-only.txt"), {path("b.json")}, "it is a deal file"},
        {"a link to an input",
         path("link.csv"),
         {path("a.json"), missing},
         "also one of the deal files"},
        {"an input through a link",
         path("a.json"),
         {path("link.json"), missing},
         "also one of the deal files"},
        {"an input twice", path("b.json"), {path("b.json")}, "also one of the deal files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile old(c.out);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        // The old contents are read through the path given as OUT, before any command runs. For a
        // link this means the contents of its target, so damage to the linked deal would show as
        // well.
        const QByteArray contents = old.readAll();
        for (const char* command : {"export-csv", "export-pdf", "report"}) {
            SCOPED_TRACE(command);
            // The report takes one deal file.
            const QStringList inputs =
                std::strcmp(command, "report") == 0 ? QStringList{c.inputs.first()} : c.inputs;
            const Outcome run = runGlimmox(QStringList{QString::fromUtf8(command), c.out} + inputs);
            EXPECT_EQ(run.exitCode, 2);
            ASSERT_EQ(run.errorLines.size(), 1) << run.errorLines.join(u'\n').toStdString();
            EXPECT_TRUE(run.errorLines[0].startsWith(
                QStringLiteral("glimmox: %1: not written: ").arg(c.out)))
                << run.errorLines[0].toStdString();
            EXPECT_TRUE(run.errorLines[0].contains(QString::fromUtf8(c.message)))
                << run.errorLines[0].toStdString();
            QFile now(c.out);
            ASSERT_TRUE(now.open(QIODevice::ReadOnly));
            EXPECT_EQ(now.readAll(), contents) << "the old file is unchanged";
        }
    }
    // The contents alone would not reveal it if the link had been replaced by a regular file with
    // the same bytes.
    EXPECT_TRUE(QFileInfo(path("link.csv")).isSymLink());

    // JSON that holds a key past the first 8 KiB, or only one of them, is no deal file: the
    // export replaces it.
    const QByteArray far =
        "{\"notes\": \"" + QByteArray(8192, 'x') + "\", \"purchasePrice\": 1, \"holdPeriod\": 2}";
    for (const QByteArray& contents : {far, QByteArray("{\"purchasePrice\": 1}")}) {
        write(path("other.json"), contents);
        const Outcome run =
            runGlimmox({QStringLiteral("export-csv"), path("other.json"), path("b.json")});
        EXPECT_EQ(run.exitCode, 0) << run.errorLines.join(u'\n').toStdString();
        QFile now(path("other.json"));
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_TRUE(now.readAll().startsWith("Name,")) << "replaced by the export";
    }
}

// Targets that are not regular files: a device or a FIFO takes the export as a stream and
// stays what it is; anything else is refused, and nothing stands in its place afterwards.
TEST(CliExport, SpecialTargetsAreWrittenInPlaceOrRefused)
{
    QTemporaryDir dir;
    const QList<Deal> deals{*decodeDealFile(fixtureBytes("with-interest.json"))};
    const QByteArray csv = csvText(deals);
    // One entry describes one kind of target: how to create it, the message expected or an empty
    // text for success, and how to recognize afterwards that it is still the same kind of thing.
    // make returns false when the system does not permit creating it.
    struct Target
    {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* message; // empty: written
        std::function<bool(const QString&)> unchanged;
        bool reader = false;
    };
    const std::vector<Target> targets{
        {"FIFO with a reader", glimmox::testing::makeFifo, "", glimmox::testing::isFifo, true},
        {"FIFO without a reader", glimmox::testing::makeFifo, "no program is reading from it",
         glimmox::testing::isFifo},
        {"device", glimmox::testing::makeNullDevice, "", glimmox::testing::isCharacterDevice},
        {"socket", glimmox::testing::makeSocket, "it is a socket", glimmox::testing::isSocket},
        {"loop of symbolic links",
         [](const QString& p) {
             // Two names are needed for the loop: the path itself and a second one with ".2"
             // added. Following either never reaches a file.
             return glimmox::testing::makeSymlinkLoop(p, p + QStringLiteral(".2"));
         },
         "too many levels of symbolic links",
         [](const QString& p) { return QFileInfo(p).isSymLink(); }},
    };
    int index = 0;
    for (const Target& target : targets) {
        SCOPED_TRACE(target.what);
        const QString out = dir.filePath(QStringLiteral("out-%1").arg(index++));
        if (!target.make(out)) {
            continue; // a device needs root
        }
        // The reader has to be attached before the program starts, because a FIFO that nobody
        // reads is refused, which is the next case. The optional keeps it away from the other
        // targets and lets it live until its data has been compared.
        std::optional<glimmox::testing::FifoReader> reader;
        if (target.reader) {
            reader.emplace(out);
        }
        const Outcome run =
            runGlimmox({QStringLiteral("export-csv"), out, fixture("with-interest.json")});
        if (*target.message == '\0') {
            EXPECT_EQ(run.exitCode, 0) << run.errorLines.join(u'\n').toStdString();
            EXPECT_TRUE(run.errorLines.isEmpty());
            if (reader) {
                EXPECT_EQ(reader->readAll(), csv);
            }
        } else {
            EXPECT_EQ(run.exitCode, 2);
            ASSERT_EQ(run.errorLines.size(), 1);
            EXPECT_TRUE(run.errorLines[0].contains(out)) << run.errorLines[0].toStdString();
            EXPECT_TRUE(run.errorLines[0].contains(QString::fromUtf8(target.message)))
                << run.errorLines[0].toStdString();
        }
        // Runs for written and refused targets alike. An export that replaced its target by
        // renaming a new file over it would leave a regular file here.
        EXPECT_TRUE(target.unchanged(out));
    }

    // Standard output is one more target that cannot be replaced. It must receive the same bytes
    // as a file would, with no message mixed in.
    const Outcome standardOutput = runGlimmox(
        {QStringLiteral("export-csv"), QStringLiteral("-"), fixture("with-interest.json")});
    EXPECT_EQ(standardOutput.exitCode, 0);
    EXPECT_EQ(standardOutput.out, csv);
    const Outcome pdf = runGlimmox(
        {QStringLiteral("export-pdf"), QStringLiteral("-"), fixture("with-interest.json")});
    EXPECT_EQ(pdf.exitCode, 0);
    EXPECT_EQ(pdf.out, *pdfDocument(deals));
}

// Inputs that are not regular files are named and refused at once (a FIFO nobody writes to
// would otherwise block for ever); the size of an oversized file is its size, read before
// anything else. The good file after them is still analyzed.
TEST(CliAnalyze, SpecialAndHostileInputsAreRefusedOneLineEach)
{
    QTemporaryDir dir;
    struct Input
    {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* message;
    };
    const std::vector<Input> inputs{
        {"FIFO", glimmox::testing::makeFifo, "This is a FIFO, not a deal file"},
        {"socket", glimmox::testing::makeSocket, "This is a socket, not a deal file"},
        {"device", glimmox::testing::makeNullDevice, "This is a device, not a deal file"},
        {"loop of symbolic links",
         [](const QString& p) {
             return glimmox::testing::makeSymlinkLoop(p, p + QStringLiteral(".2"));
         },
         "Cannot follow the path: too many levels of symbolic links"},
        {"link to nothing",
         [](const QString& p) { return QFile::link(p + QStringLiteral(".gone"), p); },
         "No such file"},
        {"17 MiB sparse file",
         [](const QString& p) {
             // resize() sets the length without writing any data, so the file takes up almost no
             // disk space. 17 × 1024 × 1024 is the 17,825,792 of the message, just over the
             // 16,777,216 allowed.
             QFile file(p);
             return file.open(QIODevice::WriteOnly) && file.resize(17 * 1024 * 1024);
         },
         "(17825792 bytes; at most 16777216)"},
        {"16 MB of [",
         [](const QString& p) {
             // 16,000,000 bytes stay under the size limit of 16,777,216, so this file passes that
             // check and reaches the parser. Each bracket opens another level, and the parser must
             // stop at its depth limit; one that recursed for each level could exhaust the stack.
             write(p, QByteArray(16 * 1000 * 1000, '['));
             return true;
         },
         "more than 64 levels deep"},
    };
    QStringList arguments{QStringLiteral("analyze"), QStringLiteral("--json")};
    // Holds the inputs that could really be created, in argument order. A kind the system refuses
    // to make is left out of both lists, so error line i still belongs to made[i].
    std::vector<const Input*> made;
    int index = 0;
    for (const Input& input : inputs) {
        const QString file = dir.filePath(QStringLiteral("in-%1.json").arg(index++));
        if (input.make(file)) {
            arguments << file;
            made.push_back(&input);
        }
    }
    arguments << fixture("with-interest.json");
    const Outcome run = runGlimmox(arguments);
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(run.errorLines.size(), qsizetype(made.size()))
        << run.errorLines.join(u'\n').toStdString();
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(made[i]->what);
        const QString& line = run.errorLines[qsizetype(i)];
        // The first two arguments are the command and --json, hence the 2 added to the index. The
        // line must start with the path as it was given, and the reason follows after the colon.
        EXPECT_TRUE(line.startsWith(QStringLiteral("glimmox: ") + arguments[qsizetype(i) + 2] +
                                    QStringLiteral(": ")))
            << line.toStdString();
        EXPECT_TRUE(line.contains(QString::fromUtf8(made[i]->message))) << line.toStdString();
    }
    ASSERT_EQ(jsonLines(run.out).size(), 1U);
}

// Names and file names reach the terminal with every control character as a visible escape,
// in the table and in every error line; JSON carries the name exactly, escaped as JSON does.
TEST(CliAnalyze, ControlCharactersNeverReachTheTerminal)
{
    QTemporaryDir dir;
    // A name as the table, --csv-out and error lines show it, and as JSON writes it.
    const struct
    {
        QString name;
        QString shown;
        const char* json;
    } cases[] = {
        {QStringLiteral("Esc\x1B]0;owned\x07"), QStringLiteral("Esc\\x1B]0;owned\\x07"),
         R"("Esc\u001b]0;owned\u0007")"},
        {QStringLiteral("Clear\x1B[2J"), QStringLiteral("Clear\\x1B[2J"), R"("Clear\u001b[2J")"},
        {QStringLiteral("Nul\u0000Del\x7F"), QStringLiteral("Nul\\x00Del\\x7F"),
         R"("Nul\u0000Del\u007f")"},
        {QStringLiteral("Csi\u009B31m"), QStringLiteral("Csi\\x9B31m"), R"("Csi\u009b31m")"},
        {QStringLiteral("Two\nLines\r\tTab"), QStringLiteral("Two\\nLines\\r\\tTab"),
         R"("Two\nLines\r\tTab")"},
        {QStringLiteral("Rtl\u202Egnp.exe\u202C"), QStringLiteral("Rtl\\u202Egnp.exe\\u202C"),
         R"("Rtl\u202egnp.exe\u202c")"},
        {QStringLiteral("Iso\u2066x\u2069 Emb\u202A"),
         QStringLiteral("Iso\\u2066x\\u2069 Emb\\u202A"), R"("Iso\u2066x\u2069 Emb\u202a")"},
        {QStringLiteral("Caf\u00E9 \u00A0ok \u2028 \u2013"),
         QStringLiteral("Caf\u00E9 \u00A0ok \u2028 \u2013"),
         "\"Caf\u00E9 \u00A0ok \u2028 \u2013\""},
    };
    const ordered_json good = ordered_json::parse(fixtureBytes("with-interest.json").toStdString());
    QStringList files;
    int index = 0;
    for (const auto& c : cases) {
        ordered_json deal = good;
        deal["name"] = c.name.toStdString();
        const QString file = dir.filePath(QStringLiteral("deal-%1.json").arg(index++));
        write(file, QByteArray::fromStdString(deal.dump()));
        files << file;
    }
    const Outcome table = runGlimmox(QStringList{QStringLiteral("analyze")} + files);
    EXPECT_EQ(table.exitCode, 0);
    const QStringList rows = QString::fromUtf8(table.out).split(u'\n', Qt::SkipEmptyParts);
    // One row per deal and the header. The name with a line break in it would add a row if the
    // break were printed as it is, so the count is already part of the test.
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)) + 1) << table.out.toStdString();
    const Outcome csv =
        runGlimmox(QStringList{QStringLiteral("screen"), QStringLiteral("--csv-out")} + files);
    EXPECT_EQ(csv.exitCode, 0);
    const QStringList csvRows = QString::fromUtf8(csv.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(csvRows.size(), qsizetype(std::size(cases)) + 1) << csv.out.toStdString();
    const Outcome json =
        runGlimmox(QStringList{QStringLiteral("analyze"), QStringLiteral("--json")} + files);
    const QList<QByteArray> jsonRows = json.out.split('\n');
    const auto lines = jsonLines(json.out);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].shown.toStdString());
        const qsizetype row = qsizetype(i) + 1;
        // The two blanks on each side are the gaps between columns. They make sure that the whole
        // cell is the expected text, with nothing left over before or after it.
        EXPECT_TRUE(
            rows[row].contains(QStringLiteral("  ") + cases[i].shown + QStringLiteral("  ")))
            << rows[row].toStdString();
        EXPECT_TRUE(csvRows[row].startsWith(files[qsizetype(i)] + u',' + cases[i].shown + u','))
            << csvRows[row].toStdString();
        EXPECT_TRUE(jsonRows[qsizetype(i)].contains(QByteArray(",\"name\":") + cases[i].json + ','))
            << jsonRows[qsizetype(i)].toStdString();
        // Reading the name back gives the original characters, so escaping in JSON loses nothing,
        // unlike the visible form in the table, which is meant for the eye.
        EXPECT_EQ(QString::fromStdString(lines[i]["name"].get<std::string>()), cases[i].name);
    }
    // True for a character that must not appear in any output: the controls below 0x20, 0x7F to
    // 0x9F, and the two ranges of bidirectional controls. The newline is exempt because it ends
    // the rows; a newline that came from a name is caught by the row counts above.
    const auto hidden = [](QChar c) {
        const char16_t code = c.unicode();
        return (code < 0x20 && code != u'\n') || (code >= 0x7F && code <= 0x9F) ||
               (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    };
    for (const Outcome* run : {&table, &csv, &json}) {
        const QString text = QString::fromUtf8(run->out);
        EXPECT_TRUE(std::none_of(text.begin(), text.end(), hidden)) << run->out.toStdString();
    }

    // A file name and an error message with control characters in them.
    const QString hostileName = dir.filePath(QStringLiteral("bad\x1B[2Jname.json"));
    // The escape character stands in the file's contents as well as in its name, inside a string
    // that is never closed. Whatever the parser's message quotes from the text, it must not carry
    // the raw character.
    write(hostileName, "{\"name\": \"\x1B[2J");
    const Outcome bad = runGlimmox({QStringLiteral("analyze"), hostileName});
    EXPECT_EQ(bad.exitCode, 2);
    ASSERT_EQ(bad.errorLines.size(), 1);
    EXPECT_TRUE(bad.errorLines[0].startsWith(QStringLiteral("glimmox: ") + dir.path() +
                                             QStringLiteral("/bad\\x1B[2Jname.json: ")))
        << bad.errorLines[0].toStdString();
    EXPECT_FALSE(bad.errorLines[0].contains(QChar(0x1B))) << bad.errorLines[0].toStdString();
}

// JSON has no infinity or NaN, and -0 is not a figure anyone means: such values are null or
// 0, an error row's figures are all null, and each line is the JSON library's own output.
TEST(CliReport, JsonLinesNeverHoldInfinityNanOrNegativeZero)
{
    // The lines are made by calling analysisJsonLine directly, because infinities, NaN and −0 are
    // easier to put into a result by hand than to obtain from a deal file.
    const double inf = std::numeric_limits<double>::infinity();
    const std::string noUnderwriting =
        R"(,"totalCashInvested":null,"netOperatingIncome":null,"monthlyCashFlow":null,"grossRentMultiplier":null,"breakEvenOccupancy":null,"equityMultiple":null,"totalProfit":null,"saleProceeds":null,"loanBalanceAtSale":null)";
    const std::string noProForma =
        R"(,"pricePerUnit":null,"noiPerUnit":null,"rentPerUnit":null,"refinanceProceeds":null,"exitValue":null})";
    // These fragments are the tails of the expected lines. The pro forma part holds the closing
    // brace, so it or a line with its own brace must come last in each case.
    const std::string noRates = R"(,"otherIrrs":[],"mirr":null)" + noProForma;
    // A mixture on purpose: plain values, an absent one, an infinity, a NaN and both zeros.
    // Absent, infinite and NaN must all come out as null, while −0.0 and 0.0 both come out as 0.0.
    const UnderwritingMetrics figures{
        .totalCashInvested = 90000,
        .netOperatingIncome = -0.0,
        .monthlyCashFlow = inf,
        .grossRentMultiplier = std::nullopt,
        .breakEvenOccupancy = std::nan(""),
        .equityMultiple = 1.0 / 3,
        .totalProfit = -1e21,
        .saleProceeds = 0.5,
        .loanBalanceAtSale = 0.0,
    };
    const struct
    {
        const char* what;
        CalculationResult result;
        std::string line;
    } cases[] = {
        {"finite", CalculationResult::success(8.5, -3.25, 1e21, 7.5, 1.0 / 3, 74),
         std::string(
             R"({"file":"f","name":"n","cashOnCash":8.5,"irr":-3.25,"npv":1e+21,"capRate":7.5,"debtCoverageRatio":0.3333333333333333,"glimmoxScore":74,"error":null)") +
             noUnderwriting + noRates},
        {"non-finite and -0", CalculationResult::success(-0.0, inf, -inf, std::nan(""), 0.0, 0),
         std::string(
             R"({"file":"f","name":"n","cashOnCash":0.0,"irr":null,"npv":null,"capRate":null,"debtCoverageRatio":0.0,"glimmoxScore":0,"error":null)") +
             noUnderwriting + noRates},
        {"error", CalculationResult::error(QStringLiteral("Division by zero: x")),
         std::string(
             R"({"file":"f","name":"n","cashOnCash":null,"irr":null,"npv":null,"capRate":null,"debtCoverageRatio":null,"glimmoxScore":null,"error":"Division by zero: x")") +
             noUnderwriting + R"(,"otherIrrs":null,"mirr":null)" + noProForma},
        {"underwriting figures, absent, non-finite and -0",
         CalculationResult::success(1, 2, 3, 4, 5, 6, figures),
         R"({"file":"f","name":"n","cashOnCash":1.0,"irr":2.0,"npv":3.0,"capRate":4.0,"debtCoverageRatio":5.0,"glimmoxScore":6,"error":null,"totalCashInvested":90000.0,"netOperatingIncome":0.0,"monthlyCashFlow":null,"grossRentMultiplier":null,"breakEvenOccupancy":null,"equityMultiple":0.3333333333333333,"totalProfit":-1e+21,"saleProceeds":0.5,"loanBalanceAtSale":0.0,"otherIrrs":[],"mirr":null)" +
             noProForma},
        {"the pro forma's figures, absent, non-finite and -0",
         CalculationResult::success(
             1, 2, 3, 4, 5, 6,
             {.pricePerUnit = 25000, .noiPerUnit = -0.0, .rentPerUnit = inf, .exitValue = 0.1}),
         std::string(
             R"({"file":"f","name":"n","cashOnCash":1.0,"irr":2.0,"npv":3.0,"capRate":4.0,"debtCoverageRatio":5.0,"glimmoxScore":6,"error":null)") +
             noUnderwriting +
             R"(,"otherIrrs":[],"mirr":null,"pricePerUnit":25000.0,"noiPerUnit":0.0,"rentPerUnit":null,"refinanceProceeds":null,"exitValue":0.1})"},
        {"further rates and the modified IRR, non-finite and -0",
         CalculationResult::success(1, 2, 3, 4, 5, 6, {.mirr = -0.0}, {-50.5, -0.0, inf, 1e21}),
         std::string(
             R"({"file":"f","name":"n","cashOnCash":1.0,"irr":2.0,"npv":3.0,"capRate":4.0,"debtCoverageRatio":5.0,"glimmoxScore":6,"error":null)") +
             noUnderwriting + R"(,"otherIrrs":[-50.5,0.0,null,1e+21],"mirr":0.0)" + noProForma},
    };
    for (const auto& c : cases) {
        const QByteArray line =
            cli::analysisJsonLine({QStringLiteral("f"), QStringLiteral("n"), c.result});
        // The expected text is compared as bytes and with its newline, which is part of what the
        // function returns. Parsing it first would hide differences such as 0.0 against -0.0 or
        // 1e+21 against 1e21.
        EXPECT_EQ(line, QByteArray::fromStdString(c.line) + '\n') << c.what;
    }
    EXPECT_EQ(cli::cashFlowJsonLine(CashFlow(0, -60000, -0.0)),
              QByteArray(R"({"year":0,"cashFlow":-60000.0,"cumulativeCashFlow":0.0})") + '\n');
}

// Under a file-size limit the export fails with a message instead of the process being
// killed by SIGXFSZ, and the old file stays whole.
TEST(CliExport, AFileSizeLimitIsAWriteErrorNotASignal)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("deals.csv"));
    write(out, "old\n");
    QProcess process;
    // The modifier runs in the child after the fork and before the program is loaded, so the limit
    // does not touch the test process. Resource limits survive exec, and 64 bytes are less than
    // the export needs.
    process.setChildProcessModifier([] {
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox"),
                  {QStringLiteral("export-csv"), out, fixture("with-interest.json")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // The default action of SIGXFSZ ends the process, and this test leaves it at that. The program
    // itself has to arrange that the write fails with an error it can report.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "killed by a signal";
    EXPECT_EQ(process.exitCode(), 2);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(error.startsWith(QStringLiteral("glimmox: Could not write \"%1\"").arg(out)))
        << error.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old\n"));
    // Just the old file may remain. A temporary file that the failed export had begun and not
    // removed would show up in this list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("deals.csv")});
}

// Standard output that does not take everything: a file past the size limit (EFBIG, as on a
// full disk), a descriptor open only for reading (EBADF, as an I/O error) and a pipe whose
// reader left. Every command says so and exits 2 for the first two; the closed pipe ends it
// quietly, by SIGPIPE or, with SIGPIPE ignored, with the status it would have had.
TEST(CliOutput, StandardOutputThatDoesNotTakeEverythingIsAnError)
{
    QTemporaryDir dir;
    const QString deal = fixture("with-interest.json");
    const QString stream = dir.filePath(QStringLiteral("deals.jsonl"));
    write(stream,
          QByteArray::fromStdString(
              ordered_json::parse(fixtureBytes("with-interest.json").toStdString()).dump() + '\n'));
    const QString readOnlyFile = dir.filePath(QStringLiteral("read-only"));
    write(readOnlyFile, {});
    // The list goes through the different ways of writing: tables, JSON lines, a stream, CSV rows,
    // a grid, the help text and whole documents. A new way of writing to standard output belongs
    // here, because each might ignore a failed write on its own.
    const QList<QStringList> commands{
        {QStringLiteral("analyze"), deal},
        {QStringLiteral("analyze"), QStringLiteral("--json"), deal},
        {QStringLiteral("analyze"), QStringLiteral("--jsonl"), stream},
        {QStringLiteral("screen"), deal},
        {QStringLiteral("screen"), QStringLiteral("--csv-out"), deal},
        {QStringLiteral("cashflows"), deal},
        {QStringLiteral("amortization"), QStringLiteral("--json"), deal},
        {QStringLiteral("sensitivity"), QStringLiteral("--rows"), QStringLiteral("price"),
         QStringLiteral("--cols"), QStringLiteral("rent"), deal},
        {QStringLiteral("--help")},
        {QStringLiteral("export-csv"), QStringLiteral("-"), deal},
        {QStringLiteral("report"), QStringLiteral("-"), deal},
    };
    enum class Sink
    {
        sizeLimit,
        readOnly,
        closedPipe,
        closedPipeSignalIgnored,
    };
    const struct
    {
        Sink sink;
        const char* error; // empty: quiet
    } sinks[] = {
        {Sink::sizeLimit, "glimmox: standard output: File too large"},
        {Sink::readOnly, "glimmox: standard output: Bad file descriptor"},
        {Sink::closedPipe, ""},
        {Sink::closedPipeSignalIgnored, ""},
    };
    for (const auto& [sink, error] : sinks) {
        for (const QStringList& arguments : commands) {
            SCOPED_TRACE(std::string(error) + " / " + arguments.join(u' ').toStdString());
            const QString target = dir.filePath(QStringLiteral("out"));
            write(target, {});
            // The paths are encoded before the fork and captured by value. Between fork and exec
            // the child should do little more than plain system calls, and converting strings
            // there would allocate memory.
            const QByteArray targetPath = QFile::encodeName(target);
            const QByteArray readOnlyPath = QFile::encodeName(readOnlyFile);
            QProcess process;
            process.setChildProcessModifier([=] {
                int descriptor = -1;
                if (sink == Sink::sizeLimit) {
                    // With the signal ignored, a write beyond the limit returns the error EFBIG
                    // instead of ending the process. An ignored signal stays ignored across exec.
                    // The limit of 16 bytes is less than each of these commands prints.
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{16, 16};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                    descriptor = ::open(targetPath.constData(), O_WRONLY | O_TRUNC);
                } else if (sink == Sink::readOnly) {
                    // The file opens successfully but for reading, so the failure, EBADF, appears
                    // at the first write. The program cannot notice it merely by checking that
                    // standard output is open.
                    descriptor = ::open(readOnlyPath.constData(), O_RDONLY);
                } else {
                    // The disposition is set explicitly in both cases, because an ignored SIGPIPE
                    // is inherited and the test's own parent may have ignored it.
                    std::signal(SIGPIPE, sink == Sink::closedPipe ? SIG_DFL : SIG_IGN);
                    // The reading end is closed before the program starts, so its very first write
                    // already meets a broken pipe. No reader has to be timed, and the outcome does
                    // not depend on how much fits into the pipe's buffer.
                    int ends[2];
                    if (::pipe(ends) == 0) {
                        ::close(ends[0]);
                        descriptor = ends[1];
                    }
                }
                // Puts the chosen descriptor in place of the pipe that QProcess had connected to
                // standard output. If opening it failed, the descriptor is still −1 and the pipe
                // stays, so the program succeeds and the checks for an error then fail.
                if (descriptor >= 0) {
                    ::dup2(descriptor, STDOUT_FILENO);
                    ::close(descriptor);
                }
            });
            process.setProcessEnvironment(glimmox::testing::sandboxedEnvironment());
            process.start(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox"), arguments);
            ASSERT_TRUE(process.waitForFinished(60000));
            const QString errors = QString::fromUtf8(process.readAllStandardError());
            if (*error != '\0') {
                EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "killed by a signal";
                EXPECT_EQ(process.exitCode(), 2);
                EXPECT_EQ(errors.toStdString(), std::string(error) + '\n');
            } else if (sink == Sink::closedPipe) {
                // QProcess reports death by a signal as CrashExit, and on Unix the exit code then
                // holds the signal's number. This tells SIGPIPE from a real crash such as SIGSEGV.
                EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
                EXPECT_EQ(process.exitCode(), SIGPIPE);
                EXPECT_EQ(errors.toStdString(), "");
            } else {
                EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(process.exitCode(), 0);
                EXPECT_EQ(errors.toStdString(), "");
            }
        }
    }
}

// The batch writer's lines are the bytes ordered_json writes for the same object, C1 and the
// bidirectional controls escaped as jsonLine does: strings with quotes, backslashes, control
// characters, non-ASCII text and a lone surrogate, numbers of every magnitude, integral ones
// included (all of them numbers whose digits the library writes shortest already).
TEST(CliReport, JsonLinesAreTheJsonLibrarysOwnBytes)
{
    // Builds the expected line a second way, as a JSON object written by the library, with no part
    // of the writer under test except the escaping of hidden controls. Keys must be added in
    // output order, since ordered_json writes them in the order of insertion.
    const auto reference = [](const cli::AnalysisRow& row) {
        const CalculationResult& r = row.result;
        const auto number = [](double v) {
            // Comparing with 0 is true for −0.0 as well, so both zeros become 0.0. Infinity and
            // NaN turn into null before the library sees them.
            return std::isfinite(v) ? ordered_json(v == 0 ? 0.0 : v) : ordered_json(nullptr);
        };
        ordered_json line = ordered_json::object();
        line["file"] = row.file.toStdString();
        line["name"] = row.name.toStdString();
        const bool error = r.error().has_value();
        line["cashOnCash"] = error ? ordered_json(nullptr) : number(r.cashOnCash());
        line["irr"] = error ? ordered_json(nullptr) : number(r.irr());
        line["npv"] = error ? ordered_json(nullptr) : number(r.npv());
        line["capRate"] = error ? ordered_json(nullptr) : number(r.capRate());
        line["debtCoverageRatio"] = error ? ordered_json(nullptr) : number(r.debtCoverageRatio());
        line["glimmoxScore"] = error ? ordered_json(nullptr) : ordered_json(r.glimmoxScore());
        line["error"] = error ? ordered_json(r.error()->toStdString()) : ordered_json(nullptr);
        for (const auto& [key, figure] : underwritingKeys) {
            const std::optional<double>& value = r.underwriting().*figure;
            line[key] = value ? number(*value) : ordered_json(nullptr);
        }
        ordered_json otherIrrs = ordered_json::array();
        for (const double rate : r.otherIrrs()) {
            otherIrrs.push_back(number(rate));
        }
        line["otherIrrs"] = error ? ordered_json(nullptr) : otherIrrs;
        line["mirr"] = !error && r.mirr() ? number(*r.mirr()) : ordered_json(nullptr);
        for (const auto& [key, figure] : proFormaKeys) {
            const std::optional<double>& value = r.underwriting().*figure;
            line[key] = !error && value ? number(*value) : ordered_json(nullptr);
        }
        // The replace handler puts a replacement character where text is not valid UTF-8; the
        // default one throws. The arguments before it stand for no indentation and for leaving
        // non-ASCII characters as they are.
        std::string text = line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        cli::escapeHiddenControls(text);
        return QByteArray::fromStdString(text + '\n');
    };
    const QString texts[] = {
        QStringLiteral("Main St"),
        QString(),
        QStringLiteral("The \"Big\" One"),
        QStringLiteral("C:\\deals\\a.json"),
        QStringLiteral("Esc\x1B Bel\x07 Nul") + QChar(0) + QStringLiteral(" Del\x7F"),
        QStringLiteral("Caf\u00E9 \u6771\u4EAC \U0001F3E0 \u009B \u202E \u2069 \u2028"),
        QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" surrogate"),
        QStringLiteral("tab\tnew\nline\r"),
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The values are chosen for having a short text that the library writes as well, and they span
    // the whole range from the smallest subnormal to the largest double. An entry that the library
    // writes with a digit too many would fail against the reference.
    const double numbers[] = {0.0,
                              -0.0,
                              1.0,
                              -60000.0,
                              7.5,
                              0.1,
                              1.0 / 3,
                              1e21,
                              1e-7,
                              123456789012345680.0,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(),
                              -2.5e-300,
                              inf,
                              -inf,
                              std::nan("")};
    // A fixed seed makes the choice of figures the same in each run, so a failing pair of file and
    // name can be repeated.
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(numbers) - 1);
    for (const QString& file : texts) {
        for (const QString& name : texts) {
            const double a = numbers[pick(random)];
            const double b = numbers[pick(random)];
            UnderwritingMetrics figures;
            for (const auto& [key, figure] : underwritingKeys) {
                const std::size_t which = pick(random);
                // Index 0 leaves the figure absent, so null for a missing value is covered along
                // with null for an infinite one. With 16 numbers, about one figure in sixteen is
                // left out.
                if (which > 0) {
                    figures.*figure = numbers[which];
                }
            }
            if (const std::size_t which = pick(random); which > 0) {
                figures.mirr = numbers[which];
            }
            for (const auto& [key, figure] : proFormaKeys) {
                if (const std::size_t which = pick(random); which > 0) {
                    figures.*figure = numbers[which];
                }
            }
            QList<double> otherIrrs;
            // The remainder gives lists of none to three further rates, so the empty list and the
            // commas between entries are both covered.
            for (std::size_t count = pick(random) % 4; count > 0; --count) {
                otherIrrs.append(numbers[pick(random)]);
            }
            // Three rows for each pair of texts: without further figures, with figures and rates,
            // and an error whose message contains the name. Multiplying by 3 turns the largest
            // double into infinity, and dividing by 7 gives values that are not in the list. The
            // score ranges from −3 to 12.
            const cli::AnalysisRow rows[] = {
                {file, name,
                 CalculationResult::success(a, b, numbers[pick(random)], a * 3, b / 7,
                                            std::int64_t(pick(random)) - 3)},
                {file, name, CalculationResult::success(b, a, a, b, a, 1, figures, otherIrrs)},
                {file, name, CalculationResult::error(name + QStringLiteral(": failed"))},
            };
            for (const cli::AnalysisRow& row : rows) {
                ASSERT_EQ(cli::analysisJsonLine(row), reference(row))
                    << "file " << file.toStdString() << ", name " << name.toStdString();
            }
        }
    }
    for (const double value : numbers) {
        // The second amount is the first with its sign changed. A value of 0.0 therefore puts −0.0
        // in the cumulative column, which must still be written as 0.0.
        const CashFlow row(-7, value, -value);
        ordered_json line = ordered_json::object();
        line["year"] = row.year();
        line["cashFlow"] =
            std::isfinite(value) ? ordered_json(value == 0 ? 0.0 : value) : ordered_json(nullptr);
        line["cumulativeCashFlow"] =
            std::isfinite(value) ? ordered_json(-value == 0 ? 0.0 : -value) : ordered_json(nullptr);
        EXPECT_EQ(cli::cashFlowJsonLine(row), QByteArray::fromStdString(line.dump() + '\n'))
            << value;
    }
}

namespace {

// Where a number's text puts its point and exponent: the JSON library's layout, whatever its
// digits.
struct NumberLayout
{
    bool negative;
    std::size_t digitsBeforePoint; // in the plain form; 1 with an exponent
    std::string exponent;          // "e+16", or empty in the plain form
    // Two layouts are equal when the sign, the count of digits before the point and the exponent
    // agree. The digits after the point are left out on purpose, since the writer may need fewer
    // of them than the library.
    bool operator==(const NumberLayout&) const = default;
};

// Takes a number's text apart. For "-1.25e-07" the mantissa is "-1.25" with its point at position
// 2; less the sign this is one digit, and the exponent is "e-07". For "100.0" it gives three
// digits and no exponent. It expects a number, so "null" must not be passed.
NumberLayout layoutOf(const std::string& text)
{
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const bool negative = mantissa.starts_with('-');
    const std::size_t point = mantissa.find('.');
    return {negative, (point == std::string::npos ? mantissa.size() : point) - (negative ? 1 : 0),
            e == std::string::npos ? std::string() : text.substr(e)};
}

// appendJsonNumber adds to the end of a string, so it is given an empty one. It writes −0.0 as
// "-0.0"; turning that into 0 is left to the code that writes whole lines.
std::string writtenNumber(double value)
{
    std::string text;
    cli::appendJsonNumber(text, value);
    return text;
}

} // namespace

// The number writer's texts where the layout turns: whole numbers keep the library's ".0", the
// exponent starts past 15 digits and below 0.0001 with at least two digits, and where the
// library writes a digit too many (or a farther last digit) the writer does not.
TEST(CliReport, NumbersHaveTheLibrarysLayoutAndTheShortestDigits)
{
    // The neighbouring pairs mark the turns: 1e14 is still written out while 1e15 has an exponent,
    // and 0.0001 is written out while 0.00001 has one. 999999999999999.9 has 15 digits before its
    // point and so remains in the plain form.
    const std::pair<double, const char*> cases[] = {
        {5, "5.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {-60000, "-60000.0"},
        {7.5, "7.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e14, "100000000000000.0"},
        {1e15, "1e+15"},
        {999999999999999.9, "999999999999999.9"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1e-05"},
        {-1.25e-7, "-1.25e-07"},
        {1e21, "1e+21"},
        {1e100, "1e+100"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
        // The library writes -557995.8001586921, 1.2345678901000003e+15 and
        // 2.3333333333333328e+16 for these.
        {-557995.8001586921, "-557995.800158692"},
        {std::nextafter(1234567890100000.0, 1e300), "1.2345678901000002e+15"},
        {23333333333333328.0, "2.333333333333333e+16"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(writtenNumber(value), text) << value;
    }
}

// Every value reads back as the same double, in the library's layout, never longer than the
// library's own text: whole numbers and their neighbours at every magnitude, decimals of up to
// 15 places, and 300,000 random bit patterns (every exponent, subnormals included).
TEST(CliReport, EveryNumberReadsBackIdentical)
{
    std::vector<double> values;
    // Eighteen powers with five values each, and for each value its two nearest doubles, make 270
    // numbers. The neighbours matter because a shortest-digits method errs most easily right
    // beside a round number.
    for (double power = 1; power <= 1e17; power *= 10) {
        for (const double v :
             {power, power - 1, power + 1, power * 7 / 3, std::round(power * 1.2345678901)}) {
            values.push_back(v);
            values.push_back(std::nextafter(v, 0.0));
            values.push_back(std::nextafter(v, 1e300));
        }
    }
    // These small values straddle 0.0001, where the layout changes to an exponent, and include the
    // doubles just below and above each power.
    for (double power = 1e-3; power >= 1e-6; power /= 10) {
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 1.0));
    }
    values.push_back(999999999999999.0);
    values.push_back(1e15 - 0.5);
    // This is 2 to the power of 53, where doubles stop representing each whole number. The next
    // value, 2 to the power of 63, no longer fits a signed 64-bit integer, which would matter to a
    // writer that handles whole numbers as integers.
    values.push_back(9007199254740992.0);
    values.push_back(0x1p63);
    values.push_back(std::numeric_limits<double>::min());
    values.push_back(std::numeric_limits<double>::max());
    std::mt19937_64 random(17);
    std::uniform_int_distribution<std::int64_t> whole(-999999999999999, 999999999999999);
    std::uniform_int_distribution<int> digits(0, 15);
    for (int i = 0; i < 200000; ++i) {
        // A whole number of up to 15 digits divided by a power of ten gives the kind of decimal
        // people type. Fifteen significant digits survive the way through a double, so their
        // shortest text is short too.
        const double v = static_cast<double>(whole(random)) / std::pow(10.0, digits(random));
        values.push_back(v);
        values.push_back(std::trunc(v) + 0.5);
    }
    for (int i = 0; i < 300000; ++i) {
        // Random bits are copied into a double, which reaches all exponents evenly, unlike a
        // random number from a range. About one pattern in 2,048 is an infinity or a NaN and is
        // skipped, as those have no number text to read back.
        const std::uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) {
            values.push_back(v);
        }
    }
    // The loop runs over a copy, because adding to a vector can move its elements and would leave
    // the loop reading freed memory.
    for (const double magnitude : std::vector<double>(values)) {
        values.push_back(-magnitude);
    }
    for (const double value : values) {
        const std::string text = writtenNumber(value);
        const std::string library = ordered_json(value).dump();
        // The text is read back by two independent parsers, the JSON library's and the C
        // library's, so that a mistake common to one parser and the writer cannot hide.
        ASSERT_EQ(ordered_json::parse(text).get<double>(), value) << text;
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        ASSERT_EQ(layoutOf(text), layoutOf(library)) << text << " against " << library;
        // The library's text always reads back correctly too, so it is an upper bound for the
        // length. A longer text from the writer would mean that its digits are not the shortest.
        ASSERT_LE(text.size(), library.size()) << text << " against " << library;
    }
}

// jsonLine writes what ordered_json::dump writes, every kind of value, but for the digits of a
// number the library does not write shortest.
TEST(CliReport, JsonLineIsTheLibrarysTextButForTheDigits)
{
    const ordered_json object = {
        {"list", {1, -2, 3u, true, false, nullptr, ordered_json::object(), ordered_json::array()}},
        {"text", "Caf\u00e9 \x01 \"quoted\" \\ \xff"},
        {"nested", {{"fraction", 7.5}, {"whole", 5.0}, {"tiny", 1e-7}}},
        {"long", -557995.8001586921},
    };
    std::string expected = object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    const std::string library = "-557995.8001586921";
    // Both texts stand for the same double, and the writer uses the one with a digit less. find()
    // must succeed here: had the library changed its text, replace() would be called with npos and
    // throw.
    expected.replace(expected.find(library), library.size(), "-557995.800158692");
    EXPECT_EQ(cli::jsonLine(object).toStdString(), expected + '\n');
}

// The lines of cashflows and of the other commands go through the one number writer: -0 is 0.
TEST(CliReport, CashFlowLinesWriteEveryFigureThroughTheNumberWriter)
{
    for (const double value : {0.0, -0.0, -557995.8001586921, 1e16, 1e-7, 12.5}) {
        const CashFlow row(1, value, value);
        const std::string number = writtenNumber(value == 0 ? 0.0 : value);
        EXPECT_EQ(cli::cashFlowJsonLine(row).toStdString(),
                  "{\"year\":1,\"cashFlow\":" + number + ",\"cumulativeCashFlow\":" + number +
                      "}\n");
    }
}

// The tables and JSON lines are the same bytes in every locale, whether or not the C
// library has it (a windowed program's C library follows the environment when it can; the
// document commands run in one). The documents are English in every locale.
TEST(CliLocale, OutputsDoNotDependOnTheUsersLocale)
{
    const QString glibc = glimmox::testing::germanGlibcLocaleFolder();
    // The language is asked for in two ways, by LANG alone and by LC_ALL. These first two entries
    // do not say where the locale is installed, so on many machines the C library will not find
    // it, which is the case of a locale that is not there.
    std::vector<std::vector<std::pair<const char*, QString>>> germans{
        {{"LANG", QStringLiteral("de_DE.UTF-8")}}, {{"LC_ALL", QStringLiteral("de_DE.UTF-8")}}};
    // With a folder of its own, the C library really finds the German locale, where a decimal
    // comma and points between thousands apply. Without it the test still runs with the two
    // entries above.
    if (!glibc.isEmpty()) {
        germans.push_back({{"LANG", QStringLiteral("de_DE.UTF-8")}, {"LOCPATH", glibc}});
        germans.push_back({{"LC_ALL", QStringLiteral("de_DE.UTF-8")}, {"LOCPATH", glibc}});
    }
    const QString deal = fixture("with-interest.json");
    const QString syndicated = fixture("syndicated.json");
    const QList<QStringList> texts{
        {QStringLiteral("analyze"), QStringLiteral("--wide"), deal, syndicated},
        {QStringLiteral("analyze"), QStringLiteral("--json"), deal, syndicated},
        {QStringLiteral("cashflows"), deal},
        {QStringLiteral("amortization"), deal},
        {QStringLiteral("waterfall"), syndicated},
        {QStringLiteral("sensitivity"), QStringLiteral("--rows"), QStringLiteral("rate"),
         QStringLiteral("--cols"), QStringLiteral("rent"), deal},
    };
    for (const QStringList& arguments : texts) {
        SCOPED_TRACE(arguments.first().toStdString() + " " + arguments.at(1).toStdString());
        // The C locale gives the reference, and an English one is compared next. The check that it
        // is not empty matters, since two runs that both printed nothing would be equal.
        const QByteArray reference =
            glimmoxOutputIn(arguments, {{"LC_ALL", QStringLiteral("C.UTF-8")}});
        EXPECT_FALSE(reference.isEmpty());
        EXPECT_EQ(glimmoxOutputIn(arguments, {{"LANG", QStringLiteral("en_GB.UTF-8")}}), reference);
        for (const auto& german : germans) {
            EXPECT_EQ(glimmoxOutputIn(arguments, german), reference)
                << german.front().first << (german.size() > 1 ? " with LOCPATH" : "");
        }
    }
    const QList<QStringList> documents{
        {QStringLiteral("export-csv"), QStringLiteral("-"), deal, syndicated},
        {QStringLiteral("export-pdf"), QStringLiteral("-"), deal, syndicated},
        {QStringLiteral("report"), QStringLiteral("-"), deal},
    };
    for (const QStringList& arguments : documents) {
        SCOPED_TRACE(arguments.first().toStdString());
        // The documents have no fixed reference: the first German run is compared with the other
        // German settings, and for the list also with an American one. What counts is that all
        // runs give the same bytes.
        const QByteArray german =
            glimmoxOutputIn(arguments, {{"LANG", QStringLiteral("de_DE.UTF-8")}});
        EXPECT_FALSE(german.isEmpty());
        for (const auto& other : germans) {
            EXPECT_EQ(glimmoxOutputIn(arguments, other), german)
                << other.front().first << (other.size() > 1 ? " with LOCPATH" : "");
        }
        if (arguments.first() == QStringLiteral("export-csv")) {
            // The list's dates as an American reads them, not "25.12.24".
            EXPECT_EQ(german,
                      glimmoxOutputIn(arguments, {{"LANG", QStringLiteral("en_US.UTF-8")}}));
        }
    }
}

namespace {

// glimmox run with `arguments`, on the CPU it starts on only when `oneCpu` (its affinity mask
// narrowed before it runs, as taskset does): its exit status, output and messages together.
std::tuple<int, QByteArray, QByteArray> runOnCpus(const QStringList& arguments, bool oneCpu,
                                                  const QString& folder)
{
    QProcess process;
    process.setProcessEnvironment(glimmox::testing::sandboxedEnvironment());
    process.setWorkingDirectory(folder);
    if (oneCpu) {
        // The child narrows its own affinity mask before the program is loaded, and the mask
        // survives exec. The CPU it is running on at that moment is certain to be allowed; CPU 0
        // might not be, for instance in a container.
        process.setChildProcessModifier([] {
            cpu_set_t cpus;
            CPU_ZERO(&cpus);
            CPU_SET(static_cast<unsigned>(sched_getcpu()), &cpus);
            ::sched_setaffinity(0, sizeof cpus, &cpus);
        });
    }
    process.start(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox"), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    // The three results are returned as one tuple, so a single comparison covers exit status,
    // output and messages. Braced initialization evaluates its parts from left to right.
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// A process that may use one CPU reads and analyses on its calling thread: the same lines in
// the same order, the same messages and exit status as on every core, over more files than
// one run of a reader's task and than one slice, unreadable files and a stream among them.
TEST(CliAnalyze, OneCpuWritesWhatEveryCoreWrites)
{
    QTemporaryDir dir;
    QStringList files;
    QByteArray stream;
    const char* names[] = {"with-interest.json", "without-interest.json", "several-rates.json",
                           "underwritten.json", "no-down-payment.json"};
    for (int i = 0; i < 4200; ++i) {
        const QByteArray bytes = fixtureBytes(names[i % std::size(names)]);
        // The number is padded to five digits. The names are relative and resolved against the
        // working folder, which keeps a command line with 4,200 of them short.
        const QString file = QStringLiteral("deal-%1.json").arg(i, 5, 10, QLatin1Char('0'));
        // Spreads failures thinly over the list: 13, 1010, 2007, 3004 and 4001 hold text that is
        // no deal, and 7, 1016, 2025, 3034 and 4043 are never created. Their messages have to come
        // out in file order even when several threads read.
        if (i % 997 == 13) {
            write(dir.filePath(file), "not a deal");
        } else if (i % 1009 != 7) {
            write(dir.filePath(file), bytes);
        }
        files.append(file);
        // The first 300 deals also go into the stream, one per line, those at 7 and 13 included,
        // since the stream takes the fixture's bytes and not the file on disk.
        if (i < 300) {
            stream +=
                QByteArray::fromStdString(ordered_json::parse(bytes.toStdString()).dump()) + '\n';
        }
    }
    // The last line is valid JSON that lacks the other keys of a deal, so the stream has a failure
    // of its own, at the very end.
    write(dir.filePath(QStringLiteral("stream.jsonl")), stream + "{\"purchasePrice\": 1}\n");
    // The whole list goes through analyze once, and the shorter runs cover the aligned table, the
    // stream and a sorted, filtered screen. Sorting is worth its own run because equal rates must
    // end up in the same order on one CPU as on many.
    const QStringList runs[] = {
        QStringList{QStringLiteral("analyze"), QStringLiteral("--json")} + files,
        QStringList{QStringLiteral("analyze")} + files.mid(0, 300),
        QStringList{QStringLiteral("analyze"), QStringLiteral("--jsonl"),
                    QStringLiteral("stream.jsonl")},
        QStringList{QStringLiteral("screen"), QStringLiteral("--where"),
                    QStringLiteral("score >= 40"), QStringLiteral("--sort"),
                    QStringLiteral("irr:desc")} +
            files.mid(0, 500),
    };
    for (const QStringList& arguments : runs) {
        const auto everyCore = runOnCpus(arguments, false, dir.path());
        const auto oneCpu = runOnCpus(arguments, true, dir.path());
        // Without this check two runs that both failed to start would give equal, empty results
        // and pass.
        EXPECT_FALSE(std::get<1>(everyCore).isEmpty()) << arguments.first().toStdString();
        EXPECT_EQ(oneCpu, everyCore) << arguments.mid(0, 3).join(u' ').toStdString();
    }
}
