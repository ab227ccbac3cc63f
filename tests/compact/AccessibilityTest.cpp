// The compact window as a screen reader walks it: every focusable element named, every
// image named or hidden, tables readable without warnings, values read as values, form
// errors tied to their fields.
#include "compact/DealDetailView.h"
#include "compact/DealInputView.h"
#include "compact/MetricCardView.h"
#include "compact/SidebarView.h"
#include "tests/compact/CompactTestSupport.h"
#include "tests/support/AccessibilityAudit.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using glimmox::testing::accessibilityFaults;
using glimmox::testing::accessibilityTree;

namespace {

using CompactAccessibility = compact_test::CompactWindowTest;

// Fails with the list of faults followed by the whole element tree, so a fault can be placed
// without a rerun. The check is an EXPECT, so the calling test still goes on to its next screen,
// and `where` tells the reports apart.
void expectNoFaults(QObject* root, const char* where)
{
    // Work posted by the step before must run first, or the audit would read a half-updated tree.
    QCoreApplication::processEvents();
    const QStringList faults = accessibilityFaults(root);
    EXPECT_TRUE(faults.isEmpty()) << where << ":\n"
                                  << faults.join(u'\n').toStdString() << "\n\nThe tree:\n"
                                  << accessibilityTree(root).toStdString();
}

TEST_F(CompactAccessibility, EveryScreenIsNamedForAScreenReader)
{
    expectNoFaults(window.get(), "empty window");

    store->addDeal(compact_test::sampleDeal());
    QCoreApplication::processEvents();
    QTabWidget* tabs = content->detailView()->tabs();
    // Opens the pages in turn and audits the whole window again for each, with a short wait so the
    // newly shown page can settle.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QTest::qWait(100);
        expectNoFaults(window.get(), "detail tab");
    }

    content->showNewDealSheet();
    ASSERT_NE(content->newDealSheet(), nullptr);
    expectNoFaults(content->newDealSheet(), "new deal form");
    // Closes the sheet so that the row menu below is opened from the plain window again.
    content->newDealSheet()->reject();

    QListView* list = content->sidebar()->list();
    // Emits the signal a right-click would cause, at the centre of the first row. The code relies
    // on the handler returning with the menu still open; a handler that blocked until the menu
    // closed would stop the test here.
    emit list->customContextMenuRequested(list->visualRect(list->model()->index(0, 0)).center());
    // Direct children only, so a menu nested deeper in the sidebar cannot be picked up by mistake.
    auto* menu = content->sidebar()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(menu, nullptr);
    QTest::qWait(50);
    expectNoFaults(menu, "row menu");
    // The open menu is in the window's tree, under the sidebar it belongs to.
    const QString tree = accessibilityTree(window.get());
    EXPECT_TRUE(tree.contains(QStringLiteral("PopupMenu")) &&
                tree.contains(QStringLiteral("MenuItem \"Delete\"")))
        << tree.toStdString();
    menu->close();
}

} // namespace

namespace {

// The interface belongs to Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The text of the element that labels this one (the buddy relation), or empty.
QString labelOf(QAccessibleInterface* element)
{
    // Each entry pairs a related element with its relation; the first one's name is taken when
    // there are several.
    const auto labels = element->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

TEST_F(CompactAccessibility, DetailsValuesAreReadAsValuesLabelledByTheirRows)
{
    store->addDeal(compact_test::sampleDeal());
    QCoreApplication::processEvents();
    content->detailView()->tabs()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    const struct
    {
        const char* label;
        const char* value;
    } rows[] = {
        {"Purchase Price", "$300,000"}, {"Interest Rate", "6.50%"}, {"Hold Period", "5 years"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        QLabel* value = nullptr;
        // Finds the label by its formatted text, so a change of format (say "6.5%" for "6.50%")
        // already fails at the null check below. With several matches the last one counts.
        for (QLabel* candidate : content->detailView()->findChildren<QLabel*>()) {
            if (candidate->text() == QLatin1StringView(row.value)) {
                value = candidate;
            }
        }
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(accessible(value)->text(QAccessible::Name), QLatin1StringView(row.value));
        // The name holds the bare value and the row title comes through the relation, so a reader
        // can tell the two apart.
        EXPECT_EQ(labelOf(accessible(value)), QLatin1StringView(row.label));
    }
}

TEST_F(CompactAccessibility, CardsAreGroupsNamedByTitleAndValueWithHiddenSymbols)
{
    store->addDeal(compact_test::sampleDeal());
    QTest::qWait(100);
    const QList<glimmox::compact::MetricCardView*> cards =
        content->detailView()->findChildren<glimmox::compact::MetricCardView*>();
    ASSERT_EQ(cards.size(), 6);
    for (glimmox::compact::MetricCardView* card : cards) {
        SCOPED_TRACE(card->title().toStdString());
        QAccessibleInterface* element = accessible(card);
        EXPECT_EQ(element->role(), QAccessible::Grouping);
        // For the sample deal the cap rate card reads "Cap Rate: 7.5%".
        EXPECT_EQ(element->text(QAccessible::Name),
                  card->title() + QStringLiteral(": ") + card->value());
        // The symbol repeats what the name says, so a graphic may stay in the tree only if its
        // state is invisible.
        for (int i = 0; i < element->childCount(); ++i) {
            if (element->child(i)->role() == QAccessible::Graphic) {
                EXPECT_TRUE(element->child(i)->state().invisible);
            }
        }
    }
}

TEST_F(CompactAccessibility, AFieldWithAnErrorDescribesTheError)
{
    content->showNewDealSheet();
    glimmox::compact::DealInputView* form = content->newDealSheet();
    ASSERT_NE(form, nullptr);
    auto* price = compact_test::byAccessibleName<QLineEdit>(form, QStringLiteral("Purchase Price"));
    ASSERT_NE(price, nullptr);
    const QString help = QStringLiteral("Total acquisition cost of the property");
    EXPECT_EQ(accessible(price)->text(QAccessible::Description), help);

    // Selecting first makes the typed digits replace the old text instead of adding to it.
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("200000000"));
    EXPECT_EQ(accessible(price)->text(QAccessible::Description),
              QStringLiteral("Purchase price seems unrealistically high"));

    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("250000"));
    // The error takes the place of the help text, so a valid price has to bring the help back.
    EXPECT_EQ(accessible(price)->text(QAccessible::Description), help);
    form->reject();
}

} // namespace
