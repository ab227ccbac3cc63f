/*
 * Builds and runs the form that creates or edits one deal. Text fields parse what is typed, store
 * it in the form's own copy of the deal, and pass the rule's verdict to setError, which updates
 * the message, the accessible description and the confirm button. The loan amount can follow price
 * minus down payment, so edits of those two also move it. Saving reruns rules, then hands a copy
 * to the store after savePause. Validation keys tie a field, its message label and its error
 * together, so the same key must be used for all three.
 */
#include "compact/DealInputView.h"

#include "compact/DealStore.h"
#include "compact/Style.h"
#include "model/DealFields.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"
#include "widgets/WheelGuard.h"

#include <algorithm>
#include <cmath>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace glimmox::compact {

namespace {

// Wide enough for the longest message under a field, so rows keep their place as messages
// come and go.
constexpr int rowWidth = 380;

// Characters as the user sees them: an emoji or a letter with its accent counts once.
qsizetype characterCount(const QString& text)
{
    // toNextBoundary returns the next boundary's position, or -1 at the end, so an empty text
    // counts 0. An "e" with a combining accent followed by "x" holds three code units but has
    // boundaries at 2 and 3, giving 2.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

// The shortest text that reads back as the same number, always with a digit after the point.
QString boundText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

// The typed text as a number: currency and percent signs and blanks are ignored, grouping
// is read as the locale writes it (or dropped when that fails), an empty field is 0, and text
// that is no finite number gives none.
std::optional<double> parseNumber(QString text)
{
    const QLocale locale;
    // "US$" has to go before "$", or the "US" of "US$1,200" would be left behind and the text
    // would not parse. The locale's own signs may be empty, and those are skipped.
    for (const QString& noise : {QStringLiteral("US$"), QStringLiteral("$"), QStringLiteral("%"),
                                 locale.percent(), locale.currencySymbol()}) {
        if (!noise.isEmpty()) {
            text.remove(noise);
        }
    }
    text.remove(QChar::Nbsp);
    text.remove(QChar(0x202F));
    text.remove(QLatin1Char(' '));
    text = text.trimmed();
    if (text.isEmpty()) {
        return 0.0;
    }
    bool ok = false;
    // Three readings in order: the locale's, then plain C notation for a decimal point in a locale
    // that writes a comma, then the locale's with group separators dropped. The last matters while
    // typing: in US English a digit added to "1,234" gives "1,2345", whose grouping is wrong, and
    // it is still read as 12345.
    double value = locale.toDouble(text, &ok);
    if (!ok) {
        value = QLocale::c().toDouble(text, &ok);
    }
    if (!ok) {
        value = locale.toDouble(QString(text).remove(locale.groupSeparator()), &ok);
    }
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString currencyText(double value)
{
    // The text is rounded to cents but the deal keeps the full number: 1234.567 shows as $1,234.57
    // in US English. The sign is "$" whatever the locale, one of those parseNumber strips.
    return QLocale().toCurrencyString(value, QStringLiteral("$"), 2);
}

QString percentText(double value)
{
    const QLocale locale;
    return locale.toString(value, 'f', 2) + locale.percent();
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    hideFromScreenReaders(line);
    return line;
}

// Rows are centred in their box; dividers span it.
QGroupBox* group(const QString& title, std::initializer_list<QWidget*> rows, QWidget* parent)
{
    // A single "&" in a group box title would mark a mnemonic instead of showing itself.
    auto* box = new QGroupBox(QString(title).replace(u'&', QStringLiteral("&&")), parent);
    box->setAccessibleName(title);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(DealInputView::fieldSpacing);
    for (QWidget* row : rows) {
        row->setParent(box);
        // A row is taken for a divider by being a QFrame, so field rows have to be plain widgets.
        // A QLabel passed as a row would count as a divider too and span the box.
        if (qobject_cast<QFrame*>(row)) {
            layout->addWidget(row);
        } else {
            layout->addWidget(row, 0, Qt::AlignHCenter);
        }
    }
    return box;
}

} // namespace

// A given deal means editing, none means creating. The form changes only m_deal, its copy, so
// cancelling before a save leaves the store as it was. Fields read their first text from m_deal,
// so it is set before they are built, and refresh comes last, once the confirm button exists.
DealInputView::DealInputView(const std::optional<Deal>& deal, DealStore* dealStore, QWidget* parent)
    : QDialog(parent)
    // A new deal starts from the record's defaults: no name and no amounts, a 30-year loan,
    // 5 % vacancy, 3 % appreciation, a 5-year hold, a fresh id and the current time.
    , m_deal(deal.value_or(Deal{}))
    , m_dealStore(dealStore)
    , m_isEditing(deal.has_value())
{
    const QString title = m_isEditing ? tr("Edit Deal") : tr("New Deal");
    setWindowTitle(title);
    setFixedSize(600, 700);

    auto* heading = new QLabel(title, this);
    heading->setFont(scaledFont(font(), 1.15, QFont::DemiBold));
    heading->setAlignment(Qt::AlignCenter);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setSpacing(fieldSpacing);
    // The labels are looked up by the shared deal's members, while the values are read and written
    // through this program's Deal. The down payment rule is a lambda on this form because it needs
    // the price as it stands at the moment of the edit; the price rule needs only its own value.
    stack->addWidget(group(
        tr("Property Information"),
        {
            createNameBlock(),
            divider(content),
            createCurrencyField(glimmox::dealFieldLabel(&glimmox::Deal::purchasePrice),
                                &Deal::purchasePrice, tr("Total acquisition cost of the property"),
                                true, QStringLiteral("purchasePrice"), priceRule),
            createCurrencyField(
                glimmox::dealFieldLabel(&glimmox::Deal::downPayment), &Deal::downPayment,
                tr("Initial cash investment required"), true, QStringLiteral("downPayment"),
                [this](double value) { return downPaymentRule(value, m_deal.purchasePrice); }),
            createLoanField(),
        },
        content));
    stack->addWidget(group(
        tr("Financing"),
        {
            createPercentageField(glimmox::dealFieldLabel(&glimmox::Deal::interestRate),
                                  &Deal::interestRate,
                                  tr("Annual interest rate for the mortgage loan (typically 3-8%)"),
                                  0, 30, QStringLiteral("interestRate")),
            divider(content),
            createStepper(glimmox::dealFieldLabel(&glimmox::Deal::loanTerm), &Deal::loanTerm,
                          tr("Length of the mortgage loan in years (typically 15-30 years)"), 1,
                          40),
        },
        content));
    // The required flag only draws the red mark. What is enforced comes from the rules: rent must
    // be above 0, while expenses may be 0 and so carry no mark.
    stack->addWidget(
        group(tr("Income & Expenses"),
              {
                  createCurrencyField(glimmox::dealFieldLabel(&glimmox::Deal::monthlyRent),
                                      &Deal::monthlyRent, tr("Expected monthly rental income"),
                                      true, QStringLiteral("monthlyRent"), rentRule),
                  createPercentageField(
                      glimmox::dealFieldLabel(&glimmox::Deal::vacancy), &Deal::vacancy,
                      tr("Expected percentage of time property will be vacant (typically 5-10%)"),
                      0, 50, QStringLiteral("vacancy")),
                  createCurrencyField(
                      glimmox::dealFieldLabel(&glimmox::Deal::expenses), &Deal::expenses,
                      tr("Total yearly operating expenses (taxes, insurance, maintenance, "
                         "etc.)"),
                      false, QStringLiteral("expenses"), expensesRule),
              },
              content));
    stack->addWidget(group(
        tr("Investment Assumptions"),
        {
            createPercentageField(glimmox::dealFieldLabel(&glimmox::Deal::appreciation),
                                  &Deal::appreciation,
                                  tr("Expected annual property value growth (historically 2-4%)"),
                                  -10, 20, QStringLiteral("appreciation")),
            divider(content),
            createStepper(glimmox::dealFieldLabel(&glimmox::Deal::holdPeriod), &Deal::holdPeriod,
                          tr("How long you plan to own the property before selling"), 1, 30),
        },
        content));
    stack->addSpacing(20);
    stack->addStretch();

    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->setAccessibleName(title);

    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(64, 12);
    m_progress->setAccessibleName(tr("Saving"));
    m_progress->hide();

    m_confirmButton = new QPushButton(m_isEditing ? tr("Update Deal") : tr("Create Deal"), this);
    // Return in any field confirms.
    m_confirmButton->setDefault(true);
    makeProminent(m_confirmButton);
    connect(m_confirmButton, &QPushButton::clicked, this, &DealInputView::saveDeal);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(m_progress);
    buttons->addSpacing(8);
    buttons->addWidget(m_confirmButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    auto* fieldHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(fieldHelp, &QShortcut::activated, this, &DealInputView::showHelpOfFocusedField);
    takeWheelOnlyWithFocusIn(this);
    // No rule has run yet, so a new form shows no messages, but its empty name and zero amounts
    // keep the confirm button disabled from the start.
    refresh();
}

void DealInputView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The sheet opens at its top with the name to type.
    m_scroll->verticalScrollBar()->setValue(0);
    m_nameField->setFocus(Qt::OtherFocusReason);
}

// Climbs from the focused widget to the dialog and stops at the first one registered in
// m_fieldHelp. Returns the text it showed, or an empty string when there is none, as in the name
// field, which has no help text.
QString DealInputView::showHelpOfFocusedField()
{
    // A spin box's text field has the focus on its behalf.
    for (QWidget* widget = focusWidget(); widget && widget != this;
         widget = widget->parentWidget()) {
        if (const auto help = m_fieldHelp.constFind(widget); help != m_fieldHelp.cend()) {
            showHelpBelow(widget, *help);
            return *help;
        }
    }
    return {};
}

void DealInputView::showHelpBelow(QWidget* widget, const QString& helpText)
{
    QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), helpText, widget);
}

