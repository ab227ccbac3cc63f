// A user flicking through deals starts calculations faster than they finish and closes views
// while they run. Nothing may crash, no result may be shown for a deal other than the one on
// screen, and once everything has finished the memory in use is back where it was.
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/WorkPool.h"
#include "screens/AnalysisView.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <string>

using namespace glimmox;

namespace {

Deal dealWithRent(double rent)
{
    return Deal{.name = QStringLiteral("Rent %1").arg(rent),
                .purchasePrice = 300000,
                .downPayment = 60000,
                .loanAmount = 240000,
                .interestRate = 6,
                .monthlyRent = rent,
                .expenses = 6000};
}

std::size_t bytesInUse()
{
    return mallinfo2().uordblks;
}

// Lets every started calculation finish and every queued result reach its receiver.
void drain()
{
    workPool()->waitForDone();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

std::unique_ptr<AnalysisView> shownView(int& started)
{
    auto view = std::make_unique<AnalysisView>(dealWithRent(2500));
    QObject::connect(view.get(), &AnalysisView::calculationStarted, [&started] { ++started; });
    view->resize(900, 600);
    view->show();
    return view;
}

void flickThroughDeals(int count)
{
    int started = 0;
    auto view = shownView(started);
    for (int i = 0; i < count; ++i) {
        view->setDeal(dealWithRent(2000 + i));
        if (i % 7 == 0) {
            QCoreApplication::processEvents();
        }
        if (i % 100 == 99) {
            // The user closes the window with calculations still running.
            view = shownView(started);
        }
    }
    EXPECT_GE(started, count) << "every deal shown starts a calculation";
    const Deal last = dealWithRent(3100);
    view->setDeal(last);
    QSignalSpy applied(view.get(), &AnalysisView::calculationResultChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->calculationResult().isCalculating(); }, 30000));

    const CalculationResult expected = async::calculateAllMetrics(last).result();
    const CalculationResult& shown = view->calculationResult();
    ASSERT_FALSE(shown.error().has_value()) << shown.error()->toStdString();
    EXPECT_EQ(shown.cashOnCash(), expected.cashOnCash());
    EXPECT_EQ(shown.irr(), expected.irr());
    EXPECT_EQ(shown.npv(), expected.npv());
    ASSERT_TRUE(view->lastCalculatedDeal().has_value());
    EXPECT_EQ(view->lastCalculatedDeal()->name, last.name);

    drain();
    EXPECT_EQ(view->lastCalculatedDeal()->name, last.name)
        << "a late result for an earlier deal replaced the one on screen";
    EXPECT_EQ(view->calculationResult().npv(), expected.npv());
}

} // namespace

TEST(AbandonedCalculations, ThousandStartedAndAbandonedLeaveTheRightResultAndNoGrowth)
{
    flickThroughDeals(50); // warm up fonts, styles and pools
    drain();
    const std::size_t before = bytesInUse();

    flickThroughDeals(1000);
    drain();
    const std::size_t after = bytesInUse();
    RecordProperty("bytesInUseBefore", std::to_string(before));
    RecordProperty("bytesInUseAfter", std::to_string(after));
    // Under AddressSanitizer the allocator is not glibc's and LeakSanitizer checks instead.
    if (before > 0) {
        EXPECT_LT(after, before + 2 * 1024 * 1024)
            << "in use before: " << before << " bytes, after: " << after << " bytes";
    }
}
