/*
 * Drives the deal form with key, mouse and wheel events and checks its messages, its number
 * formats, the loan that follows the price, and the way a save reaches the store. The helpers find
 * controls by accessible name and read messages from the visible labels, so the tests depend on
 * both. Some tests use a bare form over its own store, some build a form for each case, and some
 * open it as a sheet in the main window and follow a save on to the selection and the detail view.
 * A save finishes only after a pause, so the tests wait for it.
 */
#include "compact/ContentView.h"
#include "compact/DealDetailView.h"
#include "compact/DealInputView.h"
#include "compact/DealStore.h"
#include "compact/MainWindow.h"
#include "tests/compact/CompactTestSupport.h"

#include <bit>
#include <memory>
#include <optional>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

using glimmox::compact::ContentView;
using glimmox::compact::Deal;
using glimmox::compact::DealInputView;
using glimmox::compact::DealStore;
using glimmox::compact::MainWindow;

using namespace Qt::StringLiterals;

namespace {

// Replaces the field's text the way a user does: select everything, then type.
void typeInto(QLineEdit* field, const QString& text)
{
    // An assertion here returns from this helper only; the calling test goes on, with the failure
    // recorded.
    ASSERT_NE(field, nullptr);
    // Moving the focus also takes it from the field typed into before, which then puts its own
    // entry into its format.
    field->setFocus();
    // With everything selected, the first character typed replaces the old text in one edit. The
    // field is never empty on the way, which matters for the loan amount, where an empty field has
    // a meaning of its own.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Without characters to type, nothing would replace the selection, so Backspace deletes it.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(field, text);
    }
}

// The label is the control's accessible name, not the text of the label beside it, so renaming a
// control for screen readers breaks these lookups.
QLineEdit* field(const QWidget* form, const char* label)
{
    return compact_test::byAccessibleName<QLineEdit>(form, QString::fromLatin1(label));
}

// The messages the form shows under its fields right now.
QStringList shownMessages(const DealInputView* form)
{
    QStringList messages;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        // A message is told from the form's other labels by its word wrap. A visible label with
        // word wrap added for another purpose would be counted as a message. The form must be on
        // screen, since isVisible() is false for the children of a hidden window.
        if (label->isVisible() && label->wordWrap() && !label->text().isEmpty()) {
            messages.append(label->text());
        }
    }
    // Sorting makes the result independent of the order in which the form creates its labels.
    messages.sort();
    return messages;
}

// The button is found by either of its two texts, for a new or an edited deal. A function that
// returns a value cannot use ASSERT, so a missing button is recorded as a failure and null goes
// back to the caller.
QPushButton* confirmButton(const DealInputView* form)
{
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->text() == u"Create Deal" || button->text() == u"Update Deal") {
            return button;
        }
    }
    ADD_FAILURE() << "no confirm button";
    return nullptr;
}

