/*
 * Gives a DetailsView various deals and checks the labelled rows and sections it builds from them.
 * Rows are found through the widget tree: a QLabel with a buddy is a row's label, the buddy is its
 * value, and valueText() looks a value up by the label's text. The deal's own fields appear as
 * soon as setDeal() is called. The pro forma figures come from a calculation that the test injects
 * with setCalculation() and finishes itself, so their section appears later than the others.
 * Positions are compared after events have been processed, since the layout settles only then.
 */
#include "screens/DetailsView.h"

#include "tests/tabs/TabsTestSupport.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

using DetailsViewTest = TabsTest;

// The order is that in which findChildren() returns the children, so sections and rows must also
// be created from top to bottom for this to pass.
TEST_F(DetailsViewTest, ShowsFourSectionsOfRowsInOrder)
{
    DetailsView view(workedDeal(6));
    view.resize(500, 700);
    view.show();
    render(view, QStringLiteral("details"));

    QStringList sections;
    for (const QGroupBox* box : view.findChildren<QGroupBox*>()) {
        // A single ampersand in a group box title marks a shortcut key, so a visible one is
        // written twice. The replacement turns the title back into what the user reads.
        sections.append(QString(box->title()).replace(u"&&"_qs, u"&"_qs));
    }
    EXPECT_EQ(sections, (QStringList{u"Property Details"_qs, u"Financing"_qs,
                                     u"Income & Expenses"_qs, u"Investment Assumptions"_qs}));

    // The payment on 240,000 at 6 percent over 30 years is about 1,438.92 and reads $1,438,
    // because money is cut to whole dollars.
    const std::pair<const char*, const char*> rows[] = {
        {"Purchase Price", "$300,000"}, {"Down Payment", "$60,000"}, {"Loan Amount", "$240,000"},
        {"Interest Rate", "6.00%"},     {"Loan Term", "30 years"},   {"Monthly Payment", "$1,438"},
        {"Monthly Rent", "$2,500"},     {"Vacancy Rate", "5.0%"},    {"Annual Expenses", "$6,000"},
        {"Appreciation Rate", "3.0%"},  {"Hold Period", "5 years"},
    };
    QStringList labels;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        // The values are not labels of a row themselves and have no buddy, so this test keeps them
        // and other texts out of the list.
        if (label->buddy()) {
            labels.append(label->text());
            // The value's accessible name must repeat its text, so that a screen reader reads the
            // figure.
            EXPECT_EQ(label->buddy()->accessibleName(), view.valueText(label->text()));
        }
    }
    // Stops the test on a wrong number of rows; otherwise the loop below could index past the end
    // of the table.
    ASSERT_EQ(labels.size(), std::ssize(rows));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels.at(i), QLatin1StringView(rows[i].first));
        EXPECT_EQ(view.valueText(labels.at(i)), QLatin1StringView(rows[i].second)) << rows[i].first;
    }
}

// On a wide window each value sits just after its label, and the values of all sections
// end on one line.
TEST_F(DetailsViewTest, ValuesSitNextToTheirLabelsOnAWideWindow)
{
    DetailsView view(workedDeal(6));
    view.resize(1800, 700);
    view.show();
    QCoreApplication::processEvents();
    // Empty until the first row. That row is compared with itself and each later one with the row
    // before it, so a single deviating row is reported.
    std::optional<int> valuesEnd;
    int rows = 0;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        const QWidget* value = label->buddy();
        if (!value) {
            continue;
        }
        ++rows;
        // The rows sit in different group boxes, so their positions can be compared only after
        // being mapped to the view's coordinates.
        const int labelEnd = label->mapTo(&view, QPoint(label->width(), 0)).x();
        const int valueStart = value->mapTo(&view, QPoint(0, 0)).x();
        const int valueEnd = value->mapTo(&view, QPoint(value->width(), 0)).x();
        EXPECT_LT(valueStart - labelEnd, 40) << label->text().toStdString();
        // At 1800 pixels a layout that stretched the value column would push the values far beyond
        // this limit.
        EXPECT_LT(valueEnd, 600) << label->text().toStdString();
        EXPECT_EQ(valueEnd, valuesEnd.value_or(valueEnd)) << label->text().toStdString();
        valuesEnd = valueEnd;
    }
    // Guards against a loop that found no labelled rows and so checked nothing: the four sections
    // have 11 rows together.
    EXPECT_EQ(rows, 11);
}