QVBoxLayout* DealInputView::createRow(QWidget* row, const QString& label, const QString& helpText,
                                      bool isRequired)
{
    row->setFixedWidth(rowWidth);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* labels = new QHBoxLayout;
    auto* text = new QLabel(label, row);
    text->setFont(scaledFont(font(), 0.95, QFont::Medium));
    labels->addWidget(text);
    if (isRequired) {
        auto* mark = new QLabel(QStringLiteral("*"), row);
        mark->setAccessibleName(tr("required"));
        setTextColor(mark, palette::red());
        labels->addWidget(mark);
    }
    if (!helpText.isEmpty()) {
        auto* help = new QToolButton(row);
        help->setText(QStringLiteral("?"));
        help->setAutoRaise(true);
        // Out of the Tab order, so that Tab goes from field to field; F1 in a field shows the
        // same help, and a click on the "?" still does.
        help->setFocusPolicy(Qt::NoFocus);
        connect(help, &QToolButton::clicked, this,
                [help, helpText] { showHelpBelow(help, helpText); });
        help->setToolTip(helpText);
        help->setAccessibleName(tr("Help: %1").arg(label));
        help->setAccessibleDescription(helpText);
        help->setFont(scaledFont(font(), 0.85));
        setTextColor(help, palette::blue());
        labels->addWidget(help);
    }
    labels->addStretch();
    layout->addLayout(labels);
    return layout;
}

