#pragma once

#include <cstdint>
#include <QString>

// The labels of the sponsor's pro forma inputs and figures, one text each for the deal form,
// the Details tab and the comparison (translated in the context "glimmox::ProFormaLabels").
namespace glimmox::proFormaLabels {

QString units();
QString interestOnlyYears();
QString exitCapRate();
QString capitalPlan();
// The capital plan's spending in one year, as the Details tab lists it.
QString capitalInYear(std::int64_t year);
// The capital plan's spending over the whole hold, as the comparison lists it.
QString capitalTotal();
QString refinanceYear();
QString refinanceLoanToValue();
QString refinanceInterestRate();
QString refinanceLoanTerm();
QString refinanceInterestOnlyYears();
QString refinanceCostRate();

QString pricePerUnit();
QString noiPerUnit();
QString rentPerUnit();
QString refinanceProceeds();
QString exitValue();

} // namespace glimmox::proFormaLabels
