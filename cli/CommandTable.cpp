// The command table, and the help it gives. `glimmox --help` lists every command's usage and
// summary between a fixed preamble and the notes on files, options and exit statuses that all
// commands share; a command's own help gives its usage, its summary and its options, and the
// same notes on files and exit statuses.
#include "cli/CommandTable.h"

#include "cli/Commands.h"
#include "cli/DecisionCommands.h"
#include "cli/ProFormaCommands.h"
#include "cli/RiskCommands.h"
#include "cli/StreamCommands.h"

#include <algorithm>

namespace glimmox::cli {

namespace {

// One line without a newline at its end: in the general help, commandsHeading brings the line
// break and the blank line that follow it. programPurpose hands out the same text.
const char purpose[] =
    "Analyzes and exports Glimmox Starvel deal files (.json) without the application.";
// The empty line at the end of the raw string is part of the output and separates the usage line
// from the purpose.
const char preamble[] = R"(Usage: glimmox COMMAND [OPTIONS] FILE...

)";
// A raw string keeps the line break right after its opening parenthesis, so this starts with two
// newlines: the first ends the purpose line, the second makes the blank line above the heading.
const char commandsHeading[] = R"(

Commands:
)";
// The backslash sequences are printed as they stand here, since a raw string does not translate
// them. The text carries its own two-space margin because it is added to the help without passing
// through indented, and it ends with a blank line so that the next section can follow directly.
const char fileNote[] =
    R"(  FILE may be - to read a deal from standard input; any other FILE must be a
  regular file. Control characters (C0, DEL, C1) and the bidirectional controls
  (U+202A to U+202E, U+2066 to U+2069) in names and messages are shown as
  escapes (\n, \t, \r, \x1B, \u202E) in tables, --csv-out and on standard
  error, and as \u escapes (\u001b, \u202e) in JSON.

)";
// Used by the general help alone. It is written by hand, not built from the option arrays below,
// so a change to an option or to its JSON keys has to be made both here and in that command's
// array. The help starts at column 16 by spacing typed into the text; optionHelpColumn does not
// move it.
const char generalOptions[] = R"(Options:
  --json        One JSON object per line instead of a table, numbers in shortest
                round-trip form. analyze writes {"file", "name", "cashOnCash",
                "irr", "npv", "capRate", "debtCoverageRatio", "glimmoxScore",
                "error", "totalCashInvested", "netOperatingIncome",
                "monthlyCashFlow", "grossRentMultiplier", "breakEvenOccupancy",
                "equityMultiple", "totalProfit", "saleProceeds",
                "loanBalanceAtSale", "otherIrrs", "mirr", "pricePerUnit",
                "noiPerUnit", "rentPerUnit", "refinanceProceeds", "exitValue"}
                with "error" null on success (a figure whose denominator is 0
                is null, "otherIrrs" the further IRRs in percent, ascending, []
                when there are none, the per-unit figures null without units,
                the rent monthly, "refinanceProceeds" null without a refinance,
                "exitValue" the sale price), and every figure null when "error"
                holds the message; cashflows writes {"year",
                "cashFlow", "cumulativeCashFlow"}; amortization writes {"year",
                "interest", "principal", "balance", "propertyValue", "equity"};
                waterfall writes {"year",
                "distributable", "fees", "lpContribution", "gpContribution",
                "lpDistribution", "gpDistribution", "lpCashFlow", "gpCashFlow",
                "tiers": [{"lp", "gp"}...]} per year (the last split is the one
                above the last hurdle), then {"summary": {"lpIrr",
                "lpEquityMultiple", "lpTotalProfit", "gpIrr", "gpTotalProfit",
                "promote", "gpIrrExcludingFees"}} with IRRs in percent and null for a figure that
                cannot be computed; max-offer writes {"file", "price",
                "metrics": {the figures of analyze at that price}, "error":
                null}, or, when no price qualifies, "price" and "metrics" null,
                "error" the message, "failingTarget" the target failing at $1
                ("cashOnCash", "irr", "debtCoverageRatio", "monthlyCashFlow",
                "glimmoxScore") and "calculationError" the calculation's error
                at $1, each null when the other applies; sensitivity writes
                {"metric", "rows": {"input", "values"}, "cols": {"input",
                "values"}, "cells": [[...], ...]}, the rows outermost, the
                values those of the varied inputs, null for a failed cell.
  --wide        analyze only: the further figures as columns of the table.
  --jsonl, --csv, --map, --where, --sort, --top, --csv-out
                See analyze and screen above; an option's value may also follow
                an equals sign (--top=10).
  --coc X, --irr X, --dscr X, --cash-flow X, --score N
                max-offer only: the targets (also as --irr=X).
  --metric M, --rows AXIS, --cols AXIS
                sensitivity only: the metric and the two varied inputs.
  --            Treat every later argument as a file name.
  -h, --help    Show this help and exit.
  --version     Show the version and exit.

)";
// Closes a command's own help, so it ends with a single newline and no blank line. In the general
// help helpPointer follows and brings its own blank line.
const char exitStatuses[] = R"(Exit status:
  0  every file was read and every calculation succeeded
  1  a calculation gave an error result (shown in its row)
  2  a usage error, a file that could not be read, an export that could not be
     written, or a standard output that did not take everything ("glimmox:
     standard output: REASON"; a closed pipe ends glimmox quietly instead): one
     line on standard error per such file, naming it; the other files are still
     analyzed. For streams: a line that is not a deal, or a
     stream that could not be read (each line on standard error with its line
     number); the other lines are still analyzed
)";

