// The deal form as the user fills it in: its layout and texts, the rule that disables
// "Create"/"Update", the loan amount that follows price and down payment until one is typed,
// the steppers, the keys, and the
// "More Assumptions" section whose empty fields leave their assumptions unset.
#include "screens/DealInputView.h"

#include "screens/AnalysisView.h"
#include "screens/DealDetailView.h"
#include "screens/NumberField.h"
#include "screens/TabStatePages.h"
#include "tests/app/AppFixture.h"

#include <bit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Drives the deal form with key and mouse events and checks both what it shows and what reaches
// the store. A test opens the form with openNewForm or openEditForm, finds a field by its
// accessible name through control, fills it with type, which commits by Tab, or with
// typeWithoutLeaving, which leaves the edit pending, and then saves or rejects. A test that opens
// several forms closes one before it opens the next. Expected texts such as "$1,500.00" are
// literals, so they depend on the US English locale that SetUp makes the default for the process.
class DealInputViewTest : public AppFixture
{
protected:
    // The locale comes before the base set-up, so that whatever the base creates already formats
    // numbers the US way. In the other order, a widget built under another system locale could
    // show a different decimal sign or grouping, and the literal texts in these tests would not
    // match.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppFixture::SetUp();
    }

    // Undoes SetUp in reverse: the base fixture goes down while the US locale still holds, then
    // the process-wide default returns to the system's, so that a later test in the same process
    // does not inherit it.
    void TearDown() override
    {
        AppFixture::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // Opens the form by Ctrl+N, so the shortcut is exercised as well. The checks are EXPECT and
    // not ASSERT because a fatal assertion returns without a value, which a function with a result
    // cannot do. A form that did not open therefore comes back as null with a failure recorded,
    // and the caller has to stop on it.
    DealInputView* openNewForm()
    {
        press(Qt::Key_N, Qt::ControlModifier);
        DealInputView* form = content().newDealSheet();
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
            form->activateWindow();
            // Tests of focus and Tab need an active window, so this gives activation time to
            // happen. Its result is dropped on purpose: a window that does not become active is no
            // failure by itself here.
            static_cast<void>(QTest::qWaitForWindowActive(form));
        }
        return form;
    }

    // Opens the selected deal for editing by Ctrl+E, so a deal must be selected first; the tests
    // rely on store().addDeal leaving the new deal selected. Without a detail view there is no
    // sheet to ask for, and the result is null with a failure recorded, as in openNewForm.
    DealInputView* openEditForm()
    {
        press(Qt::Key_E, Qt::ControlModifier);
        DealInputView* form =
            content().detailView() ? content().detailView()->editSheet() : nullptr;
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
            form->activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(form));
        }
        return form;
    }

    // Finds a control by class and accessible name, which ties each lookup to what a screen reader
    // would announce. The class matters: a spin box has a line edit inside it, and a search for
    // QLineEdit visits that one too, so only the name tells them apart. When nothing matches, the
    // failure names the label, and null is returned.
    template <typename Control> static Control* control(DealInputView* form, const QString& label)
    {
        for (Control* candidate : form->findChildren<Control*>()) {
            if (candidate->accessibleName() == label) {
                return candidate;
            }
        }
        ADD_FAILURE() << "no control labelled " << label.toStdString();
        return nullptr;
    }

    // Lets pending events run; when GLIMMOX_SCREENSHOT_DIR names a folder, also saves the
    // widget's picture there as form-NAME.png to look at.
    static void render(QWidget& widget, const QString& name)
    {
        QCoreApplication::processEvents();
        const QString folder = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            return;
        }
        QDir().mkpath(folder);
        widget.grab().save(QDir(folder).filePath(u"form-"_s + name + u".png"_s));
    }

    // Looks among push buttons by their visible text. Unlike control it records no failure when
    // nothing matches, so callers check for null where the button's presence matters. Tool
    // buttons, such as the disclosure buttons and "Remove Entry 1", are not push buttons and have
    // to be found another way.
    static QPushButton* button(DealInputView* form, const QString& text)
    {
        for (QPushButton* candidate : form->findChildren<QPushButton*>()) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        return nullptr;
    }

    // Types into a field and commits it with Tab, as the user does.
    // Replaces the field's text by typing, leaving the field being edited; returns the field.
    static QLineEdit* typeWithoutLeaving(DealInputView* form, const QString& label,
                                         const QString& text)
    {
        QLineEdit* field = control<QLineEdit>(form, label);
        EXPECT_NE(field, nullptr);
        if (field) {
            field->setFocus();
            // With everything selected, the first key typed replaces the old text, so "350" over
            // "$300.00" gives "350" and not a mixture of both.
            field->selectAll();
            // Typing an empty string sends no key at all and would leave the old text selected but
            // in place. Backspace deletes the selection, which is how a user clears a field.
            if (text.isEmpty()) {
                QTest::keyClick(field, Qt::Key_Backspace);
            }
            QTest::keyClicks(field, text);
        }
        return field;
    }

    // Typing followed by Tab: losing the focus is what makes the field read its text and show it
    // formatted, so "1500" becomes "$1,500.00". The ASSERT ends only this helper when the field is
    // missing; the test itself goes on with the failure recorded.
    static void type(DealInputView* form, const QString& label, const QString& text)
    {
        QLineEdit* field = typeWithoutLeaving(form, label, text);
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
};

