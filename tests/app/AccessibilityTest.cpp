// The window as a screen reader walks it: every focusable element named, every image named
// or hidden, tables readable without warnings, on every screen the user can reach.
#include "screens/CompareDealsWindow.h"
#include "screens/DealDetailView.h"
#include "screens/DealInputView.h"
#include "screens/LoanSizingSheet.h"
#include "screens/MaxOfferSheet.h"
#include "screens/MetricCardView.h"
#include "screens/ProFormaView.h"
#include "screens/RiskView.h"
#include "screens/SensitivityView.h"
#include "screens/SidebarView.h"
#include "screens/SyndicationView.h"
#include "tests/app/AppFixture.h"
#include "tests/support/AccessibilityAudit.h"

#include <QAccessible>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Drives the running application to one screen after another and audits the accessibility tree at
// each stop. Each test adds its deals, then opens tabs, sheets and menus through keys, clicks and
// actions. The first two tests hand the widget to be walked to expectNoFaults, while the third
// questions the metric cards' own interfaces. Steps build on one another within a test, because
// the deals and the selection carry over, and a dialog is dismissed before the next one opens.
class AccessibilityTest : public AppFixture
{
public:
    // Faults are reported with EXPECT, so one bad screen does not stop the walk over the remaining
    // ones. `where` names the stop in the failure message.
    void expectNoFaults(QObject* root, const char* where)
    {
        // Queued events are handled first, so that pending layout and show events are applied
        // before the tree is read.
        QCoreApplication::processEvents();
        const QStringList faults = accessibilityFaults(root);
        EXPECT_TRUE(faults.isEmpty()) << where << ":\n"
                                      << faults.join(u'\n').toStdString() << "\n\nThe tree:\n"
                                      << accessibilityTree(root).toStdString();
    }
};

TEST_F(AccessibilityTest, EveryScreenIsNamedForAScreenReader)
{
    expectNoFaults(&window(), "empty state");

    addDeal(u"Main St Duplex"_s);
    // The tabs are walked on a deal of the sponsor's pro forma, so its sections are too.
    Deal proForma = addDeal(u"Oak Avenue"_s, 900000);
    // addDeal returned a copy, so these changes reach the window only through updateDeal below.
    proForma.units = 4;
    proForma.refinance = Refinance{.year = 2};
    store().updateDeal(proForma);
    // Qt's digit key codes are consecutive: tab 0 presses Ctrl+1 and tab 3 presses Ctrl+4.
    for (int tab = 0; tab < 4; ++tab) {
        press(Qt::Key_1 + tab, Qt::ControlModifier);
        QTest::qWait(200);
        expectNoFaults(&window(), "detail tab");
    }
    // The fifth tab stands outside the loop because it is audited twice, before a structure exists
    // and after the button has added one.
    press(Qt::Key_5, Qt::ControlModifier);
    QTest::qWait(200);
    expectNoFaults(&window(), "syndication tab without a structure");
    auto* syndication = content().detailView()->syndicationView();
    QTest::mouseClick(syndication->addStructureButton(), Qt::LeftButton);
    QTest::qWait(300);
    expectNoFaults(&window(), "syndication tab");

    press(Qt::Key_N, Qt::ControlModifier);
    DealInputView* form = content().newDealSheet();
    // A fatal assertion, since the form is used through this pointer from here on.
    ASSERT_NE(form, nullptr);
    expectNoFaults(form, "new deal form");
    QTest::mouseClick(form->moreAssumptionsButton(), Qt::LeftButton);
    QTest::qWait(50);
    expectNoFaults(form, "new deal form with More Assumptions open");
    QTest::mouseClick(form->financingExitButton(), Qt::LeftButton);
    for (QPushButton* add : form->findChildren<QPushButton*>()) {
        // The button is recognised by its visible text, so this text must match the form's label.
        if (add->text() == u"Add Entry"_s) {
            QTest::mouseClick(add, Qt::LeftButton);
        }
    }
    QTest::qWait(50);
    expectNoFaults(form, "new deal form with Financing & Exit open and a capital plan entry");
    form->reject();

    QListView* list = content().sidebar()->listView();
    emit list->customContextMenuRequested(list->visualRect(list->model()->index(0, 0)).center());
    // The search stops at the sidebar's direct children, so a menu owned by a widget deeper inside
    // is not picked up.
    auto* menu = content().sidebar()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(menu, nullptr);
    QTest::qWait(50);
    expectNoFaults(menu, "row menu");
    // The open menu is in the window's tree, under the sidebar it belongs to.
    const QString tree = accessibilityTree(&window());
    EXPECT_TRUE(tree.contains(u"PopupMenu"_s) && tree.contains(u"MenuItem \"Delete\""_s))
        << tree.toStdString();
    menu->close();
}