// One change to a deal and the text that a single row must then show. Several cases may share a
// description, because each one looks at one row only.
struct RowCase
{
    const char* what;
    // Receives a fresh copy of the worked deal and may edit a field or replace the whole deal.
    std::function<void(Deal&)> change;
    const char* label;
    // UTF-8, since the dash for an amount that cannot be shown is not a Latin-1 character.
    const char* text;
};

TEST_F(DetailsViewTest, RowTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An interest-free 240,000 over 360 months is 666.67 and reads $666. A term, rate or loan that
    // cannot be calculated makes the payment $0, while the field's own row still shows the value
    // as entered, such as 51 years. Halves are not rounded up: 6.125 reads 6.12% and 7.25 reads
    // 7.2%. NaN and 1e19, which is beyond a 64-bit integer, show a dash.
    const RowCase cases[] = {
        {"default deal", [](Deal& deal) { deal = Deal(); }, "Purchase Price", "$0"},
        {"default deal", [](Deal& deal) { deal = Deal(); }, "Interest Rate", "0.00%"},
        {"default deal", [](Deal& deal) { deal = Deal(); }, "Loan Term", "30 years"},
        {"default deal", [](Deal& deal) { deal = Deal(); }, "Monthly Payment", "$0"},
        {"default deal", [](Deal& deal) { deal = Deal(); }, "Vacancy Rate", "5.0%"},
        {"default deal", [](Deal& deal) { deal = Deal(); }, "Appreciation Rate", "3.0%"},
        {"default deal", [](Deal& deal) { deal = Deal(); }, "Hold Period", "5 years"},
        {"200,000 at 6.5 % over 30 years",
         [](Deal& deal) {
             // The monthly payment for these terms is about 1,264.14.
             deal.loanAmount = 200000;
             deal.interestRate = 6.5;
         },
         "Monthly Payment", "$1,264"},
        {"interest free", [](Deal& deal) { deal.interestRate = 0; }, "Monthly Payment", "$666"},
        {"loan term 0", [](Deal& deal) { deal.loanTerm = 0; }, "Monthly Payment", "$0"},
        {"loan term 51", [](Deal& deal) { deal.loanTerm = 51; }, "Loan Term", "51 years"},
        {"loan term 51", [](Deal& deal) { deal.loanTerm = 51; }, "Monthly Payment", "$0"},
        {"rate above 50", [](Deal& deal) { deal.interestRate = 60; }, "Monthly Payment", "$0"},
        {"negative loan", [](Deal& deal) { deal.loanAmount = -1; }, "Monthly Payment", "$0"},
        {"negative down payment", [](Deal& deal) { deal.downPayment = -12.5; }, "Down Payment",
         "$-12"},
        {"fraction dropped", [](Deal& deal) { deal.monthlyRent = 2499.99; }, "Monthly Rent",
         "$2,499"},
        {"rate rounding", [](Deal& deal) { deal.interestRate = 6.125; }, "Interest Rate", "6.12%"},
        {"vacancy", [](Deal& deal) { deal.vacancy = 7.25; }, "Vacancy Rate", "7.2%"},
        {"NaN price", [nan](Deal& deal) { deal.purchasePrice = nan; }, "Purchase Price", "$\u2014"},
        {"huge expenses", [](Deal& deal) { deal.expenses = 1e19; }, "Annual Expenses", "$\u2014"},
        {"negative hold", [](Deal& deal) { deal.holdPeriod = -2; }, "Hold Period", "-2 years"},
    };
    DetailsView view(workedDeal(6));
    view.show();
    for (const RowCase& row : cases) {
        SCOPED_TRACE(row.what);
        // Starting from a new deal keeps one case's change from leaking into the next. The view is
        // shared, so each case also checks that setDeal() replaces the texts of the one before.
        Deal deal = workedDeal(6);
        row.change(deal);
        view.setDeal(deal);
        EXPECT_EQ(view.valueText(QLatin1StringView(row.label)), QString::fromUtf8(row.text))
            << row.label;
    }
}