TEST_F(DealInputViewTest, NewFormHasItsSectionsRowsAndPlaceholders)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"New Deal"_s);
    EXPECT_EQ(form->size(), QSize(650, 650));
    EXPECT_EQ(form->windowModality(), Qt::WindowModal);
    QStringList sections;
    for (const QGroupBox* box : form->findChildren<QGroupBox*>()) {
        // In a group box title a single ampersand marks a shortcut letter, so a visible one is
        // written twice. Folding "&&" into "&" lets the expected list hold the titles as the user
        // reads them.
        sections.append(box->title().replace(u"&&"_s, u"&"_s));
    }
    // The fifth box holds the "More Assumptions" fields, untitled under its disclosure button;
    // the sixth and the two after it the "Financing & Exit" section's.
    EXPECT_EQ(sections, (QStringList{u"Property Information"_s, u"Financing"_s,
                                     u"Income & Expenses"_s, u"Investment Assumptions"_s, u""_s,
                                     u""_s, u"Capital Plan"_s, u"Refinance"_s}));

    // What one text field shows in an untouched new form. Text and placeholder are separate on
    // purpose: the price holds a real "$0.00", while the loan amount holds nothing and shows its
    // "$0.00" only as a placeholder, because an empty loan stands for price minus down payment.
    struct Row
    {
        QString label;
        QString text;
        QString placeholder;
        int width; // 0: not fixed
    };
    const std::vector<Row> rows{
        {u"Deal Name"_s, u""_s, u"Property Name"_s, 0},
        {u"Purchase Price"_s, u"$0.00"_s, u"$0.00"_s, 150},
        {u"Down Payment"_s, u"$0.00"_s, u"$0.00"_s, 150},
        {u"Loan Amount"_s, u""_s, u"$0.00"_s, 150},
        {u"Interest Rate"_s, u"0.00%"_s, u"0%"_s, 100},
        {u"Monthly Rent"_s, u"$0.00"_s, u"$0.00"_s, 150},
        {u"Vacancy Rate"_s, u"5.0%"_s, u"0%"_s, 100},
        {u"Annual Expenses"_s, u"$0.00"_s, u"$0.00"_s, 150},
        {u"Appreciation Rate"_s, u"3.0%"_s, u"0%"_s, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label.toStdString());
        QLineEdit* field = control<QLineEdit>(form, row.label);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), row.text);
        EXPECT_EQ(field->placeholderText(), row.placeholder);
        if (row.width) {
            EXPECT_EQ(field->width(), row.width);
        }
        // The label beside it names it for a screen reader too.
        bool labelled = false;
        // A label counts only when it is the field's buddy and also carries the expected text, so
        // a label with the right words beside the wrong field does not pass.
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            labelled = labelled || (label->buddy() == field && label->text() == row.label);
        }
        EXPECT_TRUE(labelled);
    }
    EXPECT_EQ(control<QSpinBox>(form, u"Loan Term"_s)->text(), u"30 years"_s);
    EXPECT_EQ(control<QSpinBox>(form, u"Hold Period"_s)->text(), u"5 years"_s);

    // The loan amount sits between the down payment and the interest rate, for Tab too.
    const QWidget* down = control<QLineEdit>(form, u"Down Payment"_s);
    const QWidget* loan = control<QLineEdit>(form, u"Loan Amount"_s);
    // Both positions are mapped into the form's coordinates, since a widget's own position is
    // relative to its parent. A greater y with an equal x means that the loan lies below the down
    // payment in the same column.
    EXPECT_GT(loan->mapTo(form, QPoint(0, 0)).y(), down->mapTo(form, QPoint(0, 0)).y());
    EXPECT_EQ(loan->mapTo(form, QPoint(0, 0)).x(), down->mapTo(form, QPoint(0, 0)).x());
    EXPECT_FALSE(loan->visibleRegion().isEmpty()) << "in view without scrolling";
    control<QLineEdit>(form, u"Purchase Price"_s)->setFocus();
    for (const QString& next : {u"Down Payment"_s, u"Loan Amount"_s, u"Interest Rate"_s}) {
        // Each Tab goes to whichever widget has the focus at that moment, so the loop follows the
        // real chain from the price on. A field out of order fails at its own step and is named
        // there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), next);
    }
    render(*form, u"new-deal"_s);

    EXPECT_NE(button(form, u"Cancel"_s), nullptr);
    ASSERT_NE(button(form, u"Create"_s), nullptr);
    // The new form has neither a name nor a price above 0, so it must not offer to create anything
    // yet.
    EXPECT_FALSE(button(form, u"Create"_s)->isEnabled());
}

// The sections reach down to the buttons: no empty band between the form and its buttons.
TEST_F(DealInputViewTest, TheSectionsFillTheSheetDownToTheButtons)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    const QList<QGroupBox*> boxes = form->findChildren<QGroupBox*>();
    // The positions used below rest on this count: index 3 is "Investment Assumptions", the last
    // section open from the start, and indexes 4 to 7 are the four boxes of the two closed
    // sections.
    ASSERT_EQ(boxes.size(), 8);
    for (const QGroupBox* closed : boxes.mid(4)) {
        EXPECT_FALSE(closed->isVisible()) << "More Assumptions and Financing & Exit start closed";
    }
    const QPushButton* cancel = nullptr;
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->text() == u"Cancel"_s) {
            cancel = button;
        }
    }
    ASSERT_NE(cancel, nullptr);
    // In the sheet's coordinates: the last section, the disclosure buttons, the buttons.
    const auto top = [form](const QWidget* widget) {
        return widget->mapTo(form, QPoint(0, 0)).y();
    };
    const auto bottom = [form](const QWidget* widget) {
        // The last pixel row of a widget is at its height minus 1. Two widgets that touch
        // therefore have a gap of 1 in the loop below, and a negative gap means that they overlap.
        return widget->mapTo(form, QPoint(0, widget->height() - 1)).y();
    };
    const QWidget* more = form->moreAssumptionsButton();
    const QWidget* financing = form->financingExitButton();
    // The pairs chain the widgets from top to bottom, so three small gaps together rule out an
    // empty band anywhere between the last open section and "Cancel".
    for (const auto& [upper, lower] : {std::pair<const QWidget*, const QWidget*>{boxes.at(3), more},
                                       {more, financing},
                                       {financing, cancel}}) {
        const int gap = top(lower) - bottom(upper);
        EXPECT_GE(gap, 0);
        // The limit scales with the layout's own spacing, so a style with wider spacing does not
        // break the test: a spacing of 6 allows a gap of up to 14 pixels.
        EXPECT_LE(gap, 2 * form->layout()->spacing() + 2);
    }
}

TEST_F(DealInputViewTest, CreateIsDisabledWithoutANameOrAPositivePrice)
{
    struct Case
    {
        QString name;
        QString price; // empty: not typed
        bool enabled;
    };
    // The rows surround the rule from both sides. One cent is already enough, 0 and -10 are not,
    // and "abc" leaves the price at its initial 0. A name of a single space counts as a name, so
    // the form does not trim before it decides.
    const std::vector<Case> cases{
        {u""_s, u""_s, false},          {u"Oak"_s, u""_s, false},    {u"Oak"_s, u"0"_s, false},
        {u"Oak"_s, u"-10"_s, false},    {u""_s, u"300"_s, false},    {u"Oak"_s, u"0.01"_s, true},
        {u" "_s, u"$1,000.00"_s, true}, {u"Oak"_s, u"abc"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + u" / "_s + c.price).toStdString());
        DealInputView* form = openNewForm();
        ASSERT_NE(form, nullptr);
        QLineEdit* name = control<QLineEdit>(form, u"Deal Name"_s);
        QTest::keyClicks(name, c.name);
        if (!c.price.isEmpty()) {
            type(form, u"Purchase Price"_s, c.price);
        }
        EXPECT_EQ(button(form, u"Create"_s)->isEnabled(), c.enabled);
        EXPECT_EQ(form->canSave(), c.enabled);
        // Ctrl+Return saves only when the button could be pressed.
        const qsizetype before = store().deals().size();
        QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // The count is compared with the one taken just before the key, because deals created by
        // earlier rows stay in the store. Only the two enabled rows add one.
        EXPECT_EQ(store().deals().size(), before + (c.enabled ? 1 : 0));
        // A form that saved has closed itself. One that refused is still open and has to be
        // rejected, or the next row's Ctrl+N would meet a sheet that is still up.
        if (!c.enabled) {
            form->reject();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(content().newDealSheet(), nullptr);
    }
}

