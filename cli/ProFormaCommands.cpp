/*
 * Reads one deal file, has ProForma work out its yearly figures or its largest loan, and prints
 * the result as aligned tables or as JSON lines. Both commands enter through withCommandLine(),
 * which parses the arguments and passes them to proForma() or sizeLoan(). Those read the deal,
 * call the engine and write to standard output only when every result is at hand, so a failure
 * leaves no partial output. The yearly lines come from one array that serves the table and the
 * JSON alike. Usage and input errors end with a different status from calculation errors.
 */
#include "cli/ProFormaCommands.h"

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DealInput.h"
#include "cli/TableText.h"
#include "engine/ProForma.h"
#include "model/Money.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <QLocale>
#include <vector>

namespace glimmox::cli {

namespace {

using nlohmann::ordered_json;

// A missing value becomes null instead of dropping its key, so readers of the JSON find the same
// keys each time.
ordered_json optionalNumber(const std::optional<double>& value)
{
    return value ? jsonNumber(*value) : ordered_json(nullptr);
}

// Whole dollars, or a dash for a missing value, which keeps it apart from a zero. A plain double
// converts to the optional, so figures that are always present can be passed as well.
QString moneyText(const std::optional<double>& value)
{
    return value ? wholeDollarText(*value, tableLocale()) : QStringLiteral("\u2014");
}

// The lines of a pro forma year in their one order, with their JSON keys and row titles.
struct ProFormaLine
{
    const char* key;
    const char* title;
    // A plain function pointer, so the lambdas in the array can't capture anything. Every line
    // returns an optional, which lets the callers treat figures that may be missing and those that
    // never are in the same way.
    std::optional<double> (*value)(const ProFormaYear& year);
};

// The order here is the order of the table rows and of the JSON keys. Lambdas over plain double
// fields spell out the optional return type, because a lambda returning double would not convert
// to the pointer type; the others return fields that are optional already. proFormaTable() looks
// for the keys "debtCoverage" and "noiPerUnit" by text, so renaming either means changing it there
// too.
const ProFormaLine proFormaLines[] = {
    {"grossPotentialRent", "Gross Potential Rent",
     [](const ProFormaYear& y) -> std::optional<double> { return y.grossPotentialRent; }},
    {"otherIncome", "Other Income",
     [](const ProFormaYear& y) -> std::optional<double> { return y.otherIncome; }},
    {"vacancyLoss", "Vacancy Loss",
     [](const ProFormaYear& y) -> std::optional<double> { return y.vacancyLoss; }},
    {"effectiveGrossIncome", "Effective Gross Income",
     [](const ProFormaYear& y) -> std::optional<double> { return y.effectiveGrossIncome; }},
    {"management", "Management",
     [](const ProFormaYear& y) -> std::optional<double> { return y.management; }},
    {"maintenance", "Maintenance",
     [](const ProFormaYear& y) -> std::optional<double> { return y.maintenance; }},
    {"reserves", "Reserves",
     [](const ProFormaYear& y) -> std::optional<double> { return y.reserves; }},
    {"operatingExpenses", "Operating Expenses",
     [](const ProFormaYear& y) -> std::optional<double> { return y.operatingExpenses; }},
    {"netOperatingIncome", "Net Operating Income",
     [](const ProFormaYear& y) -> std::optional<double> { return y.netOperatingIncome; }},
    {"debtService", "Debt Service",
     [](const ProFormaYear& y) -> std::optional<double> { return y.debtService; }},
    {"capitalSpending", "Capital Spending",
     [](const ProFormaYear& y) -> std::optional<double> { return y.capitalSpending; }},
    {"refinanceProceeds", "Refinance Proceeds",
     [](const ProFormaYear& y) -> std::optional<double> { return y.refinanceProceeds; }},
    {"salePrice", "Sale Price", [](const ProFormaYear& y) { return y.salePrice; }},
    {"sellingCosts", "Selling Costs", [](const ProFormaYear& y) { return y.sellingCosts; }},
    {"loanPayoff", "Loan Payoff", [](const ProFormaYear& y) { return y.loanPayoff; }},
    {"saleProceeds", "Sale Proceeds", [](const ProFormaYear& y) { return y.saleProceeds; }},
    {"cashFlow", "Cash Flow",
     [](const ProFormaYear& y) -> std::optional<double> { return y.cashFlow; }},
    {"debtCoverage", "Debt Coverage", [](const ProFormaYear& y) { return y.debtCoverage; }},
    {"noiPerUnit", "NOI per Unit", [](const ProFormaYear& y) { return y.noiPerUnit; }},
};

// Writes every key whatever the deal, with null for an absent fee or equity, whereas
// sourcesAndUsesTable() leaves such rows out.
ordered_json sourcesAndUsesJson(const SourcesAndUses& table)
{
    ordered_json object = ordered_json::object();
    object["purchasePrice"] = jsonNumber(table.purchasePrice);
    object["closingCosts"] = jsonNumber(table.closingCosts);
    object["rehabCost"] = jsonNumber(table.rehabCost);
    object["acquisitionFee"] = optionalNumber(table.acquisitionFee);
    object["totalUses"] = jsonNumber(table.totalUses);
    object["loan"] = jsonNumber(table.loan);
    object["equity"] = optionalNumber(table.equity);
    object["lpEquity"] = optionalNumber(table.lpEquity);
    object["gpEquity"] = optionalNumber(table.gpEquity);
    object["totalSources"] = jsonNumber(table.totalSources);
    object["difference"] = jsonNumber(table.difference);
    return object;
}

// One row per line and one column per year; `perUnit` says whether the row per unit is shown. The
// first column has no heading, as it holds the row titles.
QByteArray proFormaTable(const QList<ProFormaYear>& years, bool perUnit)
{
    std::vector<Column> columns{{QString(), Align::left}};
    for (const ProFormaYear& year : years) {
        columns.push_back({QStringLiteral("Year %1").arg(year.year), Align::right});
    }
    QList<QStringList> rows;
    for (const ProFormaLine& line : proFormaLines) {
        // Debt coverage is a ratio and not money: 1.25 has to print as 1.25, which whole dollars
        // could not show. A missing ratio still goes to moneyText() for its dash.
        const bool coverage = QLatin1StringView(line.key) == QLatin1StringView("debtCoverage");
        // Only the table drops this line; the JSON of proForma() keeps the key.
        if (!perUnit && QLatin1StringView(line.key) == QLatin1StringView("noiPerUnit")) {
            continue;
        }
        QStringList row{QString::fromLatin1(line.title)};
        for (const ProFormaYear& year : years) {
            const std::optional<double> value = line.value(year);
            row.append(coverage && value ? QString::asprintf("%.2f", *value) : moneyText(value));
        }
        rows.append(std::move(row));
    }
    return alignedTable(columns, rows);
}

// Unlike the JSON, the rows depend on the deal: the fee and the difference appear only when there
// is something to show, and equity takes one row or two.
QByteArray sourcesAndUsesTable(const SourcesAndUses& table)
{
    QList<QStringList> rows{
        {QStringLiteral("Purchase Price"), moneyText(table.purchasePrice)},
        {QStringLiteral("Closing Costs"), moneyText(table.closingCosts)},
        {QStringLiteral("Rehab"), moneyText(table.rehabCost)},
    };
    if (table.acquisitionFee) {
        rows.append({QStringLiteral("Acquisition Fee"), moneyText(table.acquisitionFee)});
    }
    rows.append({QStringLiteral("Total Uses"), moneyText(table.totalUses)});
    rows.append({QStringLiteral("Loan"), moneyText(table.loan)});
    // Either one equity figure or its split between LP and GP. Without the single figure both rows
    // of the split are written, and one that is missing shows a dash.
    if (table.equity) {
        rows.append({QStringLiteral("Equity"), moneyText(table.equity)});
    } else {
        rows.append({QStringLiteral("LP Equity"), moneyText(table.lpEquity)});
        rows.append({QStringLiteral("GP Equity"), moneyText(table.gpEquity)});
    }
    rows.append({QStringLiteral("Total Sources"), moneyText(table.totalSources)});
    // An exact comparison, so even a difference of a few cents brings the row.
    if (table.difference != 0) {
        rows.append({QStringLiteral("Difference"), moneyText(table.difference)});
    }
    return alignedTable({{QStringLiteral("Sources and Uses"), Align::left},
                         {QStringLiteral("Amount"), Align::right}},
                        rows);
}

// The status tells the stages apart: a wrong number of files, or a deal that can't be read, is a
// usage or input error, while a deal that reads well but can't be calculated gives
// exitCalculation.
int proForma(const CommandLine& line)
{
    if (line.files.size() != 1) {
        return usageError(QStringLiteral("proforma takes exactly one deal file"));
    }
    const QString& file = line.files.first();
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    const auto years = ProForma::calculate(*deal);
    if (!years) {
        writeError(file + QStringLiteral(": ") + years.error().errorDescription());
        return exitCalculation;
    }
    // Worked out before anything is written, so that an error here doesn't follow years already
    // printed.
    const auto table = ProForma::sourcesAndUses(*deal);
    if (!table) {
        writeError(file + QStringLiteral(": ") + table.error().errorDescription());
        return exitCalculation;
    }
    if (line.json) {
        // The nested braces make an object with one key, as the JSON library reads a list of pairs
        // that begin with a string as an object and not as an array.
        QByteArray text = jsonLine(ordered_json{{"sourcesAndUses", sourcesAndUsesJson(*table)}});
        for (const ProFormaYear& year : *years) {
            ordered_json object = ordered_json::object();
            // Set before the loop because ordered_json keeps the order of insertion, which puts
            // the year at the front of its line.
            object["year"] = year.year;
            for (const ProFormaLine& item : proFormaLines) {
                object[item.key] = optionalNumber(item.value(year));
            }
            text += jsonLine(object);
        }
        writeOut(text);
    } else {
        // The row per unit is shown only for a deal that states its units.
        writeOut(proFormaTable(*years, deal->units.has_value()) + '\n' +
                 sourcesAndUsesTable(*table));
    }
    return exitSuccess;
}

// The limits of the options: --ltv and --debt-yield in percent, --dscr a ratio.
std::expected<LoanSizingLimits, QString> limitsOf(const QList<OptionValue>& options)
{
    // Limits that no option names stay unset. If a name occurs twice in the list, the later value
    // stands.
    LoanSizingLimits limits;
    for (const OptionValue& option : options) {
        bool ok = false;
        // Read in the C locale, so 72.5 means the same whatever the user's locale. The check for
        // finite values turns away infinities and NaN, which can parse as numbers.
        const double value = QLocale::c().toDouble(option.value, &ok);
        if (!ok || !std::isfinite(value)) {
            return std::unexpected(
                QStringLiteral("%1 needs a number, found '%2'").arg(option.name, option.value));
        }
        if (option.name == QStringLiteral("--ltv")) {
            limits.loanToValue = value;
        } else if (option.name == QStringLiteral("--dscr")) {
            limits.debtCoverage = value;
        } else {
            // Takes every remaining name as the debt yield, so another option with a value would
            // need its own branch above this one.
            limits.debtYield = value;
        }
    }
    // Checked after the loop, when the set of limits is complete.
    if (const auto usable = ProForma::checkLimits(limits); !usable) {
        return std::unexpected(usable.error().message());
    }
    return limits;
}

// A limit as the user gave it: 72.5%, 8%.
QString askedPercent(double value)
{
    // Twelve significant digits without trailing zeros: 8.0 shows as 8%, and 7.1 as 7.1% without
    // the binary rounding behind it.
    return QString::number(value, 'g', 12) + QLatin1Char('%');
}

// Turns the engine's key into the title of its row. The titles must equal those sizeLoan() gives
// its rows, since it finds the binding row by comparing them. A key other than the three limits
// counts as the purchase price.
QString bindingTitle(const char* binding)
{
    const QLatin1StringView name(binding);
    if (name == QLatin1StringView("loanToValue")) {
        return QStringLiteral("Loan-to-Value");
    }
    if (name == QLatin1StringView("debtCoverage")) {
        return QStringLiteral("Debt Coverage");
    }
    if (name == QLatin1StringView("debtYield")) {
        return QStringLiteral("Debt Yield");
    }
    return QStringLiteral("Purchase Price");
}

// Checks the options before the files, so a bad limit is reported without reading a deal.
int sizeLoan(const CommandLine& line)
{
    const auto limits = limitsOf(line.values);
    if (!limits) {
        return usageError(QStringLiteral("size-loan: ") + limits.error());
    }
    if (line.files.size() != 1) {
        return usageError(QStringLiteral("size-loan takes exactly one deal file"));
    }
    const QString& file = line.files.first();
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    const auto sizing = ProForma::sizeLoan(*deal, *limits);
    if (!sizing) {
        writeError(file + QStringLiteral(": ") + sizing.error().errorDescription());
        return exitCalculation;
    }
    if (line.json) {
        ordered_json object = ordered_json::object();
        object["loanToValueLimit"] = optionalNumber(sizing->loanToValueLimit);
        object["debtCoverageLimit"] = optionalNumber(sizing->debtCoverageLimit);
        object["debtYieldLimit"] = optionalNumber(sizing->debtYieldLimit);
        object["maximumLoan"] = jsonNumber(sizing->maximumLoan);
        // The JSON carries the engine's own key, such as debtCoverage, and not the title shown in
        // the table.
        object["binding"] = sizing->binding;
        writeOut(jsonLine(object));
        return exitSuccess;
    }
    // The binding limit is marked in its row; the price is a row only when it binds.
    const QString binding = bindingTitle(sizing->binding);
    QList<QStringList> rows;
    // Adds one row and marks it when its title is the binding one: for the key debtCoverage,
    // `binding` is "Debt Coverage", so that row reads "Debt Coverage (binds)" and the others stay
    // plain. Both `rows` and `binding` are captured by reference.
    const auto limitRow = [&](const QString& title, const QString& asked,
                              const std::optional<double>& loan) {
        rows.append({title == binding ? title + QStringLiteral(" (binds)") : title, asked,
                     moneyText(loan)});
    };
    // Whether a row appears depends on the limit asked for and not on its result, so a limit that
    // was asked for but has no loan still shows, with a dash.
    if (limits->loanToValue) {
        limitRow(QStringLiteral("Loan-to-Value"), askedPercent(*limits->loanToValue),
                 sizing->loanToValueLimit);
    }
    if (limits->debtCoverage) {
        limitRow(QStringLiteral("Debt Coverage"), QString::asprintf("%.2f", *limits->debtCoverage),
                 sizing->debtCoverageLimit);
    }
    if (limits->debtYield) {
        limitRow(QStringLiteral("Debt Yield"), askedPercent(*limits->debtYield),
                 sizing->debtYieldLimit);
    }
    // No option asks for this limit, so its middle cell is empty. The title passed is `binding`
    // itself, which means the row always carries the mark.
    if (QLatin1StringView(sizing->binding) == QLatin1StringView("purchasePrice")) {
        limitRow(binding, QString(), deal->purchasePrice);
    }
    rows.append({QStringLiteral("Maximum Loan"), QString(), moneyText(sizing->maximumLoan)});
    writeOut(alignedTable({{QStringLiteral("Limit"), Align::left},
                           {QStringLiteral("Asked"), Align::right},
                           {QStringLiteral("Loan"), Align::right}},
                          rows));
    return exitSuccess;
}

// Runs `body` on the parsed command line. When parsing fails, the error is itself the exit status
// and is returned unchanged, without calling `body`.
template <typename Body>
int withCommandLine(const Command& command, const QStringList& arguments, Body body)
{
    const auto line = readCommandLine(command, arguments);
    return line ? body(*line) : line.error();
}

} // namespace

int runProForma(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, proForma);
}

int runSizeLoan(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, sizeLoan);
}

} // namespace glimmox::cli
