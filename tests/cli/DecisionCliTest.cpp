// glimmox max-offer and glimmox sensitivity against the engine's own figures.
#include "cli/Report.h"
#include "engine/FinancialCalculator.h"
#include "engine/MaxOffer.h"
#include "engine/Sensitivity.h"
#include "model/DealJson.h"
#include "tests/cli/CliTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QFile>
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

// The file is flushed and closed when `file` goes out of scope on return, so a program started
// afterwards reads it whole. The caller must keep `folder` alive for as long as the path is used,
// since QTemporaryDir removes its contents when destroyed. The result of encodeDealFile is
// dereferenced unchecked, so `deal` has to be one that can be encoded.
QString writeDeal(const QTemporaryDir& folder, const char* name, const Deal& deal)
{
    const QString path = folder.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*encodeDealFile(deal));
    return path;
}

// Exactly one newline means one JSON object for the one deal file. The parser takes the whole
// output, so stray text around the object makes it throw and fails the test.
ordered_json onlyLine(const Outcome& run)
{
    EXPECT_EQ(run.out.count('\n'), 1) << run.out.toStdString();
    return ordered_json::parse(run.out.toStdString());
}

// Stricter than ==, which treats 0.0 and -0.0 as equal. It shows that a double written as JSON
// text by the program and parsed back here has lost no digit.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A deal bought for cash with no rent: its IRR is about 1.7 % and its cash-on-cash 0 at every
// price, and the calculation succeeds at $1.
Deal cashDeal()
{
    Deal deal = fixtureDeal("with-interest.json");
    // The down payment takes on the whole price so that it and the loan, set to zero next, still
    // add up to the price.
    deal.downPayment = deal.purchasePrice;
    deal.loanAmount = 0;
    deal.monthlyRent = 0;
    deal.expenses = 0;
    return deal;
}

} // namespace