TEST_F(DealInputViewTest, CreatingAddsTheDealWithTheLoanAmountItShows)
{
    struct Case
    {
        QString price;
        QString down;
        double loan;
    };
    // A loan left empty is the price minus the down payment, but never below 0.
    for (const Case& c : {Case{u"300"_s, u"60"_s, 240}, Case{u"100"_s, u"150"_s, 0}}) {
        SCOPED_TRACE(c.price.toStdString());
        DealInputView* form = openNewForm();
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(control<QLineEdit>(form, u"Deal Name"_s), u"Main St"_s);
        type(form, u"Purchase Price"_s, c.price);
        type(form, u"Down Payment"_s, c.down);
        // The rates and the rent are typed in mixed styles, with and without a sign or a grouping
        // comma. Each is shown in its field's own format after Tab: "6.5%" as "6.50%", "7" as
        // "7.0%" and "$2,000" as "$2,000.00".
        type(form, u"Interest Rate"_s, u"6.5%"_s);
        type(form, u"Vacancy Rate"_s, u"7"_s);
        type(form, u"Monthly Rent"_s, u"$2,000"_s);
        EXPECT_EQ(control<QLineEdit>(form, u"Interest Rate"_s)->text(), u"6.50%"_s);
        EXPECT_EQ(control<QLineEdit>(form, u"Vacancy Rate"_s)->text(), u"7.0%"_s);
        EXPECT_EQ(control<QLineEdit>(form, u"Monthly Rent"_s)->text(), u"$2,000.00"_s);
        QTest::mouseClick(button(form, u"Create"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(content().newDealSheet(), nullptr);
        const Deal added = store().deals().constLast();
        EXPECT_EQ(added.name, u"Main St"_s);
        // The loan field was never touched, so this value is worked out from the other two: 300 -
        // 60 gives 240, while 100 - 150 would give -50 and is held at 0.
        EXPECT_EQ(added.loanAmount, c.loan);
        EXPECT_EQ(added.interestRate, 6.5);
        EXPECT_EQ(added.vacancy, 7);
        EXPECT_EQ(added.monthlyRent, 2000);
        EXPECT_EQ(added.loanTerm, 30);
        EXPECT_EQ(added.holdPeriod, 5);
        // Creating a deal also selects it. Other tests depend on this when they read
        // selectedDeal() right after a save.
        EXPECT_EQ(store().selectedDeal(), added);
    }
}

TEST_F(DealInputViewTest, UnreadableTextKeepsTheLastValue)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    type(form, u"Purchase Price"_s, u"1500"_s);
    type(form, u"Purchase Price"_s, u"lots"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Purchase Price"_s)->text(), u"$1,500.00"_s);
    EXPECT_EQ(form->deal().purchasePrice, 1500);
    // Qt's number parsing accepts "nan" as a floating-point value, so a successful parse alone is
    // not enough to take the text. Had it been taken, the rate would be not-a-number, which equals
    // nothing, not even itself.
    type(form, u"Interest Rate"_s, u"nan"_s);
    EXPECT_EQ(form->deal().interestRate, 0);
    EXPECT_EQ(control<QLineEdit>(form, u"Interest Rate"_s)->text(), u"0.00%"_s);
    form->reject();
}

TEST_F(DealInputViewTest, EditingKeepsTheIdAndAGivenLoanAmount)
{
    // Both odd values are deliberate. The loan of 200 is not 300 - 60 = 240, so it counts as an
    // amount of its own, and the term of 45 lies above the 40 at which the stepper stops.
    store().addDeal(Deal{.name = u"Oak"_s,
                         .purchasePrice = 300,
                         .downPayment = 60,
                         .loanAmount = 200,
                         .loanTerm = 45});
    const Deal original = *store().selectedDeal();
    DealInputView* form = openEditForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"Edit Deal"_s);
    ASSERT_NE(button(form, u"Update"_s), nullptr);
    EXPECT_TRUE(button(form, u"Update"_s)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(form, u"Purchase Price"_s)->text(), u"$300.00"_s);
    EXPECT_EQ(control<QSpinBox>(form, u"Loan Term"_s)->text(), u"45 years"_s) << "shown as it is";

    type(form, u"Purchase Price"_s, u"350"_s);
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    const Deal updated = store().deals().at(0);
    // The same id in a store that still holds one deal shows that the update replaced the deal and
    // did not add a copy.
    EXPECT_EQ(updated.id, original.id);
    EXPECT_EQ(updated.purchasePrice, 350);
    // The new price would make the difference 350 - 60 = 290. The stored loan was not the old
    // difference, so it stays at 200.
    EXPECT_EQ(updated.loanAmount, 200);
    EXPECT_EQ(updated.loanTerm, 45) << "an untouched stepper keeps the value";
    EXPECT_EQ(content().detailView()->priceLabel()->text(), u"Purchase Price: $350"_s);
}

// The loan amount stands for price minus down payment while its field is empty or, in an
// edited deal, while it still is that difference; an amount the user types stays put.
TEST_F(DealInputViewTest, TheLoanAmountFollowsPriceAndDownPaymentUntilOneIsTyped)
{
    const QString price = u"Purchase Price"_s;
    const QString down = u"Down Payment"_s;
    const QString loan = u"Loan Amount"_s;
    // Builds the deal to be edited, with a price of 300 and a down payment of 60. A loan of 240 is
    // then exactly the difference and follows later changes, while any other amount counts as
    // given.
    const auto stored = [](double loanAmount) {
        return Deal{
            .name = u"Oak"_s, .purchasePrice = 300, .downPayment = 60, .loanAmount = loanAmount};
    };
    // One run through the form. The pairs in typed are entered in order, each committed by Tab,
    // because the order decides whether the loan is still following when a price changes. shown
    // and placeholder describe the loan field just before saving, and saved is the amount stored.
    struct Case
    {
        const char* what;
        std::optional<Deal> stored; // none: a new deal
        std::vector<std::pair<QString, QString>> typed;
        QString shown;
        QString placeholder;
        double saved;
    };
    // The placeholder is the difference in each case, even beside a typed amount: with 200 typed,
    // a price of 400 and a down payment of 50 it reads "$350.00" while 200 is saved. A following
    // loan in an edited deal is real text and is rewritten: 350 - 100 turns "$240.00" into
    // "$250.00". Once cleared, it moves to the placeholder, where 350 less the stored 60 gives
    // "$290.00".
    const std::vector<Case> cases{
        {"new: follows price and down payment",
         std::nullopt,
         {{price, u"300"_s}, {down, u"60"_s}, {price, u"350"_s}},
         u""_s,
         u"$290.00"_s,
         290},
        {"new: never below 0",
         std::nullopt,
         {{price, u"100"_s}, {down, u"150"_s}},
         u""_s,
         u"$0.00"_s,
         0},
        {"new: a typed amount stays",
         std::nullopt,
         {{price, u"300"_s}, {loan, u"200"_s}, {price, u"400"_s}, {down, u"50"_s}},
         u"$200.00"_s,
         u"$350.00"_s,
         200},
        {"new: clearing follows again",
         std::nullopt,
         {{price, u"300"_s}, {loan, u"200"_s}, {loan, u""_s}, {price, u"400"_s}},
         u""_s,
         u"$400.00"_s,
         400},
        {"edit: the difference follows",
         stored(240),
         {{price, u"350"_s}, {down, u"100"_s}},
         u"$250.00"_s,
         u"$250.00"_s,
         250},
        {"edit: another loan stays",
         stored(200),
         {{price, u"350"_s}, {down, u"50"_s}},
         u"$200.00"_s,
         u"$300.00"_s,
         200},
        {"edit: typing detaches",
         stored(240),
         {{loan, u"250"_s}, {price, u"400"_s}},
         u"$250.00"_s,
         u"$340.00"_s,
         250},
        {"edit: clearing follows",
         stored(200),
         {{loan, u""_s}, {price, u"350"_s}},
         u""_s,
         u"$290.00"_s,
         290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored) {
            store().addDeal(*c.stored);
        }
        DealInputView* form = c.stored ? openEditForm() : openNewForm();
        ASSERT_NE(form, nullptr);
        // A stored deal already has its name. A new one needs it before Ctrl+Return can save.
        if (!c.stored) {
            QTest::keyClicks(control<QLineEdit>(form, u"Deal Name"_s), u"Oak"_s);
        }
        for (const auto& [label, text] : c.typed) {
            type(form, label, text);
        }
        QLineEdit* field = control<QLineEdit>(form, loan);
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(field->placeholderText(), c.placeholder);
        // The id is read before saving, while the form is still open. Comparing it with the
        // selected deal afterwards works for a new deal and an edited one alike, and picks the
        // right one among the deals left by earlier cases.
        const QUuid id = form->deal().id;
        QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ASSERT_TRUE(store().selectedDeal().has_value());
        EXPECT_EQ(store().selectedDeal()->id, id);
        EXPECT_EQ(store().selectedDeal()->loanAmount, c.saved);
    }
}

// Opening a deal and saving it untouched changes none of its numbers, even when the form
// shows them rounded and the focus passes through every field.
TEST_F(DealInputViewTest, SavingAnUntouchedDealKeepsItsLoanToTheLastBit)
{
    // The amounts are chosen so that going through the displayed text would change them.
    // 240000.125 and 199999.995 have more decimals than the cents shown, and -50 equals 100 - 150,
    // which the form would otherwise hold at 0.
    const Deal deals[] = {
        // A loan that is price minus down payment, in fractions of a cent.
        {.name = u"Oak"_s,
         .purchasePrice = 300000.125,
         .downPayment = 60000,
         .loanAmount = 240000.125},
        // A loan of its own, shown rounded.
        {.name = u"Elm"_s, .purchasePrice = 300000, .downPayment = 60000, .loanAmount = 199999.995},
        // A negative loan that is price minus down payment, as older forms stored it.
        {.name = u"Ash"_s, .purchasePrice = 100, .downPayment = 150, .loanAmount = -50},
    };
    for (const Deal& deal : deals) {
        SCOPED_TRACE(deal.name.toStdString());
        store().addDeal(deal);
        const Deal original = *store().selectedDeal();
        DealInputView* form = openEditForm();
        ASSERT_NE(form, nullptr);
        control<QLineEdit>(form, u"Deal Name"_s)->setFocus();
        // The sections that are open from the start hold eleven fields: nine for text and two
        // steppers. Twelve Tabs from the name are thus enough to run past the last one, and
        // leaving a field is what commits it.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Return in the loan's field commits it as it stands and saves.
        QLineEdit* loan = control<QLineEdit>(form, u"Loan Amount"_s);
        loan->setFocus();
        QTest::keyClick(loan, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(content().detailView()->editSheet(), nullptr) << "saved and closed";
        Deal saved = *store().selectedDeal();
        // Comparing the bit patterns is stricter than comparing the numbers, since == treats 0.0
        // and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(saved.loanAmount),
                  std::bit_cast<std::uint64_t>(original.loanAmount));
        // Saving may set a new modification date. It is made equal first, so that the comparison
        // below covers all the other members at once.
        saved.modifiedDate = original.modifiedDate;
        EXPECT_EQ(saved, original);
    }
}

TEST_F(DealInputViewTest, CtrlReturnCommitsTheFieldBeingTyped)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(control<QLineEdit>(form, u"Deal Name"_s), u"Typed"_s);
    QLineEdit* price = typeWithoutLeaving(form, u"Purchase Price"_s, u"900"_s);
    ASSERT_NE(price, nullptr);
    // The key goes to the form and not to the field, so nothing has made the price field commit by
    // itself. If saving used only committed values, the price would still be 0, the form could not
    // save, and the store would stay empty.
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).purchasePrice, 900);
}

