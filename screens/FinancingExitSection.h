#pragma once

#include "model/Deal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <QList>
#include <QWidget>

class QGroupBox;
class QSpinBox;

namespace glimmox {

class CapitalPlanEditor;
class NumberField;

// The deal form's "Financing & Exit" inputs of the sponsor's pro forma: units, interest-only
// years and the exit cap rate (each unset while its field is empty), the capital plan, and a
// refinance that its group's check box turns on. The section keeps its own copy of these
// inputs, and a field changes its input only when it is committed, so a deal saved without
// touching them keeps them to the bit; writeTo hands them to the form's deal.
class FinancingExitSection : public QWidget
{
    Q_OBJECT

public:
    // `deal` gives the inputs to show; `currentDeal` the form's deal as it stands, whose loan
    // a refinance turned on for the first time starts from.
    FinancingExitSection(const Deal& deal, std::function<Deal()> currentDeal,
                         QWidget* parent = nullptr);

    // Sets the deal's pro forma inputs to what the section shows.
    void writeTo(Deal& deal) const;
    // Commits the number being typed, as the form does before it saves.
    void commit();

    QGroupBox* refinanceGroup() const { return m_refinanceBox; }
    CapitalPlanEditor* capitalPlanEditor() const { return m_capitalPlan; }

signals:
    // An input changed.
    void edited();

private:
    NumberField* wholeField(std::optional<std::int64_t> Deal::*field, const QString& placeholder);
    NumberField* percentField(int fractionDigits, double value, std::function<void(double)> set);
    void setRefinance(const std::function<void(Refinance&)>& change);
    // Shows the terms in the refinance group's fields; emits nothing.
    void showTerms();

    Deal m_shown;
    // The refinance terms the group's fields show, kept while the group is unchecked.
    Refinance m_terms;
    // Whether m_terms are still the starting ones, never shown in use: the deal had no
    // refinance and the group has not been checked yet.
    bool m_termsUntouched;
    std::function<Deal()> m_currentDeal;
    QSpinBox* m_refinanceYear = nullptr;
    NumberField* m_refinanceLoanToValue = nullptr;
    NumberField* m_refinanceRate = nullptr;
    QSpinBox* m_refinanceTerm = nullptr;
    QSpinBox* m_refinanceInterestOnly = nullptr;
    NumberField* m_refinanceCostRate = nullptr;
    QList<NumberField*> m_fields;
    CapitalPlanEditor* m_capitalPlan = nullptr;
    QGroupBox* m_refinanceBox = nullptr;
};

} // namespace glimmox