// Checks the program against the engine in two ways: MaxOffer::solve called in this process on the
// same deal, and a second run, analyze, on the deal rewritten at the solved price. Both must give
// the figures that max-offer printed.
TEST(CliMaxOffer, JsonCarriesTheBackSolveAndTheAnalysisAtThatPrice)
{
    const Deal deal = fixtureDeal("with-interest.json");
    const struct
    {
        QStringList options;
        // What the options on the same row should be read as. Targets not named in the initializer
        // keep their defaults, so a row states just those it sets.
        OfferTargets targets;
    } cases[] = {
        {{QStringLiteral("--irr"), QStringLiteral("15")}, {.irr = 15}},
        {{QStringLiteral("--coc=8"), QStringLiteral("--dscr"), QStringLiteral("1.25")},
         {.cashOnCash = 8, .debtCoverageRatio = 1.25}},
        // A negative value is a value, not an option.
        {{QStringLiteral("--cash-flow"), QStringLiteral("-100")}, {.monthlyCashFlow = -100}},
        {{QStringLiteral("--score"), QStringLiteral("80"), QStringLiteral("--irr"),
          QStringLiteral("12.5")},
         {.irr = 12.5, .glimmoxScore = 80}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        // The file comes last, right after an option's value. In the --cash-flow case the
        // arguments end in "-100" and the path, so the test would fail if -100 were taken for an
        // option.
        const Outcome run =
            runGlimmox(QStringList{QStringLiteral("max-offer"), QStringLiteral("--json")} +
                       c.options + QStringList{fixture("with-interest.json")});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const ordered_json line = onlyLine(run);
        // ordered_json keeps keys in the order they were written, so this fixes their order as
        // well as their names. A line without a price has failingTarget and calculationError in
        // place of limitedBy.
        EXPECT_EQ(keysOf(line),
                  (std::vector<std::string>{"file", "price", "metrics", "error", "limitedBy"}));
        const MaxOfferOutcome expected = MaxOffer::solve(deal, c.targets);
        // Stops the test here if the engine finds no price, because the lines below dereference
        // the outcome.
        ASSERT_TRUE(expected);
        // The limit is worked out at the solved price, as the constraint that holds the offer
        // there, and is compared by its key rather than by its table text.
        EXPECT_EQ(line["limitedBy"],
                  MaxOffer::limitAt(deal, c.targets, expected->price).key().toStdString());
        EXPECT_EQ(line["file"], fixture("with-interest.json").toStdString());
        EXPECT_EQ(line["price"].get<double>(), expected->price);
        EXPECT_TRUE(line["error"].is_null());
        EXPECT_EQ(line["metrics"], cli::analysisFiguresJson(expected->metrics));
        // The comparison above uses ==; this one also requires the IRR to survive the trip through
        // text bit for bit.
        EXPECT_TRUE(sameBits(line["metrics"]["irr"].get<double>(), expected->metrics.irr()));

        // The figures are those analyze --json gives for the deal at that price.
        const QString atPrice = writeDeal(folder, "at-price.json", expected->deal);
        const Outcome analysis =
            runGlimmox({QStringLiteral("analyze"), QStringLiteral("--json"), atPrice});
        // analyze puts the file, name and error beside the figures, while max-offer nests the
        // figures alone under "metrics". With those three keys erased the two objects can be
        // compared directly.
        ordered_json analyzed = onlyLine(analysis);
        for (const char* key : {"file", "name", "error"}) {
            analyzed.erase(key);
        }
        EXPECT_EQ(line["metrics"], analyzed);
    }
}

// Two targets are given, and the test doesn't assume which of them holds the price down: it asks
// the engine and then expects the matching label.
TEST(CliMaxOffer, TableShowsThePriceItsFinancingAndTheFigures)
{
    const Deal deal = fixtureDeal("with-interest.json");
    const MaxOfferOutcome expected = MaxOffer::solve(deal, {.irr = 15, .debtCoverageRatio = 1.2});
    ASSERT_TRUE(expected);
    const Outcome run = runGlimmox({QStringLiteral("max-offer"), QStringLiteral("--irr"),
                                    QStringLiteral("15"), QStringLiteral("--dscr"),
                                    QStringLiteral("1.2"), fixture("with-interest.json")});
    EXPECT_EQ(run.exitCode, 0);
    const QString text = QString::fromUtf8(run.out);
    // This locale groups digits by commas, so 250000 becomes "250,000". The qint64 casts below
    // drop any fraction of a dollar, so the text expected is in whole dollars.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_TRUE(text.contains(QStringLiteral("Targets        IRR \u2265 15.0%, DCR \u2265 1.20\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("Maximum Offer  $%1\n").arg(us.toString(qint64(expected->price)))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Down Payment   $%1\n")
                                  .arg(us.toString(qint64(expected->deal.downPayment)))));
    const MaxOfferLimit limit =
        MaxOffer::limitAt(deal, {.irr = 15, .debtCoverageRatio = 1.2}, expected->price);
    // The label below is picked by limit.target, so the limit has to be a target and not another
    // kind.
    ASSERT_EQ(limit.kind, MaxOfferLimit::Kind::target);
    EXPECT_TRUE(
        text.contains(QStringLiteral("Limited by     ") +
                      (limit.target == OfferTarget::irr ? QStringLiteral("IRR \u2265 15.0%")
                                                        : QStringLiteral("DCR \u2265 1.20")) +
                      QLatin1Char('\n')))
        << text.toStdString();
    // The figures follow as analyze --wide's table of the deal at that price.
    const QByteArray table = cli::analysisTable(
        {cli::AnalysisRow{fixture("with-interest.json"), deal.name, expected->metrics}}, true);
    // endsWith compares the bytes of the whole table, so nothing may follow it. The row is built
    // with the path as given on the command line and the deal's name, which the program must use
    // as well.
    EXPECT_TRUE(run.out.endsWith(table)) << text.toStdString();
}