QLabel* DealInputView::createMessageLabel(QWidget* row, const QString& validationKey)
{
    auto* message = new QLabel(row);
    message->setFont(scaledFont(font(), 0.85));
    message->setWordWrap(true);
    setTextColor(message, palette::red());
    message->hide();
    m_messageLabels.insert(validationKey, message);
    return message;
}

// Registers the field for setError under its validation key and keeps the help text beside it,
// because an error takes the place of the accessible description and the help has to come back
// once the error is gone.
void DealInputView::guard(QWidget* field, const QString& validationKey, const QString& helpText)
{
    if (!helpText.isEmpty()) {
        m_fieldHelp.insert(field, helpText);
    }
    field->setAccessibleDescription(helpText);
    m_guardedFields.insert(validationKey, {field, helpText});
}

QWidget* DealInputView::createNameBlock()
{
    auto* row = new QWidget;
    QVBoxLayout* layout = createRow(row, tr("Deal Name"), QString(), true);
    auto* field = new QLineEdit(m_deal.name, row);
    field->setPlaceholderText(tr("Enter a descriptive name for this deal"));
    field->setFixedWidth(fieldWidth);
    field->setAccessibleName(tr("Deal Name"));
    guard(field, QStringLiteral("name"), QString());
    m_nameField = field;
    // textChanged also reacts to text set by code, unlike the textEdited used by the other text
    // fields. The deal's name is put in before this connection, so opening the form does not
    // validate it.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_deal.name = text;
        validateDealName(text);
    });
    layout->addWidget(field);
    layout->addWidget(createMessageLabel(row, QStringLiteral("name")));
    return row;
}