TEST_F(DealInputViewTest, SteppersStopAtTheirLimits)
{
    struct Case
    {
        QString label;
        int maximum;
    };
    for (const Case& c : {Case{u"Loan Term"_s, 40}, Case{u"Hold Period"_s, 30}}) {
        SCOPED_TRACE(c.label.toStdString());
        DealInputView* form = openNewForm();
        ASSERT_NE(form, nullptr);
        QSpinBox* stepper = control<QSpinBox>(form, c.label);
        stepper->setFocus();
        // Sixty steps are more than either range needs: from 30 down to 1 takes 29, and from 1 up
        // to 40 takes 39. The surplus steps show that a stepper stays at its limit and does not
        // wrap round.
        for (int i = 0; i < 60; ++i) {
            stepper->stepDown();
        }
        EXPECT_EQ(stepper->text(), u"1 years"_s);
        for (int i = 0; i < 60; ++i) {
            stepper->stepUp();
        }
        EXPECT_EQ(stepper->text(), QString::number(c.maximum) + u" years"_s);
        // A pointer to member picks the deal's field that belongs to the stepper under test, so
        // one check serves both. It reads the form's deal, which must have followed the steps
        // without a save.
        const std::int64_t Deal::*field =
            c.label == u"Loan Term"_s ? &Deal::loanTerm : &Deal::holdPeriod;
        EXPECT_EQ(form->deal().*field, c.maximum);
        form->reject();
        QCoreApplication::processEvents();
    }
}

TEST_F(DealInputViewTest, EscapeAndCtrlEscapeCancel)
{
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        DealInputView* form = openNewForm();
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(control<QLineEdit>(form, u"Deal Name"_s), u"Dropped"_s);
        // With a name and a committed price the form could be saved, so an empty store afterwards
        // shows that Escape drops a complete deal too, not only one that was unable to save.
        type(form, u"Purchase Price"_s, u"100"_s);
        QTest::keyClick(form, Qt::Key_Escape, modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(content().newDealSheet(), nullptr);
        EXPECT_TRUE(store().deals().isEmpty());
    }
}

// Return commits the field it is typed in and then confirms, as the default button: without
// a name it only commits; with a name and a price it creates the deal.
TEST_F(DealInputViewTest, ReturnInAFieldCommitsItAndCreatesOnceTheFormCanSave)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(button(form, u"Create"_s)->isDefault());
    QLineEdit* price = typeWithoutLeaving(form, u"Purchase Price"_s, u"100"_s);
    ASSERT_NE(price, nullptr);
    // Return is sent to the price field itself, as from the keyboard. The field then formats its
    // text, but the default button is still disabled without a name, so the form stays open.
    QTest::keyClick(price, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(price->text(), u"$100.00"_s);
    EXPECT_NE(content().newDealSheet(), nullptr) << "no name yet: still open";
    EXPECT_TRUE(store().deals().isEmpty());

    QLineEdit* name = control<QLineEdit>(form, u"Deal Name"_s);
    name->setFocus();
    QTest::keyClicks(name, u"Oak"_s);
    // The rent is left uncommitted on purpose. Return must read it before the button saves,
    // otherwise the deal would be created with a rent of 0.
    QLineEdit* rent = typeWithoutLeaving(form, u"Monthly Rent"_s, u"1,250"_s);
    ASSERT_NE(rent, nullptr);
    QTest::keyClick(rent, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(content().newDealSheet(), nullptr) << "created and closed";
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).name, u"Oak"_s);
    EXPECT_EQ(store().deals().at(0).purchasePrice, 100);
    EXPECT_EQ(store().deals().at(0).monthlyRent, 1250) << "the field Return was pressed in";
}