// Only a box on screen counts, because a closed one can remain a child of the form until it is
// deleted.
QMessageBox* visibleAlert(const DealInputView* form)
{
    for (QMessageBox* box : form->findChildren<QMessageBox*>()) {
        if (box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// The price goes in before the down payment, whose rule compares the two: 60,000 is 20% of
// 300,000, well over the 3% asked for. The loan is left empty and so comes to 240,000; the
// vacancy, the appreciation and both steppers keep their defaults.
void fillValidDeal(DealInputView* form)
{
    typeInto(field(form, "Deal Name"), QStringLiteral("Maple Court"));
    typeInto(field(form, "Purchase Price"), QStringLiteral("300000"));
    typeInto(field(form, "Down Payment"), QStringLiteral("60000"));
    typeInto(field(form, "Interest Rate"), QStringLiteral("6.5"));
    typeInto(field(form, "Monthly Rent"), QStringLiteral("2500"));
    typeInto(field(form, "Annual Expenses"), QStringLiteral("6000"));
}

// A standalone form over its own store, for the field rules.
class CompactFormRules : public compact_test::CompactTest
{
protected:
    // The form holds a pointer to the store, so the store is declared first and is destroyed after
    // it.
    DealStore store;
    std::unique_ptr<DealInputView> form;

    void SetUp() override
    {
        CompactTest::SetUp();
        form = std::make_unique<DealInputView>(std::nullopt, &store);
        form->show();
        form->activateWindow();
        // QApplication::focusWidget() is null until a window is active, and several tests send
        // their keys to it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// Forms made per case, new or editing a deal, each over its own store.
class CompactLoanField : public compact_test::CompactTest
{
};

class CompactFormInWindow : public compact_test::CompactWindowTest
{
protected:
    // Waits for the sheet, as the shortcut's click takes effect only after a moment. Failures here
    // do not stop the test, so callers check the returned sheet for null before using it.
    DealInputView* openNewDealSheet()
    {
        // The offscreen platform does not hand activation back when a sheet closes, as a
        // window manager does.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // A button's shortcut clicks it the way the mouse would, with a short press.
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return content->showingNewDealSheet(); }, 1000));
        return content->newDealSheet();
    }
};

} // namespace

TEST_F(CompactFormRules, ANewFormIsQuietWithEveryLabelHelpAndPlaceholder)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("New Deal"));
    EXPECT_EQ(form->size(), QSize(600, 700));
    EXPECT_TRUE(shownMessages(form.get()).isEmpty());
    EXPECT_TRUE(form->validationErrors().isEmpty());
    ASSERT_NE(confirmButton(form.get()), nullptr);
    EXPECT_EQ(confirmButton(form.get())->text(), QStringLiteral("Create Deal"));
    EXPECT_FALSE(confirmButton(form.get())->isEnabled());
    // The form is not valid although validationErrors() is empty: fields nobody has touched yet
    // show no message, but they still keep the button disabled.
    EXPECT_FALSE(form->isFormValid());
    EXPECT_FALSE(form->isEditing());
    const Deal& fresh = form->deal();
    EXPECT_TRUE(fresh.name.isEmpty());
    EXPECT_EQ(fresh.loanAmount, 0);
    EXPECT_EQ(fresh.loanTerm, 30);
    EXPECT_EQ(fresh.vacancy, 5);
    EXPECT_EQ(fresh.appreciation, 3);
    EXPECT_EQ(fresh.holdPeriod, 5);

    QStringList groups;
    for (const QGroupBox* box : form->findChildren<QGroupBox*>()) {
        groups.append(box->accessibleName());
        // In a group box title a single "&" marks a shortcut letter, so a literal one is written
        // "&&". "Income && Expenses" must match the accessible name "Income & Expenses".
        EXPECT_EQ(box->title().replace(QStringLiteral("&&"), QStringLiteral("&")),
                  box->accessibleName());
    }
    EXPECT_EQ(groups, QStringList({QStringLiteral("Property Information"),
                                   QStringLiteral("Financing"), QStringLiteral("Income & Expenses"),
                                   QStringLiteral("Investment Assumptions")}));

    EXPECT_EQ(field(form.get(), "Deal Name")->placeholderText(),
              QStringLiteral("Enter a descriptive name for this deal"));
    EXPECT_EQ(field(form.get(), "Deal Name")->width(), DealInputView::fieldWidth);

    struct Input
    {
        const char* label;
        const char* help;
        // This also picks the type of control to look for: a line edit if set, a spin box if null.
        const char* placeholder; // null for a stepper
        int width;
    };
    const Input inputs[] = {
        {"Purchase Price", "Total acquisition cost of the property", "$0.00", 200},
        {"Down Payment", "Initial cash investment required", "$0.00", 200},
        {"Loan Amount",
         "Amount of the mortgage loan (purchase price minus down payment unless you enter one)",
         "$0.00", 200},
        {"Interest Rate", "Annual interest rate for the mortgage loan (typically 3-8%)", "0%", 120},
        {"Loan Term", "Length of the mortgage loan in years (typically 15-30 years)", nullptr, 200},
        {"Monthly Rent", "Expected monthly rental income", "$0.00", 200},
        {"Vacancy Rate", "Expected percentage of time property will be vacant (typically 5-10%)",
         "0%", 120},
        {"Annual Expenses", "Total yearly operating expenses (taxes, insurance, maintenance, etc.)",
         "$0.00", 200},
        {"Appreciation Rate", "Expected annual property value growth (historically 2-4%)", "0%",
         120},
        {"Hold Period", "How long you plan to own the property before selling", nullptr, 200},
    };
    for (const Input& input : inputs) {
        const QString label = QString::fromLatin1(input.label);
        // The two lookups return different pointer types, and the conditional needs one in common,
        // hence the cast of the first to QWidget.
        QWidget* control = input.placeholder
                               ? static_cast<QWidget*>(
                                     compact_test::byAccessibleName<QLineEdit>(form.get(), label))
                               : compact_test::byAccessibleName<QSpinBox>(form.get(), label);
        ASSERT_NE(control, nullptr) << input.label;
        EXPECT_EQ(control->width(), input.width) << input.label;
        if (input.placeholder) {
            EXPECT_EQ(static_cast<QLineEdit*>(control)->placeholderText(),
                      QString::fromLatin1(input.placeholder));
        }
        // The "?" button beside the label is named "Help: <label>" and carries the help as
        // tooltip and accessible description.
        auto* help = compact_test::byAccessibleName<QToolButton>(form.get(),
                                                                 QStringLiteral("Help: ") + label);
        ASSERT_NE(help, nullptr) << input.label;
        EXPECT_EQ(help->text(), QStringLiteral("?"));
        EXPECT_EQ(help->toolTip(), QString::fromLatin1(input.help));
        EXPECT_EQ(help->accessibleDescription(), QString::fromLatin1(input.help));
        // The button has to share its parent widget with the label it explains, so a help text
        // placed in another field's row is noticed.
        EXPECT_TRUE(compact_test::byText<QLabel>(help->parentWidget(), label)) << input.label;
    }

    // Required marks on name, price, down payment and rent only.
    int marks = 0;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->text() == u"*") {
            ++marks;
            // Only the shared parent ties a mark to its field, so the row is searched for one of
            // the four required labels.
            const QWidget* row = label->parentWidget();
            const bool required =
                compact_test::byText<QLabel>(row, QStringLiteral("Deal Name")) ||
                compact_test::byText<QLabel>(row, QStringLiteral("Purchase Price")) ||
                compact_test::byText<QLabel>(row, QStringLiteral("Down Payment")) ||
                compact_test::byText<QLabel>(row, QStringLiteral("Monthly Rent"));
            EXPECT_TRUE(required);
        }
    }
    EXPECT_EQ(marks, 4);

    // Shown values: currency, two-digit percent, steppers in years; the loan is left empty
    // for price minus down payment.
    EXPECT_EQ(field(form.get(), "Purchase Price")->text(), QStringLiteral("$0.00"));
    EXPECT_EQ(field(form.get(), "Loan Amount")->text(), QString());
    EXPECT_EQ(field(form.get(), "Vacancy Rate")->text(), QStringLiteral("5.00%"));
    EXPECT_EQ(
        compact_test::byAccessibleName<QSpinBox>(form.get(), QStringLiteral("Loan Term"))->text(),
        QStringLiteral("30 years"));
    compact_test::render(form.get(), QStringLiteral("form-new"));
}

