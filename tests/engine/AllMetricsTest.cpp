/*
 * Checks the full set of a deal's figures, both in the form that runs on a thread pool and in the
 * form that runs on the calling thread. Hand-worked deals fix the values, a table of faulty deals
 * fixes which error is reported, and PoolBlocker holds pool threads so that the scheduling tests
 * can look at results while work is still queued. The local deal helpers start from workedDeal and
 * change a few fields, so that deal's figures run through the expected values.
 */
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <vector>

using namespace glimmox;
using enginetest::cents;
using enginetest::workedDeal;

namespace {

// Occupies one pool thread until opened, so a test decides when queued work may run.
class PoolBlocker
{
public:
    // Two semaphores form a handshake: the task signals m_running once it has a thread, then
    // sleeps on m_open. A permit given before the task starts is kept, so an early open() just
    // lets it run through.
    explicit PoolBlocker(QThreadPool& pool)
    {
        pool.start([this] {
            m_running.release();
            m_open.acquire();
        });
    }
    // Frees the thread even when a failed ASSERT leaves the test early; otherwise the pool's
    // destructor, which waits for its tasks, would hang.
    ~PoolBlocker() { open(); }

    // Takes the single permit the task gives, so a second call on the same blocker would block for
    // good.
    void waitUntilRunning() { m_running.acquire(); }
    void open()
    {
        // The destructor calls this again after an explicit open; the flag keeps it to one permit.
        if (!m_opened) {
            m_opened = true;
            m_open.release();
        }
    }

private:
    QSemaphore m_running;
    QSemaphore m_open;
    bool m_opened = false;
};

// Waits on the test's own thread; the generous limit only turns a deadlock into a failure.
template <typename T> bool finishesWithin(const QList<QFuture<T>>& futures, int seconds)
{
    // One deadline for the whole list, not one per future. A future that has finished counts even
    // after the deadline, because isFinished() is asked first, and an empty list gives true at
    // once.
    QDeadlineTimer deadline(seconds * 1000);
    for (const QFuture<T>& future : futures) {
        while (!future.isFinished()) {
            if (deadline.hasExpired()) {
                return false;
            }
            // Polls because waitForFinished() takes no time limit.
            QThread::msleep(5);
        }
    }
    return true;
}

CalculationResult metrics(const Deal& deal)
{
    return async::calculateAllMetrics(deal).result();
}

std::string errorOf(const CalculationResult& result)
{
    return result.error().value_or(QStringLiteral("<no error>")).toStdString();
}

// 3.5 % down at 9 %: four years of losses and a sale. Newton's first step from 10 % lands
// at -127.6 %; the series' rate is -16.05 %.
Deal lowDownPayment()
{
    Deal deal = workedDeal(9);
    deal.downPayment = 10500;
    deal.loanAmount = 289500;
    deal.monthlyRent = 1800;
    return deal;
}

// A loan so small that its debt service is a denormal: the coverage ratio is infinite.
Deal tinyLoan()
{
    Deal deal = workedDeal(6);
    deal.loanAmount = 1e-310;
    return deal;
}

// No rent, and a value that halves yearly: 300 000 falls to 9 375 in five years, far under the
// loan still owed, so even the year of the sale is negative and the flows never change sign.
Deal losingDeal()
{
    Deal deal = workedDeal(6);
    deal.monthlyRent = 0;
    deal.expenses = 10000;
    deal.appreciation = -50;
    return deal;
}

} // namespace