// Only the general help ends with this; a command's own help is what it points to.
const char helpPointer[] =
    "\nglimmox help COMMAND (or glimmox COMMAND --help) shows the help of one command.\n";

// The options of glimmox's own help, at the end of every command's.
const char commonOptions[] = R"(  --            Treat every later argument as a file name.
  -h, --help    Show this help and exit.
)";

// The one spelling of the name for the arrays below. Command::takes compares whole names, dashes
// included, so an entry has to be spelled exactly as the user types it.
constexpr QLatin1StringView jsonOption("--json");

// Each Usage is one form of the command: a separate entry in the general help and a "Usage:" or
// "or:" line in the command's own. The summaries start at the left edge because the same text is
// set at summaryColumn in one help and at column 0 in the other; spaces typed here would add to
// both. They have no final newline, since indented ends each line itself.
constexpr Usage analyzeUsage[] = {
    {R"(analyze [--json] [--wide] FILE...)",
     R"(Run the all-metrics calculation on each deal file:
cash-on-cash return, IRR, NPV (at 8 % unless the deal
sets its discount rate), cap rate, debt coverage ratio
and the Glimmox Score. Prints an aligned table, one row
per file, in the order given; --wide adds total cash
invested, NOI, monthly cash flow, gross rent multiplier,
break-even occupancy, equity multiple, total profit, sale
proceeds, the loan balance at the sale, the modified IRR
(MIRR: financed at the loan's rate, reinvested at the
discount rate) and the other IRRs: when the cash flows
change sign more than once, every further rate on
(-99 %, 1000 %) at which the NPV is 0.)"},
    {R"(analyze --jsonl|--csv [--map FIELD=HEADER,...] STREAM...)",
     R"(Analyze every deal of streams of candidate deals: JSON
Lines (--jsonl, one deal object per line) or CSV listings
(--csv, a header line naming the columns as the CSV export
does, its optional columns included; read as the
application's CSV import reads it, a quote opening a quoted
field only at a field's start).
Writes one JSON line per deal, as --json does, in
input order; "file" is the stream. In a stream the id, the
dates and the name may be left out (a deal without a name
is named "line N"); other CSV columns are ignored, and a
column left out keeps its default. A bad line is reported
on standard error as STREAM:LINE: reason, and the rest
goes on. --map names other headers: price=List Price,
rent=Rent (fields: name, price, down, loan, rate, term,
rent, vacancy, expenses, appreciation, hold, or a JSON key
such as purchasePrice, closingCosts, units, capex,
refinance.year or syndication.tiers[0].hurdle). STREAM may
be -.)"},
};
// An entry is the name, the placeholder of its value and the help. The placeholder is more than
// display text: takesValue treats an option with one as taking the next argument, and one left as
// {} as a flag. Here only --map has one, so "--map rent=Rent" is read as one option, while the
// argument after --csv stays a file name.
constexpr Option analyzeOptions[] = {
    {jsonOption, {}, R"(One JSON object per line instead of a table, numbers in shortest
round-trip form: {"file", "name", "cashOnCash", "irr", "npv",
"capRate", "debtCoverageRatio", "glimmoxScore", "error",
"totalCashInvested", "netOperatingIncome", "monthlyCashFlow",
"grossRentMultiplier", "breakEvenOccupancy", "equityMultiple",
"totalProfit", "saleProceeds", "loanBalanceAtSale", "otherIrrs",
"mirr", "pricePerUnit", "noiPerUnit", "rentPerUnit",
"refinanceProceeds", "exitValue"} with "error" null on success
(a figure whose denominator is 0 is null, "otherIrrs" the
further IRRs in percent, ascending, [] when there are none, the
per-unit figures null without units, the rent monthly,
"refinanceProceeds" null without a refinance, "exitValue" the
sale price), and every figure null when "error" holds the
message. Streams are always written so.)"},
    {QLatin1StringView("--wide"), {}, "The further figures as columns of the table."},
    {QLatin1StringView("--jsonl"), {}, "Read JSON Lines streams, one deal object per line."},
    {QLatin1StringView("--csv"), {}, "Read CSV listings, a header line naming the columns first."},
    {QLatin1StringView("--map"), QLatin1StringView("FIELD=HEADER,..."),
     "With --csv: the headers of fields that other headers name."},
};

// The synopsis runs over two lines, so entry puts the summary below it rather than beside it. The
// second line starts with seven spaces, the length of "screen ", which sets its bracket under the
// first one in both helps, as each help indents further lines by what it puts before the first.
constexpr Usage screenUsage[] = {
    {R"(screen [--jsonl|--csv [--map ...]] [--where EXPR] [--sort FIELD[:desc]] [--top N]
       [--csv-out] FILE...)",
     R"(Analyze deal files (or, with --jsonl or --csv, streams)
and write the deals that pass --where, as JSON lines like
analyze --json, or as CSV with --csv-out. A deal whose
analysis fails is reported on standard error and left out.
EXPR compares figures with numbers or figures (<, <=, >,
>=, ==, !=), joined by and/or, grouped with parentheses:
"score >= 70 and dscr >= 1.25" (at most 64 KiB, parentheses
nested at most 64 deep). A figure is named by its
JSON key or a short name: coc, irr, npv, cap, dscr, score,
cashflow (monthly); a null figure passes no comparison.
--sort orders by a figure, ascending unless :desc, nulls
last and equals in input order (all passing deals are kept
until the end); --top N keeps the first N (sorted: the best
N, holding only N). While it runs longer than a second, a
progress line (deals, deals per second, done/total) is
shown on standard error when that is a terminal.)"},
};
// This array also steers readCommandLine: an option with a value that is listed here is not
// accepted there for any command. Giving screen an --irr with a value, for example, would make
// "max-offer --irr 15" fail as an unknown option.
constexpr Option screenOptions[] = {
    {QLatin1StringView("--jsonl"), {}, "Read JSON Lines streams, as analyze --jsonl does."},
    {QLatin1StringView("--csv"), {}, "Read CSV listings, as analyze --csv does."},
    {QLatin1StringView("--map"), QLatin1StringView("FIELD=HEADER,..."),
     "With --csv: the headers of fields, as for analyze --csv."},
    {QLatin1StringView("--where"), QLatin1StringView("EXPR"),
     "Keep only the deals whose figures pass EXPR."},
    {QLatin1StringView("--sort"), QLatin1StringView("FIELD[:desc]"),
     "Order by a figure, ascending unless :desc."},
    {QLatin1StringView("--top"), QLatin1StringView("N"), "Keep the first N deals."},
    {QLatin1StringView("--csv-out"), {}, "Write CSV with a header line instead of JSON lines."},
};