// The assumptions the deal sets, and only those, in their own section after the others,
// their values lined up with the others' values.
TEST_F(DetailsViewTest, AssumptionsListOnlyTheSetFields)
{
    DetailsView view(workedDeal(6));
    view.resize(600, 900);
    view.show();
    EXPECT_EQ(view.assumptionsSection(), nullptr) << "no section when none is set";

    // Four fields are set, from different parts of the list, to show that the rows follow the
    // view's order and skip what is unset.
    Deal deal = workedDeal(6);
    deal.closingCosts = 4500.9;
    deal.afterRepairValue = 320000;
    deal.rentGrowth = -1.25;
    deal.discountRate = 8; // the default's value, set all the same
    view.setDeal(deal);
    QCoreApplication::processEvents();
    render(view, QStringLiteral("details-assumptions"));
    QGroupBox* section = view.assumptionsSection();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisible());
    QStringList sections;
    for (const QGroupBox* box : view.findChildren<QGroupBox*>()) {
        sections.append(QString(box->title()).replace(u"&&"_qs, u"&"_qs));
    }
    EXPECT_EQ(sections,
              (QStringList{u"Property Details"_qs, u"Financing"_qs, u"Income & Expenses"_qs,
                           u"Investment Assumptions"_qs, u"Assumptions"_qs}));

    // Amounts are cut and percentages have one decimal, as in the other sections: 4,500.9 reads
    // $4,500 and -1.25 reads -1.2%.
    const std::pair<QString, QString> rows[] = {
        {u"Closing Costs"_qs, u"$4,500"_qs},
        {u"After-Repair Value"_qs, u"$320,000"_qs},
        {u"Rent Growth"_qs, u"-1.2%"_qs},
        {u"Discount Rate"_qs, u"8.0%"_qs},
    };
    QStringList labels;
    std::optional<int> valuesEnd;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        const QWidget* value = label->buddy();
        if (!value) {
            continue;
        }
        const int end = value->mapTo(&view, QPoint(value->width(), 0)).x();
        // Runs over the rows of every section, not just the new one, so adding the assumptions
        // must not shift the common right edge.
        EXPECT_EQ(end, valuesEnd.value_or(end)) << label->text().toStdString();
        valuesEnd = end;
        // The labels are direct children of their group box, which is how the rows of this section
        // are told apart from the others.
        if (label->parentWidget() == section) {
            labels.append(label->text());
            EXPECT_EQ(value->accessibleName(), view.valueText(label->text()));
        }
    }
    ASSERT_EQ(labels.size(), std::ssize(rows));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels.at(i), rows[i].first);
        EXPECT_EQ(view.valueText(rows[i].first), rows[i].second);
    }
    EXPECT_EQ(view.valueText(u"Rehab Cost"_qs), QString()) << "unset: not listed";

    // Another set of assumptions replaces the rows; none removes the section.
    deal = workedDeal(6);
    // The new deal has no closing costs, so the old row must disappear and not merely be joined by
    // the new one.
    deal.sellingCostRate = 5.5;
    view.setDeal(deal);
    ASSERT_NE(view.assumptionsSection(), nullptr);
    EXPECT_EQ(view.valueText(u"Selling Costs"_qs), u"5.5%"_qs);
    EXPECT_EQ(view.valueText(u"Closing Costs"_qs), QString());
    view.setDeal(workedDeal(6));
    EXPECT_EQ(view.assumptionsSection(), nullptr);
    // Counted without processing events, so the removed section must already have left the widget
    // tree. A box waiting for deleteLater() would still be found here.
    EXPECT_EQ(view.findChildren<QGroupBox*>().size(), 4);
}