QWidget* DealInputView::createCurrencyField(const QString& label, double Deal::*value,
                                            const QString& helpText, bool isRequired,
                                            const QString& validationKey, Validator validator)
{
    auto* row = new QWidget;
    QVBoxLayout* layout = createRow(row, label, helpText, isRequired);
    auto* field = new QLineEdit(currencyText(m_deal.*value), row);
    field->setPlaceholderText(currencyText(0));
    field->setFixedWidth(fieldWidth);
    field->setAccessibleName(label);
    guard(field, validationKey, helpText);
    connect(field, &QLineEdit::textEdited, this,
            [this, value, validationKey, validator](const QString& text) {
                const std::optional<double> parsed = parseNumber(text);
                // Half-typed text such as "-" is no number and leaves the deal and its message as
                // they are. An equal number is skipped too: adding a 0 to "250.5" changes nothing.
                // An emptied field reads as 0 and so goes through the rule.
                if (!parsed || *parsed == m_deal.*value) {
                    return;
                }
                m_deal.*value = *parsed;
                setError(validationKey, validator(*parsed));
                if (value == &Deal::purchasePrice || value == &Deal::downPayment) {
                    moveLoanAlong();
                }
            });
    // A finished entry shows the amount as the form holds it, so text that was no amount
    // goes back to the last good value.
    connect(field, &QLineEdit::editingFinished, this,
            [this, field, value] { field->setText(currencyText(m_deal.*value)); });
    layout->addWidget(field);
    layout->addWidget(createMessageLabel(row, validationKey));
    return row;
}

QWidget* DealInputView::createLoanField()
{
    const QString label = glimmox::dealFieldLabel(&glimmox::Deal::loanAmount);
    const QString helpText =
        tr("Amount of the mortgage loan (purchase price minus down payment unless you enter one)");
    const QString validationKey = QStringLiteral("loanAmount");
    auto* row = new QWidget;
    QVBoxLayout* layout = createRow(row, label, helpText, false);
    // A new deal starts empty, standing for price minus down payment. An edited deal shows
    // its loan, and follows the price only while it is the price minus the down payment.
    auto* field = new QLineEdit(row);
    if (m_isEditing) {
        field->setText(currencyText(m_deal.loanAmount));
        // The comparison is exact: at a price of 200000 with 40000 down, a loan of 160000 follows
        // later changes, and one of 150000 stays as entered.
        m_loanFollows = m_deal.loanAmount == m_deal.purchasePrice - m_deal.downPayment;
    } else {
        m_deal.loanAmount = followedLoan();
    }
    field->setPlaceholderText(currencyText(followedLoan()));
    field->setFixedWidth(fieldWidth);
    field->setAccessibleName(label);
    guard(field, validationKey, helpText);
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An emptied field hands the loan back to price minus down payment, while a typed 0 is an
        // entry like other numbers: it ends the following and means no loan.
        if (text.trimmed().isEmpty()) {
            m_loanFollows = true;
            moveLoanAlong();
            return;
        }
        const std::optional<double> parsed = parseNumber(text);
        if (!parsed) {
            return;
        }
        m_loanFollows = false;
        m_deal.loanAmount = *parsed;
        validateLoanAmount();
    });
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        field->setText(field->text().trimmed().isEmpty() ? QString()
                                                         : currencyText(m_deal.loanAmount));
    });
    m_loanField = field;
    layout->addWidget(field);
    layout->addWidget(createMessageLabel(row, validationKey));
    return row;
}

