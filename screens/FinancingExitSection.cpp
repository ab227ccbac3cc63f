/*
 * Edits five of a deal's inputs on a private copy, m_shown, and reports each change with edited.
 * The plain fields and the capital plan write straight into the copy, while the refinance fields
 * go through setRefinance, which also updates m_terms, the terms remembered while the refinance is
 * off. The form calls commit to take in a number still being typed, then writeTo to collect the
 * inputs.
 */
#include "screens/FinancingExitSection.h"

#include "screens/CapitalPlanEditor.h"
#include "screens/FormRows.h"
#include "screens/NumberField.h"
#include "screens/ProFormaLabels.h"

#include <algorithm>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int fieldWidth = 100;

// The terms a refinance starts from when the user turns it on: the deal's own rate and term
// on 75 % of the value halfway through the hold, no interest-only years, costs of 1 %.
Refinance startingTerms(const Deal& deal)
{
    // Integer division rounds the half down: a hold of 5 years gives year 2, and a hold of 1 gives
    // 0, which the clamp raises to 1. The clamps use the same limits as the year and term steppers
    // below.
    return Refinance{
        .year = std::clamp<std::int64_t>(deal.holdPeriod / 2, 1, 49),
        .loanToValue = 75,
        .interestRate = deal.interestRate,
        .loanTerm = std::clamp<std::int64_t>(deal.loanTerm, 1, 50),
        .interestOnlyYears = 0,
        .costRate = 1,
    };
}

} // namespace