// This synopsis has 23 characters, so with its two-space margin and a gap of two it needs 27
// columns, and the summary starts on the same line in the general help. Five characters more would
// move it to the next line.
constexpr Usage cashflowsUsage[] = {
    {R"(cashflows [--json] FILE)",
     R"(Print the yearly cash-flow projection of one deal: year,
annual cash flow and cumulative cash flow, one row per
year from the purchase (year 0) to the sale.)"},
};
// Break the lines of an option's help by hand. Nothing wraps them: indented keeps the line breaks
// as typed and only sets each line at optionHelpColumn.
constexpr Option cashflowsOptions[] = {
    {jsonOption, {}, R"(One JSON object per line instead of a table, numbers in shortest
round-trip form: {"year", "cashFlow", "cumulativeCashFlow"}.)"},
};

// At 26 characters the synopsis needs 30 columns with margin and gap, more than the 28 of
// summaryColumn, so the general help starts this summary on the line below.
constexpr Usage amortizationUsage[] = {
    {R"(amortization [--json] FILE)",
     R"(Print the loan and the equity of one deal year by year
over the hold period: interest and principal paid, the
balance at the year's end, the property value and the
equity (value less balance).)"},
};
// The keys are listed again in generalOptions under --json, so a key that is added or renamed has
// to change in both texts.
constexpr Option amortizationOptions[] = {
    {jsonOption, {}, R"(One JSON object per line instead of a table, numbers in shortest
round-trip form: {"year", "interest", "principal", "balance",
"propertyValue", "equity"}.)"},
};

// Name the reasons for exit status 1 that are special to a command in its summary, as here;
// exitStatuses describes the statuses in words shared by all commands.
constexpr Usage waterfallUsage[] = {
    {R"(waterfall [--json] FILE)",
     R"(Split the projection of one deal between investors (LP)
and sponsor (GP) by the deal's syndication structure:
per year the distributable cash, fees, contributions, each
tier's LP and GP amounts and both sides' cash flows; then
LP IRR, LP equity multiple, LP total profit, GP IRR, GP
IRR excluding fees (on its contributions and distributions
alone), GP total profit (fees included) and the sponsor's
promote.
A deal without a structure, or an invalid one, is exit 1.)"},
};
// The "tiers" array has one split more than the deal has hurdles, because the cash above the last
// hurdle has a split of its own: two hurdles give three pairs of "lp" and "gp".
constexpr Option waterfallOptions[] = {
    {jsonOption, {}, R"(One JSON object per line instead of a table, numbers in shortest
round-trip form: {"year", "distributable", "fees",
"lpContribution", "gpContribution", "lpDistribution",
"gpDistribution", "lpCashFlow", "gpCashFlow", "tiers": [{"lp",
"gp"}...]} per year (the last split is the one above the last
hurdle), then {"summary": {"lpIrr", "lpEquityMultiple",
"lpTotalProfit", "gpIrr", "gpTotalProfit", "promote",
"gpIrrExcludingFees"}} with IRRs in percent and null for a
figure that cannot be computed.)"},
};