double DealInputView::followedLoan() const
{
    // Held at 0 when the down payment is the larger, which happens while amounts are being typed:
    // a price of 5 with 40000 down gives 0, not -39995.
    return std::max(m_deal.purchasePrice - m_deal.downPayment, 0.0);
}

// Brings the loan up to date after a change to price or down payment. The hint moves in either
// case; the amount moves only while following. Runs from edits, when m_loanField is already set.
void DealInputView::moveLoanAlong()
{
    const double followed = followedLoan();
    m_loanField->setPlaceholderText(currencyText(followed));
    if (!m_loanFollows) {
        return;
    }
    m_deal.loanAmount = followed;
    // A shown amount is rewritten and an empty field stays empty with its new hint. setText does
    // not raise textEdited, so this is not taken for a typed loan and m_loanFollows stays true.
    if (!m_loanField->text().trimmed().isEmpty()) {
        m_loanField->setText(currencyText(followed));
    }
    validateLoanAmount();
}

// The limits are in percent and inclusive. A number outside them is still stored, and the error
// entry is what keeps the form from being saved: with limits 0 and 30, typing 35 stores 35 and
// shows the range message.
QWidget* DealInputView::createPercentageField(const QString& label, double Deal::*value,
                                              const QString& helpText, double lowest,
                                              double highest, const QString& validationKey)
{
    auto* row = new QWidget;
    QVBoxLayout* layout = createRow(row, label, helpText, false);
    auto* field = new QLineEdit(percentText(m_deal.*value), row);
    field->setPlaceholderText(QStringLiteral("0%"));
    field->setFixedWidth(fieldWidth * 6 / 10);
    field->setAccessibleName(label);
    guard(field, validationKey, helpText);
    connect(field, &QLineEdit::textEdited, this,
            [this, label, value, lowest, highest, validationKey](const QString& text) {
                const std::optional<double> parsed = parseNumber(text);
                if (!parsed || *parsed == m_deal.*value) {
                    return;
                }
                m_deal.*value = *parsed;
                setError(validationKey, rangeRule(label, *parsed, lowest, highest));
            });
    connect(field, &QLineEdit::editingFinished, this,
            [this, field, value] { field->setText(percentText(m_deal.*value)); });
    layout->addWidget(field);
    layout->addWidget(createMessageLabel(row, validationKey));
    return row;
}

QWidget* DealInputView::createStepper(const QString& label, std::int64_t Deal::*value,
                                      const QString& helpText, int lowest, int highest)
{
    auto* row = new QWidget;
    QVBoxLayout* layout = createRow(row, label, helpText, false);
    auto* stepper = new QSpinBox(row);
    stepper->setRange(lowest, highest);
    stepper->setSuffix(tr(" years"));
    stepper->setFixedWidth(fieldWidth);
    stepper->setAccessibleName(label);
    stepper->setAccessibleDescription(helpText);
    m_fieldHelp.insert(stepper, helpText);
    // A stored value outside the stepper's range is shown clamped but kept until changed.
    stepper->setValue(static_cast<int>(std::clamp<std::int64_t>(m_deal.*value, lowest, highest)));
    // Connected after the first setValue, so showing a stored 50 as 40 in a field of 1 to 40 does
    // not write 40 into the deal. No rule runs here, so refresh is called directly.
    connect(stepper, &QSpinBox::valueChanged, this, [this, value](int years) {
        m_deal.*value = years;
        refresh();
    });
    layout->addWidget(stepper);
    return row;
}