// m_terms is filled even when the deal has no refinance, so that the group's fields have values to
// show while it is unchecked.
FinancingExitSection::FinancingExitSection(const Deal& deal, std::function<Deal()> currentDeal,
                                           QWidget* parent)
    : QWidget(parent)
    , m_shown(deal)
    , m_terms(deal.refinance.value_or(startingTerms(deal)))
    , m_termsUntouched(!deal.refinance)
    , m_currentDeal(std::move(currentDeal))
{
    auto* inputs = new QGroupBox(this);
    NumberField* units = wholeField(&Deal::units, tr("none"));
    NumberField* interestOnly = wholeField(&Deal::interestOnlyYears, QStringLiteral("0"));
    auto* exitCap = new NumberField(NumberField::Format::Percent, 2, this);
    exitCap->setEmptyAllowed(true);
    exitCap->setPlaceholderText(tr("by appreciation"));
    exitCap->setAlignment(Qt::AlignRight);
    // Widens the field when its placeholder needs it: a text 110 pixels wide gives 130, while one
    // of up to 80 keeps the usual 100.
    exitCap->setFixedWidth(std::max(
        fieldWidth, exitCap->fontMetrics().horizontalAdvance(exitCap->placeholderText()) + 20));
    // Set before the connection is made, so that showing the deal's own value is not taken for an
    // edit.
    exitCap->setOptionalValue(m_shown.exitCapRate);
    connect(exitCap, &NumberField::optionalValueCommitted, this,
            [this](std::optional<double> value) {
                m_shown.exitCapRate = value;
                emit edited();
            });
    m_fields.append(exitCap);
    addFormRows(inputs, new QVBoxLayout(inputs),
                {{proFormaLabels::units(), units},
                 {proFormaLabels::interestOnlyYears(), interestOnly},
                 {proFormaLabels::exitCapRate(), exitCap}});

    auto* planBox = new QGroupBox(proFormaLabels::capitalPlan(), this);
    m_capitalPlan = new CapitalPlanEditor(m_shown.capex, planBox);
    m_capitalPlan->setAccessibleName(planBox->title());
    connect(m_capitalPlan, &CapitalPlanEditor::planEdited, this, [this] {
        m_shown.capex = m_capitalPlan->plan();
        emit edited();
    });
    auto* planLayout = new QVBoxLayout(planBox);
    planLayout->addWidget(m_capitalPlan);

    m_refinanceBox = new QGroupBox(tr("Refinance"), this);
    m_refinanceBox->setCheckable(true);
    // Also done before toggled is connected: the handler would otherwise run while the form opens,
    // clear m_termsUntouched and report an edit.
    m_refinanceBox->setChecked(m_shown.refinance.has_value());
    m_refinanceBox->setAccessibleName(m_refinanceBox->title());
    const QString years = tr(" years");
    // Makes a stepper for one whole-number term, chosen by a pointer to member. The inner lambdas
    // copy that pointer because they run long after this call has returned.
    const auto stepper = [this](std::int64_t current, int minimum, int maximum,
                                const QString& suffix, std::int64_t Refinance::*term) {
        return yearsStepper(m_refinanceBox, current, minimum, maximum, suffix,
                            [this, term](int value) {
                                setRefinance([term, value](Refinance& r) { r.*term = value; });
                            });
    };
    const auto percent = [this](int digits, double Refinance::*term) {
        return percentField(digits, m_terms.*term, [this, term](double value) {
            setRefinance([term, value](Refinance& r) { r.*term = value; });
        });
    };
    m_refinanceYear = stepper(m_terms.year, 1, 49, {}, &Refinance::year);
    m_refinanceLoanToValue = percent(1, &Refinance::loanToValue);
    m_refinanceRate = percent(2, &Refinance::interestRate);
    m_refinanceTerm = stepper(m_terms.loanTerm, 1, 50, years, &Refinance::loanTerm);
    m_refinanceInterestOnly =
        stepper(m_terms.interestOnlyYears, 0, 10, years, &Refinance::interestOnlyYears);
    m_refinanceCostRate = percent(2, &Refinance::costRate);
    addFormRows(m_refinanceBox, new QVBoxLayout(m_refinanceBox),
                {
                    {proFormaLabels::refinanceYear(), m_refinanceYear},
                    {proFormaLabels::refinanceLoanToValue(), m_refinanceLoanToValue},
                    {proFormaLabels::refinanceInterestRate(), m_refinanceRate},
                    {proFormaLabels::refinanceLoanTerm(), m_refinanceTerm},
                    {proFormaLabels::refinanceInterestOnlyYears(), m_refinanceInterestOnly},
                    {proFormaLabels::refinanceCostRate(), m_refinanceCostRate},
                });
    connect(m_refinanceBox, &QGroupBox::toggled, this, [this](bool on) {
        // A first refinance starts from the loan the form shows now, not the one it opened with.
        if (on && m_termsUntouched && m_currentDeal) {
            // The form's loan may have been edited since the section was built, so the terms are
            // worked out again and the fields refreshed before the terms are copied into m_shown
            // below.
            m_terms = startingTerms(m_currentDeal());
            showTerms();
        }
        // Cleared by the first toggle, so switching the refinance off and on again brings back the
        // user's terms instead of new starting ones.
        m_termsUntouched = false;
        // Switching off empties only the copy that writeTo reads; m_terms stays as it is.
        m_shown.refinance = on ? std::optional<Refinance>(m_terms) : std::nullopt;
        emit edited();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inputs);
    layout->addWidget(planBox);
    layout->addWidget(m_refinanceBox);
}

void FinancingExitSection::writeTo(Deal& deal) const
{
    // Only these five inputs are copied. The rest of m_shown dates from when the section was built
    // and would overwrite newer values in the form's deal.
    deal.units = m_shown.units;
    deal.exitCapRate = m_shown.exitCapRate;
    deal.interestOnlyYears = m_shown.interestOnlyYears;
    deal.capex = m_shown.capex;
    deal.refinance = m_shown.refinance;
}

void FinancingExitSection::commit()
{
    for (NumberField* field : std::as_const(m_fields)) {
        // A field whose text is still the committed one is passed over, so a value with more
        // digits than its field shows, such as 6.125 with two decimals, is not committed again
        // from there.
        if (field->text() != field->committedText()) {
            field->commit();
        }
    }
    // The plan editor's inputs are not in m_fields, so it has to be asked separately.
    m_capitalPlan->commit();
}

// Builds a field for an optional whole number of the deal, with the pointer to member serving for
// both the first value and later commits. An emptied field commits no value, which leaves the
// input unset and not 0.
NumberField* FinancingExitSection::wholeField(std::optional<std::int64_t> Deal::*field,
                                              const QString& placeholder)
{
    auto* control = new NumberField(NumberField::Format::Whole, 0, this);
    control->setEmptyAllowed(true);
    control->setPlaceholderText(placeholder);
    control->setFixedWidth(fieldWidth);
    control->setAlignment(Qt::AlignRight);
    const std::optional<std::int64_t>& value = m_shown.*field;
    control->setOptionalValue(value ? std::optional<double>(static_cast<double>(*value))
                                    : std::nullopt);
    connect(control, &NumberField::optionalValueCommitted, this,
            [this, field](std::optional<double> committed) {
                m_shown.*field =
                    committed ? std::optional<std::int64_t>(static_cast<std::int64_t>(*committed))
                              : std::nullopt;
                emit edited();
            });
    m_fields.append(control);
    return control;
}

// Builds a percentage field inside the refinance group. Unlike wholeField it does not store the
// number itself but passes each committed value to `set`, and it joins m_fields so that commit
// reaches it.
NumberField* FinancingExitSection::percentField(int fractionDigits, double value,
                                                std::function<void(double)> set)
{
    auto* control = new NumberField(NumberField::Format::Percent, fractionDigits, m_refinanceBox);
    control->setPlaceholderText(QStringLiteral("0%"));
    control->setFixedWidth(fieldWidth);
    control->setAlignment(Qt::AlignRight);
    control->setValue(value);
    connect(control, &NumberField::valueCommitted, this, std::move(set));
    m_fields.append(control);
    return control;
}

void FinancingExitSection::showTerms()
{
    for (const auto& [stepper, value] :
         {std::pair{m_refinanceYear, m_terms.year}, std::pair{m_refinanceTerm, m_terms.loanTerm},
          std::pair{m_refinanceInterestOnly, m_terms.interestOnlyYears}}) {
        // A stepper's change would otherwise come back through setRefinance and emit edited for
        // each field. The blocker lasts for one pass of the loop and covers the range change too.
        const QSignalBlocker quiet(stepper);
        const int shown = static_cast<int>(value);
        // QSpinBox forces a value into its range, so the range is widened first: showing 12 in a
        // stepper of 0 to 10 raises its maximum to 12.
        stepper->setRange(std::min(stepper->minimum(), shown), std::max(stepper->maximum(), shown));
        stepper->setValue(shown);
    }
    m_refinanceLoanToValue->setValue(m_terms.loanToValue);
    m_refinanceRate->setValue(m_terms.interestRate);
    m_refinanceCostRate->setValue(m_terms.costRate);
}

// Applies one change to the remembered terms and, while the refinance is on, to the copy that
// writeTo hands out, which keeps the two in step. While it is off the change is only remembered,
// but edited is emitted either way.
void FinancingExitSection::setRefinance(const std::function<void(Refinance&)>& change)
{
    change(m_terms);
    if (m_shown.refinance) {
        change(*m_shown.refinance);
    }
    emit edited();
}

} // namespace glimmox