// The synopsis is free text that no code compares with maxOfferOptions. The array decides what is
// accepted, so a new target has to be added to both for the help to show it in the usage line.
constexpr Usage maxOfferUsage[] = {
    {R"(max-offer [--coc X] [--irr X] [--dscr X] [--cash-flow X] [--score N] FILE)",
     R"(Find the most one deal can cost: the highest whole-dollar
price, from $1 to 10 times the deal's price, at which
every target holds: cash-on-cash of at least X %, IRR of
at least X %, debt coverage of at least X, a monthly cash
flow of at least $X, a Glimmox Score of at least N (0 to
100; X for --dscr at least 0). The
down payment, the loan and the closing costs keep their
shares of the price; a set after-repair value stays as
entered. Without target options the targets the deal
file stores are used. Prints the price, what limits it
(the target a dollar more misses, or the search range)
and the figures at it; when no price qualifies, "No price
meets every target" and what fails at $1 (exit 1).)"},
};
// All five targets have a placeholder, so each takes the argument after it even when that starts
// with a dash: "--cash-flow -200 deal.json" gives the value "-200" and the file deal.json. Without
// the placeholder, "-200" would be split off as an option of its own and refused.
constexpr Option maxOfferOptions[] = {
    {jsonOption, {}, R"(One JSON object instead of a table, numbers in shortest
round-trip form: {"file", "price", "metrics": {the figures of
analyze at that price}, "error": null, "limitedBy": the key
of the target a dollar more misses, "calculation" or
"range"}, or, when no price
qualifies, "price" and "metrics" null, "error" the message,
"failingTarget" the target failing at $1 ("cashOnCash", "irr",
"debtCoverageRatio", "monthlyCashFlow", "glimmoxScore") and
"calculationError" the calculation's error at $1, each null
when the other applies.)"},
    {QLatin1StringView("--coc"), QLatin1StringView("X"), "A cash-on-cash return of at least X %."},
    {QLatin1StringView("--irr"), QLatin1StringView("X"), "An IRR of at least X %."},
    {QLatin1StringView("--dscr"), QLatin1StringView("X"),
     "A debt coverage ratio of at least X (0 or more)."},
    {QLatin1StringView("--cash-flow"), QLatin1StringView("X"),
     "A monthly cash flow of at least $X."},
    {QLatin1StringView("--score"), QLatin1StringView("N"),
     "A Glimmox Score of at least N (0 to 100)."},
};

// With the default of 5 steps on each side, an axis has 2 * 5 + 1 = 11 values, the deal's own in
// the middle, so the grid is 11 by 11 or 121 cells. The dash shown for a failed cell is not ASCII;
// the text is copied byte by byte and split only at newlines, which leaves such characters whole.
constexpr Usage sensitivityUsage[] = {
    {R"(sensitivity [--metric M] --rows INPUT[:STEP:COUNT] --cols INPUT[:STEP:COUNT] FILE)",
     R"(One metric of one deal over a grid of two varied inputs:
COUNT steps of STEP below and above the deal's value of
each, so (2 COUNT + 1) rows by (2 COUNT + 1) columns.
STEP ending in % is in percent of the value, else in the
input's own unit (dollars, percentage points, years).
Without STEP:COUNT: 5 steps of 2 % of the value, of 0.5
points for rate, down, vacancy, appreciation and
rentgrowth, of 0.25 points for exitcap, of 1 year for hold
and io. Varying the price moves
the down payment and the loan with it; varying down
moves the loan the other way. A cell whose calculation
fails is "—" (null), and the exit status is 1.
INPUT: price, rent, rate (interest), down (down payment
in % of the price), vacancy, expenses, appreciation, hold
(years), and, for a deal that sets them, rehab,
rentgrowth, exitcap (exit cap rate) and io (interest-only
years). The two axes vary different inputs; hold and io
step by whole years. M: irr (the default), coc (cash-on-cash),
npv, cap (cap rate), dscr (debt coverage), cashflow
(monthly cash flow), score.)"},
};
// --rows and --cols are marked here only as taking a value. The table has no way to say that an
// option is required or to describe the form INPUT:STEP:COUNT, so the command line passes any text
// on to the command.
constexpr Option sensitivityOptions[] = {
    {jsonOption, {}, R"(One JSON object instead of a table, numbers in shortest
round-trip form: {"metric", "rows": {"input", "values"}, "cols":
{"input", "values"}, "cells": [[...], ...]}, the rows outermost,
the values those of the varied inputs, null for a failed cell.)"},
    {QLatin1StringView("--metric"), QLatin1StringView("M"),
     "The metric in the cells; irr unless given."},
    {QLatin1StringView("--rows"), QLatin1StringView("INPUT[:STEP:COUNT]"),
     "The input varied from row to row."},
    {QLatin1StringView("--cols"), QLatin1StringView("INPUT[:STEP:COUNT]"),
     "The input varied from column to column."},
};

