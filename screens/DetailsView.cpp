/*
 * Builds a scrolling column of label and value rows and refills it from a stored deal. The
 * constructor creates the fixed sections once; showDeal then writes their values and has
 * showAssumptions and showProForma delete and rebuild the optional sections. Value labels are
 * found through hashes keyed by the translated row label, so entries must leave a hash before
 * their widgets are deleted. The pro forma figures come from a background calculation, whose
 * result is kept with the deal it was requested for, so that showing the tab again can reuse it.
 */
#include "screens/DetailsView.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "engine/ProForma.h"
#include "model/DealFields.h"
#include "model/Money.h"
#include "screens/AssumptionFields.h"
#include "screens/ProFormaLabels.h"
#include "screens/TabStatePages.h"

#include <algorithm>
#include <array>
#include <map>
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
    // A field takes precedence over a label; with both null the slot is empty, and the constructor
    // adds no row for it.
    const DealField* field = nullptr;
    const char* label = nullptr;

    QString text() const { return field ? dealFieldLabel(*field) : DetailsView::tr(label); }
};

// Holds exactly three slots; a section with fewer rows fills up with an empty Row.
struct Section
{
    const char* title;
    std::array<Row, 3> rows;
};

// The titles and labels are stored untranslated and only marked for translation, since the table
// is a compile-time constant; tr() looks them up when the widgets are built. A row added here
// stays blank until showDeal has a text under the same label.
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

// Gives the engine's call the signature of Calculation, so it can serve as the default and as the
// fallback in setCalculation.
QFuture<CalculationResult> engineCalculation(const Deal& deal)
{
    return async::calculateAllMetrics(deal);
}

// The lines of "Sources and Uses", marked here for translation in the tab's context.
constexpr const char* sourcesAndUsesLines[] = {
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Purchase Price"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Closing Costs"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Rehab Cost"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Acquisition Fee"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Total Uses"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Loan"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "LP Equity"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "GP Equity"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Equity"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Total Sources"),
    QT_TRANSLATE_NOOP("glimmox::DetailsView", "Difference"),
};

// The labels the pro forma's sections may show, the longest capital year's included.
QStringList proFormaRowLabels()
{
    // Used for measuring only: the constructor takes the widest of these, whether or not the deal
    // at hand will show the row.
    QStringList labels{
        proFormaLabels::units(),
        proFormaLabels::interestOnlyYears(),
        proFormaLabels::exitCapRate(),
        proFormaLabels::capitalInYear(50),
        proFormaLabels::refinanceYear(),
        proFormaLabels::refinanceLoanToValue(),
        proFormaLabels::refinanceInterestRate(),
        proFormaLabels::refinanceLoanTerm(),
        proFormaLabels::refinanceInterestOnlyYears(),
        proFormaLabels::refinanceCostRate(),
        proFormaLabels::pricePerUnit(),
        proFormaLabels::noiPerUnit(),
        proFormaLabels::rentPerUnit(),
        proFormaLabels::refinanceProceeds(),
        proFormaLabels::exitValue(),
    };
    for (const char* line : sourcesAndUsesLines) {
        labels.append(DetailsView::tr(line));
    }
    return labels;
}

} // namespace

