#pragma once

#include <cstdint>
#include <QUuid>

namespace glimmox {

// One year of a projection: the investor's net cash of that year and the running total.
// Immutable; every row gets a fresh id, so two rows with equal numbers are still two rows.
class CashFlow
{
public:
    CashFlow(std::int64_t year, double cashFlow, double cumulativeCashFlow)
        : m_id(QUuid::createUuid())
        , m_year(year)
        , m_cashFlow(cashFlow)
        , m_cumulativeCashFlow(cumulativeCashFlow)
    {
    }

    const QUuid& id() const { return m_id; }
    std::int64_t year() const { return m_year; }
    double cashFlow() const { return m_cashFlow; }
    double cumulativeCashFlow() const { return m_cumulativeCashFlow; }

private:
    QUuid m_id;
    std::int64_t m_year;
    double m_cashFlow;
    double m_cumulativeCashFlow;
};

} // namespace glimmox