// The dots after the --swing group mean that it may be repeated, once for each input whose swing
// is to differ from the defaults listed in the summary.
constexpr Usage tornadoUsage[] = {
    {R"(tornado [--metric M] [--swing INPUT=STEP]... [--json] FILE)",
     R"(One metric of one deal with each input it uses moved down
and up on its own by its swing, the inputs sorted by the
spread between the two ends, largest first. Swings: 1
point for rate, down, vacancy, appreciation, rentgrowth
and exitcap, 1 year for hold and io, 10 % of the value for
the others. INPUT as for sensitivity; M as for sensitivity,
or lpirr (the investors' IRR, with a syndication). An end
whose calculation fails is "—" (null), and the exit
status is 1.)"},
};
// Repeating --swing needs no mark in the table: readCommandLine appends every option with a value
// to its list in the order given, without dropping or merging equal names. "--swing rent=5%
// --swing hold=2" arrives as two entries named --swing.
constexpr Option tornadoOptions[] = {
    {jsonOption, {}, R"(One JSON object instead of a table, numbers in shortest
round-trip form: {"metric", "base", "bars": [{"input",
"lowInput", "highInput", "low", "high", "spread"}, ...]}, the
bars sorted as in the table, null for a failed end.)"},
    {QLatin1StringView("--metric"), QLatin1StringView("M"), "The metric; irr unless given."},
    {QLatin1StringView("--swing"), QLatin1StringView("INPUT=STEP"),
     R"(The input's swing: STEP ending in % is in percent of
the value, else in the input's own unit. Repeatable.)"},
};

// Three forms of one command, so the general help has three risk entries, and the command's own
// help one "Usage:" line and two "or:" lines. The end B of a part is exclusive: 0 to 5000 and 5000
// to 10000 together cover 10,000 paths, with none run twice.
constexpr Usage riskUsage[] = {
    {R"(risk [--paths N] [--seed S] [--json] FILE)",
     R"(Monte Carlo run of one deal: N deals drawn from the
triangular ranges of its "risk" key (else rent and
expense growth ±2 points, vacancy ±3, appreciation ±1.5
or, with an exit cap rate, that ±0.75, around the deal's
own values), each analysed with the whole engine and the
waterfall. Prints the 5th to 95th percentiles (nearest
rank) of IRR, NPV, equity multiple and, with a
syndication, LP IRR and LP multiple; the probabilities
of a loss, of an IRR below the discount rate and of an
LP IRR below the first tier's hurdle; each failure and
how many paths it ended (exit status 1). The same seed
gives the same output whatever the number of cores.)"},
    {R"(risk --paths-from A --paths-to B --jsonl FILE)",
     R"(The paths A to B - 1 of the run, one JSON line each,
for splitting a run across processes or machines.)"},
    {R"(risk --merge [--json] FILE...)",
     R"(The summary of such lines, in any order: the same bytes
as one run of all the paths.)"},
};
// One array serves all three forms, so the table cannot tell which options belong together:
// "--merge --seed 3" gets through readCommandLine, and the combination is left to the command.
// --jsonl is a flag here as it is for analyze and screen, and it has to stay one in all of them,
// because takesValue looks a name up across the whole table.
constexpr Option riskOptions[] = {
    {jsonOption, {}, R"(One JSON object instead of the table: {"paths", "seed",
"failedPaths", "failures", "discountRate", "hurdle", "irr",
"npv", "equityMultiple", "lpIrr", "lpMultiple" (each {"p5",
"p25", "p50", "p75", "p95"} or null), "probabilityOfLoss",
"probabilityBelowDiscountRate", "probabilityBelowHurdle"
(fractions), "irrHistogram", "lpIrrHistogram" ({"low", "high",
"counts"}: 50 bins)}.)"},
    {QLatin1StringView("--paths"), QLatin1StringView("N"),
     "Paths, 1 to 1,000,000; the deal's, else 10,000."},
    {QLatin1StringView("--seed"), QLatin1StringView("S"),
     "The generator's seed, 0 or more; the deal's, else 1."},
    {QLatin1StringView("--paths-from"), QLatin1StringView("A"),
     "The first path of the part to run (from 0)."},
    {QLatin1StringView("--paths-to"), QLatin1StringView("B"),
     "The path after the part's last; N unless given."},
    {QLatin1StringView("--jsonl"), {}, R"(One JSON line per path: {"path", "seed", "discountRate",
"hurdle", "irr", "npv", "equityMultiple", "totalProfit",
"lpIrr", "lpMultiple"} or, for a failed path, "error".)"},
    {QLatin1StringView("--merge"), {}, "Summarise the --jsonl lines of the FILEs (- for stdin)."},
};

