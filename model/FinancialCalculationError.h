#pragma once

#include <QString>

namespace glimmox {

// The one error type of the financial engine: a case and a fixed English message.
// errorDescription() is what the user sees: the case's prefix followed by the message.
class FinancialCalculationError
{
public:
    enum class Kind
    {
        invalidInput,       // "Invalid input: "
        convergenceFailure, // "Calculation did not converge: "
        divisionByZero,     // "Division by zero: "
        numericalOverflow,  // "Numerical overflow: "
    };

    FinancialCalculationError(Kind kind, QString message);

    static FinancialCalculationError invalidInput(QString message);
    static FinancialCalculationError convergenceFailure(QString message);
    static FinancialCalculationError divisionByZero(QString message);
    static FinancialCalculationError numericalOverflow(QString message);

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    QString errorDescription() const;

    friend bool operator==(const FinancialCalculationError&,
                           const FinancialCalculationError&) = default;

private:
    Kind m_kind;
    QString m_message;
};

} // namespace glimmox