DetailsView::DetailsView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
    , m_calculation(engineCalculation)
{
    auto* content = new QWidget;
    // Installing the layout on the content widget makes m_column->parentWidget() return that
    // widget, which the section builders use as parent and setLabelWidth as the root of its
    // search.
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
    // The stretch must stay the column's last item: later sections are inserted at count() - 1,
    // which is the position just before it.
    m_column->addStretch(1);
    // One label width for every section, the assumptions' too, so the values of all line up.
    for (const QLabel* name : std::as_const(names)) {
        m_labelWidth = std::max(m_labelWidth, name->sizeHint().width());
    }
    // These rows may not exist yet, so their width is taken from the text in the same font instead
    // of from a label.
    for (const AssumptionField& assumption : assumptionFields) {
        m_labelWidth = std::max(
            m_labelWidth, names.first()->fontMetrics().horizontalAdvance(assumption.labelText()));
    }
    for (QLabel* name : std::as_const(names)) {
        name->setMinimumWidth(m_labelWidth);
    }
    // Starts from the narrower width, so it can only grow. It is measured for every pro forma
    // label in advance, so the column does not shift when the figures arrive later.
    m_proFormaLabelWidth = m_labelWidth;
    for (const QString& label : proFormaRowLabels()) {
        m_proFormaLabelWidth =
            std::max(m_proFormaLabelWidth, names.first()->fontMetrics().horizontalAdvance(label));
    }

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidget(content);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAccessibleName(tr("Details"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    // Comes last because it fills the rows created above and inserts sections into the column. For
    // a deal with pro forma inputs it also starts the background calculation.
    showDeal();
}

void DetailsView::setDeal(const Deal& deal)
{
    m_deal = deal;
    showDeal();
}

void DetailsView::setCalculation(Calculation calculation)
{
    // An empty function selects the engine's calculation, so m_calculation can be called at any
    // time.
    m_calculation = calculation ? std::move(calculation) : Calculation(engineCalculation);
    // Forgetting the requested deal makes showProForma ask again, even though the deal itself has
    // not changed.
    m_requestedDeal.reset();
    showDeal();
}

QLabel* DetailsView::addRow(QGroupBox* box, const QString& text)
{
    return addRow(box, text, m_values);
}

// Adds one name and value pair and files the value under its text. The box must already have a
// QFormLayout, because the cast below does not check. A text used twice in one hash would replace
// the earlier entry, which is why "Sources and Uses" has its own: its "Purchase Price" must not
// displace a deal value of the same name. Returns the name label so that the caller can set its
// width.
QLabel* DetailsView::addRow(QGroupBox* box, const QString& text, QHash<QString, QLabel*>& values)
{
    auto* name = new QLabel(text, box);
    auto* value = new QLabel(box);
    value->setTextFormat(Qt::PlainText);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleDescription(text);
    // The buddy also marks this label as a row name: setLabelWidth widens just the labels that
    // have one.
    name->setBuddy(value);
    // A common minimum width lets the right-aligned values of different sections end at the same
    // edge, up to nine digits of dollars.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("$000,000,000")));
    static_cast<QFormLayout*>(box->layout())->addRow(name, value);
    values.insert(text, value);
    return name;
}

QString DetailsView::sourcesAndUsesText(const QString& line) const
{
    // An unknown line yields a null pointer from the hash and so an empty string, as does any line
    // the deal currently leaves out.
    const QLabel* value = m_sourcesAndUses.value(line);
    return value ? value->text() : QString();
}

QString DetailsView::valueText(const QString& label) const
{
    const QLabel* value = m_values.value(label);
    return value ? value->text() : QString();
}

void DetailsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Refreshes the values and rebuilds the optional sections each time the tab appears; the
    // calculation runs again only if the deal differs from the one last requested.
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
    // Every label listed above must have a row from the sections table: the lookup result is used
    // without a null check.
    for (const auto& [label, text] : texts) {
        QLabel* value = m_values.value(label);
        value->setText(text);
        value->setAccessibleName(text);
    }
    // This order places the assumptions above the pro forma. Both insert before the stretch, and
    // showProForma removes its old sections and appends new ones after the assumptions just added.
    showAssumptions();
    showProForma();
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
        // Only an unset assumption is skipped; one set to 0 keeps its row.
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
    // A child added to a parent that is already visible has to be shown explicitly.
    m_assumptionsBox->show();
}

// Builds a box from finished label and text pairs, with the values filed in the hash the caller
// chooses. Callers that use m_values also record the labels, so that the next rebuild can remove
// them again.
QGroupBox* DetailsView::addSection(const QString& title,
                                   const QList<std::pair<QString, QString>>& rows,
                                   QHash<QString, QLabel*>& values, QWidget* before)
{
    auto* box = new QGroupBox(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")),
                              m_column->parentWidget());
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const auto& [label, text] : rows) {
        addRow(box, label, values);
        QLabel* value = values.value(label);
        value->setText(text);
        value->setAccessibleName(text);
    }
    // With four sections, the assumptions, the inputs, "Sources and Uses" and the stretch, the
    // column has eight items; passing "Sources and Uses" as before gives index 6 and moves it to
    // 7, while passing nothing gives index 7, just above the stretch.
    const int at = before ? m_column->indexOf(before) : m_column->count() - 1;
    m_column->insertWidget(at, box);
    box->show();
    return box;
}