// Costs are described as positive amounts, so a reader of the output subtracts them: gross
// potential rent plus other income less vacancy loss gives the effective gross income.
constexpr Usage proFormaUsage[] = {
    {R"(proforma [--json] FILE)",
     R"(Print the pro forma of one deal, years across as in a
spreadsheet: gross potential rent, other income, vacancy
loss, effective gross income, management, maintenance,
reserves, operating expenses, NOI, debt service, capital
spending, refinance proceeds, the sale (price, selling
costs, loan payoff, proceeds) in the last year, cash flow,
debt coverage and, with units, NOI per unit; costs as
positive amounts. Then the sources and uses of the
purchase, with a Difference line when they do not
balance.)"},
};
// The output has two kinds of object, and the first line is the one with "sourcesAndUses"; a
// program reading it has to take that line apart from the yearly ones.
constexpr Option proFormaOptions[] = {
    {jsonOption, {}, R"(JSON lines instead of tables, numbers in shortest round-trip
form: first {"sourcesAndUses": {"purchasePrice", "closingCosts",
"rehabCost", "acquisitionFee", "totalUses", "loan", "equity",
"lpEquity", "gpEquity", "totalSources", "difference"}} (the fee
and the LP's and GP's equity null without a syndication, "equity"
null with one), then one object per year: {"year",
"grossPotentialRent", "otherIncome", "vacancyLoss",
"effectiveGrossIncome", "management", "maintenance", "reserves",
"operatingExpenses", "netOperatingIncome", "debtService",
"capitalSpending", "refinanceProceeds", "salePrice",
"sellingCosts", "loanPayoff", "saleProceeds", "cashFlow",
"debtCoverage", "noiPerUnit"}, the sale's four null but in the
last year, "debtCoverage" null without debt service, "noiPerUnit"
null without units.)"},
};

// The smallest of the limits wins. By these rules a price of 200,000 without an after-repair value
// gives 100,000 at --ltv 50, and a NOI of 12,000 gives 120,000 at --debt-yield 10, so with both
// options the loan is 100,000 and the loan-to-value limit binds.
constexpr Usage sizeLoanUsage[] = {
    {R"(size-loan [--ltv X] [--dscr X] [--debt-yield X] [--json] FILE)",
     R"(The largest loan for one deal that meets every limit
given (at least one): X % of the after-repair value (else
the price); year 1's NOI over X times the year's level
payment per dollar at the deal's rate and term (lenders
size on the amortizing payment, interest-only years or
not); year 1's NOI over X %. Never more than the price.
Shows each limit's loan and the one that binds.)"},
};
// --dscr is also an option of max-offer. Both entries have to keep a placeholder: takesValue says
// yes as soon as one command gives the name a value, so a flag of the same name elsewhere would
// swallow the argument after it.
constexpr Option sizeLoanOptions[] = {
    {QLatin1StringView("--ltv"), QLatin1StringView("X"),
     "Loan-to-value in percent, above 0 and at most 100."},
    {QLatin1StringView("--dscr"), QLatin1StringView("X"),
     "Debt coverage ratio, above 0 and at most 10."},
    {QLatin1StringView("--debt-yield"), QLatin1StringView("X"),
     "Debt yield in percent, above 0 and at most 100."},
    {jsonOption, {}, R"(One JSON object instead of a table: {"loanToValueLimit",
"debtCoverageLimit", "debtYieldLimit", "maximumLoan", "binding"},
a limit not asked null, "binding" one of "loanToValue",
"debtCoverage", "debtYield" or "purchasePrice".)"},
};

// There is no option array for this command; its table row has {} instead. "export-csv --json" is
// still recognised while the options are read, and is then refused with "export-csv takes no
// --json".
constexpr Usage exportCsvUsage[] = {
    {R"(export-csv OUT FILE...)",
     R"(Write the deals, in the order given, to the CSV file OUT:
the same bytes as the application's Export to CSV.)"},
};
// The rules for OUT are written out here, and the summaries of report and workbook refer to them
// by the name export-pdf, so they have to stay in this text.
constexpr Usage exportPdfUsage[] = {
    {R"(export-pdf OUT FILE...)",
     R"(Write the deals, in the order given, to the PDF report
OUT: the same bytes as the application's Export to PDF.
OUT is replaced whole, and only when every FILE was read;
a device or FIFO is written to in place, and OUT may be -
for standard output. OUT is refused, before anything is
read, when it is one of the FILEs or an existing deal file,
damaged or not: a file with "purchasePrice" and
"holdPeriod" in its first 8 KiB.)"},
};
// The second synopsis line starts with seven spaces, the length of "report ", to line up with the
// first bracket, as for screen.
constexpr Usage reportUsage[] = {
    {R"(report [--sponsor NAME] [--logo FILE] [--disclaimer TEXT]
       [--page-size letter|a4] OUT FILE)",
     R"(Write the investor report of one deal to the PDF file OUT:
the same bytes as the application's Export Deal Report,
apart from the creation date (set SOURCE_DATE_EPOCH to fix
it). Title page with the metrics and the underwriting
figures, inputs, cash flows, amortization and equity, the
syndication waterfall when the deal has a structure, and
the sensitivity grid; a deal whose calculation fails gets
its inputs and the error. --sponsor, --logo and
--disclaimer brand it as the application's Preferences do.
OUT is written and refused as for export-pdf, and may be -
for standard output.)"},
};