// The cash deal's IRR of about 1.7 % misses the 5 asked for, so the first case names irr. The
// second adds a cash-on-cash target of 1, which the deal's 0 misses too, and cashOnCash is named
// although --irr comes first on the command line. In the third the calculation itself fails at $1,
// so an error is reported instead of a target.
TEST(CliMaxOffer, NoPriceIsExitOneNamingWhatFailsAtOneDollar)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString cash = writeDeal(folder, "cash.json", cashDeal());
    const struct
    {
        QStringList arguments;
        // In each row one of this and calculationError is set and the other is nullptr, which
        // becomes JSON null. The keys are present in either case, so a reader of the output tells
        // the two failures apart by which one is null.
        ordered_json failingTarget;
        ordered_json calculationError;
        const char* tableLine;
    } cases[] = {
        {{QStringLiteral("--irr"), QStringLiteral("5"), cash},
         "irr",
         nullptr,
         "Failing at $1  IRR \u2265 5.0%"},
        {{QStringLiteral("--irr"), QStringLiteral("5"), QStringLiteral("--coc"),
          QStringLiteral("1"), cash},
         "cashOnCash",
         nullptr,
         "Failing at $1  Cash-on-Cash \u2265 1.0%"},
        {{QStringLiteral("--irr"), QStringLiteral("2000"), fixture("with-interest.json")},
         nullptr,
         "Calculation did not converge: IRR calculation resulted in unreasonable rate",
         "Failing at $1  Calculation did not converge: IRR calculation resulted in unreasonable "
         "rate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome json = runGlimmox(
            QStringList{QStringLiteral("max-offer"), QStringLiteral("--json")} + c.arguments);
        // 1 means the command was understood but has no price to give; 2 is kept for usage and
        // input errors, as the tests further down show.
        EXPECT_EQ(json.exitCode, 1);
        const ordered_json line = onlyLine(json);
        EXPECT_EQ(keysOf(line), (std::vector<std::string>{"file", "price", "metrics", "error",
                                                          "failingTarget", "calculationError"}));
        EXPECT_TRUE(line["price"].is_null());
        EXPECT_TRUE(line["metrics"].is_null());
        EXPECT_EQ(line["error"], "No price meets every target");
        EXPECT_EQ(line["failingTarget"], c.failingTarget);
        EXPECT_EQ(line["calculationError"], c.calculationError);

        const Outcome table = runGlimmox(QStringList{QStringLiteral("max-offer")} + c.arguments);
        EXPECT_EQ(table.exitCode, 1);
        const QString text = QString::fromUtf8(table.out);
        // The dash stands in the table where the JSON line has a null price.
        EXPECT_TRUE(text.contains(QStringLiteral("Maximum Offer  \u2014\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("Error          No price meets every target\n")));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.tableLine) + QLatin1Char('\n')))
            << text.toStdString();
    }
}

TEST(CliMaxOffer, TargetsStoredInTheDealAreUsedWhenNoneIsGiven)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Deal deal = fixtureDeal("with-interest.json");
    // Two targets are stored so that the second run below can show both being dropped, not just
    // one overridden.
    deal.offerTargets = {.irr = 15, .glimmoxScore = 40};
    const QString stored = writeDeal(folder, "stored.json", deal);
    // get<double> throws on a null price, so a run that finds none fails the test here instead of
    // comparing as some number.
    const auto price = [](const Outcome& run) { return onlyLine(run)["price"].get<double>(); };

    const Outcome fromFile =
        runGlimmox({QStringLiteral("max-offer"), QStringLiteral("--json"), stored});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.errors.toStdString();
    EXPECT_EQ(price(fromFile), MaxOffer::solve(deal, deal.offerTargets)->price);
    // Options replace the stored targets as a whole.
    const Outcome given = runGlimmox({QStringLiteral("max-offer"), QStringLiteral("--json"),
                                      QStringLiteral("--dscr"), QStringLiteral("1.3"), stored});
    // The expected price is solved for a debt coverage of 1.3 alone. If the stored IRR of 15 or
    // score of 40 were merged with the option, they could hold the price lower.
    EXPECT_EQ(price(given), MaxOffer::solve(deal, {.debtCoverageRatio = 1.3})->price);

    // With neither options nor targets in the file there is nothing to solve for. That is a usage
    // error: exit 2 and a message on standard error, with standard output left empty.
    const Outcome none = runGlimmox({QStringLiteral("max-offer"), fixture("with-interest.json")});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.errors.startsWith(QStringLiteral("glimmox: max-offer needs a target")))
        << none.errors.toStdString();
}

