#pragma once

#include "model/Deal.h"
#include "screens/NumberField.h"

#include <optional>
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace glimmox {

class DealStore;
class FinancingExitSection;

// The form in which the user creates a deal or edits one, shown as a window-modal sheet of
// 650 × 650. It edits a private copy; only "Create" or "Update" hands the copy to the store,
// "Cancel" drops it. The loan amount follows the price minus the down payment until the
// user types one (see loanFollowsPrice()). The underwriting assumptions sit in a "More
// Assumptions" section below the others, closed unless the deal sets one of them; an empty
// field there leaves its assumption unset. The pro forma's inputs follow in a "Financing &
// Exit" section that behaves the same way.
class DealInputView : public QDialog
{
    Q_OBJECT

public:
    // Without a deal the form makes a new one; with a deal it edits a copy of it.
    DealInputView(const std::optional<Deal>& deal, DealStore& dealStore, QWidget* parent = nullptr);

    bool isEditing() const { return m_isEditing; }
    // The working copy as it stands.
    const Deal& deal() const { return m_deal; }

    // False while the name is empty or the purchase price is not above 0.
    bool canSave() const;

    // Whether the loan amount moves along with the price and the down payment: while its
    // field is empty (it then stands for price minus down payment, at least 0), or while an
    // edited deal's loan still is its price minus its down payment. Typing an amount
    // detaches it; clearing the field attaches it again.
    bool loanFollowsPrice() const { return m_loanFollows; }

    // Commits the field being typed in, then saves when the form allows it.
    void save();

    // The "More Assumptions" section: its disclosure button and whether it is open.
    QToolButton* moreAssumptionsButton() const { return m_moreButton; }
    bool assumptionsShown() const;
    void setAssumptionsShown(bool shown);

    // The "Financing & Exit" section of the pro forma's inputs, likewise.
    QToolButton* financingExitButton() const { return m_financingExitButton; }
    bool financingExitShown() const;
    void setFinancingExitShown(bool shown);

    static constexpr int sheetSize = 650;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSection(const QString& title, const QList<std::pair<QString, QWidget*>>& rows,
                          bool firstRowFills);
    QWidget* buildAssumptionsSection();
    QWidget* buildFinancingExitSection();
    // A section that a bold disclosure button titled `title` opens and closes; `body` is
    // closed to begin with.
    QWidget* buildDisclosure(const QString& title, QWidget* body, QToolButton*& button);
    NumberField* assumptionField(std::optional<double> Deal::*field, NumberField::Format format,
                                 const QString& placeholder, int width);
    NumberField* currencyField(double Deal::*field);
    NumberField* loanField();
    // What an empty loan field stands for: price minus down payment, at least 0.
    double followedLoan() const;
    void moveLoanAlong();
    NumberField* percentField(double Deal::*field, int fractionDigits);
    NumberField* numberField(double Deal::*field, NumberField::Format format, int fractionDigits,
                             const QString& placeholder, int width);
    QSpinBox* yearsStepper(std::int64_t Deal::*field, int minimum, int maximum);
    void commitAll();
    void updateConfirmButton();

    DealStore& m_dealStore;
    Deal m_deal;
    bool m_isEditing;
    QLineEdit* m_nameField = nullptr;
    QList<NumberField*> m_numberFields;
    NumberField* m_loanField = nullptr;
    bool m_loanFollows = true;
    QPushButton* m_confirmButton = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QToolButton* m_moreButton = nullptr;
    QGroupBox* m_assumptionsBox = nullptr;
    QToolButton* m_financingExitButton = nullptr;
    FinancingExitSection* m_financingExit = nullptr;
};

} // namespace glimmox