// However tall the form and wherever a deal's assumptions open it, the sheet opens at its
// top with the name to type.
TEST_F(DealInputViewTest, OpensAtItsTopWithTheNameFocused)
{
    // The closing costs and the discount rate are set so that the edit form opens with "More
    // Assumptions" unfolded. That makes it taller than the sheet, which is the case where it could
    // open scrolled down.
    store().addDeal(Deal{.name = u"Oak"_s,
                         .purchasePrice = 300000,
                         .downPayment = 60000,
                         .loanAmount = 240000,
                         .closingCosts = 6000,
                         .discountRate = 9});
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "edit" : "new");
        DealInputView* form = editing ? openEditForm() : openNewForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->assumptionsShown(), editing);
        QCoreApplication::processEvents();
        auto* area = form->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        if (editing) {
            // A scroll bar with nothing to scroll is at 0 in any case. A maximum above 0 makes the
            // check for the top below mean something.
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the open form scrolls";
        }
        EXPECT_EQ(area->verticalScrollBar()->value(), 0);
        EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(form, u"Deal Name"_s));
        form->reject();
        QCoreApplication::processEvents();
    }
}

// Turning the wheel over a stepper while scrolling the form leaves its value alone and the
// wheel unaccepted, so that it goes on to the form's scroll area; only a stepper that has the
// focus takes the wheel.
TEST_F(DealInputViewTest, TheWheelStepsAYearsFieldOnlyWhileItHasTheFocus)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    for (const char* label : {"Loan Term", "Hold Period"}) {
        SCOPED_TRACE(label);
        auto* years = control<QSpinBox>(form, QString::fromLatin1(label));
        ASSERT_NE(years, nullptr);
        const int before = years->value();
        // Sends one wheel notch towards the user, at the middle of the stepper, and returns
        // whether the event was accepted. Qt counts wheel angles in eighths of a degree, so -120
        // is the usual notch of 15 degrees and takes a focused stepper down by 1.
        const auto turn = [years] {
            const QPointF at(years->rect().center());
            QWheelEvent wheel(at, years->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(years, &wheel);
            return wheel.isAccepted();
        };
        EXPECT_FALSE(turn()) << "passed on to the form";
        EXPECT_EQ(years->value(), before);
        EXPECT_FALSE(years->hasFocus()) << "the wheel gives no focus";
        years->setFocus();
        EXPECT_TRUE(turn());
        EXPECT_EQ(years->value(), before - 1);
    }
    // One step each from the defaults, 30 to 29 and 5 to 4: the turns made without focus left no
    // trace, and the focused ones reached the deal.
    EXPECT_EQ(form->deal().loanTerm, 29);
    EXPECT_EQ(form->deal().holdPeriod, 4);
    form->reject();
}

// Ties a field in "More Assumptions" to the deal member behind it. The pointer to member lets a
// loop read the matching optional from any deal, so the test can compare the field's text with
// whether the member is set.
struct AssumptionRow
{
    QString label;
    QString placeholder;
    std::optional<double> Deal::*field;
};

// The table is built on the first call and then shared by the tests that loop over the whole
// section. A placeholder shows what applies while the field is empty: a number where the default
// is fixed, words where it comes from another input. An assumption added to the section needs a
// row here to be covered by those loops.
const std::vector<AssumptionRow>& assumptionRows()
{
    static const std::vector<AssumptionRow> rows{
        {u"Closing Costs"_s, u"$0.00"_s, &Deal::closingCosts},
        {u"Rehab Cost"_s, u"$0.00"_s, &Deal::rehabCost},
        {u"After-Repair Value"_s, u"purchase price"_s, &Deal::afterRepairValue},
        {u"Other Monthly Income"_s, u"$0.00"_s, &Deal::otherMonthlyIncome},
        {u"Management Rate"_s, u"0.0%"_s, &Deal::managementRate},
        {u"Maintenance Rate"_s, u"0.0%"_s, &Deal::maintenanceRate},
        {u"Capital Reserve Rate"_s, u"0.0%"_s, &Deal::capitalReserveRate},
        {u"Rent Growth"_s, u"same as appreciation"_s, &Deal::rentGrowth},
        {u"Expense Growth"_s, u"3.0%"_s, &Deal::expenseGrowth},
        {u"Selling Costs"_s, u"6.0%"_s, &Deal::sellingCostRate},
        {u"Discount Rate"_s, u"8.0%"_s, &Deal::discountRate},
    };
    return rows;
}

TEST_F(DealInputViewTest, MoreAssumptionsOpensOnClickWithEmptyFieldsShowingTheirDefaults)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    QToolButton* more = form->moreAssumptionsButton();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), u"More Assumptions"_s);
    EXPECT_EQ(more->accessibleName(), u"More Assumptions"_s);
    EXPECT_FALSE(form->assumptionsShown()) << "closed for a new deal";
    for (const AssumptionRow& row : assumptionRows()) {
        EXPECT_FALSE(control<QLineEdit>(form, row.label)->isVisible()) << row.label.toStdString();
    }

    QTest::mouseClick(more, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->assumptionsShown());
    EXPECT_EQ(form->size(), QSize(650, 650)) << "the sheet keeps its size and scrolls";
    for (const AssumptionRow& row : assumptionRows()) {
        SCOPED_TRACE(row.label.toStdString());
        QLineEdit* field = control<QLineEdit>(form, row.label);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(field->text(), u""_s);
        EXPECT_EQ(field->placeholderText(), row.placeholder);
        // The placeholder fits the field.
        EXPECT_LE(field->fontMetrics().horizontalAdvance(row.placeholder), field->width() - 8);
        bool labelled = false;
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            labelled = labelled || (label->buddy() == field && label->text() == row.label);
        }
        EXPECT_TRUE(labelled);
    }
    QWidget* shown = control<QLineEdit>(form, u"Closing Costs"_s);
    // isVisible() stays true for a widget that is scrolled out of sight. The visible region also
    // takes the clipping by the scroll area into account, so only it can show that the section was
    // brought into view.
    EXPECT_FALSE(shown->visibleRegion().isEmpty()) << "the opened section is scrolled into view";
    render(*form, u"deal-form-more-assumptions"_s);

    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_FALSE(form->assumptionsShown());
    EXPECT_FALSE(control<QLineEdit>(form, u"Closing Costs"_s)->isVisible());
    form->reject();
}

