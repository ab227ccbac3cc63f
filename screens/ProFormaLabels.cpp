/*
 * Returns each label by looking up its English source text in the application's translations. The
 * lookup happens on every call and nothing is cached, so a label follows the translators installed
 * at that moment; without a matching entry the English text comes back.
 */
#include "screens/ProFormaLabels.h"

#include <QCoreApplication>

namespace glimmox::proFormaLabels {

namespace {

// The context here must equal the one in each QT_TRANSLATE_NOOP below. The macro only marks the
// literal for extraction and passes it on unchanged, while this call does the lookup.
QString tr(const char* text)
{
    return QCoreApplication::translate("glimmox::ProFormaLabels", text);
}

} // namespace

QString units()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Units"));
}

QString interestOnlyYears()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Interest-Only Years"));
}

QString exitCapRate()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Exit Cap Rate"));
}

QString capitalPlan()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Capital Plan"));
}

// The year is filled in after the lookup, so the catalog needs one entry for all years and a
// translation may place %1 elsewhere. Year 3 gives "Capital Spending, Year 3" in English.
QString capitalInYear(std::int64_t year)
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Capital Spending, Year %1")).arg(year);
}

QString capitalTotal()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Capital Plan Total"));
}

QString refinanceYear()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Refinance Year"));
}

QString refinanceLoanToValue()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Refinance Loan-to-Value"));
}

QString refinanceInterestRate()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Refinance Interest Rate"));
}

QString refinanceLoanTerm()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Refinance Loan Term"));
}

QString refinanceInterestOnlyYears()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Refinance Interest-Only Years"));
}

QString refinanceCostRate()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Refinance Cost Rate"));
}

QString pricePerUnit()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Price per Unit"));
}

QString noiPerUnit()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "NOI per Unit"));
}

QString rentPerUnit()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Monthly Rent per Unit"));
}

QString refinanceProceeds()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Refinance Proceeds"));
}

QString exitValue()
{
    return tr(QT_TRANSLATE_NOOP("glimmox::ProFormaLabels", "Exit Value"));
}

} // namespace glimmox::proFormaLabels
