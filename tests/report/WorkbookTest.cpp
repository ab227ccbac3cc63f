// The deal workbook: LibreOffice Calc, recalculating every formula from the Inputs sheet,
// arrives at glimmox's own figures; glimmox workbook writes it or refuses as its other
// document commands do.
#include "report/DealWorkbook.h"
#include "store/DealCsv.h"
#include "tests/report/ReportTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <set>

namespace glimmox {
namespace {

using namespace reporttest;

// A LibreOffice profile that recalculates every formula of an .xlsx file when it loads it,
// whatever results the file caches.
constexpr char alwaysRecalculate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)";

// Each sheet of the workbook at `path` as LibreOffice computes it: sheet name to rows of
// fields, as its CSV export writes them (full precision, a percent with its sign).
std::map<QString, std::vector<std::vector<QByteArray>>>
recalculated(const QString& soffice, const QString& path, const QTemporaryDir& home)
{
    // Where LibreOffice looks for its user profile under HOME on Linux. The settings must be in
    // place and closed before soffice starts, as it reads them while starting up.
    const QString profile = home.filePath(QStringLiteral(".config/libreoffice/4/user"));
    QDir().mkpath(profile);
    QFile settings(profile + QStringLiteral("/registrymodifications.xcu"));
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(alwaysRecalculate);
    settings.close();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // With XDG_CONFIG_HOME set, LibreOffice would look for its profile there, miss the file
    // written above and fall back on its own recalculation setting.
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    process.setProcessEnvironment(environment);
    const QString out = home.filePath(QStringLiteral("csv"));
    // Comma, double quote, UTF-8, from line 1, cells as stored (not as shown), every sheet.
    process.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                            QStringLiteral("--convert-to"),
                            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,"
                                           "true,false,false,false,-1"),
                            QStringLiteral("--outdir"), out, path});
    // Allows more time than the other tools get, since each call starts a whole office suite on a
    // fresh profile.
    EXPECT_TRUE(process.waitForFinished(180000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    std::map<QString, std::vector<std::vector<QByteArray>>> sheets;
    // The export names its files after the workbook and the sheet: deal0.xlsx gives "deal0-Cash
    // Flows.csv", and cutting the six characters of "deal0-" leaves the sheet name that serves as
    // key.
    const QString stem = QFileInfo(path).completeBaseName() + QLatin1Char('-');
    // If the conversion failed, the folder may be missing or empty; the map then stays empty and
    // the caller's assertions on the sheet names stop the test.
    for (const QFileInfo& file : QDir(out).entryInfoList({QStringLiteral("*.csv")})) {
        QFile csv(file.filePath());
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        std::vector<CsvRecord> records;
        scanCsvRecords(text, 0, 1, true, records);
        // Creates the entry even for a sheet without records, so contains() on the result means
        // that the sheet was exported, not that it has content.
        auto& rows = sheets[file.completeBaseName().mid(stem.size())];
        for (const CsvRecord& record : records) {
            // Offset and length point into text, which must stay unchanged until the loop is done.
            rows.push_back(
                splitCsvFields(QByteArrayView(text).sliced(record.offset, record.length)));
        }
    }
    return sheets;
}

// Reads a field as the export writes it: "2500" gives 2500 and "6.5%" gives 0.065, as a percent
// cell holds the fraction. An empty field or an error such as "#DIV/0!" gives no value, so a
// formula that fails in Calc is not mistaken for zero.
std::optional<double> cellNumber(QByteArray text)
{
    double scale = 1;
    if (text.endsWith('%')) {
        text.chop(1);
        scale = 100;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value / scale) : std::nullopt;
}

struct WorkbookCase
{
    // Shown by SCOPED_TRACE with each failure, as the only hint to which deal was in use.
    const char* description;
    Deal deal;
};

// Each deal starts from mapleCourt and changes what its case is about, so a failure in one case
// but not in the defaults points to the assumptions set here. Cases with and without a syndication
// are both needed, because the test checks that the Waterfall sheet is there or absent
// accordingly.
std::vector<WorkbookCase> workbookCases()
{
    Deal underwritten = mapleCourt();
    underwritten.closingCosts = 6000;
    underwritten.rehabCost = 25000;
    underwritten.afterRepairValue = 340000;
    underwritten.otherMonthlyIncome = 175;
    underwritten.managementRate = 8;
    underwritten.maintenanceRate = 5;
    underwritten.capitalReserveRate = 3;
    underwritten.rentGrowth = 2.5;
    underwritten.expenseGrowth = 3.5;
    underwritten.sellingCostRate = 5;
    underwritten.discountRate = 9;
    underwritten.holdPeriod = 12;

    // The loan ends before the sale, and lends without interest.
    Deal shortLoan = mapleCourt();
    // At a rate of zero the usual annuity formula divides zero by zero, so the sheet needs another
    // way to the payment: 240000 over 48 months is 5000 a month. The loan is repaid after year 4
    // and the hold runs on to year 7, while the value falls by 2 percent a year, from 300000 to
    // 294000 in the first.
    shortLoan.interestRate = 0;
    shortLoan.loanTerm = 4;
    shortLoan.holdPeriod = 7;
    shortLoan.appreciation = -2;

    Deal syndicated = mapleCourt();
    syndicated.syndication = Syndication::standard();
    syndicated.syndication->acquisitionFeeRate = 2;

    // The pro forma's inputs: interest only, then a loan that ends before the sale; a capital
    // plan with two entries in one year and one after the sale; a sale on an exit cap rate.
    Deal sponsor = mapleCourt();
    sponsor.units = 4;
    sponsor.exitCapRate = 6.5;
    // Three interest-only years leave two of the five-year term for repayment, and years 6 to 10
    // of the hold have no loan.
    sponsor.interestOnlyYears = 3;
    sponsor.loanTerm = 5;
    sponsor.holdPeriod = 10;
    sponsor.managementRate = 8;
    // The two entries of year 3 have to add up to 7502.5, and the 9000 of year 12 lies beyond the
    // ten-year hold.
    sponsor.capex = {{1, 20000}, {3, 5000}, {3, 2500.5}, {12, 9000}};

    // A refinance whose new loan starts interest only, on the appreciated value; then one on
    // the exit cap rate's value, after an interest-only start of the first loan.
    Deal refinanced = mapleCourt();
    refinanced.holdPeriod = 9;
    refinanced.rentGrowth = 4;
    // Year 4 falls inside the nine-year hold and the new loan's 25 years reach past it, so a
    // balance is still owed at the sale.
    refinanced.refinance = Refinance{.year = 4,
                                     .loanToValue = 75,
                                     .interestRate = 5.25,
                                     .loanTerm = 25,
                                     .interestOnlyYears = 1,
                                     .costRate = 1.5};
    // A full copy, refinance included, so the changes below leave the case above as it is. It
    // keeps the loan to value, the term and the cost rate, and moves the rest to the zero-interest
    // path.
    Deal refinancedAtCap = refinanced;
    refinancedAtCap.interestOnlyYears = 2;
    refinancedAtCap.exitCapRate = 5.5;
    refinancedAtCap.refinance->year = 3;
    refinancedAtCap.refinance->interestRate = 0;
    refinancedAtCap.refinance->interestOnlyYears = 0;
    refinancedAtCap.syndication = Syndication::standard();

    // Tiers of every kind, the GP's capital carved out and two investors.
    Deal waterfall = mapleCourt();
    // Fields left out of a tier take the defaults of its type; the third names no kind at all. The
    // half dollar in Ben's commitment shows whether amounts keep their fraction on the way through
    // the workbook.
    waterfall.syndication = Syndication{
        .lpEquityShare = 90,
        .tiers = {{.lpShare = 100, .kind = TierKind::pref, .rate = 7},
                  {.kind = TierKind::catchUp, .gpShare = 100, .target = 20},
                  {.hurdle = 12, .lpShare = 80},
                  {.lpShare = 75, .kind = TierKind::multiple, .multiple = 2.5}},
        .residualLpShare = 60,
        .gpCapital = GpCapital::carvedOut,
        .investors = {{QStringLiteral("Ada"), 60000}, {QStringLiteral("Ben"), 40000.5}}};

    return {{"defaults", mapleCourt()},
            {"every assumption set", underwritten},
            {"a loan shorter than the hold, without interest", shortLoan},
            {"a syndication", syndicated},
            {"units, an exit cap rate, interest only and a capital plan", sponsor},
            {"a refinance", refinanced},
            {"a refinance without interest on an exit cap rate's value", refinancedAtCap},
            {"tiers of every kind, carved-out GP capital and investors", waterfall}};
}

// Every formula cell, recalculated by LibreOffice Calc from the Inputs sheet alone (the file
// caches no results), is glimmox's figure within a millionth.
TEST(DealWorkbook, LibreOfficeRecalculatesEveryFormulaToGlimmoxsFigure)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Without LibreOffice the test is skipped, whereas a missing poppler tool makes runTool fail.
    if (soffice.isEmpty()) {
        GTEST_SKIP() << "soffice is missing: install libreoffice-calc-nogui";
    }
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    std::vector<WorkbookCase> cases = workbookCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const WorkbookCase& c = cases[i];
        SCOPED_TRACE(c.description);
        const auto formulas = dealWorkbookFormulas(c.deal);
        ASSERT_TRUE(formulas.has_value()) << formulas.error().toStdString();
        // With figures cached, a load that skipped the recalculation could pass by handing
        // glimmox's own numbers back.
        const auto bytes = dealWorkbook(c.deal, WorkbookOptions{.cacheFigures = false});
        ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
        const QString path = home.filePath(QStringLiteral("deal%1.xlsx").arg(i));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*bytes);
        // Closed so that all bytes are on disk before soffice opens the file.
        file.close();

        // A new folder for each deal, removed at the end of the round. It gives soffice a fresh
        // profile and an output folder that holds no sheets of an earlier workbook, which
        // recalculated would otherwise pick up too.
        QTemporaryDir run(home.filePath(QStringLiteral("run-XXXXXX")));
        const auto sheets = recalculated(soffice, path, run);
        ASSERT_TRUE(sheets.contains(QStringLiteral("Cash Flows")));
        ASSERT_TRUE(sheets.contains(QStringLiteral("Amortization")));
        EXPECT_EQ(sheets.contains(QStringLiteral("Waterfall")), c.deal.syndication.has_value());
        EXPECT_TRUE(sheets.contains(QStringLiteral("Sensitivity")));
        std::set<QString> sheetsWithFormulas;
        for (const WorkbookFormula& formula : *formulas) {
            // Rows and columns count from zero in WorkbookFormula and from one in the trace, so
            // row 2, column 1 shows as R3C2. The formula is filled in last because each arg call
            // searches the whole string, and a percent sign followed by a digit in the formula
            // would be taken for a marker.
            SCOPED_TRACE(QStringLiteral("%1!R%2C%3 %4")
                             .arg(formula.sheet)
                             .arg(formula.row + 1)
                             .arg(formula.column + 1)
                             .arg(formula.formula)
                             .toStdString());
            sheetsWithFormulas.insert(formula.sheet);
            const auto& rows = sheets.at(formula.sheet);
            // The formula's position is used directly as an index into the export, which works
            // only while blank rows and cells keep their place there. The assertions stop the test
            // before an index runs past the end.
            ASSERT_LT(static_cast<std::size_t>(formula.row), rows.size());
            const auto& row = rows[static_cast<std::size_t>(formula.row)];
            ASSERT_LT(static_cast<std::size_t>(formula.column), row.size());
            const QByteArray& text = row[static_cast<std::size_t>(formula.column)];
            const std::optional<double> value = cellNumber(text);
            ASSERT_TRUE(value.has_value()) << "not a number: " << text.toStdString();
            // The tolerance is relative: a figure of 250000 may be off by 0.25, and a figure of
            // zero has to be matched exactly.
            EXPECT_LE(std::fabs(*value - formula.figure), 1e-6 * std::fabs(formula.figure))
                << "LibreOffice " << *value << ", glimmox " << formula.figure;
        }
        // The Inputs sheet names each tier by its kind with that kind's numbers only, and lists
        // the GP capital and the investors.
        if (c.deal.syndication) {
            // First column to second column of the Inputs sheet; if a label occurred twice, the
            // later row would win.
            std::map<QByteArray, QByteArray> inputRows;
            for (const auto& row : sheets.at(QStringLiteral("Inputs"))) {
                if (row.size() >= 2) {
                    inputRows[row[0]] = row[1];
                }
            }
            const Syndication& structure = *c.deal.syndication;
            // For each kind, the text of its Kind row and the labels of its numbers. An IRR tier
            // has no Kind row, hence the null pointer. A kind without an entry here makes at()
            // throw, so a new TierKind needs a line of its own.
            const std::map<TierKind, std::pair<const char*, std::vector<const char*>>> kinds{
                {TierKind::irr, {nullptr, {"Hurdle", "LP Share"}}},
                {TierKind::pref, {"Preferred Return", {"Rate", "LP Share"}}},
                {TierKind::multiple, {"Equity Multiple", {"Multiple", "LP Share"}}},
                {TierKind::catchUp, {"Catch-Up", {"GP Share", "Target"}}}};
            for (qsizetype t = 0; t < structure.tiers.size(); ++t) {
                const QByteArray tier = "Tier " + QByteArray::number(t + 1) + ' ';
                const auto& [kindName, numbers] = kinds.at(structure.tiers[t].kind);
                if (kindName) {
                    // Reading with [] adds an empty entry when the label is missing; that does not
                    // disturb the contains checks below, none of which asks for this tier's Kind.
                    EXPECT_EQ(inputRows[tier + "Kind"], QByteArray(kindName)) << tier.data();
                } else {
                    EXPECT_FALSE(inputRows.contains(tier + "Kind")) << tier.data();
                }
                for (const char* other : {"Hurdle", "Rate", "Multiple", "GP Share", "Target"}) {
                    // Compared as text, not as pointers. For the catch-up tier of the waterfall
                    // case, "Tier 2 GP Share" and "Tier 2 Target" must be there, while Hurdle,
                    // Rate and Multiple must not.
                    const bool has =
                        std::ranges::find(numbers, std::string_view(other)) != numbers.end();
                    EXPECT_EQ(inputRows.contains(tier + other), has) << tier.data() << other;
                }
            }
            EXPECT_EQ(inputRows.contains("GP Capital"),
                      structure.gpCapital == GpCapital::carvedOut);
            for (qsizetype n = 0; n < structure.investors.size(); ++n) {
                // Numbered from one, as in "Investor 1: Ada", and encoded as UTF-8 because the
                // export is.
                const QByteArray label = QStringLiteral("Investor %1: %2")
                                             .arg(n + 1)
                                             .arg(structure.investors[n].name)
                                             .toUtf8();
                ASSERT_TRUE(inputRows.contains(label)) << label.data();
                // Compared without a tolerance, since a commitment is typed in and not computed,
                // and 40000.5 has an exact binary form.
                EXPECT_EQ(cellNumber(inputRows[label]), structure.investors[n].commitment);
            }
        }
        // Guards against a formula list that leaves out a whole sheet, which the loop above would
        // pass without notice.
        EXPECT_TRUE(sheetsWithFormulas.contains(QStringLiteral("Cash Flows")));
        EXPECT_TRUE(sheetsWithFormulas.contains(QStringLiteral("Amortization")));
        // Each pro forma input the deal sets is an input of the formulas, not a figure typed in.
        const std::pair<bool, const char*> inputs[] = {
            {c.deal.units.has_value(), "units"},
            {c.deal.exitCapRate.has_value(), "exitCapRate"},
            {true, "interestOnlyYears"},
            {!c.deal.capex.isEmpty(), "capexAmounts"},
            {c.deal.refinance.has_value(), "refinanceCostRate"},
            {c.deal.refinance.has_value(), "refinanceInterestOnlyYears"},
        };
        // Works both ways: the name of an input the deal sets must occur in some formula, and the
        // name of one it leaves out must occur in none. interestOnlyYears is expected for every
        // deal, even one that does not set it.
        for (const auto& [set, name] : inputs) {
            const bool used = std::any_of(
                formulas->begin(), formulas->end(), [name = name](const WorkbookFormula& formula) {
                    // The search is case-sensitive, so refinanceInterestOnlyYears does not count
                    // as a use of interestOnlyYears.
                    return formula.formula.contains(QLatin1StringView(name));
                });
            EXPECT_EQ(used, set) << name;
        }
    }
}

// Needs no LibreOffice, so it runs even where the test above is skipped.
TEST(DealWorkbook, ADealWhoseCalculationFailsHasNoWorkbook)
{
    Deal broken = mapleCourt();
    broken.loanAmount = 400000; // more than the price
    const auto bytes = dealWorkbook(broken);
    // Asserted, not just expected, because error() may be read only when there is no value.
    ASSERT_FALSE(bytes.has_value());
    EXPECT_EQ(bytes.error(), QStringLiteral("Invalid input: Loan amount must be between $0 and "
                                            "purchase price"));
}

} // namespace
} // namespace glimmox