TEST_F(CompactFormRules, NameMessagesAppearAndVanishAsTheUserTypes)
{
    QLineEdit* name = field(form.get(), "Deal Name");
    QTest::keyClicks(name, QStringLiteral("ab"));
    EXPECT_EQ(shownMessages(form.get()),
              QStringList{QStringLiteral("Deal name must be at least 3 characters")});
    QTest::keyClicks(name, QStringLiteral("c"));
    EXPECT_TRUE(shownMessages(form.get()).isEmpty());
    // Goes back through "ab" and "a" to an empty field, where the message about the length gives
    // way to the one about a missing name.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(name, Qt::Key_Backspace);
    }
    EXPECT_EQ(shownMessages(form.get()), QStringList{QStringLiteral("Deal name is required")});
    EXPECT_EQ(form->validationErrors().value(QStringLiteral("name")),
              QStringLiteral("Deal name is required"));

    QTest::keyClicks(name, QStringLiteral("   "));
    EXPECT_TRUE(shownMessages(form.get()).isEmpty()) << "blanks count as characters";
    EXPECT_EQ(form->deal().name, QStringLiteral("   "));

    typeInto(name, QStringLiteral("a"));
    // No key stands for an emoji, so the event carries it as text. It takes two UTF-16 units: "a"
    // plus the emoji has a QString size of 3 but is two characters, and a rule that went by size()
    // would accept it.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("\U0001F3E0"),
                        Qt::NoModifier);
    ASSERT_EQ(form->deal().name, QStringLiteral("a\U0001F3E0"));
    EXPECT_EQ(shownMessages(form.get()),
              QStringList{QStringLiteral("Deal name must be at least 3 characters")})
        << "an emoji is one character";
}

TEST_F(CompactFormRules, EachFieldsRuleAndItsMessage)
{
    struct Case
    {
        const char* label;
        // The field's key in validationErrors(), which differs from its label.
        const char* key;
        const char* typed;
        const char* message; // null: accepted
    };
    // Price first, so that the down-payment rule has a price to compare with.
    typeInto(field(form.get(), "Purchase Price"), QStringLiteral("300000"));
    // The cases run in order on one form, and each leaves its value behind for the next. A field's
    // last case is therefore an accepted one, or its message would still show while the next field
    // is checked. The limits are tried from both sides: 3% of 300,000 is 9,000, so 8999.99 is
    // refused and 9000 accepted.
    const Case cases[] = {
        {"Down Payment", "downPayment", "300000", nullptr},
        {"Down Payment", "downPayment", "8999.99",
         "Down payment should be at least 3% of purchase price"},
        {"Down Payment", "downPayment", "300000.01", "Down payment cannot exceed purchase price"},
        {"Down Payment", "downPayment", "-1", "Down payment must be greater than $0"},
        {"Down Payment", "downPayment", "9000", nullptr},
        {"Loan Amount", "loanAmount", "-1", "Loan amount cannot be negative"},
        {"Loan Amount", "loanAmount", "300000.01", "Loan amount cannot exceed purchase price"},
        {"Loan Amount", "loanAmount", "300000", nullptr},
        {"Loan Amount", "loanAmount", "-0.01", "Loan amount cannot be negative"},
        {"Loan Amount", "loanAmount", "", nullptr},
        {"Loan Amount", "loanAmount", "0", nullptr},
        {"Loan Amount", "loanAmount", "", nullptr},
        {"Monthly Rent", "monthlyRent", "-1", "Monthly rent must be greater than $0"},
        {"Monthly Rent", "monthlyRent", "$2,500", nullptr},
        {"Annual Expenses", "expenses", "-0.01", "Annual expenses cannot be negative"},
        {"Annual Expenses", "expenses", "0", nullptr},
        {"Interest Rate", "interestRate", "30.5", "Interest Rate must be between 0.0% and 30.0%"},
        {"Interest Rate", "interestRate", "30", nullptr},
        {"Interest Rate", "interestRate", "-1", "Interest Rate must be between 0.0% and 30.0%"},
        {"Interest Rate", "interestRate", "6.5%", nullptr},
        {"Vacancy Rate", "vacancy", "50.01", "Vacancy Rate must be between 0.0% and 50.0%"},
        {"Vacancy Rate", "vacancy", "50", nullptr},
        {"Appreciation Rate", "appreciation", "-10.5",
         "Appreciation Rate must be between -10.0% and 20.0%"},
        {"Appreciation Rate", "appreciation", "-10", nullptr},
        {"Appreciation Rate", "appreciation", "20.01",
         "Appreciation Rate must be between -10.0% and 20.0%"},
        {"Appreciation Rate", "appreciation", "20", nullptr},
        {"Purchase Price", "purchasePrice", "100000000.01",
         "Purchase price seems unrealistically high"},
        {"Purchase Price", "purchasePrice", "100000000", nullptr},
        {"Purchase Price", "purchasePrice", "-5", "Purchase price must be greater than $0"},
        {"Purchase Price", "purchasePrice", "300000", nullptr},
    };
    for (const Case& c : cases) {
        typeInto(field(form.get(), c.label), QString::fromLatin1(c.typed));
        const QString expected = c.message ? QString::fromLatin1(c.message) : QString();
        // value() returns an empty string for a key that is not there, so an accepted entry has to
        // leave no error under its key.
        EXPECT_EQ(form->validationErrors().value(QString::fromLatin1(c.key)), expected)
            << c.label << " = " << c.typed;
        // Also shows that one field's change does not run another's rule: at a price of
        // 100,000,000 the 9,000 left as down payment is far below 3%, yet no message appears for
        // it.
        EXPECT_EQ(shownMessages(form.get()), c.message ? QStringList{expected} : QStringList{})
            << c.label << " = " << c.typed << ": the only message is the field's own";
    }
}

