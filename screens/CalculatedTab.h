#pragma once

#include "model/Deal.h"
#include "model/FinancialCalculationError.h"
#include "screens/LatestCalculation.h"

#include <exception>
#include <expected>
#include <functional>
#include <optional>
#include <QFuture>
#include <QShowEvent>
#include <QString>
#include <QWidget>
#include <utility>

namespace glimmox {

// Where the tabs that calculate a deal part ways; the defaults are the common way.
struct CalculatedTabRules
{
    // A deal shown again after its calculation failed shows that failure again instead of
    // calculating anew.
    bool showsFailuresAgain = false;
    // The last failure's message stays while the next calculation runs, until one succeeds.
    bool keepsErrorWhileCalculating = false;
    // Only a calculation that succeeded is remembered: a failure leaves the last figures, and
    // their deal, in place.
    bool remembersSuccessesOnly = false;
    // A deal of another id drops the error on screen at once, even while its own calculation
    // runs (the view's dealChanged hook drops its figures).
    bool dropsOutcomeForAnotherDeal = false;
    // Whether the tab counts as calculating before its first calculation starts.
    bool calculatingAtFirst = true;
};

// The lifecycle of a tab that turns the deal it shows into figures: the deal shown, the last
// deal calculated and what came of it, whether a calculation runs and the error on screen. A
// calculation starts when the tab appears, when a different deal value is shown while it is
// visible (a hidden tab calculates when it appears), and on retry(); a deal value equal to the
// last one calculated gets that outcome back without a calculation, unless it failed and the
// rules say to calculate it anew. Only the latest calculation is heard, so figures never stand
// under another deal's name. The view owns it and keeps its widgets; the hooks tell it when to
// show what.
template <typename Value> class CalculatedTab
{
public:
    using Outcome = std::expected<Value, FinancialCalculationError>;
    // A calculation on the work pool; its outcome is watched from the view.
    using Calculation = std::function<QFuture<Outcome>(const Deal&)>;
    // A calculation quick enough to run on the UI thread as the tab asks for it.
    using Immediate = std::function<Outcome(const Deal&)>;
    // What a view shows of a calculation: its value or the message of its error.
    using Shown = std::expected<Value, QString>;

    // Texts of the view's own translation context for a calculation without an outcome:
    // `unexpected` followed by the reason, or by `cancelled` when it has none.
    struct Texts
    {
        QString unexpected;
        QString cancelled;
    };

    struct Hooks
    {
        // Puts the outcome of a calculation of `deal` on the view's widgets; the tab's state
        // already holds it.
        std::function<void(const Shown& outcome, const Deal& deal)> showOutcome;
        // Shows the page that fits the tab's state.
        std::function<void()> showState;
        // A calculation ended and its outcome is on the screen.
        std::function<void()> finished;
        // Optional: whether the deal has anything to calculate; a deal without stops at
        // showState().
        std::function<bool(const Deal&)> hasWork;
        // Optional: the deal shown changed from `previous`; called before the tab decides
        // whether to calculate.
        std::function<void(const Deal& previous)> dealChanged;
        // Optional: the last outcome is shown again without a calculation.
        std::function<void()> restored;
    };

    CalculatedTab(QWidget* view, const Deal& deal, Calculation engine, Texts texts, Hooks hooks,
                  CalculatedTabRules rules = {})
        : m_view(view)
        , m_deal(deal)
        , m_engine(std::move(engine))
        , m_calculation(m_engine)
        , m_texts(std::move(texts))
        , m_hooks(std::move(hooks))
        , m_rules(rules)
        , m_isCalculating(rules.calculatingAtFirst)
    {
    }

    CalculatedTab(QWidget* view, const Deal& deal, Immediate immediate, Texts texts, Hooks hooks,
                  CalculatedTabRules rules = {})
        : m_view(view)
        , m_deal(deal)
        , m_immediate(std::move(immediate))
        , m_texts(std::move(texts))
        , m_hooks(std::move(hooks))
        , m_rules(rules)
        , m_isCalculating(rules.calculatingAtFirst)
    {
    }

    CalculatedTab(const CalculatedTab&) = delete;
    CalculatedTab& operator=(const CalculatedTab&) = delete;

    // An empty calculation brings back the engine's.
    void setCalculation(Calculation calculation)
    {
        m_calculation = calculation ? std::move(calculation) : m_engine;
    }

    void setDeal(const Deal& deal)
    {
        if (deal == m_deal) {
            return;
        }
        const Deal previous = std::exchange(m_deal, deal);
        m_latest.supersede();
        if (m_rules.dropsOutcomeForAnotherDeal && deal.id != previous.id) {
            m_error.reset();
        }
        if (m_hooks.dealChanged) {
            m_hooks.dealChanged(previous);
        }
        if (m_lastCalculatedDeal && *m_lastCalculatedDeal == deal &&
            (m_lastOutcome->has_value() || m_rules.showsFailuresAgain)) {
            // The last outcome is this very value's.
            m_isCalculating = false;
            m_error = m_lastOutcome->has_value() ? std::nullopt
                                                 : std::optional<QString>(m_lastOutcome->error());
            if (m_hooks.restored) {
                m_hooks.restored();
            }
            m_hooks.showState();
            return;
        }
        if (m_view->isVisible()) {
            calculate();
        } else {
            m_hooks.showState();
        }
    }

    // To be called from the view's showEvent: a tab that appears calculates. Spontaneous show
    // events come from the window system (a window restored from the taskbar); the tab did
    // not appear anew.
    void shown(const QShowEvent& event)
    {
        if (!event.spontaneous()) {
            calculate();
        }
    }

    // Calculates the deal shown again ("Retry Calculation").
    void retry() { calculate(); }

    const Deal& deal() const { return m_deal; }
    bool isCalculating() const { return m_isCalculating; }
    // The message of the error on screen.
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<Deal>& lastCalculatedDeal() const { return m_lastCalculatedDeal; }
    // The value of the last calculation, or nullptr when there is none or it failed.
    const Value* lastValue() const
    {
        return m_lastOutcome && m_lastOutcome->has_value() ? &**m_lastOutcome : nullptr;
    }

private:
    void calculate()
    {
        if (m_hooks.hasWork && !m_hooks.hasWork(m_deal)) {
            m_isCalculating = false;
            m_hooks.showState();
            return;
        }
        m_isCalculating = true;
        if (!m_rules.keepsErrorWhileCalculating) {
            m_error.reset();
        }
        if (m_immediate) {
            calculateNow();
            return;
        }
        m_hooks.showState();
        m_latest.watchOutcome(
            m_view, [this] { return m_calculation(m_deal); },
            [this, deal = m_deal](const Shown& outcome) { apply(outcome, deal); },
            m_texts.unexpected, m_texts.cancelled);
    }

    // The immediate calculation, with the same failures as one watched: an exception of the
    // calculation or of showing its value is shown as an unexpected error.
    void calculateNow()
    {
        const Deal deal = m_deal;
        try {
            const Outcome outcome = m_immediate(deal);
            apply(outcome ? Shown(*outcome)
                          : Shown(std::unexpect, outcome.error().errorDescription()),
                  deal);
        } catch (const std::exception& error) {
            apply(Shown(std::unexpect, m_texts.unexpected + QString::fromUtf8(error.what())), deal);
        }
    }

    void apply(const Shown& outcome, const Deal& deal)
    {
        m_isCalculating = false;
        if (outcome || !m_rules.remembersSuccessesOnly) {
            m_lastCalculatedDeal = deal;
            m_lastOutcome = outcome;
        }
        if (outcome) {
            m_error.reset();
        } else {
            m_error = outcome.error();
        }
        m_hooks.showOutcome(outcome, deal);
        m_hooks.showState();
        m_hooks.finished();
    }

    QWidget* m_view;
    Deal m_deal;
    Calculation m_engine;
    Calculation m_calculation;
    Immediate m_immediate;
    Texts m_texts;
    Hooks m_hooks;
    CalculatedTabRules m_rules;
    // Drops an outcome computed for a deal value shown before the current one.
    LatestCalculation m_latest;
    bool m_isCalculating;
    std::optional<QString> m_error;
    std::optional<Deal> m_lastCalculatedDeal;
    // What came of the calculation of m_lastCalculatedDeal.
    std::optional<Shown> m_lastOutcome;
};

} // namespace glimmox