// Reaches the rows of all sections at once through the content widget, so fixed and rebuilt ones
// stay aligned. Value labels and the error text have no buddy and keep their own width.
void DetailsView::setLabelWidth(int width)
{
    for (QLabel* name : m_column->parentWidget()->findChildren<QLabel*>()) {
        if (name->buddy()) {
            name->setMinimumWidth(width);
        }
    }
}

void DetailsView::showProForma()
{
    // Built anew for the deal's pro forma inputs, like the assumptions.
    for (const QString& label : std::as_const(m_proFormaLabels) + m_figureLabels) {
        m_values.remove(label);
    }
    m_proFormaLabels.clear();
    m_figureLabels.clear();
    // Cleared before the box that owns these labels is deleted, for the same reason as the entries
    // of m_values above.
    m_sourcesAndUses.clear();
    delete m_financingExitBox;
    delete m_figuresBox;
    delete m_sourcesBox;
    // The pointers must not outlive the boxes: the accessors return them, showFigures deletes
    // m_figuresBox again, and it takes a null m_sourcesBox to mean that there is no pro forma to
    // show.
    m_financingExitBox = m_figuresBox = m_sourcesBox = nullptr;
    // Without pro forma inputs the pending request is superseded and the remembered deal and
    // result are dropped, so setting such inputs again starts a new calculation. The label column
    // returns to its narrower width.
    if (!setsAnyProFormaInput(m_deal)) {
        m_latest.supersede();
        m_requestedDeal.reset();
        m_figuresResult.reset();
        setLabelWidth(m_labelWidth);
        return;
    }

    QList<std::pair<QString, QString>> inputs;
    if (m_deal.units) {
        inputs.append({proFormaLabels::units(), locale().toString(qint64(*m_deal.units))});
    }
    if (m_deal.interestOnlyYears) {
        inputs.append({proFormaLabels::interestOnlyYears(), yearsText(*m_deal.interestOnlyYears)});
    }
    if (m_deal.exitCapRate) {
        inputs.append({proFormaLabels::exitCapRate(), percentText(*m_deal.exitCapRate, 2)});
    }
    // The capital plan year by year: several entries of one year add up, as the engine adds them.
    std::map<std::int64_t, double> capital;
    for (const CapexEntry& entry : m_deal.capex) {
        capital[entry.year] += entry.amount;
    }
    for (const auto& [year, amount] : capital) {
        inputs.append({proFormaLabels::capitalInYear(year), wholeDollarText(amount)});
    }
    if (const std::optional<Refinance>& refinance = m_deal.refinance) {
        inputs += {
            {proFormaLabels::refinanceYear(), QString::number(refinance->year)},
            {proFormaLabels::refinanceLoanToValue(), percentText(refinance->loanToValue, 1)},
            {proFormaLabels::refinanceInterestRate(), percentText(refinance->interestRate, 2)},
            {proFormaLabels::refinanceLoanTerm(), yearsText(refinance->loanTerm)},
            {proFormaLabels::refinanceInterestOnlyYears(), yearsText(refinance->interestOnlyYears)},
            {proFormaLabels::refinanceCostRate(), percentText(refinance->costRate, 2)},
        };
    }
    for (const auto& [label, text] : std::as_const(inputs)) {
        m_proFormaLabels.append(label);
    }
    m_financingExitBox = addSection(tr("Financing & Exit"), inputs, m_values);

    QList<std::pair<QString, QString>> lines;
    const auto sourcesAndUses = ProForma::sourcesAndUses(m_deal);
    if (sourcesAndUses) {
        const SourcesAndUses& s = *sourcesAndUses;
        // tr() receives a variable here, so the translation tools cannot collect these texts from
        // the calls. Each must be spelled as in sourcesAndUsesLines, where it is marked and also
        // measured for the label width.
        const auto line = [](const char* text, double amount) {
            return std::pair{tr(text), wholeDollarText(amount)};
        };
        lines += {line("Purchase Price", s.purchasePrice), line("Closing Costs", s.closingCosts),
                  line("Rehab Cost", s.rehabCost)};
        if (s.acquisitionFee) {
            lines.append(line("Acquisition Fee", *s.acquisitionFee));
        }
        lines += {line("Total Uses", s.totalUses), line("Loan", s.loan)};
        if (s.lpEquity) {
            lines.append(line("LP Equity", *s.lpEquity));
        }
        if (s.gpEquity) {
            lines.append(line("GP Equity", *s.gpEquity));
        }
        if (s.equity) {
            lines.append(line("Equity", *s.equity));
        }
        lines.append(line("Total Sources", s.totalSources));
        // Sources that match the uses get no line; a difference in either direction does.
        if (s.difference != 0) {
            lines.append(line("Difference", s.difference));
        }
    }
    // Created even when there are no lines, because it then holds the engine's reason, and
    // showFigures needs it as the place to insert before.
    m_sourcesBox = addSection(tr("Sources and Uses"), lines, m_sourcesAndUses);
    if (sourcesAndUses) {
        // The totals stand out from the lines they add up.
        for (const char* total : {"Total Uses", "Total Sources"}) {
            QLabel* value = m_sourcesAndUses.value(tr(total));
            QFont bold = value->font();
            bold.setBold(true);
            value->setFont(bold);
        }
    } else {
        // A deal the engine refuses has no sources and uses; the tab says why.
        auto* reason = new QLabel(sourcesAndUses.error().errorDescription(), m_sourcesBox);
        reason->setWordWrap(true);
        reason->setTextFormat(Qt::PlainText);
        static_cast<QFormLayout*>(m_sourcesBox->layout())->addRow(reason);
    }
    setLabelWidth(m_proFormaLabelWidth);

    // The figures come from the background calculation, asked for once per deal value.
    if (m_requestedDeal && *m_requestedDeal == m_deal) {
        if (m_figuresResult) {
            showFigures(*m_figuresResult);
        }
        return;
    }
    m_requestedDeal = m_deal;
    // The old result belongs to the previous deal and is dropped before the new request, so a
    // rebuild in the meantime cannot show it under the new inputs.
    m_figuresResult.reset();
    m_latest.supersede();
    m_latest.watch(
        this, [this] { return m_calculation(m_deal); },
        [this](const CalculationResult& result) {
            m_figuresResult = result;
            showFigures(result);
        },
        // The Analysis tab reports a failed calculation; this one shows no figures then.
        [](const std::optional<QString>&) {});
}

