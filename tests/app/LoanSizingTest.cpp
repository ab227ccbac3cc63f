// "Size Loan...": the lender's limits over the selected deal, each limit's loan and the one
// that binds, worked by hand on the engine's example, and "Apply" with its undo.
#include "screens/LoanSizingSheet.h"
#include "tests/app/AppFixture.h"
#include "tests/support/WorkedExample.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;
using Limit = LoanSizingSheet::Limit;

class LoanSizingTest : public AppFixture
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    LoanSizingSheet* openSheet()
    {
        actions().sizeLoan->trigger();
        auto* sheet = frontDialog<LoanSizingSheet>();
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }

    // Sets a limit as the user does: the check box clicked as needed, the value typed.
    static void setLimit(LoanSizingSheet& sheet, Limit limit, std::optional<double> value)
    {
        QCheckBox* box = sheet.limitBox(limit);
        if (box->isChecked() != value.has_value()) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        ASSERT_EQ(box->isChecked(), value.has_value());
        if (value) {
            QDoubleSpinBox* field = sheet.limitField(limit);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::number(*value));
            QTest::keyClick(field, Qt::Key_Tab);
        }
        QCoreApplication::processEvents();
    }

    // The table's cell of a row ("Debt Yield Limit", "Maximum Loan") and column (0 the loan,
    // 1 whether it binds).
    static QString cell(const LoanSizingSheet& sheet, const QString& row, int column)
    {
        const QTableWidget* table = sheet.loansTable();
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->verticalHeaderItem(r)->text() == row) {
                return table->item(r, column)->text();
            }
        }
        ADD_FAILURE() << "no row " << row.toStdString();
        return {};
    }

    static void saveShot(QWidget& widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            widget.grab().save(QDir(folder).filePath(u"app-"_s + name + u".png"_s));
        }
    }
};

