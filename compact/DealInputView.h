#pragma once

#include "compact/Deal.h"

#include <chrono>
#include <functional>
#include <optional>
#include <QDialog>
#include <QMap>
#include <QString>

class QLabel;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace glimmox::compact {

class DealStore;

// The sheet in which a deal is created or edited. It edits a private copy, checks each field
// as its value changes, shows the messages in red under the fields, and hands the deal to the
// store half a second after a save that passes every check. Its loan amount follows the price
// minus the down payment until the user types one (see loanFollowsPrice()).
class DealInputView : public QDialog
{
    Q_OBJECT

public:
    // Without a deal the form starts a new one; with one it edits a copy of it.
    DealInputView(const std::optional<Deal>& deal, DealStore* dealStore, QWidget* parent = nullptr);

    static constexpr int fieldWidth = 200;
    static constexpr int fieldSpacing = 16;
    // How long the form shows its progress indicator before the store receives the deal.
    static constexpr std::chrono::milliseconds savePause{500};

    const Deal& deal() const { return m_deal; }
    bool isEditing() const { return m_isEditing; }
    bool isCalculating() const { return m_isCalculating; }
    bool showingValidationAlert() const { return m_showingValidationAlert; }
    // Validation key (the guarded field's name) to its current message.
    const QMap<QString, QString>& validationErrors() const { return m_validationErrors; }

    // Whether the loan amount moves along with the price and the down payment: while its
    // field is empty (it then stands for price minus down payment, at least 0), or while an
    // edited deal's loan still is its price minus its down payment. Typing an amount
    // detaches it; clearing the field attaches it again.
    bool loanFollowsPrice() const { return m_loanFollows; }

    bool isFormValid() const;
    void validateDealName(const QString& name);
    void validateDownPayment(double amount);
    // A loan that follows the price is right by construction; a typed one has its rule.
    void validateLoanAmount();
    void validateAllFields();
    void saveDeal();
    // Shows the help of the field that has the focus below it, as F1 does, and returns it;
    // nothing for a field without help.
    QString showHelpOfFocusedField();

    // The rules, each giving its first message or none.
    static std::optional<QString> nameRule(const QString& name);
    static std::optional<QString> priceRule(double value);
    static std::optional<QString> downPaymentRule(double value, double purchasePrice);
    static std::optional<QString> loanRule(double value, double purchasePrice);
    static std::optional<QString> rentRule(double value);
    static std::optional<QString> expensesRule(double value);
    // "Label must be between 0.0% and 30.0%", or none inside the closed range.
    static std::optional<QString> rangeRule(const QString& label, double value, double lowest,
                                            double highest);

signals:
    // Any change of the messages, the flags or the enabled state of the confirm button.
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static void showHelpBelow(QWidget* widget, const QString& helpText);
    using Validator = std::function<std::optional<QString>(double)>;

    QWidget* createNameBlock();
    QWidget* createCurrencyField(const QString& label, double Deal::*value, const QString& helpText,
                                 bool isRequired, const QString& validationKey,
                                 Validator validator);
    QWidget* createLoanField();
    // What an empty loan field stands for: price minus down payment, at least 0.
    double followedLoan() const;
    void moveLoanAlong();
    QWidget* createPercentageField(const QString& label, double Deal::*value,
                                   const QString& helpText, double lowest, double highest,
                                   const QString& validationKey);
    QWidget* createStepper(const QString& label, std::int64_t Deal::*value, const QString& helpText,
                           int lowest, int highest);
    QVBoxLayout* createRow(QWidget* row, const QString& label, const QString& helpText,
                           bool isRequired);
    QLabel* createMessageLabel(QWidget* row, const QString& validationKey);
    // The field a validation key guards, with its help text: a screen reader hears the
    // field's message as its description while it has one, else the help text.
    void guard(QWidget* field, const QString& validationKey, const QString& helpText);

    void setError(const QString& key, const std::optional<QString>& message);
    void setCalculating(bool calculating);
    void refresh();

    Deal m_deal;
    DealStore* m_dealStore;
    bool m_isEditing;
    bool m_isCalculating = false;
    bool m_showingValidationAlert = false;
    bool m_loanFollows = true;
    QLineEdit* m_loanField = nullptr;
    QLineEdit* m_nameField = nullptr;
    QScrollArea* m_scroll = nullptr;
    // The fields that have help, with it.
    QMap<QWidget*, QString> m_fieldHelp;
    QMap<QString, QString> m_validationErrors;
    QMap<QString, QLabel*> m_messageLabels;
    QMap<QString, std::pair<QWidget*, QString>> m_guardedFields;
    QPushButton* m_confirmButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QMessageBox* m_validationAlert = nullptr;
};

} // namespace glimmox::compact