// What the form shows and saves: a typed value is set, even the default's own; a cleared
// field is unset; an untouched one keeps what it had, to the last bit.
TEST_F(DealInputViewTest, AssumptionsRoundTripTheirSetAndUnsetState)
{
    // Three assumptions are set, each for its own reason: 5000.125 cannot be shown exactly in
    // cents, 3 equals the default for expense growth, and 7 is there to be cleared later.
    store().addDeal(Deal{.name = u"Oak"_s,
                         .purchasePrice = 300000,
                         .downPayment = 60000,
                         .loanAmount = 240000,
                         .closingCosts = 5000.125,
                         .expenseGrowth = 3,
                         .discountRate = 7});
    DealInputView* form = openEditForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->assumptionsShown()) << "open: the deal sets assumptions";
    for (const AssumptionRow& row : assumptionRows()) {
        SCOPED_TRACE(row.label.toStdString());
        const std::optional<double> value = store().deals().at(0).*row.field;
        const QString expected = row.label == u"Closing Costs"_s    ? u"$5,000.13"_s
                                 : row.label == u"Expense Growth"_s ? u"3.0%"_s
                                 : row.label == u"Discount Rate"_s  ? u"7.0%"_s
                                                                    : u""_s;
        EXPECT_EQ(control<QLineEdit>(form, row.label)->text(), expected);
        // An empty field must mean unset and a filled one set. Expense growth shows why the text
        // matters: its "3.0%" is real text here, while an unset deal shows the same characters
        // only as a placeholder.
        EXPECT_EQ(value.has_value(), !expected.isEmpty());
    }

    // These edits cover clearing a set value, typing a value equal to the default, typing a
    // negative one and typing an amount with a sign and a comma. Fields not typed in must come out
    // of the save as they went in.
    type(form, u"Discount Rate"_s, u""_s);
    type(form, u"Selling Costs"_s, u"6"_s);
    type(form, u"Rent Growth"_s, u"-2.5%"_s);
    type(form, u"After-Repair Value"_s, u"$350,000"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Discount Rate"_s)->text(), u""_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Selling Costs"_s)->text(), u"6.0%"_s);
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();

    const Deal saved = store().deals().at(0);
    EXPECT_EQ(saved.closingCosts, 5000.125) << "untouched: not rounded to what is shown";
    EXPECT_EQ(saved.expenseGrowth, 3.0) << "set to the default: still set";
    EXPECT_EQ(saved.discountRate, std::nullopt) << "cleared: unset";
    EXPECT_EQ(saved.sellingCostRate, 6.0) << "typed as the default: set";
    EXPECT_EQ(saved.rentGrowth, -2.5);
    EXPECT_EQ(saved.afterRepairValue, 350000.0);
    // These five were unset before and were not typed in. They must stay unset and not turn into
    // 0, which would count as a value that the user chose.
    for (const auto field : {&Deal::rehabCost, &Deal::otherMonthlyIncome, &Deal::managementRate,
                             &Deal::maintenanceRate, &Deal::capitalReserveRate}) {
        EXPECT_EQ(saved.*field, std::nullopt);
    }

    // Clearing every field leaves a deal that sets none, and the form closed next time.
    form = openEditForm();
    ASSERT_NE(form, nullptr);
    for (const AssumptionRow& row : assumptionRows()) {
        type(form, row.label, u""_s);
    }
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(setsAnyAssumption(store().deals().at(0)));
    form = openEditForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->assumptionsShown());
    form->reject();
}

TEST_F(DealInputViewTest, AssumptionFieldsKeepTheirStateOnUnreadableTextAndCommitOnCtrlReturn)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    // The section is opened first because a hidden field cannot take the focus, and type commits a
    // field by moving the focus away from it.
    form->setAssumptionsShown(true);
    QTest::keyClicks(control<QLineEdit>(form, u"Deal Name"_s), u"Pine"_s);
    type(form, u"Purchase Price"_s, u"200000"_s);
    // Unreadable text puts the field back to its previous state, whatever that was. Here that is
    // unset, so the field goes empty and not to "$0.00"; the management rate below goes back to
    // its "8.0%".
    type(form, u"Rehab Cost"_s, u"lots"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Rehab Cost"_s)->text(), u""_s) << "still unset";
    EXPECT_EQ(form->deal().rehabCost, std::nullopt);
    type(form, u"Management Rate"_s, u"8"_s);
    type(form, u"Management Rate"_s, u"eight"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Management Rate"_s)->text(), u"8.0%"_s);
    EXPECT_EQ(form->deal().managementRate, 8.0);
    // This field still has the focus when Ctrl+Return is pressed, so the 150 in the created deal
    // shows that an optional field commits its pending text too.
    ASSERT_NE(typeWithoutLeaving(form, u"Other Monthly Income"_s, u"150"_s), nullptr);
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    const Deal created = store().deals().at(0);
    EXPECT_EQ(created.otherMonthlyIncome, 150.0);
    EXPECT_EQ(created.managementRate, 8.0);
    EXPECT_EQ(created.rehabCost, std::nullopt);
}

// The form keeps today's rule for Create; an assumption out of range is the engine's to
// report, as the Analysis tab reports any other input out of range.
TEST_F(DealInputViewTest, AnAssumptionOutOfRangeIsReportedByTheAnalysis)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    form->setAssumptionsShown(true);
    QTest::keyClicks(control<QLineEdit>(form, u"Deal Name"_s), u"Elm"_s);
    type(form, u"Purchase Price"_s, u"100000"_s);
    type(form, u"Down Payment"_s, u"20000"_s);
    // Closing costs of 150000 exceed the price of 100000, which is what the expected message
    // objects to. "Create" looks only at the name and the price and so stays enabled.
    type(form, u"Closing Costs"_s, u"150000"_s);
    EXPECT_TRUE(button(form, u"Create"_s)->isEnabled());
    QTest::mouseClick(button(form, u"Create"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).closingCosts, 150000.0);

    press(Qt::Key_1, Qt::ControlModifier);
    auto* analysis = content().detailView()->findChild<AnalysisView*>();
    ASSERT_NE(analysis, nullptr);
    // The error page need not be up as soon as the tab is chosen, so this keeps handling events
    // and checks again for up to 10 seconds. A plain check could run before the result is there.
    QTRY_VERIFY_WITH_TIMEOUT(analysis->errorPage()->isVisible(), 10000);
    EXPECT_EQ(analysis->errorPage()->message(),
              u"Invalid input: Closing costs must be between $0 and purchase price"_s);
}