// The pro forma's sections of a deal that sets its inputs: the inputs it sets, the figures once
// the background calculation has them, and the sources and uses; a deal without them shows the
// tab as before and asks for no calculation.
TEST_F(DetailsViewTest, ProFormaSectionsShowOnlyForADealThatSetsItsInputs)
{
    // Records each request and leaves its result open until finish() is called. It is declared
    // before the view because the view's callback refers to it and must not outlive it.
    ManualCalculation calculation;
    DetailsView view(workedDeal(6));
    view.setCalculation([&calculation](const Deal& deal) { return calculation(deal); });
    view.resize(600, 1200);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.financingExitSection(), nullptr);
    EXPECT_EQ(view.sourcesAndUsesSection(), nullptr);
    EXPECT_EQ(calculation.callCount(), 0) << "nothing new to calculate";
    // Remembers the label width of the plain layout. The longer pro forma labels widen the column,
    // and the end of the test checks that it shrinks back to this value.
    const int plainLabelWidth = [&view] {
        for (const QLabel* label : view.findChildren<QLabel*>()) {
            if (label->buddy()) {
                return label->minimumWidth();
            }
        }
        return 0;
    }();

    Deal deal = workedDeal(6);
    deal.closingCosts = 4500;
    deal.units = 4;
    deal.exitCapRate = 6.5;
    deal.interestOnlyYears = 2;
    // Two entries of year 2 add up; the years are listed in order.
    deal.capex = {
        {.year = 2, .amount = 10000}, {.year = 1, .amount = 2500}, {.year = 2, .amount = 500}};
    // The values all differ from the deal's own loan terms, so a row that read the wrong loan
    // would show a wrong text.
    deal.refinance = Refinance{.year = 3,
                               .loanToValue = 70,
                               .interestRate = 5.25,
                               .loanTerm = 25,
                               .interestOnlyYears = 1,
                               .costRate = 1.5};
    view.setDeal(deal);
    QCoreApplication::processEvents();
    ASSERT_NE(view.financingExitSection(), nullptr);
    ASSERT_NE(view.sourcesAndUsesSection(), nullptr);
    // The inputs and the sources and uses need nothing but the deal, so they are there already;
    // the figures have to wait for the calculation.
    EXPECT_EQ(view.figuresSection(), nullptr) << "not before the figures arrive";
    ASSERT_EQ(calculation.callCount(), 1);
    // The calculation must get the deal as it was set, including both entries for year 2, which
    // are added up only for display.
    EXPECT_EQ(calculation.dealOf(0), deal);

    // The year 2 row is 10,000 + 500 = 10,500, and year 1 comes first although it was entered
    // second. The refinance fields follow the deal's own.
    const std::pair<QString, QString> inputs[] = {
        {u"Units"_qs, u"4"_qs},
        {u"Interest-Only Years"_qs, u"2 years"_qs},
        {u"Exit Cap Rate"_qs, u"6.50%"_qs},
        {u"Capital Spending, Year 1"_qs, u"$2,500"_qs},
        {u"Capital Spending, Year 2"_qs, u"$10,500"_qs},
        {u"Refinance Year"_qs, u"3"_qs},
        {u"Refinance Loan-to-Value"_qs, u"70.0%"_qs},
        {u"Refinance Interest Rate"_qs, u"5.25%"_qs},
        {u"Refinance Loan Term"_qs, u"25 years"_qs},
        {u"Refinance Interest-Only Years"_qs, u"1 years"_qs},
        {u"Refinance Cost Rate"_qs, u"1.50%"_qs},
    };
    QStringList labels;
    // Searching inside the section leaves out the rows of the others, such as the closing costs,
    // which belong to the assumptions.
    for (const QLabel* label : view.financingExitSection()->findChildren<QLabel*>()) {
        if (label->buddy()) {
            labels.append(label->text());
        }
    }
    ASSERT_EQ(labels.size(), std::ssize(inputs));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels.at(i), inputs[i].first);
        EXPECT_EQ(view.valueText(inputs[i].first), inputs[i].second);
    }

    // These figures are made up, not calculated, since the test is about how they are displayed.
    // Cutting goes towards zero here too: 5,625.4 reads $5,625 and -1,234.5 reads $-1,234.
    UnderwritingMetrics figures;
    figures.pricePerUnit = 75000;
    figures.noiPerUnit = 5625.4;
    figures.rentPerUnit = 625;
    figures.refinanceProceeds = -1234.5;
    figures.exitValue = 361000;
    calculation.finish(0, CalculationResult::success(5, 10, 1000, 7, 1.3, 70, figures));
    // The result reaches the view through the event loop, so the section does not exist before
    // events are processed.
    QCoreApplication::processEvents();
    render(view, QStringLiteral("details-pro-forma"));
    ASSERT_NE(view.figuresSection(), nullptr);
    // The sections top to bottom.
    QList<QGroupBox*> boxes = view.findChildren<QGroupBox*>();
    // The figures section is created last but belongs above the sources and uses, so creation
    // order would be misleading. Sorting by the top edge gives the order the user sees.
    std::ranges::sort(boxes, {},
                      [&view](const QGroupBox* box) { return box->mapTo(&view, QPoint()).y(); });
    QStringList sections;
    for (const QGroupBox* box : boxes) {
        sections.append(QString(box->title()).replace(u"&&"_qs, u"&"_qs));
    }
    EXPECT_EQ(sections,
              (QStringList{u"Property Details"_qs, u"Financing"_qs, u"Income & Expenses"_qs,
                           u"Investment Assumptions"_qs, u"Assumptions"_qs, u"Financing & Exit"_qs,
                           u"Pro Forma Figures"_qs, u"Sources and Uses"_qs}));
    for (const auto& [label, text] : {std::pair{u"Price per Unit"_qs, u"$75,000"_qs},
                                      std::pair{u"NOI per Unit"_qs, u"$5,625"_qs},
                                      std::pair{u"Monthly Rent per Unit"_qs, u"$625"_qs},
                                      std::pair{u"Refinance Proceeds"_qs, u"$-1,234"_qs},
                                      std::pair{u"Exit Value"_qs, u"$361,000"_qs}}) {
        EXPECT_EQ(view.valueText(label), text) << label.toStdString();
    }

    // Every section's values end on one line, the longer labels of the new ones included.
    std::optional<int> valuesEnd;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (const QWidget* value = label->buddy()) {
            const int end = value->mapTo(&view, QPoint(value->width(), 0)).x();
            EXPECT_EQ(end, valuesEnd.value_or(end)) << label->text().toStdString();
            valuesEnd = end;
        }
    }

    // Shown again, the tab asks for nothing new; a deal without the inputs drops the sections
    // and goes back to the narrower labels.
    view.hide();
    // Unlike the cash flow tab, which projects again whenever it appears, this one keeps its
    // result while the deal is unchanged, and the call count stays at 1.
    view.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(calculation.callCount(), 1);
    EXPECT_NE(view.figuresSection(), nullptr);
    // Going back to a plain deal must leave no trace: the three sections, their rows and the wider
    // label column all go.
    view.setDeal(workedDeal(6));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.financingExitSection(), nullptr);
    EXPECT_EQ(view.figuresSection(), nullptr);
    EXPECT_EQ(view.sourcesAndUsesSection(), nullptr);
    EXPECT_EQ(view.valueText(u"Units"_qs), QString());
    EXPECT_EQ(view.findChildren<QGroupBox*>().size(), 4);
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->buddy()) {
            EXPECT_EQ(label->minimumWidth(), plainLabelWidth) << label->text().toStdString();
        }
    }
}

