/*
 * Checks how watch() passes on the outcome of a QFuture: a value goes to one receiver; a
 * calculation that ends without one, or a value receiver that throws, is reported to the other.
 * The tests hold the promises themselves, so they decide when and how a calculation ends, then run
 * the event loop to have the outcome delivered. Both supersede() and the destruction of the
 * watching object silence a calculation still under way.
 */
#include "screens/LatestCalculation.h"

#include <exception>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>
#include <stdexcept>
#include <variant>

namespace glimmox {
namespace {

// What the watch handed over: a value, a failure (nullopt for a cancelled calculation), or
// nothing yet.
using Heard = std::variant<std::monostate, int, std::optional<QString>>;

// Calculations the test finishes by hand, watched from one owner object.
class LatestCalculationTest : public testing::Test
{
protected:
    // Starts a calculation; returns its promise, not yet finished.
    std::shared_ptr<QPromise<int>> start(Heard& heard, QObject* view = nullptr)
    {
        auto promise = std::make_shared<QPromise<int>>();
        promise->start();
        // The receivers write to heard by reference, so it has to outlive the delivery.
        latest.watch(
            view ? view : &owner, [promise] { return promise->future(); },
            [&heard](int value) { heard = value; },
            [&heard](const std::optional<QString>& error) { heard = error; });
        return promise;
    }

    static void finish(QPromise<int>& promise, int value)
    {
        // The value goes in before finish(), as a finished promise takes no more results.
        promise.addResult(value);
        promise.finish();
    }

    // The watchers' notices are events of this thread.
    static void deliver()
    {
        QCoreApplication::processEvents();
        // The second pass picks up what handlers may have queued during the first.
        QCoreApplication::processEvents();
    }

    // Declared before latest, so that it is destroyed after it.
    QObject owner;
    LatestCalculation latest;
};

TEST_F(LatestCalculationTest, OnlyTheCalculationStartedAfterTheLastSupersedeIsHeard)
{
    // Whichever finishes first, the one started before supersede() is dropped.
    for (const bool staleFirst : {true, false}) {
        SCOPED_TRACE(staleFirst ? "stale one first" : "current one first");
        Heard stale;
        Heard current;
        const auto stalePromise = start(stale);
        latest.supersede();
        const auto currentPromise = start(current);
        if (staleFirst) {
            finish(*stalePromise, 1);
            // Delivered before the other one finishes, so that the two outcomes arrive one after
            // the other and not in one batch.
            deliver();
            finish(*currentPromise, 2);
        } else {
            finish(*currentPromise, 2);
            deliver();
            finish(*stalePromise, 1);
        }
        deliver();
        // Still monostate: neither receiver was called, so a dropped calculation is not reported
        // as a failure either.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(stale));
        ASSERT_TRUE(std::holds_alternative<int>(current));
        EXPECT_EQ(std::get<int>(current), 2);
    }
}

TEST_F(LatestCalculationTest, ACalculationWithoutAValueIsAFailure)
{
    struct Case
    {
        const char* label;
        void (*end)(QPromise<int>&);
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {"cancelled",
         [](QPromise<int>& promise) {
             promise.future().cancel();
             // Cancelling does not finish the promise; the calculation has ended only after
             // finish().
             promise.finish();
         },
         std::nullopt},
        {"finished without a result", [](QPromise<int>& promise) { promise.finish(); },
         std::nullopt},
        // Qt marks a future whose task threw as cancelled, and gives no result.
        {"threw",
         [](QPromise<int>& promise) {
             promise.setException(std::make_exception_ptr(std::runtime_error("out of memory")));
             promise.finish();
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Heard heard;
        const auto promise = start(heard);
        c.end(*promise);
        deliver();
        // A nullopt inside the variant differs from monostate: it proves that the failure receiver
        // was called. The thrown "out of memory" is not passed on.
        ASSERT_TRUE(std::holds_alternative<std::optional<QString>>(heard));
        EXPECT_EQ(std::get<std::optional<QString>>(heard), c.expected);
    }
}

TEST_F(LatestCalculationTest, AnExceptionOfTheValuesReceiverIsAFailure)
{
    // A list rather than one value, so that a failure reported twice would show. The calculation
    // itself succeeds; the text is that of the receiver's exception.
    QList<std::optional<QString>> failures;
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    latest.watch(
        &owner, [promise] { return promise->future(); },
        [](int) { throw std::runtime_error("cannot show it"); },
        [&failures](const std::optional<QString>& error) { failures.append(error); });
    finish(*promise, 1);
    deliver();
    EXPECT_EQ(failures, QList<std::optional<QString>>{QStringLiteral("cannot show it")});
}

TEST_F(LatestCalculationTest, NothingIsHeardAfterTheViewHasGone)
{
    Heard heard;
    auto view = std::make_unique<QObject>();
    const auto promise = start(heard, view.get());
    // The view goes while the calculation is unfinished. The promise and heard live on, so a stray
    // call would be noticed.
    view.reset();
    finish(*promise, 1);
    deliver();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(heard));
}

} // namespace
} // namespace glimmox