TEST(AllMetrics, FlowsWithSeveralRatesCarryTheOtherRates)
{
    // Two sign changes, two rates. With growth factor x, 50 x² − 461 x + 216 = 0, so x is 8.7249
    // or 0.4951: 772.49 % and −50.49 %.
    const std::vector<double> flows{-50000, 461000, -216000};
    const CalculationResult result = metrics(examples::severalRatesDeal());
    ASSERT_FALSE(result.error().has_value()) << errorOf(result);
    EXPECT_EQ(result.irr(), *FinancialCalculator::calculateIRR(flows))
        << "the solver's rate, unchanged";
    EXPECT_EQ(result.otherIrrs(), FinancialCalculator::calculateOtherIrrs(flows, result.irr()));
    ASSERT_EQ(result.otherIrrs().size(), 1);
    // Compares the sum, so the check holds whichever rate the solver settles on: the factors add
    // up to 461 / 50 = 9.22, the rates to 722 %.
    EXPECT_NEAR(result.irr() + result.otherIrrs()[0], 772.4863 - 50.4863, 0.001);
    // Financed at the loan's 0 %, reinvested at the default 8 %.
    ASSERT_TRUE(result.mirr().has_value());
    EXPECT_NEAR(*result.mirr(), (std::sqrt(461000 * 1.08 / 266000) - 1) * 100, 1e-9);

    const CalculationResult here =
        FinancialCalculator::calculateAllMetrics(examples::severalRatesDeal());
    EXPECT_EQ(here.otherIrrs(), result.otherIrrs());
    EXPECT_EQ(here.mirr(), result.mirr());

    // One sign change: no other rate. The MIRR finances at the loan's 6 % and reinvests at the
    // deal's own discount rate.
    Deal worked = workedDeal(6);
    worked.discountRate = 10;
    const CalculationResult plain = metrics(worked);
    ASSERT_FALSE(plain.error().has_value()) << errorOf(plain);
    EXPECT_TRUE(plain.otherIrrs().isEmpty());
    const auto projection = FinancialCalculator::calculateProjectedCashFlows(worked);
    ASSERT_TRUE(projection.has_value());
    std::vector<double> workedFlows;
    for (const CashFlow& row : *projection) {
        workedFlows.push_back(row.cashFlow());
    }
    // The rates go in as fractions, 0.06 for 6 %, while the deal holds percentages.
    EXPECT_EQ(plain.mirr(), FinancialCalculator::calculateMIRR(workedFlows, 0.06, 0.10));
}

TEST(AllMetrics, WorkedExampleWithInterest)
{
    const CalculationResult result = metrics(workedDeal(6));
    ASSERT_FALSE(result.error().has_value()) << errorOf(result);
    EXPECT_FALSE(result.isCalculating());
    // cents() rounds to hundredths, for percentages as well as money: 22 500 less 17 267 of debt
    // service is 5 233, which on 60 000 is 8.72 %, or 872.
    EXPECT_EQ(cents(result.cashOnCash()), 872);
    EXPECT_EQ(cents(result.irr()), 2031);
    EXPECT_EQ(cents(result.npv()), 3651365);
    EXPECT_EQ(result.capRate(), 7.5);
    EXPECT_NEAR(result.debtCoverageRatio(), 1.303, 0.0005);
    EXPECT_EQ(result.glimmoxScore(), 74) << "15 + 25 + 15 + 12 + 7";
}

TEST(AllMetrics, WorkedExampleWithoutInterest)
{
    const CalculationResult result = metrics(workedDeal(0));
    ASSERT_FALSE(result.error().has_value()) << errorOf(result);
    // At 0 % the loan costs 8 000 a year: 14 500 on 60 000 is 24.17 %, and 22 500 / 8 000 gives
    // the coverage of 2.8125.
    EXPECT_EQ(cents(result.cashOnCash()), 2417);
    // The sale repays the 200 000 still owed: year 5 is 144 239.24.
    EXPECT_EQ(cents(result.irr()), 3664);
    EXPECT_EQ(cents(result.npv()), 8939263);
    EXPECT_EQ(result.capRate(), 7.5);
    EXPECT_EQ(result.debtCoverageRatio(), 2.8125);
    EXPECT_EQ(result.glimmoxScore(), 95) << "30 + 25 + 15 + 15 + 10";
}

TEST(AllMetrics, IrrFoundByBracketingWhereNewtonLeavesTheRange)
{
    const CalculationResult result = metrics(lowDownPayment());
    ASSERT_FALSE(result.error().has_value()) << errorOf(result);
    // Flows -10 500, -13 432.59, -12 996.99, -12 548.32, -12 086.19, 37 732.09.
    EXPECT_NEAR(result.irr(), -16.0478, 0.0001);
    EXPECT_EQ(cents(result.npv()), -2724555);
    // No measure reaches its lowest tier; even the cap rate, about 14 520 / 300 000 = 4.84 %,
    // falls short of 5 %.
    EXPECT_EQ(result.glimmoxScore(), 0);
}

