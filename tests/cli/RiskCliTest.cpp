// glimmox tornado and glimmox risk against the engine's own numbers, and the split of a run
// into parts merged back to the bytes of one run.
#include "engine/Risk.h"
#include "model/DealJson.h"
#include "tests/cli/CliTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

using namespace glimmox;
using nlohmann::ordered_json;

namespace {

using Outcome = glimmox::testing::ProgramRun;
using glimmox::testing::fixture;
using glimmox::testing::fixtureDeal;

// GoogleTest makes a new object for each test, so each one has its own empty home folder. The
// program runs with that folder as its home, and the files of a test are written there too.
class RiskCli : public ::testing::Test
{
protected:
    Outcome glimmox(const QStringList& arguments)
    {
        // The method has the same name as the namespace. A name before :: is looked up without
        // regard to functions, so glimmox::testing still means the namespace here.
        return glimmox::testing::runGlimmox(arguments, {}, {}, home());
    }

    QString home() const { return m_home.path(); }

    // Writes the bytes under the home folder and returns the full path. An existing file of that
    // name is emptied first, so a loop may use one name again and again. The file is closed on
    // return, before the program can read it.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_home.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

private:
    // Its destructor removes the folder with everything in it, so paths from home() or write() are
    // good only within the test.
    QTemporaryDir m_home;
};

TEST_F(RiskCli, TornadoJsonIsTheEnginesChart)
{
    const Deal deal = fixtureDeal("risky.json");
    // Each case has the program's options beside the metric and swings that should mean the same
    // to the engine. The first leaves everything out, so the defaults of both must agree. "20%" is
    // a relative step, which moves a rent of 1,000 by 200, while a bare 0.5 is an absolute one. A
    // second --swing adds to the first.
    const struct
    {
        QStringList options;
        TornadoMetric metric;
        std::vector<TornadoSwing> swings;
    } cases[] = {
        {{}, {}, {}},
        {{QStringLiteral("--metric"), QStringLiteral("npv"), QStringLiteral("--swing"),
          QStringLiteral("rent=20%"), QStringLiteral("--swing=exitcap=0.5")},
         {SensitivityMetric::npv, false},
         {{SensitivityInput::monthlyRent, 20, SensitivityAxis::Step::relative},
          {SensitivityInput::exitCapRate, 0.5, SensitivityAxis::Step::absolute}}},
        {{QStringLiteral("--metric"), QStringLiteral("lpirr")}, TornadoMetric::investorsIrr(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const auto chart = Tornado::calculate(deal, c.metric, c.swings);
        ASSERT_TRUE(chart);
        const Outcome outcome =
            glimmox(QStringList{QStringLiteral("tornado")} + c.options +
                    QStringList{QStringLiteral("--json"), fixture("risky.json")});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        const ordered_json object = ordered_json::parse(outcome.out.toStdString());
        EXPECT_EQ(object["base"].get<double>(), chart->base);
        ASSERT_EQ(object["bars"].size(), std::size_t(chart->bars.size()));
        // Bars are matched by position, so their order in the chart is tested along with their
        // figures. Both ends are read through optionals, so the fixture has to give a figure at
        // each end of every bar.
        for (qsizetype i = 0; i < chart->bars.size(); ++i) {
            const ordered_json& bar = object["bars"][std::size_t(i)];
            EXPECT_EQ(bar["low"].get<double>(), *chart->bars[i].low);
            EXPECT_EQ(bar["high"].get<double>(), *chart->bars[i].high);
            EXPECT_EQ(bar["lowInput"].get<double>(), chart->bars[i].lowInput);
        }
    }
    const Outcome table = glimmox({QStringLiteral("tornado"), fixture("risky.json")});
    EXPECT_EQ(table.exitCode, 0);
    // No --metric is given here, so this also fixes IRR as the default.
    EXPECT_TRUE(table.out.startsWith("IRR of the deal as entered: ")) << table.out.toStdString();
    EXPECT_TRUE(table.out.contains("Exit Cap Rate"));
}

TEST_F(RiskCli, TornadoRefusesWhatItCannotDraw)
{
    // The first four cases are wrong whatever the deal is. The last two are well formed and fail
    // only because with-interest.json has no syndication and sets no exit cap rate, yet they end
    // with the same status 2.
    const struct
    {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{QStringLiteral("--swing"), QStringLiteral("rent")}, "--swing takes INPUT=STEP"},
        {{QStringLiteral("--swing"), QStringLiteral("rent=-3")}, "the step must be a positive"},
        {{QStringLiteral("--swing"), QStringLiteral("moon=3")}, "unknown input 'moon'"},
        {{QStringLiteral("--metric"), QStringLiteral("luck")}, "unknown metric 'luck'"},
        {{QStringLiteral("--metric"), QStringLiteral("lpirr")}, "LP IRR needs a syndication"},
        {{QStringLiteral("--swing"), QStringLiteral("exitcap=1")},
         "the deal does not set Exit Cap Rate"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = glimmox(QStringList{QStringLiteral("tornado")} + c.arguments +
                                        QStringList{fixture("with-interest.json")});
        EXPECT_EQ(outcome.exitCode, 2) << c.error;
        EXPECT_TRUE(outcome.errors.contains(QString::fromUtf8(c.error)))
            << outcome.errors.toStdString();
        EXPECT_TRUE(outcome.out.isEmpty());
    }
}

TEST_F(RiskCli, RiskJsonIsTheEnginesSummaryAndTheDealsPathsAndSeed)
{
    const Deal deal = fixtureDeal("risky.json");
    // Neither the engine nor the first run is told a number of paths or a seed, so both take them
    // from the deal: 3000 and 5 below. The same seed gives the same draws, which is why the
    // percentiles can be compared exactly.
    const auto summary = MonteCarlo::run(deal);
    ASSERT_TRUE(summary);
    const Outcome outcome =
        glimmox({QStringLiteral("risk"), QStringLiteral("--json"), fixture("risky.json")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    const ordered_json object = ordered_json::parse(outcome.out.toStdString());
    EXPECT_EQ(object["paths"], 3000);
    EXPECT_EQ(object["seed"], 5);
    EXPECT_EQ(object["failedPaths"], 0);
    EXPECT_EQ(object["irr"]["p50"].get<double>(), summary->irr->p50);
    EXPECT_EQ(object["lpIrr"]["p95"].get<double>(), summary->lpIrr->p95);
    EXPECT_EQ(object["npv"]["p5"].get<double>(), summary->npv->p5);
    EXPECT_EQ(object["hurdle"].get<double>(), 8);
    EXPECT_EQ(object["irrHistogram"]["counts"].size(), 50U);
    EXPECT_EQ(object["probabilityBelowHurdle"].get<double>(), *summary->probabilityBelowHurdle);

    // --paths and --seed override the deal's; another seed, other numbers.
    const Outcome other =
        glimmox({QStringLiteral("risk"), QStringLiteral("--paths"), QStringLiteral("500"),
                 QStringLiteral("--seed"), QStringLiteral("6"), QStringLiteral("--json"),
                 fixture("risky.json")});
    const ordered_json otherObject = ordered_json::parse(other.out.toStdString());
    // The option wins over the 3000 paths in the deal. The changed median on the next line shows
    // that the options reach the simulation and not just the printed header.
    EXPECT_EQ(otherObject["paths"], 500);
    EXPECT_NE(otherObject["irr"]["p50"], object["irr"]["p50"]);

    const Outcome table = glimmox({QStringLiteral("risk"), fixture("risky.json")});
    EXPECT_EQ(table.exitCode, 0);
    EXPECT_TRUE(table.out.startsWith("3000 paths, seed 5, 0 failed\n")) << table.out.toStdString();
    // The deal's hurdle of 8 is printed with one decimal, so the label depends on the fixture's
    // value.
    EXPECT_TRUE(table.out.contains("LP IRR below the first hurdle (8.0%)"));
}

TEST_F(RiskCli, FailedPathsAreReportedAndSetTheExitStatus)
{
    Deal deal = fixtureDeal("with-interest.json");
    deal.expenses = 40000;
    // The only range set is a wide one for appreciation, from -50 to 3 with its peak at -20.
    // Together with the raised expenses it leaves some of the 400 paths without a result, which is
    // what this test needs.
    deal.risk = RiskInputs{.appreciation = TriangularRange{-50, -20, 3}, .paths = 400};
    const QString file = write(QStringLiteral("failing.json"), *encodeDealFile(deal));
    const Outcome outcome = glimmox({QStringLiteral("risk"), QStringLiteral("--json"), file});
    // Failed paths set the status to 1, but the summary is still printed in full and can be
    // parsed.
    EXPECT_EQ(outcome.exitCode, 1);
    const ordered_json object = ordered_json::parse(outcome.out.toStdString());
    EXPECT_GT(object["failedPaths"].get<int>(), 0);
    ASSERT_FALSE(object["failures"].empty());
    // Failures are listed with a count, not one by one. The first count equals the total, so the
    // failed paths of this deal all fall under a single entry.
    EXPECT_EQ(object["failures"][0]["count"], object["failedPaths"]);
    // With --paths-from alone the range runs to the deal's last path, so 0 asks for all 400 and
    // the output must have 400 lines.
    const Outcome lines = glimmox({QStringLiteral("risk"), QStringLiteral("--paths-from"),
                                   QStringLiteral("0"), QStringLiteral("--jsonl"), file});
    EXPECT_EQ(lines.exitCode, 1);
    EXPECT_EQ(lines.out.count('\n'), 400) << "a failed path keeps its line";
    EXPECT_TRUE(lines.out.contains("\"error\":"));
}

// The README's recipe on this machine's cores when GNU parallel is installed; else the same
// split by hand. Either way the merged summary is the bytes of one run.
TEST_F(RiskCli, SplitRunsMergeToTheBytesOfOneRun)
{
    const QString deal = fixture("risky.json");
    const Outcome whole = glimmox({QStringLiteral("risk"), QStringLiteral("--json"), deal});
    ASSERT_EQ(whole.exitCode, 0);
    // This is the path that write() gives the same name, so both branches below leave their lines
    // where the merge looks for them.
    const QString lines = QDir(home()).filePath(QStringLiteral("paths.jsonl"));
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    if (!parallel.isEmpty()) {
        // seq gives the starts 0, 700, 1400, 2100 and 2800. Each part ends before its start plus
        // 700, capped at 3000, so the last one covers 2800 to 2999. The end is exclusive, so
        // neighbouring parts share no path. The numbers follow the fixture's 3000 paths and must
        // change with it. Jobs may finish in any order, and so may their lines.
        const QString recipe =
            QStringLiteral("seq 0 700 2999 | parallel --will-cite "
                           "'\"$GLIMMOX\" risk --paths-from {} --paths-to $(( {} + 700 < 3000 ? {} "
                           "+ 700 : 3000 )) --jsonl \"$DEAL\"' > \"$LINES\"");
        QProcess shell;
        // Paths reach the recipe as variables, so none has to be quoted into its text. The inner
        // single quotes keep the outer shell from expanding them; the shell that parallel starts
        // for each job does it, from the environment it inherits.
        QProcessEnvironment environment = glimmox::testing::sandboxedEnvironment(home());
        environment.insert(QStringLiteral("GLIMMOX"),
                           QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox"));
        environment.insert(QStringLiteral("DEAL"), deal);
        environment.insert(QStringLiteral("LINES"), lines);
        shell.setProcessEnvironment(environment);
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), recipe});
        ASSERT_TRUE(shell.waitForFinished(120000));
        // The status of a pipeline is that of its last command, here parallel, which returns
        // nonzero when a job fails.
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    } else {
        QByteArray joined;
        // The parts are of unequal length and the last one comes first, so a merge that relied on
        // the order of the lines would be caught. Together they cover 0 to 2999 once.
        for (const auto& [from, to] :
             {std::pair{"2100", "3000"}, std::pair{"0", "700"}, std::pair{"700", "2100"}}) {
            const Outcome part =
                glimmox({QStringLiteral("risk"), QStringLiteral("--paths-from"),
                         QString::fromLatin1(from), QStringLiteral("--paths-to"),
                         QString::fromLatin1(to), QStringLiteral("--jsonl"), deal});
            ASSERT_EQ(part.exitCode, 0) << part.errors.toStdString();
            joined += part.out;
        }
        write(QStringLiteral("paths.jsonl"), joined);
    }
    // The deal file is not passed: the lines alone have to carry what the summary needs.
    const Outcome merged = glimmox(
        {QStringLiteral("risk"), QStringLiteral("--merge"), QStringLiteral("--json"), lines});
    ASSERT_EQ(merged.exitCode, 0) << merged.errors.toStdString();
    // Comparing bytes means that the figures must survive being written to the lines and read back
    // without losing a digit, and that the result may not depend on how the run was split.
    EXPECT_EQ(merged.out, whole.out);
    // And the table of the merge is the table of the run.
    EXPECT_EQ(glimmox({QStringLiteral("risk"), QStringLiteral("--merge"), lines}).out,
              glimmox({QStringLiteral("risk"), deal}).out);
}

TEST_F(RiskCli, MergeRefusesLinesThatAreNotOneRun)
{
    // Without --paths-from the range starts at 0, so this gives paths 0 to 9. Joined to itself
    // below, it repeats path 0 first.
    const Outcome part =
        glimmox({QStringLiteral("risk"), QStringLiteral("--paths-to"), QStringLiteral("10"),
                 QStringLiteral("--jsonl"), fixture("risky.json")});
    ASSERT_EQ(part.exitCode, 0);
    // These are paths 10 to 19, which do not overlap the first part. The seed is then the only
    // reason to refuse the two together.
    const Outcome otherSeed =
        glimmox({QStringLiteral("risk"), QStringLiteral("--seed"), QStringLiteral("9"),
                 QStringLiteral("--paths-from"), QStringLiteral("10"), QStringLiteral("--paths-to"),
                 QStringLiteral("20"), QStringLiteral("--jsonl"), fixture("risky.json")});
    // Each case begins with good lines and adds one wrong thing, so a merge that checked just the
    // first line would fail. The last two differ in kind, valid JSON with the wrong content and
    // text that is no JSON, but get the same message.
    const struct
    {
        QByteArray lines;
        const char* error;
    } cases[] = {
        {part.out + part.out, "path 0 is given more than once"},
        {part.out + otherSeed.out, "the line belongs to another run"},
        {part.out + "{\"name\": 1}\n", "not a line of risk --jsonl"},
        {part.out + "not json\n", "not a line of risk --jsonl"},
    };
    for (const auto& c : cases) {
        const QString file = write(QStringLiteral("lines.jsonl"), c.lines);
        const Outcome outcome = glimmox({QStringLiteral("risk"), QStringLiteral("--merge"), file});
        EXPECT_EQ(outcome.exitCode, 2) << c.error;
        EXPECT_TRUE(outcome.errors.contains(QString::fromUtf8(c.error)))
            << outcome.errors.toStdString();
    }
    // These are refused for their options, not for the lines of a file. 0 lies just under the
    // smallest number of paths, and 4000 is past the 3000 that the deal itself sets, so that bound
    // comes from the fixture.
    const struct
    {
        QStringList arguments;
        const char* error;
    } usage[] = {
        {{QStringLiteral("--paths-from"), QStringLiteral("3"), fixture("risky.json")},
         "--paths-from and --paths-to need --jsonl"},
        {{QStringLiteral("--paths"), QStringLiteral("0"), fixture("risky.json")},
         "Paths must be a whole number between 1 and 1,000,000"},
        {{QStringLiteral("--seed"), QStringLiteral("x"), fixture("risky.json")},
         "--seed needs a whole number"},
        {{QStringLiteral("--paths-to"), QStringLiteral("4000"), QStringLiteral("--jsonl"),
          fixture("risky.json")},
         "The paths asked for must lie between 0 and 3000"},
        {{QStringLiteral("--merge")}, "--merge needs the files"},
    };
    for (const auto& c : usage) {
        const Outcome outcome = glimmox(QStringList{QStringLiteral("risk")} + c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.error;
        EXPECT_TRUE(outcome.errors.contains(QString::fromUtf8(c.error)))
            << outcome.errors.toStdString();
    }
}

} // namespace