// Runs both for a result that has just arrived and for a stored one after a rebuild. It removes
// its own earlier section first, so repeated calls leave one section at most.
void DetailsView::showFigures(const CalculationResult& result)
{
    for (const QString& label : std::as_const(m_figureLabels)) {
        m_values.remove(label);
    }
    m_figureLabels.clear();
    delete m_figuresBox;
    m_figuresBox = nullptr;
    // Leaves the figures out while the result is unfinished or carries an error, and when the deal
    // has no pro forma sections.
    if (result.isCalculating() || result.error() || !m_sourcesBox) {
        return;
    }
    QList<std::pair<QString, QString>> figures;
    // A figure the calculation does not supply gets no row, while a figure of 0 is shown as an
    // amount.
    const auto add = [&figures](const QString& label, const std::optional<double>& value) {
        if (value) {
            figures.append({label, wholeDollarText(*value)});
        }
    };
    add(proFormaLabels::pricePerUnit(), result.pricePerUnit());
    add(proFormaLabels::noiPerUnit(), result.noiPerUnit());
    add(proFormaLabels::rentPerUnit(), result.rentPerUnit());
    add(proFormaLabels::refinanceProceeds(), result.refinanceProceeds());
    add(proFormaLabels::exitValue(), result.exitValue());
    if (figures.isEmpty()) {
        return;
    }
    for (const auto& [label, text] : std::as_const(figures)) {
        m_figureLabels.append(label);
    }
    m_figuresBox = addSection(tr("Pro Forma Figures"), figures, m_values, m_sourcesBox);
    // showProForma set the widths before this section existed, so its new labels need them now.
    setLabelWidth(m_proFormaLabelWidth);
}

} // namespace glimmox