// --logo takes a file name as its value, so that name never lands among the command's files:
// "report --logo logo.png out.pdf deal.json" leaves two files, OUT and the deal, in that order.
constexpr Option reportOptions[] = {
    {QLatin1StringView("--sponsor"), QLatin1StringView("NAME"),
     R"(The sponsor presenting the report: on the title page
and in every page's footer.)"},
    {QLatin1StringView("--logo"), QLatin1StringView("FILE"),
     R"(The sponsor's logo, a PNG or SVG file of at most
4 MB, at the top right of the title page.)"},
    {QLatin1StringView("--disclaimer"), QLatin1StringView("TEXT"),
     "A disclaimer at the foot of the title page."},
    {QLatin1StringView("--page-size"), QLatin1StringView("letter|a4"),
     R"(The paper; without it Letter in the United States
and Canada, A4 elsewhere (from the locale).)"},
};

// The synopsis is short enough for the summary to start beside it in the general help. The command
// has no options of its own, so its help lists only the common ones.
constexpr Usage workbookUsage[] = {
    {R"(workbook OUT FILE)",
     R"(Write the workbook of one deal to the .xlsx file OUT, as
the application's Export Deal Workbook writes it. Sheets
Inputs, Cash Flows, Amortization, Waterfall (with a
syndication) and Sensitivity; the Cash Flows and
Amortization sheets are formulas over the named cells of the
Inputs sheet, so changing an input in a spreadsheet moves
every figure. A deal whose calculation fails is not written
(exit 1). OUT is written and refused as for export-pdf, and
may be - for standard output.)"},
};

// The single list of commands: findCommand, takesValue and the general help all read it, and the
// row order is the order of the help. A new command needs its usage array, a row here and a
// function to run; its option array may be {}. export-csv and export-pdf share runExport. The row
// named screen is also looked up by name when a command line is read.
const Command table[] = {
    {QLatin1StringView("analyze"), analyzeUsage, analyzeOptions, false, runAnalyze},
    {QLatin1StringView("screen"), screenUsage, screenOptions, false, runScreen},
    {QLatin1StringView("cashflows"), cashflowsUsage, cashflowsOptions, false, runCashflows},
    {QLatin1StringView("amortization"), amortizationUsage, amortizationOptions, false,
     runAmortization},
    {QLatin1StringView("proforma"), proFormaUsage, proFormaOptions, false, runProForma},
    {QLatin1StringView("waterfall"), waterfallUsage, waterfallOptions, false, runWaterfall},
    {QLatin1StringView("max-offer"), maxOfferUsage, maxOfferOptions, false, runMaxOffer},
    {QLatin1StringView("size-loan"), sizeLoanUsage, sizeLoanOptions, false, runSizeLoan},
    {QLatin1StringView("sensitivity"), sensitivityUsage, sensitivityOptions, false, runSensitivity},
    {QLatin1StringView("tornado"), tornadoUsage, tornadoOptions, false, runTornado},
    {QLatin1StringView("risk"), riskUsage, riskOptions, false, runRisk},
    {QLatin1StringView("export-csv"), exportCsvUsage, {}, false, runExport},
    {QLatin1StringView("export-pdf"), exportPdfUsage, {}, true, runExport},
    {QLatin1StringView("report"), reportUsage, reportOptions, true, runReport},
    {QLatin1StringView("workbook"), workbookUsage, {}, true, runWorkbook},
};

// Where a summary starts in `glimmox --help`, and where an option's help starts.
constexpr qsizetype summaryColumn = 28;
// commonOptions and generalOptions have this column typed into their text ("  --" and twelve
// spaces make 16), so a different value here would put the options from the arrays out of line
// with them.
constexpr qsizetype optionHelpColumn = 16;

// Copies exactly the length of the view, so the text need not end with a null character and the
// result does not depend on it afterwards.
QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The same for option names and placeholders, which are Latin-1 views; the bytes go out unchanged,
// which suits the plain ASCII used in the tables.
QByteArray bytes(QLatin1StringView text)
{
    return QByteArray(text.data(), text.size());
}

// `text`'s lines, each after `indent` spaces; the first after `firstIndent` instead.
QByteArray indented(std::string_view text, qsizetype indent, QByteArray first)
{
    // Starting from the first line's lead lets one loop serve all callers: a padded head, a head
    // ending in a newline, a "Usage:" lead, or nothing.
    QByteArray out = std::move(first);
    const QByteArray gap(indent, ' ');
    for (const QByteArray& line : bytes(text).split('\n')) {
        // A line gets the gap only where a new output line begins. After the lead "  --wide"
        // padded to 16 columns, the first line of text continues right there and the second starts
        // after 16 spaces. After a lead ending in a newline, the first line gets the gap too. An
        // empty line in the text would come out as the gap alone.
        out += (out.isEmpty() || out.endsWith('\n') ? gap : QByteArray()) + line + '\n';
    }
    return out;
}

// "  HEAD" and then `text`: on the same line from `column` when HEAD leaves two spaces before
// it, else from the next line; every further line of `text` from `column`.
QByteArray entry(const QByteArray& head, std::string_view text, qsizetype column)
{
    QByteArray first = "  " + head;
    // At column 16, "--metric M" makes a lead of 12 and 12 + 2 fits, so the help starts beside it.
    // "--cash-flow X" makes 15, and 15 + 2 = 17 does not fit. A head of several lines goes above
    // its text whatever its length, because the size counts all its lines together.
    if (!head.contains('\n') && first.size() + 2 <= column) {
        // Padding to exactly the column is what lines the first line of text up with the later
        // ones, which indented starts after the same number of spaces.
        first = first.leftJustified(column, ' ');
    } else {
        // The newline at the end makes indented treat the first line of text like the others and
        // start it at the column.
        first += '\n';
    }
    return indented(text, column, first);
}

} // namespace

