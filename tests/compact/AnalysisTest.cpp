/*
 * Checks the investment metrics of a deal twice: as plain numbers from the static functions of
 * AnalysisView, and as the text, colour and symbol of the cards that show them. Most cases start
 * from the sample deal and change a few fields, so an expected value can be worked out from the
 * sample's own figures. Cards are addressed by position, in the order cash-on-cash, IRR, NPV, cap
 * rate, debt coverage and score, so reordering them in the view breaks these tests. Later cases
 * cover results that are not finite and the help texts.
 */
#include "compact/AnalysisView.h"
#include "compact/MetricCardView.h"
#include "tests/compact/CompactTestSupport.h"
#include "widgets/Palette.h"

#include <cmath>
#include <limits>
#include <QToolButton>

namespace palette = glimmox::palette;
using glimmox::compact::AnalysisView;
using glimmox::compact::Deal;
using glimmox::compact::MetricCardView;

namespace {

// Inherits the US English locale, which expected texts such as "$31,865" depend on.
class CompactAnalysis : public compact_test::CompactTest
{
protected:
    // Collects the card texts in card order, so one comparison covers the whole view and a failure
    // shows the full list.
    QStringList values(const AnalysisView& view) const
    {
        QStringList texts;
        for (const MetricCardView* card : view.cards()) {
            texts.append(card->value());
        }
        return texts;
    }
};

} // namespace

TEST_F(CompactAnalysis, MetricsOfTheSampleDeal)
{
    const Deal deal = compact_test::sampleDeal();
    // Rent of 30,000 a year less 5 % vacancy and 6,000 expenses leaves an operating income of
    // 22,500. Loan payments of 18,203.56 bring that down to 4,296.44, which is 7.16 % of the
    // 60,000 paid down.
    EXPECT_NEAR(AnalysisView::cashOnCashReturn(deal), 7.160734872337665, 1e-9);
    EXPECT_NEAR(AnalysisView::irr(deal), 18.77369981139095, 1e-9);
    // Discounts the projected yearly flows at 8 %, with the down payment as an undiscounted
    // outflow in year 0.
    EXPECT_NEAR(AnalysisView::npv(deal), 31865.27447132997, 1e-6);
    // 22,500 of operating income over the price of 300,000; the loan plays no part in it.
    EXPECT_NEAR(AnalysisView::capRate(deal), 7.5, 1e-9);
    // The same 22,500 over the 18,203.56 of yearly payments.
    EXPECT_NEAR(AnalysisView::debtCoverageRatio(deal), 1.236022027633383, 1e-9);
    // Cash-on-cash 10, IRR 20, cap rate 15, NPV 12, debt coverage 4.
    EXPECT_EQ(AnalysisView::glimmoxScore(deal), 61);
}

TEST_F(CompactAnalysis, ScoreEdges)
{
    Deal noDown = compact_test::sampleDeal();
    // Cash-on-cash divides by the down payment, so 0 has to give 0 rather than infinity.
    noDown.downPayment = 0;
    EXPECT_EQ(AnalysisView::cashOnCashReturn(noDown), 0);

    // Without a loan the coverage ratio is 0 and earns nothing: 30 + 25 + 15 + 15 + 0.
    Deal noLoan = compact_test::sampleDeal();
    // With no payments to make, cash-on-cash rises to 22,500 / 60,000 = 37.5 % and earns its full
    // 30 points.
    noLoan.loanAmount = 0;
    EXPECT_EQ(AnalysisView::debtCoverageRatio(noLoan), 0);
    EXPECT_EQ(AnalysisView::glimmoxScore(noLoan), 85);

    // Changed so that each metric reaches its top band: 30 + 25 + 20 + 15 + 10 = 100. The bands
    // alone add up to the maximum, so no cap is needed to stay within it.
    Deal excellent = compact_test::sampleDeal();
    excellent.downPayment = 30'000;
    excellent.loanAmount = 100'000;
    excellent.interestRate = 4;
    excellent.monthlyRent = 3'500;
    excellent.appreciation = 4;
    excellent.holdPeriod = 10;
    EXPECT_EQ(AnalysisView::glimmoxScore(excellent), 100) << "the highest score, unclamped";

    Deal noPrice = compact_test::sampleDeal();
    // The loan stays at 240,000, so the sale brings in nothing while about 224,666 is still owed.
    // That turns year 5 into a loss of some 217,546 and the NPV negative.
    noPrice.purchasePrice = 0;
    EXPECT_EQ(AnalysisView::capRate(noPrice), 0);
    const AnalysisView view(noPrice);
    EXPECT_EQ(view.cards()[3]->value(), QStringLiteral("0.0%"));
    EXPECT_EQ(view.cards()[3]->color(), palette::red());
    // The minus sign stands between the dollar sign and the digits.
    EXPECT_EQ(view.cards()[2]->value(), QStringLiteral("$-190,627")) << "a negative NPV";
    EXPECT_EQ(view.cards()[2]->color(), palette::red());
}

