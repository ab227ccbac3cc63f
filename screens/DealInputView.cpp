#include "screens/DealInputView.h"

#include "model/DealFields.h"
#include "screens/AssumptionFields.h"
#include "screens/FinancingExitSection.h"
#include "screens/FormRows.h"
#include "screens/NumberField.h"
#include "screens/ProminentButton.h"
#include "store/DealStore.h"
#include "widgets/WheelGuard.h"

#include <algorithm>
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int currencyWidth = 150;
constexpr int percentWidth = 100;

} // namespace

DealInputView::DealInputView(const std::optional<Deal>& deal, DealStore& dealStore, QWidget* parent)
    : QDialog(parent)
    , m_dealStore(dealStore)
    , m_deal(deal.value_or(Deal{}))
    , m_isEditing(deal.has_value())
{
    const QString title = m_isEditing ? tr("Edit Deal") : tr("New Deal");
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetSize, sheetSize);

    auto* titleLabel = new QLabel(title, this);
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleLabel->setFont(titleFont);

    m_nameField = new QLineEdit(m_deal.name, this);
    m_nameField->setPlaceholderText(tr("Property Name"));
    m_nameField->setClearButtonEnabled(false);
    connect(m_nameField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_deal.name = text;
        updateConfirmButton();
    });

    // The sections share the sheet's height by their number of rows, and each spreads its
    // rows evenly, so the form reaches down to the buttons instead of ending in an empty band.
    // With "More Assumptions" open the form is taller than the sheet and scrolls.
    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    NumberField* priceField = currencyField(&Deal::purchasePrice);
    NumberField* downField = currencyField(&Deal::downPayment);
    sections->addWidget(buildSection(tr("Property Information"),
                                     {{tr("Deal Name"), m_nameField},
                                      {dealFieldLabel(&Deal::purchasePrice), priceField},
                                      {dealFieldLabel(&Deal::downPayment), downField},
                                      {dealFieldLabel(&Deal::loanAmount), loanField()}},
                                     true),
                        4);
    connect(priceField, &NumberField::valueCommitted, this, &DealInputView::moveLoanAlong);
    connect(downField, &NumberField::valueCommitted, this, &DealInputView::moveLoanAlong);
    sections->addWidget(
        buildSection(tr("Financing"),
                     {{dealFieldLabel(&Deal::interestRate), percentField(&Deal::interestRate, 2)},
                      {dealFieldLabel(&Deal::loanTerm), yearsStepper(&Deal::loanTerm, 1, 40)}},
                     false),
        2);
    sections->addWidget(
        buildSection(tr("Income & Expenses"),
                     {{dealFieldLabel(&Deal::monthlyRent), currencyField(&Deal::monthlyRent)},
                      {dealFieldLabel(&Deal::vacancy), percentField(&Deal::vacancy, 1)},
                      {dealFieldLabel(&Deal::expenses), currencyField(&Deal::expenses)}},
                     false),
        3);
    sections->addWidget(
        buildSection(tr("Investment Assumptions"),
                     {{dealFieldLabel(&Deal::appreciation), percentField(&Deal::appreciation, 1)},
                      {dealFieldLabel(&Deal::holdPeriod), yearsStepper(&Deal::holdPeriod, 1, 30)}},
                     false),
        2);
    sections->addWidget(buildAssumptionsSection());
    sections->addWidget(buildFinancingExitSection());

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidget(content);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setAccessibleName(title);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel);
    layout->addWidget(m_scrollArea, 1);

    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setAutoDefault(false);
    m_confirmButton = new ProminentButton(m_isEditing ? tr("Update") : tr("Create"), this);
    // Return in any field confirms, once the field has taken what was typed.
    m_confirmButton->setDefault(true);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirmButton, &QPushButton::clicked, this, &DealInputView::save);

    // Escape alone already cancels a dialog.
    auto* cancelAction = new QAction(tr("Cancel"), this);
    cancelAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Escape)});
    connect(cancelAction, &QAction::triggered, this, &QDialog::reject);
    addAction(cancelAction);
    auto* confirmAction = new QAction(m_confirmButton->text(), this);
    confirmAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(confirmAction, &QAction::triggered, this, &DealInputView::save);
    addAction(confirmAction);
    cancelButton->setToolTip(
        tr("Cancel (%1)")
            .arg(QKeySequence(QKeySequence::Cancel).toString(QKeySequence::NativeText)));
    m_confirmButton->setToolTip(QStringLiteral("%1 (%2)").arg(
        m_confirmButton->text(), confirmAction->shortcut().toString(QKeySequence::NativeText)));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_confirmButton);
    layout->addLayout(buttons);

    setAssumptionsShown(setsAnyAssumption(m_deal));
    setFinancingExitShown(setsAnyProFormaInput(m_deal));
    takeWheelOnlyWithFocusIn(this);
    updateConfirmButton();
    m_nameField->setFocus();
}