// Tells whether the command's own array lists the option, by exact name without any "=VALUE".
// --help, -h and "--" are in no array, so this is false for them, and readCommandLine has to
// handle them before asking here.
bool Command::takes(QStringView option) const
{
    return std::any_of(options.begin(), options.end(),
                       [&](const Option& taken) { return taken.name == option; });
}

// A view of the static table, not a copy, in the order of its rows; it stays valid while the
// program runs.
std::span<const Command> commands()
{
    return table;
}

// Finds the row with exactly this name, case included, and returns null when there is none, so a
// caller with a name typed by the user has to check. The pointer leads into the static table: it
// stays valid and must not be deleted.
const Command* findCommand(QAnyStringView name)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const Command& command) { return command.name == name; });
    return found == std::end(table) ? nullptr : &*found;
}

// Searches the options of every command, because splitArguments asks before it matters which
// command is running. "cashflows --irr 15 deal.json" therefore takes 15 as the value of --irr, and
// the message is that cashflows takes no --irr, rather than 15 being read as a file. The price is
// that a name has to mean the same kind of option everywhere.
bool takesValue(QStringView name)
{
    return std::any_of(std::begin(table), std::end(table), [&](const Command& command) {
        return std::any_of(
            command.options.begin(), command.options.end(),
            [&](const Option& option) { return !option.value.isEmpty() && option.name == name; });
    });
}

// Builds the text anew on each call from the fixed parts and one entry per usage, so a command
// with several forms appears several times, without its own options.
QByteArray generalHelp()
{
    QByteArray help = QByteArray(preamble) + purpose + commandsHeading;
    for (const Command& command : table) {
        for (const Usage& usage : command.usage) {
            QByteArray synopsis = bytes(usage.synopsis);
            // entry puts the two-space margin only before the first line of the head, so the
            // further lines of a synopsis get theirs here. It must happen before the call, as
            // entry copies the head unchanged.
            synopsis.replace('\n', "\n  ");
            help += entry(synopsis, usage.summary, summaryColumn);
        }
    }
    // The last entry ends its line, so this newline makes the blank line before the notes. The
    // texts after it bring their own separation, which ties them to this order.
    return help + '\n' + fileNote + generalOptions + exitStatuses + helpPointer;
}

// Lists all the synopses first, then all the summaries in the same order, then the options. It is
// assembled from the row alone, so a new command gets its help without a change here.
QByteArray commandHelp(const Command& command)
{
    QByteArray help;
    for (const Usage& usage : command.usage) {
        // Both leads have 15 characters, so the forms stand under each other, and the same length
        // indents the further lines of a long synopsis. The help is empty only for the first form,
        // because indented adds at least a newline.
        const QByteArray lead = help.isEmpty() ? "Usage: glimmox " : "   or: glimmox ";
        help += indented(usage.synopsis, lead.size(), lead);
    }
    for (const Usage& usage : command.usage) {
        // Indent 0 and no lead print the summary as typed, from the left edge, with a blank line
        // before each one.
        help += '\n' + indented(usage.summary, 0, {});
    }
    // Written even for a command without options, since commonOptions always follows and needs the
    // heading.
    help += "\nOptions:\n";
    for (const Option& option : command.options) {
        QByteArray head = bytes(option.name);
        // A flag stands alone; an option with a value shows its placeholder after a space, as in
        // "--top N", and the longer head can move the help to the next line.
        if (!option.value.isEmpty()) {
            head += ' ' + bytes(option.value);
        }
        help += entry(head, option.help, optionHelpColumn);
    }
    // commonOptions comes straight after the command's own options to read as one list; the
    // newline after it makes the blank line before the notes on files.
    return help + commonOptions + '\n' + fileNote + exitStatuses;
}

// This and the two functions below give the shared texts to other code as views of static arrays,
// so nothing is copied and the views stay valid. The purpose has no newline at its end.
std::string_view programPurpose()
{
    return purpose;
}

// Includes the two-space margin and the blank line at the end, so a caller that wants the bare
// text has to trim both.
std::string_view fileNotes()
{
    return fileNote;
}

// Starts with its own heading, "Exit status:", and ends with one newline, so it can follow a blank
// line as it is.
std::string_view exitStatusNotes()
{
    return exitStatuses;
}

} // namespace glimmox::cli
