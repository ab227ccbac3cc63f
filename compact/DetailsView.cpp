/*
 * Lays out a deal's inputs and its computed loan payment as read-only rows in titled boxes inside
 * a scroll area. The constructor builds the rows once and keeps each label with its value widget;
 * after that only the value texts change. A new deal goes through setDeal to refresh, which
 * formats the numbers and writes them to the widgets by position, so the section table and
 * refresh's text array must keep the same order and length.
 */
#include "compact/DetailsView.h"

#include "compact/FinancialCalculator.h"
#include "model/DealFields.h"
#include "model/Money.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

namespace glimmox::compact {

namespace {

// A free function has no tr() of its own, so the context is spelled out to keep this text among
// the class's translations.
QString yearsText(std::int64_t years)
{
    return QCoreApplication::translate("glimmox::compact::DetailsView", "%1 years").arg(years);
}

} // namespace

DetailsView::DetailsView(const Deal& deal, QWidget* parent)
    : QScrollArea(parent)
    , m_deal(deal)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(tr("Details"));

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    // The base inputs under the shared deal's labels, which this record's fields mirror.
    const auto input = [](auto member) { return glimmox::dealFieldLabel(member); };
    using Shared = glimmox::Deal;
    // Row order here is the order refresh fills: purchase price is index 0, the monthly payment 5
    // and the hold period 10. The titles are only marked for translation; tr(title) below looks
    // them up.
    const std::vector<std::pair<const char*, std::vector<QString>>> sections = {
        {QT_TR_NOOP("Property Details"),
         {input(&Shared::purchasePrice), input(&Shared::downPayment), input(&Shared::loanAmount)}},
        {QT_TR_NOOP("Financing"),
         {input(&Shared::interestRate), input(&Shared::loanTerm), tr("Monthly Payment")}},
        {QT_TR_NOOP("Income & Expenses"),
         {input(&Shared::monthlyRent), input(&Shared::vacancy), input(&Shared::expenses)}},
        {QT_TR_NOOP("Investment Assumptions"),
         {input(&Shared::appreciation), input(&Shared::holdPeriod)}},
    };
    QList<QLabel*> names;
    for (const auto& [title, rows] : sections) {
        const QString sectionTitle = tr(title);
        // A single "&" in a group box title would mark a mnemonic instead of showing itself.
        auto* box =
            new QGroupBox(QString(sectionTitle).replace(u'&', QStringLiteral("&&")), content);
        box->setAccessibleName(sectionTitle);
        auto* form = new QFormLayout(box);
        // Each value sits next to its label, not at the far edge of a wide window.
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        for (const QString& label : rows) {
            auto* value = new QLabel(box);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Fields stay at their size hint, so a shared minimum width is what gives the
            // right-aligned values a common right edge.
            value->setMinimumWidth(
                value->fontMetrics().horizontalAdvance(QStringLiteral("$000,000,000")));
            form->addRow(label, value);
            // The form makes this label from the string itself, so it is fetched back for the
            // common width below.
            if (auto* name = qobject_cast<QLabel*>(form->labelForField(value))) {
                names.append(name);
            }
            m_values.append({label, value});
        }
        layout->addWidget(box);
    }
    layout->addStretch();
    // One label width for every section, so the values of all four line up.
    int labelWidth = 0;
    for (const QLabel* name : std::as_const(names)) {
        labelWidth = std::max(labelWidth, name->sizeHint().width());
    }
    for (QLabel* name : std::as_const(names)) {
        name->setMinimumWidth(labelWidth);
    }
    // The scroll area takes ownership of the content here; the layout must already be set, or the
    // content would not show.
    setWidget(content);
    refresh();
}

void DetailsView::setDeal(const Deal& deal)
{
    m_deal = deal;
    refresh();
}

// Compares with the translated label as shown on screen; an unknown label gives an empty string.
QString DetailsView::valueText(const QString& rowLabel) const
{
    for (const auto& [label, value] : m_values) {
        if (label == rowLabel) {
            return value->text();
        }
    }
    return {};
}

void DetailsView::refresh()
{
    const double payment = FinancialCalculator::calculateMonthlyPayment(
        m_deal.loanAmount, m_deal.interestRate, m_deal.loanTerm);
    const QString texts[] = {
        wholeDollarText(m_deal.purchasePrice),
        wholeDollarText(m_deal.downPayment),
        wholeDollarText(m_deal.loanAmount),
        // Rates in the C style, as the analysis cards show them.
        percentText(m_deal.interestRate, 2, QLocale::c()),
        yearsText(m_deal.loanTerm),
        wholeDollarText(payment),
        wholeDollarText(m_deal.monthlyRent),
        percentText(m_deal.vacancy, 1, QLocale::c()),
        wholeDollarText(m_deal.expenses),
        percentText(m_deal.appreciation, 1, QLocale::c()),
        yearsText(m_deal.holdPeriod),
    };
    // The loop is bounded by the rows, not by the array, so texts must have an entry for each row.
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        m_values[i].second->setText(texts[i]);
    }
}

} // namespace glimmox::compact