// Like the other rules, returns the message to show, or nothing when the value passes. The length
// is counted in visible characters, so three emoji are long enough whatever their code units.
std::optional<QString> DealInputView::nameRule(const QString& name)
{
    if (name.isEmpty()) {
        return tr("Deal name is required");
    }
    if (characterCount(name) >= 3) {
        return std::nullopt;
    }
    return tr("Deal name must be at least 3 characters");
}

std::optional<QString> DealInputView::priceRule(double value)
{
    if (value <= 0) {
        return tr("Purchase price must be greater than $0");
    }
    if (value > 100'000'000) {
        return tr("Purchase price seems unrealistically high");
    }
    return std::nullopt;
}

// At a price of 200000 the accepted amounts run from 6000 to 200000, both included: 5000 falls
// below 3% and 250000 exceeds the price. The order decides the message, so 0 is reported as not
// positive, not as below 3%.
std::optional<QString> DealInputView::downPaymentRule(double value, double purchasePrice)
{
    if (value <= 0) {
        return tr("Down payment must be greater than $0");
    }
    if (value > purchasePrice) {
        return tr("Down payment cannot exceed purchase price");
    }
    if (value < 0.03 * purchasePrice) {
        return tr("Down payment should be at least 3% of purchase price");
    }
    return std::nullopt;
}

std::optional<QString> DealInputView::loanRule(double value, double purchasePrice)
{
    if (value < 0) {
        return tr("Loan amount cannot be negative");
    }
    if (value > purchasePrice) {
        return tr("Loan amount cannot exceed purchase price");
    }
    return std::nullopt;
}

std::optional<QString> DealInputView::rentRule(double value)
{
    if (value <= 0) {
        return tr("Monthly rent must be greater than $0");
    }
    return std::nullopt;
}

std::optional<QString> DealInputView::expensesRule(double value)
{
    if (value < 0) {
        return tr("Annual expenses cannot be negative");
    }
    return std::nullopt;
}

std::optional<QString> DealInputView::rangeRule(const QString& label, double value, double lowest,
                                                double highest)
{
    if (lowest <= value && value <= highest) {
        return std::nullopt;
    }
    return tr("%1 must be between %2% and %3%").arg(label, boundText(lowest), boundText(highest));
}

void DealInputView::validateDealName(const QString& name)
{
    setError(QStringLiteral("name"), nameRule(name));
}

void DealInputView::validateDownPayment(double amount)
{
    setError(QStringLiteral("downPayment"), downPaymentRule(amount, m_deal.purchasePrice));
}

// A followed loan gets no message of its own, and an earlier one is cleared, because its amount is
// derived and not typed. isFormValid still checks the amount.
void DealInputView::validateLoanAmount()
{
    setError(QStringLiteral("loanAmount"),
             m_loanFollows ? std::nullopt : loanRule(m_deal.loanAmount, m_deal.purchasePrice));
}

// Runs the rules again for fields that may be untouched or whose limit moved with another field.
// Range errors of percentage fields are set as they are typed and remain in m_validationErrors.
void DealInputView::validateAllFields()
{
    validateDealName(m_deal.name);
    setError(QStringLiteral("purchasePrice"), priceRule(m_deal.purchasePrice));
    validateDownPayment(m_deal.downPayment);
    validateLoanAmount();
    setError(QStringLiteral("monthlyRent"), rentRule(m_deal.monthlyRent));
    setError(QStringLiteral("expenses"), expensesRule(m_deal.expenses));
}