void DealInputView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The sheet opens at its top with the name to type, however tall the form.
    m_scrollArea->verticalScrollBar()->setValue(0);
    m_nameField->setFocus(Qt::OtherFocusReason);
}

bool DealInputView::assumptionsShown() const
{
    return m_moreButton->isChecked();
}

void DealInputView::setAssumptionsShown(bool shown)
{
    m_moreButton->setChecked(shown);
}

bool DealInputView::financingExitShown() const
{
    return m_financingExitButton->isChecked();
}

void DealInputView::setFinancingExitShown(bool shown)
{
    m_financingExitButton->setChecked(shown);
}

bool DealInputView::canSave() const
{
    return !m_deal.name.isEmpty() && m_deal.purchasePrice > 0;
}

void DealInputView::save()
{
    commitAll();
    if (!canSave()) {
        return;
    }
    // The working copy's loan is what its field shows, the amount an empty field stands for
    // included. When the library does not take the deal, the store takes it back and the
    // window's alert says why; the sheet stays open with everything typed, to try again.
    bool notTaken = false;
    const QMetaObject::Connection failure = connect(&m_dealStore, &DealStore::libraryWriteFailed,
                                                    this, [&notTaken] { notTaken = true; });
    if (m_isEditing) {
        m_dealStore.updateDeal(m_deal);
    } else {
        m_dealStore.addDeal(m_deal);
    }
    disconnect(failure);
    if (!notTaken) {
        accept();
    }
}

QWidget* DealInputView::buildSection(const QString& title,
                                     const QList<std::pair<QString, QWidget*>>& rows,
                                     bool firstRowFills)
{
    // An ampersand in a group title would mark a mnemonic: "Income & Expenses" keeps its own.
    auto* box = new QGroupBox(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
    addFormRows(box, new QVBoxLayout(box), rows, firstRowFills);
    return box;
}

QWidget* DealInputView::buildAssumptionsSection()
{
    m_assumptionsBox = new QGroupBox(this);
    QList<std::pair<QString, QWidget*>> rows;
    for (const AssumptionField& assumption : assumptionFields) {
        const bool money = assumption.kind == AssumptionField::Kind::money;
        rows.append(
            {assumption.labelText(),
             assumptionField(assumption.field,
                             money ? NumberField::Format::Currency : NumberField::Format::Percent,
                             assumption.placeholderText(), money ? currencyWidth : percentWidth)});
    }
    addFormRows(m_assumptionsBox, new QVBoxLayout(m_assumptionsBox), rows);
    return buildDisclosure(tr("More Assumptions"), m_assumptionsBox, m_moreButton);
}

QWidget* DealInputView::buildFinancingExitSection()
{
    m_financingExit = new FinancingExitSection(
        m_deal, [this] { return m_deal; }, this);
    connect(m_financingExit, &FinancingExitSection::edited, this,
            [this] { m_financingExit->writeTo(m_deal); });
    return buildDisclosure(tr("Financing & Exit"), m_financingExit, m_financingExitButton);
}

QWidget* DealInputView::buildDisclosure(const QString& title, QWidget* body, QToolButton*& button)
{
    auto* section = new QWidget(this);
    button = new QToolButton(section);
    // An ampersand in a button's text would mark a mnemonic: "Financing & Exit" keeps its own.
    button->setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setAccessibleName(title);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setArrowType(Qt::RightArrow);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);

    body->setParent(section);
    body->setAccessibleName(title);
    body->hide();

    connect(button, &QToolButton::toggled, this, [this, button, body, section](bool open) {
        button->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(open);
        // Opened by the user (not for a deal that sets an input of the section, as the sheet
        // is made).
        if (open && isVisible()) {
            // Once the taller form is laid out, bring the opened section into view.
            QTimer::singleShot(0, this, [this, section] {
                QScrollBar* bar = m_scrollArea->verticalScrollBar();
                bar->setValue(std::min(section->y(), bar->maximum()));
            });
        }
    });

    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addWidget(body);
    return section;
}