TEST(AllMetrics, NoLoanMeansNoDebtCoverage)
{
    Deal deal = workedDeal(6);
    deal.loanAmount = 0;
    const CalculationResult result = metrics(deal);
    ASSERT_FALSE(result.error().has_value()) << errorOf(result);
    EXPECT_EQ(result.debtCoverageRatio(), 0);
    EXPECT_EQ(cents(result.cashOnCash()), 3750) << "22 500 on 60 000";
}

TEST(AllMetrics, ErrorsInPrecedenceOrder)
{
    struct Case
    {
        const char* label;
        std::function<Deal()> deal;
        const char* error;
    };
    // Rows with two faults show the order: losingDeal() without a down payment fails both
    // cash-on-cash and IRR, and the first is reported. With a down payment of 1, year one brings
    // in about 5 233 times the outlay, far beyond 1 000 %. A rate of 1e-12 is refused although a
    // rate of 0 works.
    const Case cases[] = {
        {"invalid deal",
         [] {
             Deal d = workedDeal(6);
             d.name.clear();
             return d;
         },
         "Invalid input: Deal name cannot be empty"},
        {"payment cannot be computed", [] { return workedDeal(1e-12); },
         "Division by zero: Payment calculation division by zero"},
        {"no down payment",
         [] {
             Deal d = workedDeal(6);
             d.downPayment = 0;
             return d;
         },
         "Division by zero: Initial investment must be greater than zero"},
        {"every year negative", [] { return losingDeal(); },
         "Invalid input: IRR requires both positive and negative cash flows"},
        {"no down payment wins over the IRR's error",
         [] {
             Deal d = losingDeal();
             d.downPayment = 0;
             return d;
         },
         "Division by zero: Initial investment must be greater than zero"},
        {"IRR step out of range, and no rate below 1 000 %",
         [] {
             Deal d = workedDeal(6);
             d.downPayment = 1;
             return d;
         },
         "Calculation did not converge: IRR calculation resulted in unreasonable rate"},
        {"an infinite coverage ratio is no success", [] { return tinyLoan(); },
         "Numerical overflow: Debt coverage ratio calculation overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CalculationResult result = metrics(c.deal());
        EXPECT_EQ(errorOf(result), c.error);
        EXPECT_FALSE(result.isCalculating());
        EXPECT_EQ(result.glimmoxScore(), 0);
    }
}

TEST(AllMetrics, CallingThreadFormGivesTheSameResults)
{
    Deal noDownPayment = losingDeal();
    noDownPayment.downPayment = 0;
    Deal tinyDownPayment = workedDeal(6);
    tinyDownPayment.downPayment = 1;
    // Mixes successes with several kinds of error. Doubles are compared exactly, so both forms
    // must reach identical values; a NaN in a compared field would fail too, as it equals nothing.
    for (const Deal& deal : {workedDeal(6), workedDeal(0), losingDeal(), noDownPayment,
                             tinyDownPayment, lowDownPayment(), tinyLoan(), Deal{}}) {
        SCOPED_TRACE(deal.name.toStdString());
        const CalculationResult background = metrics(deal);
        const CalculationResult here = FinancialCalculator::calculateAllMetrics(deal);
        EXPECT_EQ(here.error(), background.error());
        EXPECT_EQ(here.cashOnCash(), background.cashOnCash());
        EXPECT_EQ(here.irr(), background.irr());
        EXPECT_EQ(here.npv(), background.npv());
        EXPECT_EQ(here.capRate(), background.capRate());
        EXPECT_EQ(here.debtCoverageRatio(), background.debtCoverageRatio());
        EXPECT_EQ(here.glimmoxScore(), background.glimmoxScore());
    }
}

TEST(AllMetrics, AnErrorFoundAfterIrrAndNpvStartedWaitsForBoth)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    Deal deal = workedDeal(6);
    deal.downPayment = 0;

    auto first = std::make_unique<PoolBlocker>(pool);
    first->waitUntilRunning();
    const QFuture<CalculationResult> future = async::calculateAllMetrics(deal, &pool);
    // Queued behind the calculation's own task, so IRR and NPV are queued behind this.
    PoolBlocker second(pool);
    first->open();
    // The second blocker gets the only thread once the calculation's own task has returned, so the
    // error has been found by then.
    second.waitUntilRunning();
    EXPECT_FALSE(future.isFinished())
        << "the cash-on-cash error is known, but IRR and NPV have not run";
    second.open();
    ASSERT_TRUE(finishesWithin(QList<QFuture<CalculationResult>>{future}, 60));
    EXPECT_EQ(errorOf(future.result()),
              "Division by zero: Initial investment must be greater than zero");
}

