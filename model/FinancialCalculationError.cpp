/*
 * Pairs an error case with its bare message; the prefix is joined on only when the description is
 * asked for, so equality compares case and unprefixed text.
 */
#include "model/FinancialCalculationError.h"

#include <utility>

namespace glimmox {

FinancialCalculationError::FinancialCalculationError(Kind kind, QString message)
    : m_kind(kind)
    , m_message(std::move(message))
{
}

FinancialCalculationError FinancialCalculationError::invalidInput(QString message)
{
    // The braced return builds the result through the two-argument constructor, which must stay
    // non-explicit for this to compile.
    return {Kind::invalidInput, std::move(message)};
}

FinancialCalculationError FinancialCalculationError::convergenceFailure(QString message)
{
    return {Kind::convergenceFailure, std::move(message)};
}

FinancialCalculationError FinancialCalculationError::divisionByZero(QString message)
{
    return {Kind::divisionByZero, std::move(message)};
}

FinancialCalculationError FinancialCalculationError::numericalOverflow(QString message)
{
    return {Kind::numericalOverflow, std::move(message)};
}

QString FinancialCalculationError::errorDescription() const
{
    // With no default label, compilers can warn when a new Kind lacks a prefix here.
    switch (m_kind) {
    case Kind::invalidInput:
        return QStringLiteral("Invalid input: ") + m_message;
    case Kind::convergenceFailure:
        return QStringLiteral("Calculation did not converge: ") + m_message;
    case Kind::divisionByZero:
        return QStringLiteral("Division by zero: ") + m_message;
    case Kind::numericalOverflow:
        return QStringLiteral("Numerical overflow: ") + m_message;
    }
    // Reached only when m_kind holds none of the four enumerators, for instance after a cast.
    return m_message;
}

} // namespace glimmox
