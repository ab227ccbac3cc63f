// "Maximum Offer...": the sheet over the selected deal, its targets remembered
// in the deal, the price found, and "Apply" with its undo.
#include "engine/MaxOffer.h"

#include "engine/FinancialCalculator.h"
#include "model/Money.h"
#include "screens/MaxOfferSheet.h"
#include "tests/app/AppFixture.h"
#include "tests/support/WorkedExample.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUndoStack>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Drives the sheet as a user would: open it from the menu action, tick a target and set its value,
// press compute, wait for the result, then apply or reject. Expected prices are not written down;
// each test calls MaxOffer::solve on the same deal and targets and compares the sheet with that.
// Computing stores the targets in the selected deal as one undo step, and applying stores the
// price as another. Because targets stay in the deal, a later sheet opens with them, and a test
// that reopens it must reckon with that.
class MaxOfferTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // The default locale must be set before the application starts, since widgets take it when
        // they are made. The expected texts, such as the dollar amounts, then do not depend on the
        // machine's own language.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        // Goes back to the system locale after the application is gone, so the next suite in this
        // process does not inherit US English.
        QLocale::setDefault(QLocale::system());
    }

    MaxOfferSheet* openSheet()
    {
        // Triggers the action and takes the sheet found in front. A missing sheet is recorded with
        // EXPECT, because ASSERT cannot be used in a function that returns a value; callers
        // therefore assert on the pointer before they use it.
        actions().maxOffer->trigger();
        auto* sheet = frontDialog<MaxOfferSheet>();
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }

    static void setTarget(MaxOfferSheet& sheet, OfferTarget target, double value)
    {
        // Works through the widgets, so the checkbox's own signals run. A box that is already
        // ticked, for example from a remembered target, is left alone, as another click would
        // clear it.
        QCheckBox* box = sheet.targetBox(target);
        if (!box->isChecked()) {
            // Clicks 8 pixels from the left, on the tick mark. The middle of the widget can lie
            // beyond the end of a short label, where a checkbox ignores the click.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        ASSERT_TRUE(box->isChecked());
        // A target's field is either a decimal or a whole-number spin box. For the latter the cast
        // drops the fraction, so 5000 arrives unchanged but 1.2 would arrive as 1.
        if (auto* number = qobject_cast<QDoubleSpinBox*>(sheet.targetField(target))) {
            number->setValue(value);
        } else {
            qobject_cast<QSpinBox*>(sheet.targetField(target))->setValue(static_cast<int>(value));
        }
    }

    static void computeAndWait(MaxOfferSheet& sheet)
    {
        QTest::mouseClick(sheet.computeButton(), Qt::LeftButton);
        // qWaitFor keeps the event loop running while it polls, so the result can reach the sheet;
        // a blocking wait would hold it up. It gives up after 10 seconds. A failed ASSERT here
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isComputing(); }, 10000));
        QCoreApplication::processEvents();
    }

    static void saveShot(QWidget& widget, const QString& name)
    {
        // Pictures are written only when the variable names a folder, which is created if needed;
        // the name "max-offer" becomes app-max-offer.png there. An ordinary run writes nothing.
        const QString folder = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            widget.grab().save(QDir(folder).filePath(u"app-"_s + name + u".png"_s));
        }
    }
};