// The pro forma's inputs as the user enters them: what the "Financing & Exit" section shows is
// what Create stores, and the edit form shows it again.
TEST_F(DealInputViewTest, FinancingAndExitInputsAreStoredAsShown)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->financingExitShown()) << "closed for a new deal";
    QToolButton* disclosure = form->financingExitButton();
    EXPECT_EQ(disclosure->accessibleName(), u"Financing & Exit"_s);
    QTest::mouseClick(disclosure, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->financingExitShown());
    for (const auto& [label, placeholder] :
         {std::pair{u"Units"_s, u"none"_s}, std::pair{u"Interest-Only Years"_s, u"0"_s},
          std::pair{u"Exit Cap Rate"_s, u"by appreciation"_s}}) {
        SCOPED_TRACE(label.toStdString());
        QLineEdit* field = control<QLineEdit>(form, label);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(field->text(), u""_s);
        EXPECT_EQ(field->placeholderText(), placeholder);
        EXPECT_LE(field->fontMetrics().horizontalAdvance(placeholder), field->width() - 8);
    }
    auto* refinance = form->findChild<QGroupBox*>(QString(), Qt::FindChildrenRecursively);
    // Group boxes are told apart by title here, since the capital plan and the untitled boxes have
    // the same class.
    for (QGroupBox* box : form->findChildren<QGroupBox*>()) {
        if (box->title() == u"Refinance"_s) {
            refinance = box;
        }
    }
    ASSERT_NE(refinance, nullptr);
    EXPECT_TRUE(refinance->isCheckable());
    EXPECT_FALSE(refinance->isChecked());
    EXPECT_EQ(refinance->accessibleName(), u"Refinance"_s);
    // A checkable group box that is not checked disables its contents, so no refinance value can
    // be typed before the group is switched on.
    EXPECT_FALSE(control<QLineEdit>(form, u"Refinance Loan-to-Value"_s)->isEnabled());

    QTest::keyClicks(control<QLineEdit>(form, u"Deal Name"_s), u"Cedar"_s);
    type(form, u"Purchase Price"_s, u"2,400,000"_s);
    type(form, u"Down Payment"_s, u"600,000"_s);
    type(form, u"Interest Rate"_s, u"6"_s);
    type(form, u"Units"_s, u"24"_s);
    type(form, u"Interest-Only Years"_s, u"2"_s);
    type(form, u"Exit Cap Rate"_s, u"6.25"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Units"_s)->text(), u"24"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Exit Cap Rate"_s)->text(), u"6.25%"_s);

    QPushButton* add = button(form, u"Add Entry"_s);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->accessibleName(), add->toolTip());
    // The first entry starts at year 1, and each later one is proposed a year after the last,
    // hence the 2 expected for the second. Up then moves it to 3, which leaves year 2 without an
    // entry in the stored plan.
    QTest::mouseClick(add, Qt::LeftButton);
    type(form, u"Entry 1 Amount"_s, u"$40,000"_s);
    QTest::mouseClick(add, Qt::LeftButton);
    QSpinBox* secondYear = control<QSpinBox>(form, u"Entry 2 Year"_s);
    ASSERT_NE(secondYear, nullptr);
    EXPECT_EQ(secondYear->value(), 2) << "a year after the last entry";
    secondYear->setFocus();
    QTest::keyClick(secondYear, Qt::Key_Up);
    type(form, u"Entry 2 Amount"_s, u"15000.5"_s);

    refinance->setFocus();
    // Space toggles a focused checkable group box, so this switches the refinance on from the
    // keyboard. At that moment its fields take their starting values from the loan entered above,
    // where the rate was 6.
    QTest::keyClick(refinance, Qt::Key_Space);
    ASSERT_TRUE(refinance->isChecked());
    // It starts from the deal's own loan: its rate and term, no interest-only years, 1 % costs.
    EXPECT_EQ(control<QLineEdit>(form, u"Refinance Interest Rate"_s)->text(), u"6.00%"_s);
    EXPECT_EQ(control<QSpinBox>(form, u"Refinance Loan Term"_s)->text(), u"30 years"_s);
    EXPECT_EQ(control<QSpinBox>(form, u"Refinance Interest-Only Years"_s)->text(), u"0 years"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Refinance Cost Rate"_s)->text(), u"1.00%"_s);
    QSpinBox* refinanceYear = control<QSpinBox>(form, u"Refinance Year"_s);
    refinanceYear->setFocus();
    // One step up from the proposed year gives the 3 that the stored refinance is expected to
    // hold.
    QTest::keyClick(refinanceYear, Qt::Key_Up);
    type(form, u"Refinance Loan-to-Value"_s, u"70"_s);
    render(*form, u"financing-exit"_s);

    // Tab goes down the section: the three fields, the plan's rows and its button, the
    // refinance group and its fields.
    control<QLineEdit>(form, u"Units"_s)->setFocus();
    for (const QString& next :
         {u"Interest-Only Years"_s, u"Exit Cap Rate"_s, u"Entry 1 Year"_s, u"Entry 1 Amount"_s,
          u"Remove Entry 1"_s, u"Entry 2 Year"_s, u"Entry 2 Amount"_s, u"Remove Entry 2"_s,
          u"Add Entry"_s, u"Refinance"_s, u"Refinance Year"_s, u"Refinance Loan-to-Value"_s,
          u"Refinance Interest Rate"_s, u"Refinance Loan Term"_s,
          u"Refinance Interest-Only Years"_s, u"Refinance Cost Rate"_s}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), next);
    }

    // The rate still being typed is taken by Ctrl+Return.
    ASSERT_NE(typeWithoutLeaving(form, u"Refinance Interest Rate"_s, u"5.5%"_s), nullptr);
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    const Deal created = store().deals().at(0);
    EXPECT_EQ(created.units, 24);
    EXPECT_EQ(created.interestOnlyYears, 2);
    EXPECT_EQ(created.exitCapRate, 6.25);
    EXPECT_EQ(created.capex,
              (QList<CapexEntry>{{.year = 1, .amount = 40000}, {.year = 3, .amount = 15000.5}}));
    // The members come from three sources: the year and the loan-to-value were entered, the rate
    // is the one still being typed at the save, and the term, interest-only years and costs are
    // the starting values left alone.
    EXPECT_EQ(created.refinance, (Refinance{.year = 3,
                                            .loanToValue = 70,
                                            .interestRate = 5.5,
                                            .loanTerm = 30,
                                            .interestOnlyYears = 0,
                                            .costRate = 1}));

    // Saved to a deal file and opened again, the deal is the same.
    const QString file = path(u"cedar.json"_s);
    chooser->answers.push_back(file);
    press(Qt::Key_S, Qt::ControlModifier);
    // Deleting the deal first leaves the store empty, so the one found after opening the file can
    // only have come from the file.
    store().deleteDeal(*store().selectedDeal());
    ASSERT_TRUE(store().deals().isEmpty());
    chooser->answers.push_back(file);
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(store().deals().size(), 1);
    Deal reopened = store().deals().at(0);
    // The file keeps the dates to the second.
    reopened.filePath = created.filePath;
    // These members are made equal because the copy to compare with was taken before the deal was
    // saved to a file. All the others have to survive the way through the file unchanged.
    reopened.createdDate = created.createdDate;
    reopened.modifiedDate = created.modifiedDate;
    EXPECT_EQ(reopened, created);

    // Shown again as stored; turning the refinance off and clearing a field unset them.
    form = openEditForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->financingExitShown()) << "open: the deal sets pro forma inputs";
    EXPECT_EQ(control<QLineEdit>(form, u"Interest-Only Years"_s)->text(), u"2"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Entry 2 Amount"_s)->text(), u"$15,000.50"_s);
    EXPECT_EQ(control<QLineEdit>(form, u"Refinance Loan-to-Value"_s)->text(), u"70.0%"_s);
    type(form, u"Units"_s, u""_s);
    for (QGroupBox* box : form->findChildren<QGroupBox*>()) {
        // Space toggles the group again, this time from checked to unchecked, and that has to
        // store no refinance at all, not one with its last values.
        if (box->title() == u"Refinance"_s) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        }
    }
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const Deal updated = store().deals().at(0);
    EXPECT_EQ(updated.units, std::nullopt);
    EXPECT_EQ(updated.interestOnlyYears, 2);
    EXPECT_EQ(updated.refinance, std::nullopt);
    // The plan, the interest-only years and the exit cap rate were shown but not edited, so they
    // must keep their values while the units and the refinance are unset.
    EXPECT_EQ(updated.capex, created.capex);
    EXPECT_EQ(updated.exitCapRate, 6.25);
}

// Whole numbers stay whole: text with a fraction or no number at all keeps the last value.
TEST_F(DealInputViewTest, WholeNumberFieldsRefuseFractionsAndWords)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    form->setFinancingExitShown(true);
    struct Case
    {
        QString typed;
        QString shown;
        std::optional<std::int64_t> units;
    };
    // The rows run in order in one form, so a refused text shows the value of the row before it:
    // "2.5" and "many" both leave 12. "1e3" is a whole number and is taken as 1,000. Empty text
    // unsets the units, while "0" sets them to 0, and the two must stay distinct.
    const std::vector<Case> cases{
        {u"12"_s, u"12"_s, 12},       {u"2.5"_s, u"12"_s, 12},
        {u"many"_s, u"12"_s, 12},     {u"1,200"_s, u"1,200"_s, 1200},
        {u"1e3"_s, u"1,000"_s, 1000}, {u""_s, u""_s, std::nullopt},
        {u"0"_s, u"0"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        type(form, u"Units"_s, c.typed);
        EXPECT_EQ(control<QLineEdit>(form, u"Units"_s)->text(), c.shown);
        EXPECT_EQ(form->deal().units, c.units);
    }
    form->reject();
}