// Each case states its axes twice, as command-line text and as engine values. The grid computed
// from the engine values must match the cells printed for the text, which tests the parsing of
// axes and the output together.
TEST(CliSensitivity, JsonIsTheEngineGridToTheBit)
{
    const Deal deal = fixtureDeal("with-interest.json");
    const struct
    {
        QStringList options;
        // The fields are the input, the step, the number of steps to each side and the kind of
        // step. A percent sign in the text means a step relative to the deal's value: price:10%:5
        // on $300,000 moves by $30,000 and runs from 150000 to 450000. Without the sign the step
        // is absolute, so price:25000:1 gives 275000, 300000 and 325000.
        SensitivityAxis rows;
        SensitivityAxis columns;
        SensitivityMetric metric;
        const char* metricKey;
        // Written out by hand so that the axis isn't checked against the engine alone. A count of
        // n gives 2n + 1 values with the deal's own in the middle: down:5:2 around 20 gives 10,
        // 15, 20, 25 and 30.
        std::vector<double> rowValues;
    } cases[] = {
        {{QStringLiteral("--metric"), QStringLiteral("irr"), QStringLiteral("--rows"),
          QStringLiteral("price:10%:5"), QStringLiteral("--cols"), QStringLiteral("rent:10%:5")},
         {SensitivityInput::purchasePrice, 10, 5, SensitivityAxis::Step::relative},
         {SensitivityInput::monthlyRent, 10, 5, SensitivityAxis::Step::relative},
         SensitivityMetric::irr,
         "irr",
         {150000, 180000, 210000, 240000, 270000, 300000, 330000, 360000, 390000, 420000, 450000}},
        // Defaults: 0.5 points of the rate, 5 steps each way; the price in dollars.
        {{QStringLiteral("--metric=cashflow"), QStringLiteral("--rows=price:25000:1"),
          QStringLiteral("--cols"), QStringLiteral("rate")},
         {SensitivityInput::purchasePrice, 25000, 1, SensitivityAxis::Step::absolute},
         SensitivityAxis::standard(SensitivityInput::interestRate),
         SensitivityMetric::monthlyCashFlow,
         "cashflow",
         {275000, 300000, 325000}},
        {{QStringLiteral("--metric"), QStringLiteral("score"), QStringLiteral("--rows"),
          QStringLiteral("down:5:2"), QStringLiteral("--cols"), QStringLiteral("vacancy:1:0")},
         {SensitivityInput::downPaymentShare, 5, 2, SensitivityAxis::Step::absolute},
         {SensitivityInput::vacancy, 1, 0, SensitivityAxis::Step::absolute},
         SensitivityMetric::glimmoxScore,
         "score",
         {10, 15, 20, 25, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const Outcome run =
            runGlimmox(QStringList{QStringLiteral("sensitivity"), QStringLiteral("--json")} +
                       c.options + QStringList{fixture("with-interest.json")});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const ordered_json line = onlyLine(run);
        EXPECT_EQ(keysOf(line), (std::vector<std::string>{"metric", "rows", "cols", "cells"}));
        EXPECT_EQ(line["metric"], c.metricKey);
        // Calculated in this process from the same fixture, so equal bits are a fair demand: the
        // program is expected to print what this call returns, not a rounded figure.
        const auto grid = Sensitivity::calculateGrid(deal, c.rows, c.columns, c.metric);
        ASSERT_TRUE(grid);
        // The sizes are asserted before indexing, here and for the cells below, so a short array
        // ends the test instead of being read past its end.
        ASSERT_EQ(line["rows"]["values"].size(), c.rowValues.size());
        for (std::size_t i = 0; i < c.rowValues.size(); ++i) {
            // A small tolerance, because the expected values are typed decimals while the
            // program's come from arithmetic on the step. The cells get none, as both sides come
            // from the same calculation.
            EXPECT_NEAR(line["rows"]["values"][i].get<double>(), c.rowValues[i], 1e-9) << i;
        }
        ASSERT_EQ(line["cells"].size(), std::size_t(grid->cells.size()));
        for (qsizetype r = 0; r < grid->cells.size(); ++r) {
            ASSERT_EQ(line["cells"][r].size(), std::size_t(grid->cells[r].size()));
            for (qsizetype c2 = 0; c2 < grid->cells[r].size(); ++c2) {
                const ordered_json& cell = line["cells"][r][c2];
                // A cell of the grid can be empty when its calculation fails. None may be in these
                // cases, and the next line dereferences it.
                ASSERT_TRUE(grid->cells[r][c2]) << r << ", " << c2;
                EXPECT_TRUE(sameBits(cell.get<double>(), *grid->cells[r][c2])) << r << ", " << c2;
                // A score is written as a JSON integer, without a decimal point. get<double>
                // converts it exactly, so the bit comparison above still holds for it.
                if (c.metric == SensitivityMetric::glimmoxScore) {
                    EXPECT_TRUE(cell.is_number_integer());
                }
            }
        }
    }
    // The centre is the analysis of the deal itself.
    const Outcome centre =
        runGlimmox({QStringLiteral("sensitivity"), QStringLiteral("--json"),
                    QStringLiteral("--rows"), QStringLiteral("price"), QStringLiteral("--cols"),
                    QStringLiteral("rent"), fixture("with-interest.json")});
    // With no step or count given, both axes take five steps each way, so index 5 of the 11 is the
    // deal unchanged. No --metric is given either, and the cell is expected to be the IRR.
    EXPECT_TRUE(sameBits(onlyLine(centre)["cells"][5][5].get<double>(),
                         FinancialCalculator::calculateAllMetrics(deal).irr()));
    EXPECT_EQ(onlyLine(centre)["cols"]["input"], "rent");
}

// The target is passed once as --lp-irr=11 and once as two arguments, so both spellings are
// covered. On a deal without a syndication structure max-offer still writes its JSON line, with
// the reason in "error", and exits 1.
TEST(CliMaxOffer, LpIrrTargetOnASyndicatedDeal)
{
    const Deal deal = fixtureDeal("syndicated.json");
    const MaxOfferOutcome expected = MaxOffer::solve(deal, {.lpIrr = 11});
    ASSERT_TRUE(expected);
    const Outcome json = runGlimmox({QStringLiteral("max-offer"), QStringLiteral("--json"),
                                     QStringLiteral("--lp-irr=11"), fixture("syndicated.json")});
    EXPECT_EQ(json.exitCode, 0) << json.errors.toStdString();
    EXPECT_EQ(onlyLine(json)["price"].get<double>(), expected->price);
    const Outcome table = runGlimmox({QStringLiteral("max-offer"), QStringLiteral("--lp-irr"),
                                      QStringLiteral("11"), fixture("syndicated.json")});
    EXPECT_EQ(table.exitCode, 0);
    EXPECT_TRUE(table.out.contains("LP IRR \u2265 11.0%")) << table.out.toStdString();
    const Outcome bare = runGlimmox({QStringLiteral("max-offer"), QStringLiteral("--json"),
                                     QStringLiteral("--lp-irr"), QStringLiteral("11"),
                                     fixture("with-interest.json")});
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_EQ(onlyLine(bare)["error"],
              "Invalid input: An LP IRR target needs a syndication structure");
}

// The centre cell is checked against calculateSyndication, called directly on the deal, rather
// than against the engine's sensitivity grid. One step each way on both axes gives a grid of three
// by three, so the centre is at [1][1].
TEST(CliSensitivity, LpMetricsOfASyndicatedDeal)
{
    const Deal deal = fixtureDeal("syndicated.json");
    const struct
    {
        const char* key;
        SensitivityMetric metric;
        const char* centreText;
    } cases[] = {{"lpirr", SensitivityMetric::lpIrr, "%"},
                 {"lpmultiple", SensitivityMetric::lpEquityMultiple, "x"}};
    for (const auto& c : cases) {
        const QStringList arguments{QStringLiteral("--metric"), QLatin1StringView(c.key),
                                    QStringLiteral("--rows"),   QStringLiteral("price:5%:1"),
                                    QStringLiteral("--cols"),   QStringLiteral("rent:5%:1"),
                                    fixture("syndicated.json")};
        const Outcome json = runGlimmox(
            QStringList{QStringLiteral("sensitivity"), QStringLiteral("--json")} + arguments);
        EXPECT_EQ(json.exitCode, 0) << json.errors.toStdString();
        const ordered_json line = onlyLine(json);
        EXPECT_EQ(line["metric"], c.key);
        const auto waterfall = FinancialCalculator::calculateSyndication(deal);
        ASSERT_TRUE(waterfall.has_value());
        // Just the branch for the case's metric is dereferenced, so the waterfall has to hold that
        // figure for the fixture.
        const double centre =
            c.metric == SensitivityMetric::lpIrr ? *waterfall->lpIrr : *waterfall->lpEquityMultiple;
        EXPECT_TRUE(sameBits(line["cells"][1][1].get<double>(), centre));
        const Outcome table = runGlimmox(QStringList{QStringLiteral("sensitivity")} + arguments);
        EXPECT_EQ(table.exitCode, 0);
        EXPECT_TRUE(table.out.contains(c.centreText)) << table.out.toStdString();
    }
    // A deal without a structure has no LP figures: an input error, nothing written.
    const Outcome bare = runGlimmox({QStringLiteral("sensitivity"), QStringLiteral("--metric"),
                                     QStringLiteral("lpirr"), QStringLiteral("--rows"),
                                     QStringLiteral("price"), QStringLiteral("--cols"),
                                     QStringLiteral("rent"), fixture("with-interest.json")});
    // Unlike max-offer, which reports the same lack in its output and exits 1, sensitivity refuses
    // the deal with exit 2.
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_TRUE(bare.out.isEmpty());
    EXPECT_TRUE(bare.errors.contains("LP IRR needs a syndication structure"))
        << bare.errors.toStdString();
}

// The vacancy step is chosen to leave the valid range on one side: from the deal's 5 %, a step of
// 60 gives -55, which can't be calculated, and 65, which can. The hold axis has a count of 0, so
// the grid is a single column at the deal's own 5 years.
TEST(CliSensitivity, FailedCellsAreNullOrADashWithTheirError)
{
    const QStringList arguments{QStringLiteral("--metric"),   QStringLiteral("coc"),
                                QStringLiteral("--rows"),     QStringLiteral("vacancy:60:1"),
                                QStringLiteral("--cols"),     QStringLiteral("hold:1:0"),
                                fixture("with-interest.json")};
    const Outcome json = runGlimmox(
        QStringList{QStringLiteral("sensitivity"), QStringLiteral("--json")} + arguments);
    // One failed cell is enough for exit 1, yet the grid is still written with the cells that
    // succeeded.
    EXPECT_EQ(json.exitCode, 1) << "a cell's calculation failed";
    const ordered_json line = onlyLine(json);
    // Vacancy −55 %, 5 % and 65 %.
    EXPECT_TRUE(line["cells"][0][0].is_null());
    EXPECT_TRUE(line["cells"][1][0].is_number());
    EXPECT_TRUE(line["cells"][2][0].is_number());
    EXPECT_EQ(line["rows"]["values"], ordered_json::parse("[-55.0, 5.0, 65.0]"));
    EXPECT_EQ(line["cols"]["values"], ordered_json::parse("[5]")) << "years are integers";

    const Outcome table = runGlimmox(QStringList{QStringLiteral("sensitivity")} + arguments);
    EXPECT_EQ(table.exitCode, 1);
    const QStringList lines = QString::fromUtf8(table.out).split(u'\n', Qt::SkipEmptyParts);
    // Seven lines are the metric's title, the column header, three vacancy rows and two notes, one
    // for the asterisk and one for the dash. Empty lines are skipped in the split, so spacing
    // between these parts isn't checked.
    ASSERT_EQ(lines.size(), 7) << table.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Cash-on-Cash"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Vacancy \\ Hold Period  ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" 5 yr")));
    // The failed cell's dash right-aligned under its column's title.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("-55% ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" \u2014")));
    // Equal lengths mean the dash ends where the column's title does. The em dash is a single
    // QChar, so size() counts it as one column although it takes three bytes in UTF-8.
    EXPECT_EQ(lines[2].size(), lines[1].size());
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("5%  "))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QLatin1Char('*'))) << "the deal as entered";
    EXPECT_EQ(lines[5], QStringLiteral("* the deal as entered"));
    // The note carries the failed cell's error, so the reader learns why a dash stands there.
    EXPECT_EQ(lines[6],
              QStringLiteral("\u2014 Invalid input: Vacancy rate must be between 0% and 100%"));
}

