#pragma once

#include "model/Deal.h"
#include "screens/RiskHistogram.h"

#include <array>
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

// What a risk run found over its paths: the 5th, 25th, 50th, 75th and 95th percentiles of each
// figure (IRR in percent, NPV in dollars, the multiples as factors), the LP's only with a
// syndication; the shares of the paths (0…1) with a loss, with an IRR below the discount rate
// and with an LP IRR below the first hurdle; the histograms of IRR and LP IRR; and how many
// paths failed to calculate (counted in `paths`, left out of every other figure).
struct RiskSummary
{
    using Percentiles = std::array<double, 5>;

    int paths = 0;
    int failedPaths = 0;
    Percentiles irr{};
    Percentiles npv{};
    Percentiles equityMultiple{};
    std::optional<Percentiles> lpIrr;
    std::optional<Percentiles> lpMultiple;
    double lossShare = 0;
    double irrBelowDiscountShare = 0;
    std::optional<double> lpIrrBelowHurdleShare;
    RiskBins irrBins;
    std::optional<RiskBins> lpIrrBins;
};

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
    using Run = std::function<QFuture<Outcome>(const Deal& deal, int paths, std::uint64_t seed)>;

    static constexpr int defaultPaths = 10000;
    static constexpr int maximumPaths = 1000000;

    explicit RiskView(const Deal& deal, QWidget* parent = nullptr);
    ~RiskView() override;

    // Shows another deal value; a run under way is cancelled and the figures shown go, as they
    // were another deal's.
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
    QSpinBox* seedField() const { return m_seed; }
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
    RiskHistogram* irrHistogram() const { return m_irrHistogram; }
    RiskHistogram* lpIrrHistogram() const { return m_lpIrrHistogram; }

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

    Deal m_deal;
    Run m_run;
    std::optional<RiskSummary> m_summary;
    std::optional<QString> m_error;
    QFutureWatcher<Outcome>* m_watcher = nullptr;

    QSpinBox* m_paths;
    QSpinBox* m_seed;
    QPushButton* m_runButton;
    QPushButton* m_cancelButton;
    QProgressBar* m_progress;
    QLabel* m_status;
    QTableWidget* m_table;
    QLabel* m_loss;
    QLabel* m_irrBelowDiscount;
    QLabel* m_lpIrrBelowHurdle;
    QFormLayout* m_probabilities = nullptr;
    RiskHistogram* m_irrHistogram;
    RiskHistogram* m_lpIrrHistogram;
};

} // namespace glimmox