// A metric must exceed its limit to earn the better colour, while a score reaches its band on the
// limit itself: cash-on-cash of exactly 10 stays orange, but a score of exactly 80 is already
// purple. The cases sit on both sides of most limits, so swapping > and >= shows up.
TEST_F(CompactAnalysis, ColourRulesAreStrictAndTheScoreBandsInclusive)
{
    // The colours are computed while the table is built; the loop only compares them, and the name
    // identifies a failing row.
    struct Case
    {
        const char* name;
        QColor actual;
        QColor expected;
    };
    const Case cases[] = {
        {"cash-on-cash 10.01", AnalysisView::cashOnCashColor(10.01), palette::green()},
        {"cash-on-cash 10", AnalysisView::cashOnCashColor(10), palette::orange()},
        {"cash-on-cash 5.01", AnalysisView::cashOnCashColor(5.01), palette::orange()},
        {"cash-on-cash 5", AnalysisView::cashOnCashColor(5), palette::red()},
        {"IRR 15.01", AnalysisView::irrColor(15.01), palette::green()},
        {"IRR 15", AnalysisView::irrColor(15), palette::orange()},
        {"IRR 10", AnalysisView::irrColor(10), palette::red()},
        {"NPV 0.01", AnalysisView::npvColor(0.01), palette::green()},
        {"NPV 0", AnalysisView::npvColor(0), palette::red()},
        {"cap rate 6.01", AnalysisView::capRateColor(6.01, 1), palette::green()},
        {"cap rate 6", AnalysisView::capRateColor(6, 1), palette::orange()},
        {"cap rate 4", AnalysisView::capRateColor(4, 1), palette::red()},
        {"cap rate without a price", AnalysisView::capRateColor(12, 0), palette::red()},
        {"coverage 1.26", AnalysisView::debtCoverageColor(1.26), palette::green()},
        {"coverage 1.25", AnalysisView::debtCoverageColor(1.25), palette::orange()},
        {"coverage 1", AnalysisView::debtCoverageColor(1), palette::red()},
        {"score 80", AnalysisView::scoreColor(80), palette::purple()},
        {"score 79", AnalysisView::scoreColor(79), palette::blue()},
        {"score 60", AnalysisView::scoreColor(60), palette::blue()},
        {"score 59", AnalysisView::scoreColor(59), palette::orange()},
        {"score 40", AnalysisView::scoreColor(40), palette::orange()},
        {"score 39", AnalysisView::scoreColor(39), palette::red()},
    };
    // EXPECT lets the remaining rows run after a mismatch.
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST_F(CompactAnalysis, CardsShowValuesColoursAndSymbols)
{
    AnalysisView view(compact_test::sampleDeal());
    view.resize(760, 420);
    view.show();
    // Also runs the pending layout events, which the position checks further down need.
    compact_test::render(&view, QStringLiteral("analysis"));

    // Percentages are rounded to one decimal, the NPV to whole dollars and coverage to two
    // decimals: 18.77 becomes "18.8%" and 1.236 becomes "1.24".
    EXPECT_EQ(values(view), QStringList({QStringLiteral("7.2%"), QStringLiteral("18.8%"),
                                         QStringLiteral("$31,865"), QStringLiteral("7.5%"),
                                         QStringLiteral("1.24"), QStringLiteral("61")}));
    // Coverage of 1.236 lies between 1 and 1.25, hence orange; the score of 61 has just passed 60,
    // hence blue.
    const QList<QColor> colours = {palette::orange(), palette::green(),  palette::green(),
                                   palette::green(),  palette::orange(), palette::blue()};
    const QStringList icons = {QStringLiteral("percent"),
                               QStringLiteral("chart.line.uptrend.xyaxis"),
                               QStringLiteral("dollarsign.circle"),
                               QStringLiteral("building.2"),
                               QStringLiteral("shield"),
                               QStringLiteral("sparkles")};
    for (qsizetype i = 0; i < view.cards().size(); ++i) {
        EXPECT_EQ(view.cards()[i]->color(), colours[i]) << view.cards()[i]->title().toStdString();
        EXPECT_EQ(view.cards()[i]->icon(), icons[i]);
    }

    // Row by row, three to a row.
    EXPECT_EQ(view.cards()[0]->y(), view.cards()[2]->y());
    EXPECT_LT(view.cards()[0]->x(), view.cards()[1]->x());
    // The fourth card starts the second row.
    EXPECT_GT(view.cards()[3]->y(), view.cards()[0]->y());

    Deal changed = compact_test::sampleDeal();
    changed.loanAmount = 0;
    // A new deal must refresh text and colour of a view already on screen, not just of one newly
    // built.
    view.setDeal(changed);
    EXPECT_EQ(view.cards()[5]->value(), QStringLiteral("85"));
    EXPECT_EQ(view.cards()[5]->color(), palette::purple());
    EXPECT_EQ(view.cards()[4]->value(), QStringLiteral("0.00"));
}

TEST_F(CompactAnalysis, NumbersThatAreNoNumbersShowADash)
{
    // An infinite loan makes the payment infinite and the projection with it.
    Deal deal = compact_test::sampleDeal();
    deal.loanAmount = std::numeric_limits<double>::infinity();
    const AnalysisView view(deal);
    // Looks at all cards, since one infinite input spreads through several metrics; the checks
    // after the loop then fix the exact text of two of them.
    for (const MetricCardView* card : view.cards()) {
        EXPECT_FALSE(card->value().contains(QStringLiteral("nan"), Qt::CaseInsensitive))
            << card->title().toStdString();
        EXPECT_FALSE(card->value().contains(QStringLiteral("inf"), Qt::CaseInsensitive))
            << card->title().toStdString();
    }
    EXPECT_EQ(view.cards()[0]->value(), QStringLiteral("\u2014"));
    EXPECT_EQ(view.cards()[0]->color(), palette::red());
    // The currency sign stays in front of the dash, unlike on the cash-on-cash card, which drops
    // its percent sign.
    EXPECT_EQ(view.cards()[2]->value(), QStringLiteral("$\u2014"));
    EXPECT_EQ(view.cards()[2]->color(), palette::red());

    // Without a price the IRR iteration runs off to infinity: a dash, in red rather than green.
    Deal noPrice = compact_test::sampleDeal();
    noPrice.purchasePrice = 0;
    const AnalysisView unpriced(noPrice);
    // Makes sure the deal still yields a non-finite rate; otherwise the dash expected below would
    // test nothing.
    ASSERT_FALSE(std::isfinite(AnalysisView::irr(noPrice)));
    EXPECT_EQ(unpriced.cards()[1]->value(), QStringLiteral("\u2014"));
    EXPECT_EQ(unpriced.cards()[1]->color(), palette::red());
}

TEST_F(CompactAnalysis, HelpTexts)
{
    // The first six entries follow the order of the cards, because the loop at the end pairs them
    // by index. The last two reach the fallback text: "irr" shows that the lookup is
    // case-sensitive, "Cash Flow" is a title with no entry.
    const std::pair<const char*, const char*> texts[] = {
        {"Cash-on-Cash Return",
         "Cash-on-Cash Return measures the annual pre-tax cash flow earned on the cash invested "
         "in a property.\n\nFormula: Annual Cash Flow \u00F7 Total Cash Invested \u00D7 100\n\n"
         "Good: >10% | Great: >15% | Excellent: >20%"},
        {"IRR",
         "Internal Rate of Return (IRR) is the annual rate of growth an investment is expected "
         "to generate.\n\nIt considers the time value of money and all cash flows throughout the "
         "investment period.\n\nGood: >12% | Great: >18% | Excellent: >25%"},
        {"NPV",
         "Net Present Value (NPV) shows the difference between the present value of cash inflows "
         "and outflows.\n\nPositive NPV = Profitable investment\nNegative NPV = Loss-making "
         "investment\n\nHigher NPV = Better investment opportunity"},
        {"Cap Rate",
         "Capitalization Rate measures a property's natural rate of return based on its Net "
         "Operating Income.\n\nFormula: Net Operating Income \u00F7 Purchase Price \u00D7 100\n\n"
         "Good: >6% | Great: >8% | Excellent: >10%"},
        {"Debt Coverage Ratio",
         "Debt Service Coverage Ratio measures the property's ability to pay its debt "
         "obligations.\n\nFormula: Net Operating Income \u00F7 Annual Debt Service\n\nMinimum: "
         "1.25 | Good: 1.5+ | Excellent: 2.0+"},
        {"Glimmox Score",
         "Glimmox Score is a proprietary metric combining all key investment indicators.\n\n"
         "Scoring: Cash-on-Cash (30%), IRR (25%), Cap Rate (20%), NPV (15%), DCR (10%)\n\nGood: "
         "60+ | Great: 80+ | Glimmox Starvel: 90+"},
        {"irr", "Financial metric for investment analysis"},
        {"Cash Flow", "Financial metric for investment analysis"},
    };
    // The strings hold non-ASCII signs such as the division sign, so they are converted as UTF-8.
    for (const auto& [title, text] : texts) {
        EXPECT_EQ(MetricCardView::getHelpText(QString::fromUtf8(title)), QString::fromUtf8(text))
            << title;
    }

    // Each card and its "?" button explain the card's own metric.
    const AnalysisView view(compact_test::sampleDeal());
    // Guards the indexing below: with more cards the loop would run on into the fallback entries.
    ASSERT_EQ(view.cards().size(), 6);
    for (qsizetype i = 0; i < view.cards().size(); ++i) {
        const MetricCardView* card = view.cards()[i];
        EXPECT_EQ(card->title(), QString::fromUtf8(texts[i].first));
        EXPECT_EQ(card->toolTip(), QString::fromUtf8(texts[i].second));
        // Searching inside the card makes sure the button found is its own and not a neighbour's.
        const auto* help = compact_test::byText<QToolButton>(card, QStringLiteral("?"));
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->toolTip(), QString::fromUtf8(texts[i].second));
        // A screen reader hears "Help: IRR" and then the help text as its description.
        EXPECT_EQ(help->accessibleName(), QStringLiteral("Help: ") + card->title());
        EXPECT_EQ(help->accessibleDescription(), help->toolTip());
    }
}