// Opening a deal that sets every pro forma input, passing through all its fields and saving
// changes none of them, though the form shows them rounded; a deal that sets none stays so.
TEST_F(DealInputViewTest, AnUntouchedDealKeepsItsProFormaInputsToTheLastBit)
{
    Deal full{.name = u"Birch"_s,
              .purchasePrice = 900000,
              .downPayment = 225000,
              .loanAmount = 675000,
              .interestRate = 6.5};
    full.units = 12;
    full.exitCapRate = 6.125;
    full.interestOnlyYears = 3;
    // The years are out of order and the amounts finer than a cent, so the save may neither sort
    // the plan nor round it. An amount of 0.004 would become 0 if it were read back from the text
    // shown.
    full.capex = {{.year = 2, .amount = 12345.678}, {.year = 1, .amount = 0.004}};
    full.refinance = Refinance{.year = 3,
                               .loanToValue = 72.333,
                               .interestRate = 5.0625,
                               .loanTerm = 25,
                               .interestOnlyYears = 1,
                               .costRate = 1.255};
    const Deal plain{
        .name = u"Alder"_s, .purchasePrice = 300000, .downPayment = 60000, .loanAmount = 240000};
    for (const Deal& deal : {full, plain}) {
        SCOPED_TRACE(deal.name.toStdString());
        store().addDeal(deal);
        const Deal original = *store().selectedDeal();
        DealInputView* form = openEditForm();
        ASSERT_NE(form, nullptr);
        // The deal without pro forma inputs would open with this section closed, and the Tabs
        // would then skip its fields. Opening it sends the focus through them for both deals.
        form->setFinancingExitShown(true);
        control<QLineEdit>(form, u"Deal Name"_s)->setFocus();
        // The full deal has 28 stops among its basic fields, the three section fields, two plan
        // rows with "Add Entry" and the refinance group. Forty Tabs leave room for the buttons as
        // well.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(content().detailView()->editSheet(), nullptr) << "saved and closed";
        Deal saved = *store().selectedDeal();
        saved.modifiedDate = original.modifiedDate;
        EXPECT_EQ(saved, original);
        // An unset rate counts as 0 on both sides, so this bit comparison also works for the plain
        // deal. That an unset input has not turned into a set one is covered by the comparison of
        // the whole deal above.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(saved.exitCapRate.value_or(0)),
                  std::bit_cast<std::uint64_t>(original.exitCapRate.value_or(0)));
        EXPECT_EQ(setsAnyProFormaInput(saved), setsAnyProFormaInput(original));
    }
}

// The capital plan's rows: added after the last year, removed with the rows below moving
// up, Tab going down the rows to "Add Entry", and no more than the file allows.
TEST_F(DealInputViewTest, CapitalPlanRowsAreAddedAndRemoved)
{
    Deal deal{
        .name = u"Fir"_s, .purchasePrice = 500000, .downPayment = 100000, .loanAmount = 400000};
    // The gap between years 2 and 4 lets the test tell rows that move up from rows that are
    // renumbered: after a removal the year must still be 4 even though the row becomes entry 2.
    deal.capex = {
        {.year = 1, .amount = 1000}, {.year = 2, .amount = 2000}, {.year = 4, .amount = 4000}};
    store().addDeal(deal);
    DealInputView* form = openEditForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->financingExitShown());

    // Tab order: each row's year, amount and remove button, then "Add Entry".
    control<QSpinBox>(form, u"Entry 1 Year"_s)->setFocus();
    const QStringList order{u"Entry 1 Amount"_s, u"Remove Entry 1"_s, u"Entry 2 Year"_s,
                            u"Entry 2 Amount"_s, u"Remove Entry 2"_s, u"Entry 3 Year"_s,
                            u"Entry 3 Amount"_s, u"Remove Entry 3"_s, u"Add Entry"_s};
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), next);
    }

    QToolButton* removeSecond = control<QToolButton>(form, u"Remove Entry 2"_s);
    ASSERT_NE(removeSecond, nullptr);
    EXPECT_EQ(removeSecond->toolTip(), removeSecond->accessibleName());
    QTest::mouseClick(removeSecond, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Removing the middle row takes exactly its own entry out of the plan. What was "Entry 3" is
    // now labelled "Entry 2" and keeps its year and its $4,000.00.
    EXPECT_EQ(form->deal().capex,
              (QList<CapexEntry>{{.year = 1, .amount = 1000}, {.year = 4, .amount = 4000}}));
    EXPECT_EQ(control<QLineEdit>(form, u"Entry 2 Amount"_s)->text(), u"$4,000.00"_s);

    // A row added after removing one still comes before "Add Entry" for Tab.
    QPushButton* add = button(form, u"Add Entry"_s);
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Adding a row puts the focus in its amount and not in its year, since the year is already
    // proposed: 4 + 1 = 5.
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Entry 3 Amount"_s);
    EXPECT_EQ(form->deal().capex.constLast(), (CapexEntry{.year = 5, .amount = 0}));
    // The two Tabs pass "Remove Entry 3" and reach "Add Entry". A new row that was appended to the
    // end of the Tab chain would come after the button and fail here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Add Entry"_s);

    // The button's own state ends the loop: it is disabled once the plan is full, which must
    // happen at 50 entries. The count is checked afterwards, so a limit that is too low fails as
    // well.
    while (add->isEnabled()) {
        QTest::mouseClick(add, Qt::LeftButton);
    }
    EXPECT_EQ(form->deal().capex.size(), 50);

    // Removing every row leaves no plan at all.
    while (!form->deal().capex.isEmpty()) {
        // The rows are renumbered after each removal, so "Remove Entry 1" is looked up afresh each
        // time and takes the plan away from the top.
        QTest::mouseClick(control<QToolButton>(form, u"Remove Entry 1"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Being below the limit again must bring the button back, otherwise a plan that was once full
    // could not be extended after a removal.
    EXPECT_TRUE(add->isEnabled());
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(store().deals().at(0).capex.isEmpty());
}

// As with the other inputs, the form takes a pro forma input out of range and the Analysis tab
// reports it with the engine's message.
TEST_F(DealInputViewTest, AProFormaInputOutOfRangeIsReportedByTheAnalysis)
{
    DealInputView* form = openNewForm();
    ASSERT_NE(form, nullptr);
    form->setFinancingExitShown(true);
    QTest::keyClicks(control<QLineEdit>(form, u"Deal Name"_s), u"Elm"_s);
    type(form, u"Purchase Price"_s, u"100000"_s);
    type(form, u"Down Payment"_s, u"20000"_s);
    // 30 lies above the 25% that the engine accepts. The form takes it as typed, stores it
    // unchanged, and leaves the objection to the analysis.
    type(form, u"Exit Cap Rate"_s, u"30"_s);
    EXPECT_TRUE(button(form, u"Create"_s)->isEnabled());
    QTest::mouseClick(button(form, u"Create"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).exitCapRate, 30.0);

    press(Qt::Key_1, Qt::ControlModifier);
    auto* analysis = content().detailView()->findChild<AnalysisView*>();
    ASSERT_NE(analysis, nullptr);
    // The message may come some time after the tab is chosen, hence the repeated check with a
    // limit of 10 seconds. Its text is compared only once the page is visible, when it belongs to
    // this deal's result.
    QTRY_VERIFY_WITH_TIMEOUT(analysis->errorPage()->isVisible(), 10000);
    EXPECT_EQ(analysis->errorPage()->message(),
              u"Invalid input: Exit cap rate must be above 0% and at most 25%"_s);
}

} // namespace
} // namespace glimmox::testing