TEST_F(CompactFormRules, TextThatIsNoNumberChangesNothing)
{
    QLineEdit* price = field(form.get(), "Purchase Price");
    typeInto(price, QStringLiteral("250000"));
    // Tab takes the focus away, and that is when the entry is put into its format; while it is
    // being typed it stays as typed.
    QTest::keyClick(price, Qt::Key_Tab);
    EXPECT_EQ(price->text(), QStringLiteral("$250,000.00")) << "a finished entry is formatted";

    typeInto(price, QStringLiteral("abc"));
    // The deal keeps the last amount that could be read, and leaving the field writes that amount
    // back over the unreadable text.
    EXPECT_EQ(form->deal().purchasePrice, 250'000);
    EXPECT_TRUE(shownMessages(form.get()).isEmpty());
    QTest::keyClick(price, Qt::Key_Tab);
    EXPECT_EQ(price->text(), QStringLiteral("$250,000.00")) << "and unreadable text goes back";

    typeInto(price, QStringLiteral("inf"));
    EXPECT_EQ(form->deal().purchasePrice, 250'000) << "no infinite price";
    typeInto(price, QStringLiteral("nan"));
    EXPECT_EQ(form->deal().purchasePrice, 250'000);

    QLineEdit* loan = field(form.get(), "Loan Amount");
    typeInto(loan, QStringLiteral("200000"));
    // Unreadable text is not the same as an empty field: the loan keeps its 200,000 and does not
    // go back to following the price.
    for (const char* typed : {"abc", "nan", "-inf"}) {
        typeInto(loan, QString::fromLatin1(typed));
        EXPECT_EQ(form->deal().loanAmount, 200'000) << typed;
        EXPECT_FALSE(form->loanFollowsPrice()) << typed;
    }
    EXPECT_TRUE(shownMessages(form.get()).isEmpty());
    QTest::keyClick(loan, Qt::Key_Tab);
    EXPECT_EQ(loan->text(), QStringLiteral("$200,000.00"));

    QLineEdit* rate = field(form.get(), "Interest Rate");
    typeInto(rate, QStringLiteral("6.5"));
    QTest::keyClick(rate, Qt::Key_Tab);
    EXPECT_EQ(rate->text(), QStringLiteral("6.50%"));
    EXPECT_EQ(form->deal().interestRate, 6.5);
}

TEST_F(CompactFormRules, TabGoesFromThePriceThroughTheDownPaymentAndTheLoanToTheRate)
{
    field(form.get(), "Purchase Price")->setFocus();
    QStringList reached;
    // The focus may pass through widgets that are not line edits, and these are not recorded. The
    // limit of 8 ends the loop if fewer than three line edits are ever reached.
    for (int i = 0; i < 8 && reached.size() < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            reached.append(line->accessibleName());
        }
    }
    EXPECT_EQ(reached, QStringList({QStringLiteral("Down Payment"), QStringLiteral("Loan Amount"),
                                    QStringLiteral("Interest Rate")}));
    // The loan sits under the down payment, in the same column.
    const QWidget* down = field(form.get(), "Down Payment");
    const QWidget* loan = field(form.get(), "Loan Amount");
    // The fields may have different parents, so their positions are compared in the form's own
    // coordinates.
    EXPECT_GT(loan->mapTo(form.get(), QPoint(0, 0)).y(), down->mapTo(form.get(), QPoint(0, 0)).y());
    EXPECT_EQ(loan->mapTo(form.get(), QPoint(0, 0)).x(), down->mapTo(form.get(), QPoint(0, 0)).x());
}

// The form opens at its top with the name to type, and Tab goes from field to field past the
// "?" buttons, so that typing a deal value by value puts each value in its field.
TEST_F(CompactFormRules, TabGoesFromFieldToFieldPastTheHelpButtons)
{
    EXPECT_EQ(QApplication::focusWidget(), field(form.get(), "Deal Name"));
    auto* area = form->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);

    const QList<QToolButton*> helpButtons = form->findChildren<QToolButton*>();
    ASSERT_FALSE(helpButtons.isEmpty());
    for (const QToolButton* help : helpButtons) {
        // NoFocus rules out a click as well as Tab, so asking for help does not take the focus
        // from the field being filled in.
        EXPECT_EQ(help->focusPolicy(), Qt::NoFocus) << help->accessibleName().toStdString();
    }

    const QStringList typed{u"Oak Street"_s, u"300000"_s, u"60000"_s};
    for (const QString& text : typed) {
        // A line edit reached with Tab selects its whole text, so the typed price replaces the
        // "$0.00" shown there and is not added to it.
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(form->deal().name, u"Oak Street"_s);
    EXPECT_EQ(form->deal().purchasePrice, 300000);
    EXPECT_EQ(form->deal().downPayment, 60000);

    QStringList reached;
    // Twelve steps go past the last field. Only the first eight names are compared below; for the
    // rest it is enough that none of them is a help button.
    for (int i = 0; i < 12; ++i) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(qobject_cast<QToolButton*>(now), nullptr) << i;
        reached.append(now->accessibleName());
        QTest::keyClick(now, Qt::Key_Tab);
    }
    EXPECT_EQ(reached.mid(0, 8),
              (QStringList{u"Loan Amount"_s, u"Interest Rate"_s, u"Loan Term"_s, u"Monthly Rent"_s,
                           u"Vacancy Rate"_s, u"Annual Expenses"_s, u"Appreciation Rate"_s,
                           u"Hold Period"_s}));
}

// F1 shows the help of the field being typed in, as a click on its "?" does.
TEST_F(CompactFormRules, F1OrTheQuestionMarkShowsAFieldsHelp)
{
    const struct
    {
        const char* label;
        const char* help;
    } cases[] = {
        {"Down Payment", "Initial cash investment required"},
        {"Hold Period", "How long you plan to own the property before selling"},
        {"Deal Name", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        // Looked up as a plain QWidget, because the cases include both line edits and a spin box.
        QWidget* control =
            compact_test::byAccessibleName<QWidget>(form.get(), QString::fromLatin1(each.label));
        ASSERT_NE(control, nullptr);
        control->setFocus();
        QToolTip::hideText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // A hidden tip counts as empty text, so for the deal name, which has no help, this checks
        // that F1 shows nothing.
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(),
                  QString::fromLatin1(each.help));
    }
    QToolTip::hideText();
    QToolButton* help =
        compact_test::byAccessibleName<QToolButton>(form.get(), u"Help: Down Payment"_s);
    ASSERT_NE(help, nullptr);
    // The click must show the same text as F1 did for this field in the first case.
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), u"Initial cash investment required"_s);
    QToolTip::hideText();
}