TEST(AllMetrics, ThousandCallsOnTwoThreadsAllFinishWithoutBlockingTheCaller)
{
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    PoolBlocker one(pool);
    PoolBlocker two(pool);
    one.waitUntilRunning();
    two.waitUntilRunning();

    // Both threads are held: a call that waited for its result here would never return.
    QList<QFuture<CalculationResult>> futures;
    for (int i = 0; i < 1000; ++i) {
        // Three kinds in turn: the interest-free deal, the 6 % deal, and one without a down
        // payment that must end in an error.
        Deal deal = workedDeal(i % 3 == 0 ? 0 : 6);
        if (i % 3 == 2) {
            deal.downPayment = 0;
        }
        futures.append(async::calculateAllMetrics(deal, &pool));
    }
    for (const auto& future : futures) {
        ASSERT_FALSE(future.isFinished());
    }
    one.open();
    two.open();
    ASSERT_TRUE(finishesWithin(futures, 120))
        << "a pool thread is waiting for work queued behind it";

    for (int i = 0; i < 1000; ++i) {
        SCOPED_TRACE(i);
        const CalculationResult result = futures[i].result();
        switch (i % 3) {
        case 0:
            EXPECT_EQ(result.glimmoxScore(), 95) << errorOf(result);
            EXPECT_EQ(cents(result.npv()), 8939263);
            break;
        case 1:
            EXPECT_EQ(result.glimmoxScore(), 74) << errorOf(result);
            EXPECT_EQ(cents(result.irr()), 2031);
            break;
        default:
            EXPECT_EQ(errorOf(result),
                      "Division by zero: Initial investment must be greater than zero");
        }
    }
}

// Each measure earns the points of the highest tier it reaches, and the best tiers add up to 30 +
// 25 + 20 + 15 + 10 = 100.
TEST(GlimmoxScore, Thresholds)
{
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double cashOnCash, irr, capRate, npv, debtCoverageRatio;
        std::int64_t score;
    };
    // Tiers include their lower bound: a cash-on-cash of 15 earns 30, 14.999 earns 25. An NPV of
    // exactly 0 still earns 4, which is the whole score of the all-zero row. A NaN fails every
    // comparison and earns nothing. The row with cap rate −1 and NPV 8 would score 20 instead of 4
    // if those two arguments were swapped.
    const Case cases[] = {
        {15, 20, 8, 50000, 1.5, 100},
        {1e9, 1e9, 1e9, 1e9, 1e9, 100},
        {notANumber, notANumber, notANumber, notANumber, notANumber, 0},
        {3.99, 9.99, 4.99, -0.01, 0.99, 0},
        {0, 0, 0, 0, 0, 4},
        {0, 0, 0, -1, 1.0, 2},
        {15, 0, 0, -1, 0, 30},
        {14.999, 0, 0, -1, 0, 25},
        {12, 18, 7, 25000, 1.25, 25 + 20 + 15 + 12 + 7},
        {10, 15, 6, 10000, 1.1, 20 + 15 + 10 + 8 + 4},
        {8, 12, 5, 9999, 1.0999, 15 + 10 + 5 + 4 + 2},
        {6, 10, 0, -1, 0, 10 + 5},
        {4, 0, 0, -1, 0, 5},
        {0, 0, 8, -1, 0, 20},
        {0, 0, -1, 8, 0, 4},
        {8.72, 20.31, 7.5, 36513.65, 1.303, 74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cashOnCash << ", " << c.irr << ", " << c.capRate
                                        << ", " << c.npv << ", " << c.debtCoverageRatio);
        EXPECT_EQ(FinancialCalculator::calculateGlimmoxScore(c.cashOnCash, c.irr, c.capRate, c.npv,
                                                             c.debtCoverageRatio),
                  c.score);
    }
}
