#include "screens/DetailsView.h"

#include "engine/FinancialCalculator.h"
#include "model/DealFields.h"
#include "model/Money.h"
#include "screens/AssumptionFields.h"
#include "screens/TabStatePages.h"

#include <algorithm>
#include <array>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace glimmox {

namespace {

// A row's label: a base input's from the deal's field table, or one of this tab's own.
struct Row
{
    const DealField* field = nullptr;
    const char* label = nullptr;

    QString text() const { return field ? dealFieldLabel(*field) : DetailsView::tr(label); }
};

struct Section
{
    const char* title;
    std::array<Row, 3> rows;
};

constexpr std::array sections{
    Section{QT_TRANSLATE_NOOP("glimmox::DetailsView", "Property Details"),
            {Row{&dealField(&Deal::purchasePrice)}, Row{&dealField(&Deal::downPayment)},
             Row{&dealField(&Deal::loanAmount)}}},
    Section{QT_TRANSLATE_NOOP("glimmox::DetailsView", "Financing"),
            {Row{&dealField(&Deal::interestRate)}, Row{&dealField(&Deal::loanTerm)},
             Row{nullptr, QT_TRANSLATE_NOOP("glimmox::DetailsView", "Monthly Payment")}}},
    Section{QT_TRANSLATE_NOOP("glimmox::DetailsView", "Income & Expenses"),
            {Row{&dealField(&Deal::monthlyRent)}, Row{&dealField(&Deal::vacancy)},
             Row{&dealField(&Deal::expenses)}}},
    Section{QT_TRANSLATE_NOOP("glimmox::DetailsView", "Investment Assumptions"),
            {Row{&dealField(&Deal::appreciation)}, Row{&dealField(&Deal::holdPeriod)}, Row{}}},
};

QString yearsText(std::int64_t years)
{
    return DetailsView::tr("%1 years").arg(years);
}

} // namespace

DetailsView::DetailsView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
{
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    m_column->setSpacing(tabPadding);
    QList<QLabel*> names;
    for (const Section& section : sections) {
        // A group box title marks a mnemonic with "&"; "&&" shows the character itself.
        auto* box = new QGroupBox(tr(section.title).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                  content);
        auto* form = new QFormLayout(box);
        // Each value sits next to its label, not at the far edge of a wide window.
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        for (const Row& row : section.rows) {
            if (row.field || row.label) {
                names.append(addRow(box, row.text()));
            }
        }
        m_column->addWidget(box);
    }
    m_column->addStretch(1);
    // One label width for every section, the assumptions' too, so the values of all line up.
    for (const QLabel* name : std::as_const(names)) {
        m_labelWidth = std::max(m_labelWidth, name->sizeHint().width());
    }
    for (const AssumptionField& assumption : assumptionFields) {
        m_labelWidth = std::max(
            m_labelWidth, names.first()->fontMetrics().horizontalAdvance(assumption.labelText()));
    }
    for (QLabel* name : std::as_const(names)) {
        name->setMinimumWidth(m_labelWidth);
    }

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidget(content);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAccessibleName(tr("Details"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    showDeal();
}

void DetailsView::setDeal(const Deal& deal)
{
    m_deal = deal;
    showDeal();
}

QLabel* DetailsView::addRow(QGroupBox* box, const QString& text)
{
    auto* name = new QLabel(text, box);
    auto* value = new QLabel(box);
    value->setTextFormat(Qt::PlainText);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleDescription(text);
    name->setBuddy(value);
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("$000,000,000")));
    static_cast<QFormLayout*>(box->layout())->addRow(name, value);
    m_values.insert(text, value);
    return name;
}

QString DetailsView::valueText(const QString& label) const
{
    const QLabel* value = m_values.value(label);
    return value ? value->text() : QString();
}

void DetailsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showDeal();
}

void DetailsView::showDeal()
{
    const FinancialCalculator::Result payment = FinancialCalculator::calculateMonthlyPayment(
        m_deal.loanAmount, m_deal.interestRate, m_deal.loanTerm);
    const QString texts[][2] = {
        {dealFieldLabel(&Deal::purchasePrice), wholeDollarText(m_deal.purchasePrice)},
        {dealFieldLabel(&Deal::downPayment), wholeDollarText(m_deal.downPayment)},
        {dealFieldLabel(&Deal::loanAmount), wholeDollarText(m_deal.loanAmount)},
        {dealFieldLabel(&Deal::interestRate), percentText(m_deal.interestRate, 2)},
        {dealFieldLabel(&Deal::loanTerm), yearsText(m_deal.loanTerm)},
        {tr("Monthly Payment"), wholeDollarText(payment.value_or(0))},
        {dealFieldLabel(&Deal::monthlyRent), wholeDollarText(m_deal.monthlyRent)},
        {dealFieldLabel(&Deal::vacancy), percentText(m_deal.vacancy, 1)},
        {dealFieldLabel(&Deal::expenses), wholeDollarText(m_deal.expenses)},
        {dealFieldLabel(&Deal::appreciation), percentText(m_deal.appreciation, 1)},
        {dealFieldLabel(&Deal::holdPeriod), yearsText(m_deal.holdPeriod)},
    };
    for (const auto& [label, text] : texts) {
        QLabel* value = m_values.value(label);
        value->setText(text);
        value->setAccessibleName(text);
    }
    showAssumptions();
}

void DetailsView::showAssumptions()
{
    // The section is built anew for the assumptions the deal sets: an unset one has no row.
    for (const QString& label : std::as_const(m_assumptionLabels)) {
        m_values.remove(label);
    }
    m_assumptionLabels.clear();
    delete m_assumptionsBox;
    m_assumptionsBox = nullptr;
    if (!setsAnyAssumption(m_deal)) {
        return;
    }
    m_assumptionsBox = new QGroupBox(tr("Assumptions"), m_column->parentWidget());
    auto* form = new QFormLayout(m_assumptionsBox);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const AssumptionField& assumption : assumptionFields) {
        const std::optional<double>& value = m_deal.*assumption.field;
        if (!value) {
            continue;
        }
        const QString label = assumption.labelText();
        addRow(m_assumptionsBox, label)->setMinimumWidth(m_labelWidth);
        const QString text = assumption.valueText(*value);
        m_values.value(label)->setText(text);
        m_values.value(label)->setAccessibleName(text);
        m_assumptionLabels.append(label);
    }
    // After the four sections, before the closing stretch.
    m_column->insertWidget(m_column->count() - 1, m_assumptionsBox);
    m_assumptionsBox->show();
}

} // namespace glimmox