// The wheel steps the hold period only while it has the focus; otherwise it goes on to the
// form, which scrolls.
TEST_F(CompactFormRules, TheWheelStepsTheHoldPeriodOnlyWhileItHasTheFocus)
{
    auto* hold = compact_test::byAccessibleName<QSpinBox>(form.get(), u"Hold Period"_s);
    ASSERT_NE(hold, nullptr);
    // Sends one notch upwards straight to the spin box and tells whether the event was accepted.
    // Qt passes a wheel event that a widget ignores on to its parent, which is how the form gets
    // to scroll.
    const auto turn = [hold] {
        const QPointF at(hold->rect().center());
        QWheelEvent wheel(at, hold->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(hold, &wheel);
        return wheel.isAccepted();
    };
    EXPECT_FALSE(turn());
    EXPECT_EQ(form->deal().holdPeriod, 5);
    // The same turn now counts and takes the hold period from its default of 5 to 6.
    hold->setFocus();
    EXPECT_TRUE(turn());
    EXPECT_EQ(form->deal().holdPeriod, 6);
}

// The loan amount stands for price minus down payment while its field is empty or, in an
// edited deal, while it still is that difference; an amount the user types stays put.
TEST_F(CompactLoanField, TheLoanAmountFollowsPriceAndDownPaymentUntilOneIsTyped)
{
    const char* price = "Purchase Price";
    const char* down = "Down Payment";
    const char* loan = "Loan Amount";
    // The sample's price less its down payment is 240,000, so passing that amount gives a deal
    // whose loan follows the two, and any other amount gives one with a loan of its own.
    const auto stored = [](double loanAmount) {
        Deal deal = compact_test::sampleDeal(); // 300,000 with 60,000 down
        deal.loanAmount = loanAmount;
        return deal;
    };
    struct Case
    {
        const char* what;
        std::optional<Deal> stored; // none: a new deal
        // Label and text of each entry, typed in this order; a label can come up again to change a
        // value already given.
        std::vector<std::pair<const char*, const char*>> typed;
        // The loan field's own text once the focus has left it, empty while a new or cleared loan
        // follows the price.
        QString shown;
        // Price less down payment, kept up to date even behind a typed loan: with 400,000 and
        // 50,000 it reads $350,000.00 while the field itself shows $200,000.00.
        QString placeholder;
        double saved;
    };
    // In an edited deal a following loan is shown as text, not left empty: 350,000 less 100,000
    // turns the field's 240,000 into $250,000.00. Once a loan is typed, only the placeholder
    // moves: 400,000 less 60,000 makes it $340,000.00 while the loan stays at 250,000.
    const std::vector<Case> cases{
        {"new: follows price and down payment",
         std::nullopt,
         {{price, "300000"}, {down, "60000"}, {price, "350000"}},
         QString(),
         QStringLiteral("$290,000.00"),
         290'000},
        {"new: a typed amount stays",
         std::nullopt,
         {{price, "300000"}, {loan, "200000"}, {price, "400000"}, {down, "50000"}},
         QStringLiteral("$200,000.00"),
         QStringLiteral("$350,000.00"),
         200'000},
        {"new: clearing follows again",
         std::nullopt,
         {{price, "300000"}, {down, "60000"}, {loan, "200000"}, {loan, ""}, {price, "400000"}},
         QString(),
         QStringLiteral("$340,000.00"),
         340'000},
        {"edit: the difference follows",
         stored(240'000),
         {{price, "350000"}, {down, "100000"}},
         QStringLiteral("$250,000.00"),
         QStringLiteral("$250,000.00"),
         250'000},
        {"edit: another loan stays",
         stored(200'000),
         {{price, "350000"}, {down, "50000"}},
         QStringLiteral("$200,000.00"),
         QStringLiteral("$300,000.00"),
         200'000},
        {"edit: typing detaches",
         stored(240'000),
         {{loan, "250000"}, {price, "400000"}},
         QStringLiteral("$250,000.00"),
         QStringLiteral("$340,000.00"),
         250'000},
        {"edit: clearing follows",
         stored(200'000),
         {{loan, ""}, {price, "350000"}},
         QString(),
         QStringLiteral("$290,000.00"),
         290'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new store, declared before the form that points to it, so that the
        // count of deals below is the case's own.
        DealStore store;
        if (c.stored) {
            // An edited deal has to be in the store already, as saving replaces it there and must
            // leave a single deal.
            store.addDeal(*c.stored);
        }
        DealInputView form(c.stored, &store);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // A new deal also needs a name and a rent before the button is enabled; a stored one
        // brings its own.
        if (!c.stored) {
            typeInto(field(&form, "Deal Name"), QStringLiteral("Maple Court"));
            typeInto(field(&form, "Monthly Rent"), QStringLiteral("2500"));
        }
        for (const auto& [label, text] : c.typed) {
            typeInto(field(&form, label), QString::fromLatin1(text));
        }
        // Leaving the last field shows every amount in its format.
        field(&form, "Deal Name")->setFocus();
        EXPECT_EQ(field(&form, loan)->text(), c.shown);
        EXPECT_EQ(field(&form, loan)->placeholderText(), c.placeholder);
        EXPECT_TRUE(shownMessages(&form).isEmpty());

        ASSERT_TRUE(confirmButton(&form)->isEnabled());
        QTest::mouseClick(confirmButton(&form), Qt::LeftButton);
        // The click only starts the save; the store is read once the form has finished.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isCalculating(); }, 3000));
        ASSERT_EQ(store.deals().size(), 1);
        // The same id shows that the form's deal was stored under its own identity and not as a
        // copy with another one.
        EXPECT_EQ(store.deals().first().id, form.deal().id);
        EXPECT_EQ(store.deals().first().loanAmount, c.saved);
    }
}

// Opening a deal and saving it untouched changes none of its numbers, even when the form
// shows them rounded and the focus passes through every field.
TEST_F(CompactLoanField, SavingAnUntouchedDealKeepsItsLoanToTheLastBit)
{
    Deal ownLoan = compact_test::sampleDeal();
    // Half a cent cannot be shown with two decimals, so a form that read its own text back would
    // save a different amount.
    ownLoan.loanAmount = 199'999.995;
    Deal difference = compact_test::sampleDeal();
    // Here the loan is exactly price less down payment, 300,000.125 less 60,000, so this deal
    // takes the other path, where the loan follows the price and must still come out the same.
    difference.purchasePrice = 300'000.125;
    difference.loanAmount = 240'000.125;
    for (const Deal& deal : {ownLoan, difference}) {
        SCOPED_TRACE(deal.loanAmount);
        DealStore store;
        store.addDeal(deal);
        DealInputView form(deal, &store);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        field(&form, "Deal Name")->setFocus();
        // Leaving a field is when its text is formatted, so each one has to be entered and left.
        // 24 steps are more than twice the form's eleven fields.
        for (int i = 0; i < 24; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::mouseClick(confirmButton(&form), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isCalculating(); }, 3000));
        ASSERT_EQ(store.deals().size(), 1);
        EXPECT_EQ(store.deals().first(), deal);
        // Comparing the bits also catches what == on doubles lets through, such as 0.0 against
        // -0.0, and does not depend on how Deal compares its members.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(store.deals().first().loanAmount),
                  std::bit_cast<std::uint64_t>(deal.loanAmount));
    }
}

TEST_F(CompactFormRules, TheConfirmButtonFollowsTheFormRules)
{
    fillValidDeal(form.get());
    QPushButton* confirm = confirmButton(form.get());
    EXPECT_TRUE(confirm->isEnabled());

    typeInto(field(form.get(), "Vacancy Rate"), QStringLiteral("50.01"));
    EXPECT_FALSE(confirm->isEnabled()) << "a message blocks saving";
    typeInto(field(form.get(), "Vacancy Rate"), QStringLiteral("50"));
    EXPECT_TRUE(confirm->isEnabled());

    typeInto(field(form.get(), "Deal Name"), QString());
    EXPECT_FALSE(confirm->isEnabled());
    typeInto(field(form.get(), "Deal Name"), QStringLiteral("Oak"));
    EXPECT_TRUE(confirm->isEnabled());

    auto* term = compact_test::byAccessibleName<QSpinBox>(form.get(), QStringLiteral("Loan Term"));
    auto* hold =
        compact_test::byAccessibleName<QSpinBox>(form.get(), QStringLiteral("Hold Period"));
    // The steppers hold their ranges themselves, so a term or period outside them cannot be
    // entered and the form needs no message for it.
    EXPECT_EQ(term->minimum(), 1);
    EXPECT_EQ(term->maximum(), 40);
    EXPECT_EQ(hold->minimum(), 1);
    EXPECT_EQ(hold->maximum(), 30);
    term->setFocus();
    QTest::keyClick(term, Qt::Key_Up);
    EXPECT_EQ(term->text(), QStringLiteral("31 years"));
    EXPECT_EQ(form->deal().loanTerm, 31);
    hold->setFocus();
    QTest::keyClick(hold, Qt::Key_Down);
    EXPECT_EQ(form->deal().holdPeriod, 4);
}

TEST_F(CompactFormRules, ReturnSavesOnlyAFormThatCanBeSaved)
{
    // In a form still empty, Return must neither start a save nor bring up the alert.
    QTest::keyClick(field(form.get(), "Deal Name"), Qt::Key_Return);
    EXPECT_FALSE(form->isCalculating());
    EXPECT_FALSE(form->showingValidationAlert()) << "a disabled button is not pressed by Return";

    fillValidDeal(form.get());
    QTest::keyClick(field(form.get(), "Annual Expenses"), Qt::Key_Return);
    // The save has begun as soon as the key returns, but the deal arrives in the store only later,
    // hence the wait on the next line.
    EXPECT_TRUE(form->isCalculating());
    EXPECT_TRUE(QTest::qWaitFor([this] { return store.deals().size() == 1; }, 3000));
}

TEST_F(CompactFormInWindow, CreatingADealPausesThenStoresAndSelectsIt)
{
    DealInputView* sheet = openNewDealSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isModal());
    fillValidDeal(sheet);
    compact_test::render(sheet, QStringLiteral("form-filled"));
    QPushButton* confirm = confirmButton(sheet);
    ASSERT_TRUE(confirm->isEnabled());

    QTest::mouseClick(confirm, Qt::LeftButton);
    // The click returns at once: the form shows its progress and waits.
    EXPECT_TRUE(sheet->isCalculating());
    EXPECT_TRUE(sheet->findChild<QProgressBar*>()->isVisible());
    // With the button disabled during the pause, a second click cannot start a second save.
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_TRUE(store->deals().isEmpty());
    compact_test::render(sheet, QStringLiteral("form-saving"));

    ASSERT_TRUE(QTest::qWaitFor([this] { return !store->deals().isEmpty(); }, 3000));
    ASSERT_EQ(store->deals().size(), 1);
    const Deal stored = store->deals().first();
    EXPECT_EQ(stored.name, QStringLiteral("Maple Court"));
    EXPECT_EQ(stored.loanAmount, 240'000) << "price minus down payment";
    EXPECT_EQ(stored.interestRate, 6.5);
    EXPECT_EQ(stored.expenses, 6'000);
    EXPECT_EQ(store->selectedDeal(), std::optional<Deal>(stored));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !content->showingNewDealSheet(); }, 1000));
    // Once the sheet has closed, the window has to show the new deal: the store selected it, and
    // the detail view follows that selection.
    EXPECT_EQ(content->currentDetailColumn(), content->detailView());
    EXPECT_EQ(content->detailView()->deal(), stored);
}

TEST_F(CompactFormInWindow, CancelLeavesTheStoreAloneButNotAPendingSave)
{
    DealInputView* sheet = openNewDealSheet();
    ASSERT_NE(sheet, nullptr);
    fillValidDeal(sheet);
    QTest::mouseClick(compact_test::byText<QPushButton>(sheet, QStringLiteral("Cancel")),
                      Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !content->showingNewDealSheet(); }, 1000));
    // Gives a save started in spite of Cancel some time to arrive; looking at the store at once
    // would miss it.
    QTest::qWait(700);
    EXPECT_TRUE(store->deals().isEmpty());

    // The first sheet has been closed, so the pointer is replaced by that of the newly opened one.
    sheet = openNewDealSheet();
    ASSERT_NE(sheet, nullptr);
    fillValidDeal(sheet);
    QTest::mouseClick(confirmButton(sheet), Qt::LeftButton);
    // Cancel comes while the save is still in its pause and the store is empty. The sheet closes,
    // but the deal has to arrive even without it.
    QTest::mouseClick(compact_test::byText<QPushButton>(sheet, QStringLiteral("Cancel")),
                      Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !content->showingNewDealSheet(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return store->deals().size() == 1; }, 3000))
        << "the save already under way still reaches the store";
}

TEST_F(CompactFormInWindow, EditingUpdatesInPlaceAndKeepsTheLoanAmount)
{
    Deal first = compact_test::sampleDeal();
    // The sample's price less its down payment is 240,000, so 200,000 makes this a loan of its own
    // that must not follow the price.
    first.loanAmount = 200'000;
    Deal second = compact_test::sampleDeal();
    // Both deals start from the same sample, so the second gets its own id and name. An update
    // that reached the wrong deal would then show in the comparison of deals()[1] below.
    second.id = QUuid::createUuid();
    second.name = QStringLiteral("Second");
    store->addDeal(first);
    store->addDeal(second);
    // Adding a deal selects it, so the selection is put back on the first one, which the shortcut
    // then edits.
    store->setSelectedDeal(first);

    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    DealInputView* sheet = content->detailView()->editSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Edit Deal"));
    EXPECT_TRUE(sheet->isEditing());
    EXPECT_EQ(field(sheet, "Deal Name")->text(), QStringLiteral("Maple Court"));
    QPushButton* confirm = confirmButton(sheet);
    EXPECT_EQ(confirm->text(), QStringLiteral("Update Deal"));
    EXPECT_TRUE(confirm->isEnabled()) << "a stored deal that passes the rules can be saved";
    EXPECT_TRUE(shownMessages(sheet).isEmpty());
    compact_test::render(sheet, QStringLiteral("form-edit"));

    typeInto(field(sheet, "Deal Name"), QStringLiteral("Maple Court II"));
    // The difference becomes 300,000 less 50,000, or 250,000; a loan that wrongly followed it
    // would be saved with that amount in place of 200,000.
    typeInto(field(sheet, "Down Payment"), QStringLiteral("50000"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The store holds two deals before and after the update, so the wait goes by the changed name
    // and not by the count.
    ASSERT_TRUE(QTest::qWaitFor([this] { return store->deals()[0].name != u"Maple Court"; }, 3000));

    ASSERT_EQ(store->deals().size(), 2);
    const Deal updated = store->deals()[0];
    EXPECT_EQ(updated.id, first.id);
    EXPECT_EQ(updated.name, QStringLiteral("Maple Court II"));
    EXPECT_EQ(updated.downPayment, 50'000);
    EXPECT_EQ(updated.loanAmount, 200'000) << "a loan other than price minus down payment stays";
    // The creation date is not among the form's fields and has to come through the edit unchanged.
    EXPECT_EQ(updated.createdDate, first.createdDate);
    EXPECT_EQ(store->deals()[1], second);
    EXPECT_EQ(store->selectedDeal(), std::optional<Deal>(updated));
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return !content->detailView()->showingEditSheet(); }, 1000));
    EXPECT_EQ(content->detailView()->deal(), updated);
}

TEST_F(CompactFormInWindow, SavingAnEditThatBreaksAnUncheckedRuleShowsTheAlert)
{
    store->addDeal(compact_test::sampleDeal());
    QTest::mouseClick(
        compact_test::byText<QPushButton>(content->detailView(), QStringLiteral("Edit Deal")),
        Qt::LeftButton);
    DealInputView* sheet = content->detailView()->editSheet();
    ASSERT_NE(sheet, nullptr);

    // 60,000 is below 3 % of 2,500,000, but only the price rule runs when the price changes.
    typeInto(field(sheet, "Purchase Price"), QStringLiteral("2500000"));
    // 3% of 2,500,000 is 75,000, so the 60,000 is already too low, but without a message the
    // button stays enabled and the click below can happen.
    EXPECT_TRUE(shownMessages(sheet).isEmpty());
    QPushButton* confirm = confirmButton(sheet);
    EXPECT_TRUE(confirm->isEnabled());

    QTest::mouseClick(confirm, Qt::LeftButton);
    // Saving runs all the rules and finds the low down payment. The alert has to open without
    // blocking: if it ran its own event loop with exec(), the click above would not return until
    // somebody closed it.
    QMessageBox* alert = visibleAlert(sheet);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Validation Errors"));
    EXPECT_EQ(alert->text(),
              QStringLiteral("Please correct the highlighted errors before saving."));
    EXPECT_EQ(alert->buttons().size(), 1);
    EXPECT_TRUE(sheet->showingValidationAlert());
    EXPECT_FALSE(sheet->isCalculating());
    // The failed save leaves its message under the field, so it is still there to guide the user
    // after the alert has gone.
    EXPECT_EQ(shownMessages(sheet),
              QStringList{QStringLiteral("Down payment should be at least 3% of purchase price")});
    compact_test::render(sheet, QStringLiteral("form-alert"));

    QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visibleAlert(sheet); }, 1000));
    EXPECT_FALSE(sheet->showingValidationAlert());
    EXPECT_TRUE(sheet->isVisible()) << "the form stays open with what was typed";
    EXPECT_EQ(sheet->deal().purchasePrice, 2'500'000);
    EXPECT_FALSE(confirm->isEnabled()) << "the down payment's message now blocks saving";

    // Leaves time for a save that was started in spite of the alert, so that the check of the old
    // price means something.
    QTest::qWait(700);
    EXPECT_EQ(store->deals().first().purchasePrice, 300'000) << "nothing was saved";
}