TEST_F(AccessibilityTest, TheDecisionWindowsAreNamedForAScreenReader)
{
    // A comparison takes at least two deals, so both are added before its shortcut is pressed.
    addDeal(u"Main St Duplex"_s);
    addDeal(u"Oak Avenue"_s, 900000);
    press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    CompareDealsWindow* compare = content().compareDealsWindow();
    ASSERT_NE(compare, nullptr);
    // qWaitFor returns false when the time runs out, which ends the test here instead of auditing
    // a window that is still calculating.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !compare->isCalculating(); }, 5000));
    expectNoFaults(compare, "compare deals window");
    compare->close();

    press(Qt::Key_6, Qt::ControlModifier);
    SensitivityView* sensitivity = content().detailView()->sensitivityView();
    ASSERT_TRUE(sensitivity->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sensitivity->isCalculating(); }, 10000));
    expectNoFaults(&window(), "sensitivity tab");

    press(Qt::Key_7, Qt::ControlModifier);
    ProFormaView* proForma = content().detailView()->proFormaView();
    ASSERT_TRUE(proForma->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !proForma->isCalculating(); }, 10000));
    expectNoFaults(&window(), "pro forma tab");

    press(Qt::Key_6, Qt::ControlModifier);
    sensitivity->setMode(SensitivityView::Mode::tornado);
    // The wait is repeated after the mode change, so that a calculation it starts is finished
    // before the audit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sensitivity->isCalculating(); }, 10000));
    expectNoFaults(&window(), "sensitivity tab's tornado");

    press(Qt::Key_8, Qt::ControlModifier);
    RiskView* risk = content().detailView()->riskView();
    ASSERT_TRUE(risk->isVisible());
    risk->pathsField()->setValue(200);
    QTest::mouseClick(risk->runButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !risk->isRunning(); }, 10000));
    expectNoFaults(&window(), "risk tab");

    actions().maxOffer->trigger();
    // frontDialog casts the active modal widget, so null means that no dialog, or one of another
    // type, is in front. That is why each sheet is rejected before the next action.
    auto* sheet = frontDialog<MaxOfferSheet>();
    ASSERT_NE(sheet, nullptr);
    expectNoFaults(sheet, "maximum offer sheet");
    sheet->reject();

    actions().sizeLoan->trigger();
    auto* sizing = frontDialog<LoanSizingSheet>();
    ASSERT_NE(sizing, nullptr);
    expectNoFaults(sizing, "size loan sheet");
    sizing->reject();
}

TEST_F(AccessibilityTest, CardsAreGroupsNamedByTitleAndValueWithHiddenSymbols)
{
    addDeal(u"Main St Duplex"_s);
    press(Qt::Key_1, Qt::ControlModifier);
    QTest::qWait(200);
    const QList<MetricCardView*> cards = window().findChildren<MetricCardView*>();
    // The count is asserted before the loop, since an empty list would let the loop pass without
    // checking a card.
    ASSERT_EQ(cards.size(), 6);
    for (MetricCardView* card : cards) {
        SCOPED_TRACE(card->title().toStdString());
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(card);
        EXPECT_EQ(element->role(), QAccessible::Grouping);
        // A card is announced as its title, a colon and its value in one name.
        EXPECT_EQ(element->text(QAccessible::Name), card->title() + u": "_s + card->value());
        int symbols = 0;
        for (int i = 0; i < element->childCount(); ++i) {
            if (element->child(i)->role() == QAccessible::Graphic) {
                ++symbols;
                // The symbol stays in the tree but is flagged invisible, so that it is not
                // announced beside the card's name.
                EXPECT_TRUE(element->child(i)->state().invisible);
            }
        }
        EXPECT_EQ(symbols, 1);
    }
}

} // namespace
} // namespace glimmox::testing