TEST_F(MaxOfferTest, ApplySetsThePriceUndoablyAndTheTargetsAreRemembered)
{
    EXPECT_FALSE(actions().maxOffer->isEnabled());
    Deal deal = examples::workedDeal(6);
    // 6000 is 2 % of the worked deal's price of 300000. It is set so that the closing costs take
    // part in the comparison with the solver's deal after Apply.
    deal.closingCosts = 6000;
    store().addDeal(deal);
    EXPECT_TRUE(actions().maxOffer->isEnabled());

    MaxOfferSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    for (const OfferTarget target :
         {OfferTarget::cashOnCash, OfferTarget::irr, OfferTarget::debtCoverageRatio,
          OfferTarget::monthlyCashFlow, OfferTarget::glimmoxScore}) {
        EXPECT_FALSE(sheet->targetBox(target)->isChecked());
        EXPECT_EQ(sheet->targetField(target)->accessibleName(), sheet->targetBox(target)->text());
        EXPECT_EQ(sheet->targetBox(target)->accessibleName(), sheet->targetBox(target)->text());
    }
    setTarget(*sheet, OfferTarget::irr, 15);
    setTarget(*sheet, OfferTarget::debtCoverageRatio, 1.2);
    computeAndWait(*sheet);

    // Targets not named here stay unset, so the comparison below also fails if the sheet stored
    // one that was not ticked.
    const OfferTargets targets{.irr = 15, .debtCoverageRatio = 1.2};
    EXPECT_EQ(store().selectedDeal()->offerTargets, targets);
    // Solved from the stored deal before Apply is pressed, while it still has today's price.
    // Everything checked after Apply is measured against this one outcome.
    const MaxOfferOutcome expected = MaxOffer::solve(*store().selectedDeal(), targets);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(sheet->resultLabel()->text(),
              u"Highest price: "_s + wholeDollarText(expected->price));
    EXPECT_TRUE(sheet->figuresTable()->isVisible());
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    saveShot(*sheet, u"max-offer"_s);

    // A copy, not a reference to the store's deal: it holds the price from before Apply for the
    // last check, after both undo steps.
    const Deal remembered = *store().selectedDeal();
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(frontDialog<MaxOfferSheet>(), nullptr);
    const Deal priced = *store().selectedDeal();
    // Apply must take over the solver's whole deal: the down payment, loan and closing costs that
    // go with the new price, not the price alone.
    EXPECT_EQ(priced.purchasePrice, expected->price);
    EXPECT_EQ(priced.downPayment, expected->deal.downPayment);
    EXPECT_EQ(priced.loanAmount, expected->deal.loanAmount);
    EXPECT_EQ(priced.closingCosts, expected->deal.closingCosts);
    EXPECT_EQ(priced.offerTargets, targets);
    EXPECT_EQ(store().undoStack()->undoText(), u"Apply Maximum Offer"_s);

    // Undo puts the old price back and keeps the remembered targets; a second
    // undo forgets them.
    actions().undo->trigger();
    EXPECT_EQ(store().selectedDeal()->purchasePrice, 300000.0);
    EXPECT_EQ(store().selectedDeal()->downPayment, 60000.0);
    EXPECT_EQ(store().selectedDeal()->offerTargets, targets);
    EXPECT_EQ(store().undoStack()->undoText(), u"Change Offer Targets"_s);

    // The sheet opens on the remembered targets.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->targetBox(OfferTarget::irr)->isChecked());
    EXPECT_EQ(qobject_cast<QDoubleSpinBox*>(sheet->targetField(OfferTarget::irr))->value(), 15.0);
    EXPECT_FALSE(sheet->targetBox(OfferTarget::cashOnCash)->isChecked());
    EXPECT_FALSE(sheet->targetField(OfferTarget::cashOnCash)->isEnabled());
    // Rejecting must leave no undo step behind, since the next undo is expected to take back the
    // targets.
    sheet->reject();

    actions().undo->trigger();
    EXPECT_FALSE(store().selectedDeal()->offerTargets.any());
    EXPECT_EQ(store().selectedDeal()->purchasePrice, remembered.purchasePrice);
}

// The investors' IRR is a target of a deal with a syndication only; the price found is the
// engine's, and a deal whose structure is gone neither offers the target nor forgets it.
TEST_F(MaxOfferTest, AnLpIrrTargetForADealWithASyndication)
{
    Deal deal = examples::workedDeal(6);
    deal.syndication = Syndication::standard();
    store().addDeal(deal);
    MaxOfferSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QCheckBox* lpIrr = sheet->targetBox(OfferTarget::lpIrr);
    // targetBox() gives null for a target the sheet does not offer, so this shows that the target
    // exists for this deal; the reopened sheet below checks the opposite.
    ASSERT_NE(lpIrr, nullptr);
    EXPECT_EQ(lpIrr->text(), u"LP IRR at least"_s);
    EXPECT_EQ(sheet->targetField(OfferTarget::lpIrr)->accessibleName(), lpIrr->text());
    setTarget(*sheet, OfferTarget::lpIrr, 14);
    computeAndWait(*sheet);
    const OfferTargets targets{.lpIrr = 14};
    EXPECT_EQ(store().selectedDeal()->offerTargets, targets);
    const MaxOfferOutcome expected = MaxOffer::solve(*store().selectedDeal(), targets);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(sheet->resultLabel()->text(),
              u"Highest price: "_s + wholeDollarText(expected->price));
    sheet->reject();

    Deal without = *store().selectedDeal();
    without.syndication.reset();
    store().updateDeal(without);
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->targetBox(OfferTarget::lpIrr), nullptr);
    setTarget(*sheet, OfferTarget::irr, 10);
    computeAndWait(*sheet);
    // The extra parentheses keep the comma between the two targets from splitting the macro's
    // arguments. Computing with IRR 10 must add to the stored targets, not replace the set with
    // the boxes on show.
    EXPECT_EQ(store().selectedDeal()->offerTargets, (OfferTargets{.irr = 10, .lpIrr = 14}))
        << "the LP IRR target is kept for when the deal has a structure again";
    EXPECT_TRUE(sheet->resultLabel()->text().startsWith(u"Highest price: "_s))
        << sheet->resultLabel()->text().toStdString();
    sheet->reject();
}

