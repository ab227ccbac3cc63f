#pragma once

#include "engine/Risk.h"
#include "engine/Sensitivity.h"
#include "model/Deal.h"

#include <cstdint>
#include <optional>
#include <QFutureWatcher>
#include <QList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class QTableWidget;

namespace glimmox {

class TornadoBars;

// The Sensitivity tab: one metric of the deal over two of its inputs, each varied by a step a
// number of times each way, as a grid of (2n + 1) × (2m + 1) cells with today's deal marked in
// the middle. Each cell is coloured by the metric card's threshold rule; a cell whose
// calculation fails shows "—" and says why in its tooltip. The cells are computed on the
// engine's pool and appear as they finish; a new choice or a new deal value starts again.
// "Copy as CSV" in the grid's context menu puts the grid on the clipboard. The "Tornado" view
// instead has the engine move every input the deal uses down and up by its standard swing and
// draws the metric at both ends as bars around today's value, the input that moves it most on
// top.
class SensitivityView : public QWidget
{
    Q_OBJECT

public:
    enum class Mode
    {
        grid,
        tornado,
    };

    explicit SensitivityView(const Deal& deal, QWidget* parent = nullptr);
    ~SensitivityView() override;

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

    // The choices, as the controls hold them.
    SensitivityMetric metric() const;
    // The metric of the tornado: the grid's, or the investors' IRR, which the metric box offers
    // as "LP IRR" in the Tornado view of a syndicated deal.
    TornadoMetric tornadoMetric() const;
    SensitivityAxis rowAxis() const;
    SensitivityAxis columnAxis() const;
    // Sets the controls; each change starts the grid again while the tab is shown.
    void setMetric(SensitivityMetric metric);
    Mode mode() const;
    // Shows the grid or the tornado, calculating it while the tab is shown.
    void setMode(Mode mode);
    void setRowAxis(const SensitivityAxis& axis);
    void setColumnAxis(const SensitivityAxis& axis);

    QComboBox* metricBox() const { return m_metric; }
    QComboBox* viewBox() const { return m_view; }
    TornadoBars* tornadoChart() const { return m_tornado; }
    // Names the inputs the tornado leaves out, with why their deals failed; else empty.
    QLabel* tornadoNoteLabel() const { return m_tornadoNote; }
    // The engine's tornado on screen once its calculation is in.
    const std::optional<TornadoChart>& tornado() const { return m_tornadoFigures; }
    QComboBox* rowInputBox() const { return m_rowInput; }
    QDoubleSpinBox* rowStepField() const { return m_rowStep; }
    QSpinBox* rowCountField() const { return m_rowCount; }
    QComboBox* columnInputBox() const { return m_columnInput; }
    QDoubleSpinBox* columnStepField() const { return m_columnStep; }
    QSpinBox* columnCountField() const { return m_columnCount; }
    QTableWidget* table() const { return m_table; }
    QProgressBar* progressBar() const { return m_progress; }
    // Why the grid cannot be computed (an unusable step), else empty.
    QLabel* messageLabel() const { return m_message; }
    // Names the metric and the two inputs of the grid on screen.
    QLabel* captionLabel() const { return m_caption; }

    // The grid on screen, its cells filled as they arrive (an absent cell is still running).
    const std::optional<SensitivityGrid>& grid() const { return m_grid; }
    std::optional<SensitivityCell> cellAt(int row, int column) const;
    bool isCalculating() const;

    // The grid as CSV: the corner names both inputs, the first line holds the column input's
    // values, each further line a row input's value and its cells (empty for a failing or
    // unfinished cell); plain numbers, each line ended by a line feed.
    QByteArray csvText() const;
    // Puts csvText on the clipboard (the context menu's "Copy as CSV").
    void copyAsCsv();

signals:
    // Every cell of the grid on screen is in.
    void gridFinished();
    // The tornado on screen is in.
    void tornadoFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fillInputChoices();
    void fillMetricChoices();
    void axisInputChanged(bool rows);
    void settingsChanged();
    void performCalculation();
    void performTornado();
    void showTornado();
    void showMode();
    void offerLpIrr();
    void cancelCalculation();
    void takeCells(int begin, int end);
    void showCell(qsizetype row, qsizetype column);
    void showContextMenu(const QPoint& position);
    SensitivityAxis axisFrom(QComboBox* input, QDoubleSpinBox* step, QSpinBox* count) const;
    void setAxisControls(const SensitivityAxis& axis, QComboBox* input, QDoubleSpinBox* step,
                         QSpinBox* count);

    Deal m_deal;
    bool m_stale = true;
    // Set while the controls are filled by the code, so their signals start nothing.
    int m_quiet = 0;
    std::uint64_t m_revision = 0;
    std::optional<SensitivityGrid> m_grid;
    QList<QList<std::optional<SensitivityCell>>> m_cells;
    qsizetype m_cellsIn = 0;
    QFutureWatcher<SensitivityGridCell>* m_watcher = nullptr;
    QFutureWatcher<std::expected<TornadoChart, FinancialCalculationError>>* m_tornadoWatcher =
        nullptr;
    std::optional<TornadoChart> m_tornadoFigures;

    QComboBox* m_metric = nullptr;
    QComboBox* m_view = nullptr;
    QList<QGroupBox*> m_axisGroups;
    TornadoBars* m_tornado = nullptr;
    QLabel* m_tornadoNote = nullptr;
    QComboBox* m_rowInput = nullptr;
    QDoubleSpinBox* m_rowStep = nullptr;
    QSpinBox* m_rowCount = nullptr;
    QComboBox* m_columnInput = nullptr;
    QDoubleSpinBox* m_columnStep = nullptr;
    QSpinBox* m_columnCount = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_caption = nullptr;
    QProgressBar* m_progress = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace glimmox