// The worked example at 6 %: NOI 2,500 × 12 × 95 % − 6,000 = 22,500, and a dollar borrowed over
// 30 years costs 0.0719461 a year. So 75 % of the price allows 225,000, a coverage of 1.25
// allows 22,500 ÷ (1.25 × 0.0719461) = 250,187, of 1.5 allows 208,489, a debt yield of 12 %
// allows 187,500; the largest loan is the smallest of those asked.
TEST_F(LoanSizingTest, EachLimitsLoanAndTheOneThatBinds)
{
    EXPECT_FALSE(actions().sizeLoan->isEnabled()) << "no deal selected";
    store().addDeal(examples::workedDeal(6));
    EXPECT_TRUE(actions().sizeLoan->isEnabled());
    LoanSizingSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    for (const Limit limit : {Limit::loanToValue, Limit::debtCoverage, Limit::debtYield}) {
        EXPECT_EQ(sheet->limitField(limit)->accessibleName(), sheet->limitBox(limit)->text());
        EXPECT_EQ(sheet->limitBox(limit)->accessibleName(), sheet->limitBox(limit)->text());
    }

    struct Case
    {
        const char* what;
        std::optional<double> loanToValue, debtCoverage, debtYield;
        QString ltvLoan, coverageLoan, yieldLoan, maximum;
        QString binding; // the row marked "Yes"
    };
    const QString none = u"\u2014"_s;
    const std::vector<Case> cases{
        {"a lender's usual terms", 75, 1.25, std::nullopt, u"$225,000"_s, u"$250,187"_s, none,
         u"$225,000"_s, u"Loan-to-Value Limit"_s},
        {"a stricter coverage", 75, 1.5, std::nullopt, u"$225,000"_s, u"$208,489"_s, none,
         u"$208,489"_s, u"Debt Coverage Limit"_s},
        {"a debt yield on top", 75, 1.5, 12, u"$225,000"_s, u"$208,489"_s, u"$187,500"_s,
         u"$187,500"_s, u"Debt Yield Limit"_s},
        {"the coverage alone", std::nullopt, 1.25, std::nullopt, none, u"$250,187"_s, none,
         u"$250,187"_s, u"Debt Coverage Limit"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLimit(*sheet, Limit::loanToValue, c.loanToValue);
        setLimit(*sheet, Limit::debtCoverage, c.debtCoverage);
        setLimit(*sheet, Limit::debtYield, c.debtYield);
        EXPECT_EQ(cell(*sheet, u"Loan-to-Value Limit"_s, 0), c.ltvLoan);
        EXPECT_EQ(cell(*sheet, u"Debt Coverage Limit"_s, 0), c.coverageLoan);
        EXPECT_EQ(cell(*sheet, u"Debt Yield Limit"_s, 0), c.yieldLoan);
        EXPECT_EQ(cell(*sheet, u"Maximum Loan"_s, 0), c.maximum);
        for (const QString& row :
             {u"Loan-to-Value Limit"_s, u"Debt Coverage Limit"_s, u"Debt Yield Limit"_s}) {
            const bool asked = cell(*sheet, row, 0) != none;
            EXPECT_EQ(cell(*sheet, row, 1), row == c.binding ? u"Yes"_s
                                            : asked          ? u"No"_s
                                                             : none)
                << row.toStdString();
        }
        EXPECT_TRUE(sheet->applyButton()->isEnabled());
    }
    saveShot(*sheet, u"size-loan"_s);

    // No limit: nothing to size, nothing to apply.
    setLimit(*sheet, Limit::debtCoverage, std::nullopt);
    EXPECT_EQ(sheet->resultLabel()->text(), u"Choose at least one limit."_s);
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_EQ(cell(*sheet, u"Maximum Loan"_s, 0), none);
    sheet->reject();
}

// Apply sets the loan to the one sized and the down payment to the price less it, in one step
// that one Undo takes back whole; a loan the price caps leaves no down payment.
TEST_F(LoanSizingTest, ApplySetsLoanAndDownPaymentInOneUndoableStep)
{
    const Deal original = [this] {
        store().addDeal(examples::workedDeal(6));
        return *store().selectedDeal();
    }();
    LoanSizingSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    setLimit(*sheet, Limit::debtYield, 12);
    ASSERT_TRUE(sheet->sizing().has_value());
    const double sized = sheet->sizing()->maximumLoan;
    EXPECT_EQ(sized, 187500);
    EXPECT_EQ(sheet->resultLabel()->text(),
              u"Apply sets the loan to $187,500 and the down payment to $112,500."_s);
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(frontDialog<LoanSizingSheet>(), nullptr) << "closed";

    const Deal applied = *store().selectedDeal();
    EXPECT_EQ(applied.loanAmount, 187500);
    EXPECT_EQ(applied.downPayment, 112500);
    EXPECT_EQ(applied.purchasePrice, original.purchasePrice);
    EXPECT_EQ(store().undoStack()->undoText(), u"Apply Loan Size"_s);
    const int steps = store().undoStack()->index();
    store().undoStack()->undo();
    EXPECT_EQ(store().undoStack()->index(), steps - 1);
    Deal undone = *store().selectedDeal();
    EXPECT_EQ(undone.loanAmount, original.loanAmount);
    EXPECT_EQ(undone.downPayment, original.downPayment);
    store().undoStack()->redo();
    EXPECT_EQ(store().selectedDeal()->loanAmount, 187500);

    // An after-repair value well above the price: 90 % of it is more than the price, which caps
    // the loan.
    Deal repaired = *store().selectedDeal();
    repaired.afterRepairValue = 500000;
    store().updateDeal(repaired);
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    setLimit(*sheet, Limit::loanToValue, 90);
    setLimit(*sheet, Limit::debtCoverage, std::nullopt);
    EXPECT_EQ(cell(*sheet, u"Loan-to-Value Limit"_s, 0), u"$450,000"_s);
    EXPECT_EQ(cell(*sheet, u"Loan-to-Value Limit"_s, 1), u"No"_s);
    EXPECT_EQ(cell(*sheet, u"Maximum Loan"_s, 0), u"$300,000"_s);
    EXPECT_EQ(cell(*sheet, u"Maximum Loan"_s, 1), u"Purchase Price"_s);
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(store().selectedDeal()->loanAmount, 300000);
    EXPECT_EQ(store().selectedDeal()->downPayment, 0);

    // The library keeps what was applied.
    app.reset();
    startApp();
    ASSERT_EQ(store().deals().size(), 1);
    EXPECT_EQ(store().deals().at(0).loanAmount, 300000);
    EXPECT_EQ(store().deals().at(0).downPayment, 0);
}

// A deal the engine refuses has no loan to size; the sheet says why and applies nothing.
TEST_F(LoanSizingTest, ADealOutOfRangeShowsTheEnginesMessage)
{
    Deal deal = examples::workedDeal(6);
    deal.exitCapRate = 40;
    store().addDeal(deal);
    LoanSizingSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->resultLabel()->text(),
              u"Invalid input: Exit cap rate must be above 0% and at most 25%"_s);
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    sheet->reject();
}

} // namespace
} // namespace glimmox::testing
