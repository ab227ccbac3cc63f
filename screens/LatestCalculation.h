#pragma once

#include "widgets/FirstFrame.h"

#include <cstdint>
#include <exception>
#include <expected>
#include <optional>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <utility>

namespace glimmox {

// Hands a view the outcome of its latest background calculation only. A view that shows a
// deal calls supersede() whenever the deal value it shows changes; a calculation started
// before that ends unheard, since its numbers would stand under another deal's name. The
// watchers are children of the view, so an outcome arriving after the view has gone is
// dropped too. The view owns its LatestCalculation; everything runs on the view's thread.
class LatestCalculation
{
public:
    // Every calculation running now is stale.
    void supersede() { ++m_revision; }

    // Starts the calculation start() returns and watches it from `view`. When it ends, unless
    // supersede() has been called since, onValue gets its result; onFailure gets std::nullopt
    // when it was cancelled or gave no result, or the what() of an exception that the result or
    // onValue threw.
    // While a starting window's first frame is held (firstframe), the calculation starts once
    // that frame is on the screen, and not at all when superseded before.
    template <typename Start, typename OnValue, typename OnFailure>
    void watch(QObject* view, Start start, OnValue onValue, OnFailure onFailure)
    {
        firstframe::afterFirstFrame(view, [this, view, revision = m_revision, start,
                                           onValue = std::move(onValue),
                                           onFailure = std::move(onFailure)] {
            if (revision == m_revision) {
                watchNow(view, start, onValue, onFailure);
            }
        });
    }

    // watch() for a calculation whose result is a std::expected<T, FinancialCalculationError>:
    // apply gets one std::expected<T, QString> whatever happened, the value or the error's
    // description, or for a task that was cancelled or threw `unexpected` followed by the
    // reason (`cancelled` when there is none).
    template <typename Start, typename Apply>
    void watchOutcome(QObject* view, Start start, Apply apply, const QString& unexpected,
                      const QString& cancelled)
    {
        watch(
            view, std::move(start),
            [apply](const auto& outcome) {
                using Shown =
                    std::expected<typename std::decay_t<decltype(outcome)>::value_type, QString>;
                apply(outcome ? Shown(*outcome)
                              : Shown(std::unexpect, outcome.error().errorDescription()));
            },
            [apply, unexpected, cancelled](const std::optional<QString>& error) {
                apply(std::unexpected(unexpected + error.value_or(cancelled)));
            });
    }

private:
    template <typename Start, typename OnValue, typename OnFailure>
    void watchNow(QObject* view, const Start& start, const OnValue& onValue,
                  const OnFailure& onFailure)
    {
        using Future = decltype(start());
        using Value = decltype(std::declval<Future>().result());
        auto* watcher = new QFutureWatcher<Value>(view);
        QObject::connect(watcher, &QFutureWatcherBase::finished, view,
                         [this, watcher, revision = m_revision, onValue, onFailure] {
                             watcher->deleteLater();
                             if (revision != m_revision) {
                                 return;
                             }
                             const QFuture<Value> future = watcher->future();
                             try {
                                 if (future.isCanceled() || future.resultCount() == 0) {
                                     onFailure(std::optional<QString>());
                                 } else {
                                     onValue(future.result());
                                 }
                             } catch (const std::exception& error) {
                                 onFailure(std::optional<QString>(QString::fromUtf8(error.what())));
                             }
                         });
        watcher->setFuture(start());
    }

    std::uint64_t m_revision = 0;
};

} // namespace glimmox
