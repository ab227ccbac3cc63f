#include "DetailsView.h"

#include "FinancialCalculator.h"

#include <Money.h>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace glimmox::compact {

namespace {

QString yearsText(std::int64_t years)
{
    return QStringLiteral("%1 years").arg(years);
}

} // namespace

DetailsView::DetailsView(const Deal& deal, QWidget* parent)
    : QScrollArea(parent)
    , m_deal(deal)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(QStringLiteral("Details"));

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    const std::vector<std::pair<const char*, std::vector<const char*>>> sections = {
        {"Property Details", {"Purchase Price", "Down Payment", "Loan Amount"}},
        {"Financing", {"Interest Rate", "Loan Term", "Monthly Payment"}},
        {"Income & Expenses", {"Monthly Rent", "Vacancy Rate", "Annual Expenses"}},
        {"Investment Assumptions", {"Appreciation Rate", "Hold Period"}},
    };
    QList<QLabel*> names;
    for (const auto& [title, rows] : sections) {
        const QString sectionTitle = QString::fromLatin1(title);
        // A single "&" in a group box title would mark a mnemonic instead of showing itself.
        auto* box =
            new QGroupBox(QString(sectionTitle).replace(u'&', QStringLiteral("&&")), content);
        box->setAccessibleName(sectionTitle);
        auto* form = new QFormLayout(box);
        // Each value sits next to its label, not at the far edge of a wide window.
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        for (const char* row : rows) {
            const QString label = QString::fromLatin1(row);
            auto* value = new QLabel(box);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("$000,000,000")));
            form->addRow(label, value);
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
    setWidget(content);
    refresh();
}

void DetailsView::setDeal(const Deal& deal)
{
    m_deal = deal;
    refresh();
}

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
        QString::asprintf("%.2f%%", m_deal.interestRate),
        yearsText(m_deal.loanTerm),
        wholeDollarText(payment),
        wholeDollarText(m_deal.monthlyRent),
        QString::asprintf("%.1f%%", m_deal.vacancy),
        wholeDollarText(m_deal.expenses),
        QString::asprintf("%.1f%%", m_deal.appreciation),
        yearsText(m_deal.holdPeriod),
    };
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        m_values[i].second->setText(texts[i]);
    }
}

} // namespace glimmox::compact