// Sources and uses by hand: uses are the price, closing costs and rehab (and the acquisition
// fee with a syndication); sources the loan and the equity; a "Difference" line when the two
// totals differ.
TEST_F(DetailsViewTest, SourcesAndUsesAddUpOrShowTheirDifference)
{
    // A change to the base deal and the lines to look up afterwards. A case lists just the lines
    // that matter to it.
    struct Case
    {
        const char* what;
        std::function<void(Deal&)> change;
        std::vector<std::pair<const char*, const char*>> lines;
    };
    // Uses are 300,000 + 4,500 + 20,000 = 324,500. Equity is the down payment plus both costs,
    // 84,500, and does not grow to cover a smaller loan: with 230,000 the sources reach 314,500,
    // and the difference, sources minus uses, is -10,000. The syndication's fee is 2 percent of
    // the price, 6,000, which raises the equity to 90,500, split 90 to 10 into 81,450 and 9,050.
    const Case cases[] = {
        {"balanced",
         [](Deal&) {},
         {{"Purchase Price", "$300,000"},
          {"Closing Costs", "$4,500"},
          {"Rehab Cost", "$20,000"},
          {"Total Uses", "$324,500"},
          {"Loan", "$240,000"},
          {"Equity", "$84,500"},
          {"Total Sources", "$324,500"}}},
        {"a loan that leaves a gap",
         [](Deal& deal) { deal.loanAmount = 230000; },
         {{"Total Uses", "$324,500"},
          {"Loan", "$230,000"},
          {"Equity", "$84,500"},
          {"Total Sources", "$314,500"},
          {"Difference", "$-10,000"}}},
        {"a syndication: the fee is a use, the equity split",
         [](Deal& deal) {
             // Starts from the standard terms and sets the fee rate explicitly, so the expected
             // $6,000 does not depend on the standard fee.
             deal.syndication = Syndication::standard();
             deal.syndication->acquisitionFeeRate = 2;
         },
         {{"Acquisition Fee", "$6,000"},
          {"Total Uses", "$330,500"},
          {"Loan", "$240,000"},
          {"LP Equity", "$81,450"},
          {"GP Equity", "$9,050"},
          {"Equity", ""},
          {"Total Sources", "$330,500"},
          {"Difference", ""}}},
    };
    DetailsView view(workedDeal(6));
    // A default-constructed future carries no result, so no figures arrive. The sources and uses
    // must come from the deal alone.
    view.setCalculation([](const Deal&) { return QFuture<CalculationResult>(); });
    view.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal deal = workedDeal(6);
        deal.closingCosts = 4500;
        deal.rehabCost = 20000;
        // Units are one of the inputs that bring up the pro forma sections. Closing costs alone do
        // not, as the list of five sections in AssumptionsListOnlyTheSetFields shows.
        deal.units = 2;
        // Applied after the common values, so that a case can override any of them.
        c.change(deal);
        view.setDeal(deal);
        ASSERT_NE(view.sourcesAndUsesSection(), nullptr);
        for (const auto& [line, text] : c.lines) {
            // Read straight after setDeal(), so the lines must be built within that call and not
            // on a later event.
            EXPECT_EQ(view.sourcesAndUsesText(QString::fromUtf8(line)), QString::fromUtf8(text))
                << line;
        }
        // The description is a char pointer; without the string_view the comparison would be
        // between addresses, not texts.
        if (std::string_view(c.what) == "balanced") {
            EXPECT_EQ(view.sourcesAndUsesText(u"Difference"_qs), QString()) << "they balance";
            EXPECT_EQ(view.sourcesAndUsesText(u"Acquisition Fee"_qs), QString());
        }
    }
}

} // namespace