// The direct comparisons cover fields that were never edited and so have no error entry; the error
// map adds the finer rules, such as the name's length and the 3% down payment. Both parts have to
// pass.
bool DealInputView::isFormValid() const
{
    const Deal& d = m_deal;
    return !d.name.isEmpty() && d.purchasePrice > 0 && d.downPayment > 0 &&
           d.purchasePrice >= d.downPayment && d.loanAmount >= 0 &&
           d.loanAmount <= d.purchasePrice && d.interestRate >= 0 && d.interestRate <= 30 &&
           d.monthlyRent > 0 && d.vacancy >= 0 && d.vacancy <= 100 && d.expenses >= 0 &&
           m_validationErrors.isEmpty();
}

void DealInputView::saveDeal()
{
    // Disables the button at once, so a second press during the pause cannot save twice.
    setCalculating(true);
    // The rules run again because the button can be enabled while one would fail. With 5000 down
    // on a price of 100000, raising the price to 200000 leaves the button enabled until this call
    // finds 5000 below the new 6000 minimum.
    validateAllFields();
    if (!isFormValid()) {
        setCalculating(false);
        // The alert is built once and reused. open returns without waiting for an answer, so the
        // flag is cleared by the finished signal and not after the call.
        if (!m_validationAlert) {
            m_validationAlert = new QMessageBox(
                QMessageBox::Warning, tr("Validation Errors"),
                tr("Please correct the highlighted errors before saving."), QMessageBox::Ok, this);
            m_validationAlert->setWindowModality(Qt::WindowModal);
            connect(m_validationAlert, &QMessageBox::finished, this, [this] {
                m_showingValidationAlert = false;
                emit stateChanged();
            });
        }
        m_showingValidationAlert = true;
        m_validationAlert->open();
        emit stateChanged();
        return;
    }

    // The pending step belongs to the store, not to the form: closing the form during the
    // pause does not stop the deal from being saved.
    const Deal saved = m_deal;
    const bool editing = m_isEditing;
    const QPointer<DealInputView> form(this);
    DealStore* store = m_dealStore;
    // With the store as context the call is dropped if the store is destroyed first. The deal is
    // captured by value, so edits made during the pause are not saved, and form turns null if the
    // dialog is deleted meanwhile.
    QTimer::singleShot(savePause, store, [store, form, saved, editing] {
        if (editing) {
            store->updateDeal(saved);
        } else {
            store->addDeal(saved);
        }
        if (form) {
            form->setCalculating(false);
            form->accept();
        }
    });
}

// The one place where an error is set or cleared: no message removes the entry for the key. The
// map, the label and the field's description change before refresh, which decides from the map
// whether the button is enabled.
void DealInputView::setError(const QString& key, const std::optional<QString>& message)
{
    if (message) {
        m_validationErrors.insert(key, *message);
    } else {
        m_validationErrors.remove(key);
    }
    if (QLabel* label = m_messageLabels.value(key)) {
        label->setText(message.value_or(QString()));
        label->setVisible(message.has_value());
    }
    if (const auto guarded = m_guardedFields.constFind(key); guarded != m_guardedFields.cend()) {
        const auto& [field, helpText] = *guarded;
        const QString description = message.value_or(helpText);
        if (field->accessibleDescription() != description) {
            field->setAccessibleDescription(description);
        }
    }
    refresh();
}

void DealInputView::setCalculating(bool calculating)
{
    m_isCalculating = calculating;
    m_progress->setVisible(calculating);
    refresh();
}

void DealInputView::refresh()
{
    // The button needs both a valid form and no save under way. stateChanged goes out each time,
    // even if the button stays as it was.
    if (m_confirmButton) {
        m_confirmButton->setEnabled(isFormValid() && !m_isCalculating);
    }
    emit stateChanged();
}

} // namespace glimmox::compact
