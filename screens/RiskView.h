#pragma once

#include "engine/Risk.h"
#include "model/Deal.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <QFuture>
#include <QFutureWatcher>
#include <QString>
#include <QWidget>

class QFormLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace glimmox {

class RiskHistogramChart;
class WholeNumberSpinBox;

// The Risk tab: the deal drawn anew on many paths from the uncertainty of its inputs, each path
// analysed whole, and the spread of the outcomes: the percentiles of the figures, the chances of
// losing money or missing the discount rate or the first hurdle, and histograms of IRR and LP
// IRR. A run starts on "Run" and goes on the engine's pool with its progress shown; "Cancel"
// stops it, and so does any change of the deal, whose figures would no longer be the deal's on
// screen. The UI thread never waits for a run.
class RiskView : public QWidget
{
    Q_OBJECT

public:
    using Outcome = std::expected<RiskSummary, QString>;
    // The background run of `paths` paths from `seed`; its future reports its progress
    // (progressValue within progressRange) and stops soon after it is cancelled.
    using Run =
        std::function<QFuture<Outcome>(const Deal& deal, std::int64_t paths, std::int64_t seed)>;

    explicit RiskView(const Deal& deal, QWidget* parent = nullptr);
    ~RiskView() override;

    // Shows another deal value; a run under way is cancelled and the figures shown go, as they
    // were another deal's. The paths and the seed are the deal's own (or the defaults) whenever
    // the deal's stored ones change.
    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }
    void setRun(Run run);

    // Starts a run with the paths and seed of the fields; a run under way is cancelled first.
    void startRun();
    // Stops the run under way, keeping nothing of it.
    void cancelRun();

    bool isRunning() const { return m_watcher != nullptr; }
    const std::optional<RiskSummary>& summary() const { return m_summary; }
    const std::optional<QString>& runError() const { return m_error; }

    QSpinBox* pathsField() const { return m_paths; }
    WholeNumberSpinBox* seedField() const { return m_seed; }
    QPushButton* runButton() const { return m_runButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QProgressBar* progressBar() const { return m_progress; }
    // What the tab says about the run: how to start one, its progress, that it was cancelled
    // or failed, or how many paths it ran and how many of them failed.
    QLabel* statusLabel() const { return m_status; }
    QTableWidget* percentilesTable() const { return m_table; }
    QLabel* lossLabel() const { return m_loss; }
    QLabel* irrBelowDiscountLabel() const { return m_irrBelowDiscount; }
    QLabel* lpIrrBelowHurdleLabel() const { return m_lpIrrBelowHurdle; }
    RiskHistogramChart* irrHistogram() const { return m_irrHistogram; }
    RiskHistogramChart* lpIrrHistogram() const { return m_lpIrrHistogram; }

signals:
    // A run ended, with its figures or its error on screen (not sent for a cancelled run).
    void runFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    void stopWatching();
    void finishRun();
    void showSummary();
    void showControls();
    void takeStoredRunSettings();

    Deal m_deal;
    Run m_run;
    std::optional<RiskSummary> m_summary;
    std::optional<QString> m_error;
    QFutureWatcher<Outcome>* m_watcher = nullptr;

    QSpinBox* m_paths;
    WholeNumberSpinBox* m_seed;
    QPushButton* m_runButton;
    QPushButton* m_cancelButton;
    QProgressBar* m_progress;
    QLabel* m_status;
    QTableWidget* m_table;
    QLabel* m_loss;
    QLabel* m_irrBelowDiscount;
    QLabel* m_lpIrrBelowHurdle;
    QFormLayout* m_probabilities = nullptr;
    RiskHistogramChart* m_irrHistogram;
    RiskHistogramChart* m_lpIrrHistogram;
};

} // namespace glimmox