// Options that are malformed, misplaced or cannot mean anything (one input on both axes,
// a hold between whole years, a score no deal can have, a negative coverage): a usage error
// naming the option, exit 2, before the deal is read, nothing on standard output.
TEST(CliDecisionUsage, BadOptionsAreUsageErrors)
{
    const QString deal = fixture("with-interest.json");
    // Several rows sit just past a limit, such as a score of 101 or -1 and a count of 51. In
    // "max-offer --irr 15" the 15 is taken as the option's value, which leaves no file, so the
    // complaint is about the missing deal file.
    const struct
    {
        const char* arguments; // DEAL stands for the deal file
        const char* message;
    } cases[] = {
        {"max-offer --irr abc DEAL", "--irr needs a number, found 'abc'"},
        {"max-offer --irr inf DEAL", "--irr needs a number, found 'inf'"},
        {"max-offer --score 7.5 DEAL", "--score needs a whole number, found '7.5'"},
        {"max-offer --score 101 DEAL", "--score must be from 0 to 100, found '101'"},
        {"max-offer --score=-1 DEAL", "--score must be from 0 to 100, found '-1'"},
        {"max-offer --dscr -0.01 DEAL", "--dscr must be 0 or more, found '-0.01'"},
        {"max-offer DEAL --irr", "option '--irr' needs a value"},
        {"max-offer --irr 15", "max-offer takes exactly one deal file"},
        {"max-offer --irr 15 DEAL DEAL", "max-offer takes exactly one deal file"},
        {"max-offer --rows price DEAL", "max-offer takes no --rows"},
        {"analyze --irr 15 DEAL", "analyze takes no --irr"},
        {"sensitivity --rows price DEAL", "sensitivity needs --rows and --cols"},
        {"sensitivity --rows price:10% --cols rent DEAL",
         "--rows takes INPUT or INPUT:STEP:COUNT, found 'price:10%'"},
        {"sensitivity --rows price:0:5 --cols rent DEAL",
         "--rows: the step must be a positive number, found '0'"},
        {"sensitivity --rows price:10%:51 --cols rent DEAL",
         "--rows: the count must be a whole number from 0 to 50, found '51'"},
        {"sensitivity --rows loan --cols rent DEAL", "--rows: unknown input 'loan' (one of"},
        {"sensitivity --metric roi --rows price --cols rent DEAL",
         "--metric: unknown metric 'roi' (one of"},
        {"sensitivity --coc 5 --rows price --cols rent DEAL", "sensitivity takes no --coc"},
        {"sensitivity --rows rent --cols rent DEAL",
         "--rows and --cols vary the same input 'rent'"},
        {"sensitivity --rows price:2%:3 --cols price:100:1 DEAL",
         "--rows and --cols vary the same input 'price'"},
        {"sensitivity --rows hold:1.5:2 --cols rent DEAL",
         "--rows: hold varies by whole years, so its step must be a whole number, found '1.5'"},
        {"sensitivity --rows rent --cols hold:10%:2 DEAL",
         "--cols: hold varies by whole years, so its step must be a whole number, found '10%'"},
        {"sensitivity --rows io:0.5:2 --cols rent DEAL",
         "--rows: io varies by whole years, so its step must be a whole number, found '0.5'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        QStringList arguments = QString::fromUtf8(c.arguments).split(u' ');
        // Done after the split, so a path that contains a space stays one argument. The table's
        // own arguments are cut at spaces and so can't contain one.
        arguments.replaceInStrings(QStringLiteral("DEAL"), deal);
        const Outcome run = runGlimmox(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // Compares just the start, so a row may stop early, as those ending in "(one of" do before
        // the list of accepted names.
        EXPECT_TRUE(
            run.errors.startsWith(QStringLiteral("glimmox: ") + QString::fromUtf8(c.message)))
            << run.errors.toStdString();
    }
    // What stays allowed at the edges of those ranges.
    for (const char* arguments : {"max-offer --score 0 DEAL", "max-offer --dscr 0 DEAL",
                                  "sensitivity --rows hold:2:2 --cols rent DEAL"}) {
        SCOPED_TRACE(arguments);
        QStringList list = QString::fromUtf8(arguments).split(u' ');
        list.replaceInStrings(QStringLiteral("DEAL"), deal);
        const Outcome run = runGlimmox(list);
        // Just a usage error is ruled out: whether a price is found or a cell fails doesn't matter
        // here. With the deal's hold of 5 years, hold:2:2 covers 1, 3, 5, 7 and 9.
        EXPECT_NE(run.exitCode, 2) << run.errors.toStdString();
        EXPECT_FALSE(run.out.isEmpty());
    }
    // An input the deal does not set cannot be varied: the deal's problem, named with it.
    const Outcome unset = runGlimmox({QStringLiteral("sensitivity"), QStringLiteral("--rows"),
                                      QStringLiteral("rehab"), QStringLiteral("--cols"),
                                      QStringLiteral("rent"), deal});
    // The options are well formed here, and the error shows only once the deal has been read. The
    // message therefore starts with the deal's path, and it is compared whole, newline included.
    EXPECT_EQ(unset.exitCode, 2);
    EXPECT_EQ(
        unset.errors,
        QStringLiteral("glimmox: %1: Invalid input: Rehab cost is not set for this deal, so it "
                       "cannot be varied\n")
            .arg(deal));

    // These pieces of text tie the help to the options, input names, metric names and JSON keys
    // used in the tests above, so renaming one of them means updating this list too.
    const Outcome help = runGlimmox({QStringLiteral("--help")});
    for (const char* text : {"max-offer [--coc X] [--irr X] [--dscr X] [--cash-flow X] [--score N]",
                             "sensitivity [--metric M] --rows INPUT[:STEP:COUNT]",
                             "price, rent, rate", "rentgrowth", "cashflow", "\"failingTarget\""}) {
        EXPECT_TRUE(help.out.contains(text)) << text;
    }
}