TEST_F(MaxOfferTest, NoPriceMeetsTheTargetsAndTheFailingOneIsNamed)
{
    store().addDeal(examples::workedDeal(6));
    MaxOfferSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);

    // Without a target there is nothing to compute.
    QTest::mouseClick(sheet->computeButton(), Qt::LeftButton);
    // Read straight after the click, with no wait: the refusal has to come at once, without a
    // computation being started.
    EXPECT_EQ(sheet->resultLabel()->text(), u"Choose at least one target."_s);
    EXPECT_FALSE(store().selectedDeal()->offerTargets.any());

    // $2,500 of rent can never give $5,000 a month.
    setTarget(*sheet, OfferTarget::monthlyCashFlow, 5000);
    computeAndWait(*sheet);
    // The outcome has two layers: the outer one is empty until something was computed, the inner
    // one holds either a price or a failure. Both must be checked before error() is read.
    ASSERT_TRUE(sheet->outcome().has_value());
    ASSERT_FALSE(sheet->outcome()->has_value());
    EXPECT_EQ(sheet->resultLabel()->text().split(u'\n').first(), u"No price meets every target"_s);
    // What fails at $1 is named: the target, or the calculation's own error there.
    const MaxOfferFailure& failure = sheet->outcome()->error();
    const MaxOfferOutcome direct =
        MaxOffer::solve(*store().selectedDeal(), store().selectedDeal()->offerTargets);
    ASSERT_FALSE(direct.has_value());
    EXPECT_EQ(failure.failingTarget, direct.error().failingTarget);
    EXPECT_EQ(failure.calculationError, direct.error().calculationError);
    ASSERT_TRUE(failure.failingTarget || failure.calculationError);
    // value(1) gives an empty string if the label has a single line, so a missing second line
    // fails the comparison instead of stopping the program.
    const QString atOneDollar = sheet->resultLabel()->text().split(u'\n').value(1);
    if (failure.failingTarget) {
        EXPECT_EQ(atOneDollar, u"At $1: "_s + offerTargetName(*failure.failingTarget) +
                                   u" at least is not met."_s);
    } else {
        EXPECT_EQ(atOneDollar, u"At $1: "_s + *failure.calculationError);
    }
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_FALSE(sheet->figuresTable()->isVisible());
    EXPECT_EQ(store().selectedDeal()->offerTargets.monthlyCashFlow, std::optional(5000.0));
    saveShot(*sheet, u"max-offer-none"_s);
    sheet->reject();
}

// What stops the price is named: the target a dollar more misses, or the end of the range
// when even ten times today's price meets every target; today's figures stand beside the
// offer's, read from the same calculation as the Analysis tab's.
TEST_F(MaxOfferTest, TheLimitIsNamedAndTodaysFiguresStandBeside)
{
    store().addDeal(examples::workedDeal(6));
    // Copied before any sheet is opened, as the source of the "Today" column in both cases.
    const Deal today = *store().selectedDeal();
    struct Case
    {
        const char* what;
        OfferTarget target;
        double value;
        QString limit;
    };
    const std::vector<Case> cases{
        {"a binding IRR", OfferTarget::irr, 15,
         u"Limited by IRR at least: a dollar more misses it."_s},
        {"a floor any price meets", OfferTarget::debtCoverageRatio, 0,
         u"Limited by the search range: at most 10 times today's price."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaxOfferSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        setTarget(*sheet, c.target, c.value);
        computeAndWait(*sheet);
        ASSERT_TRUE(sheet->outcome() && sheet->outcome()->has_value());
        EXPECT_TRUE(sheet->limitLabel()->isVisible());
        EXPECT_EQ(sheet->limitLabel()->text(), c.limit);

        QTableWidget* figures = sheet->figuresTable();
        ASSERT_EQ(figures->columnCount(), 2);
        EXPECT_EQ(figures->horizontalHeaderItem(0)->text(), u"Today"_s);
        EXPECT_EQ(figures->horizontalHeaderItem(1)->text(), u"At That Price"_s);
        const CalculationResult metrics = FinancialCalculator::calculateAllMetrics(today);
        EXPECT_EQ(figures->item(0, 0)->text(), wholeDollarText(today.purchasePrice));
        EXPECT_EQ(figures->item(0, 1)->text(), wholeDollarText((*sheet->outcome())->price));
        // The score is looked up as the last row, whatever the number of rows above it.
        EXPECT_EQ(figures->item(figures->rowCount() - 1, 0)->text(),
                  QString::number(metrics.glimmoxScore()));
        saveShot(*sheet, u"max-offer-limit"_s);
        sheet->reject();
        // Lets the closing of this sheet finish, so that the next openSheet() does not find the
        // old one in front.
        QCoreApplication::processEvents();
        // The next case starts from no target.
        Deal cleared = *store().selectedDeal();
        // Without this the IRR target of 15 from the first case would still be ticked in the
        // second, and would limit the price before the search range does.
        cleared.offerTargets = {};
        store().updateDeal(cleared);
    }
}

} // namespace
} // namespace glimmox::testing