NumberField* DealInputView::assumptionField(std::optional<double> Deal::*field,
                                            NumberField::Format format, const QString& placeholder,
                                            int width)
{
    // Money in cents as the other amounts of the form, rates with one decimal.
    auto* control = new NumberField(format, format == NumberField::Format::Currency ? 2 : 1, this);
    control->setEmptyAllowed(true);
    // An amount stands in the money style of the other fields ("$0.00").
    const std::optional<double> amount =
        format == NumberField::Format::Currency ? control->parse(placeholder) : std::nullopt;
    control->setPlaceholderText(amount ? control->textFor(*amount) : placeholder);
    // Wide enough for its placeholder ("same as appreciation").
    const int placeholderWidth = control->fontMetrics().horizontalAdvance(placeholder) + 20;
    control->setFixedWidth(std::max(width, placeholderWidth));
    control->setAlignment(Qt::AlignRight);
    control->setOptionalValue(m_deal.*field);
    connect(control, &NumberField::optionalValueCommitted, this,
            [this, field](std::optional<double> value) { m_deal.*field = value; });
    m_numberFields.append(control);
    return control;
}

NumberField* DealInputView::currencyField(double Deal::*field)
{
    return numberField(field, NumberField::Format::Currency, 2, {}, currencyWidth);
}

double DealInputView::followedLoan() const
{
    return std::max(m_deal.purchasePrice - m_deal.downPayment, 0.0);
}

NumberField* DealInputView::loanField()
{
    auto* control = new NumberField(NumberField::Format::Currency, 2, this);
    control->setEmptyAllowed(true);
    control->setFixedWidth(currencyWidth);
    control->setAlignment(Qt::AlignRight);
    control->setPlaceholderText(control->textFor(followedLoan()));
    // A new deal starts empty, standing for price minus down payment. An edited deal shows
    // its loan as it is stored, so that saving it untouched keeps it to the last bit, and
    // follows the price only while it is the price minus the down payment.
    if (m_isEditing) {
        control->setValue(m_deal.loanAmount);
        m_loanFollows = m_deal.loanAmount == m_deal.purchasePrice - m_deal.downPayment;
    } else {
        control->setOptionalValue(std::nullopt);
        m_deal.loanAmount = followedLoan();
    }
    connect(control, &NumberField::optionalValueCommitted, this,
            [this](std::optional<double> value) {
                m_loanFollows = !value.has_value();
                if (value) {
                    m_deal.loanAmount = *value;
                } else {
                    moveLoanAlong();
                }
            });
    m_loanField = control;
    m_numberFields.append(control);
    return control;
}

void DealInputView::moveLoanAlong()
{
    const double followed = followedLoan();
    m_loanField->setPlaceholderText(m_loanField->textFor(followed));
    if (!m_loanFollows) {
        return;
    }
    m_deal.loanAmount = followed;
    if (m_loanField->optionalValue()) {
        m_loanField->setValue(followed);
    }
}

NumberField* DealInputView::percentField(double Deal::*field, int fractionDigits)
{
    return numberField(field, NumberField::Format::Percent, fractionDigits, QStringLiteral("0%"),
                       percentWidth);
}

NumberField* DealInputView::numberField(double Deal::*field, NumberField::Format format,
                                        int fractionDigits, const QString& placeholder, int width)
{
    auto* control = new NumberField(format, fractionDigits, this);
    // Without a placeholder of its own, an amount field shows $0 in its own money style.
    control->setPlaceholderText(placeholder.isEmpty() ? control->textFor(0) : placeholder);
    control->setFixedWidth(width);
    control->setAlignment(Qt::AlignRight);
    control->setValue(m_deal.*field);
    connect(control, &NumberField::valueCommitted, this, [this, field](double value) {
        m_deal.*field = value;
        updateConfirmButton();
    });
    m_numberFields.append(control);
    return control;
}

QSpinBox* DealInputView::yearsStepper(std::int64_t Deal::*field, int minimum, int maximum)
{
    return glimmox::yearsStepper(this, m_deal.*field, minimum, maximum, tr(" years"),
                                 [this, field](int value) { m_deal.*field = value; });
}

void DealInputView::commitAll()
{
    for (NumberField* control : std::as_const(m_numberFields)) {
        if (control->text() != control->committedText()) {
            control->commit();
        }
    }
    m_financingExit->commit();
}

void DealInputView::updateConfirmButton()
{
    m_confirmButton->setEnabled(canSave());
}

} // namespace glimmox
