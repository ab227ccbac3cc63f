/*
 * Shows how a deal's figures react when its inputs move, either as a grid of one metric over two
 * inputs or as a tornado chart. Changes of the deal or the controls meet in settingsChanged, which
 * marks the view stale and calculates at once if it is visible, or else at its next show. A new
 * calculation first cancels the running one, then hands the work to a background future whose
 * watcher brings the results back to this thread. m_quiet is a nesting counter: while it is above
 * zero, changes the code itself makes to the controls start nothing.
 */
#include "screens/SensitivityView.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/MetricTone.h"
#include "model/Money.h"
#include "model/WorkPool.h"
#include "screens/TabStatePages.h"
#include "screens/TornadoBars.h"
#include "store/DealExports.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"

#include <cmath>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QtConcurrentRun>
#include <QVBoxLayout>

namespace glimmox {

namespace {

// The engine names its inputs and metrics in English, which glimmox also reads as keys; the
// window shows them in the user's language. These marks put the names in the catalog.
[[maybe_unused]] constexpr const char* engineNames[] = {
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Purchase Price"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Down Payment"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Loan Amount"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Interest Rate"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Loan Term"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Monthly Rent"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Vacancy"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Expenses"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Appreciation"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Hold Period"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Down Payment Share"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Rehab Cost"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Rent Growth"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Exit Cap Rate"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Interest-Only Years"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Cash-on-Cash"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "IRR"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "NPV"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Cap Rate"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Debt Coverage"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Glimmox Score"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "Monthly Cash Flow"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "LP IRR"),
    QT_TRANSLATE_NOOP("glimmox::SensitivityView", "LP Equity Multiple"),
};

// The metric box's entry of the investors' IRR, which only the tornado of a syndication offers.
constexpr int lpIrrChoice = -1;

// The lookup needs the same context and the same English text as the marks above. A name without a
// translation comes back unchanged, so it shows in English.
QString shownName(const QString& engineName)
{
    return QCoreApplication::translate("glimmox::SensitivityView", engineName.toUtf8().constData());
}

// The item role that marks the cell of today's deal.
constexpr int centreRole = Qt::UserRole + 1;

// Draws a frame around the cell of today's deal.
class CentreCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // A cell without this role gives an invalid QVariant, which reads as false, so ordinary
        // cells get no frame.
        if (index.data(centreRole).toBool()) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::WindowText), 2));
            // A pen 2 pixels wide spreads to both sides of its line, so the rectangle moves in by
            // one pixel to keep the frame within the cell. The painter serves the other cells too,
            // hence the save and restore around it.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }
};

// The way an input's value is written and its step is named. The digit of the two percent units is
// the number of decimals shown.
enum class Unit
{
    money,
    percent1,
    percent2,
    years,
};

Unit unitOf(SensitivityInput input)
{
    switch (input) {
    case SensitivityInput::interestRate:
    case SensitivityInput::exitCapRate:
        return Unit::percent2;
    case SensitivityInput::vacancy:
    case SensitivityInput::appreciation:
    case SensitivityInput::downPaymentShare:
    case SensitivityInput::rentGrowth:
        return Unit::percent1;
    case SensitivityInput::loanTerm:
    case SensitivityInput::holdPeriod:
    case SensitivityInput::interestOnlyYears:
        return Unit::years;
    // Prices, rents, costs and other inputs not listed above count as money. A new input that is a
    // rate or a number of years needs its own case, or it shows as dollars.
    default:
        break;
    }
    return Unit::money;
}

QString valueText(SensitivityInput input, double value)
{
    switch (unitOf(input)) {
    case Unit::money:
        return wholeDollarText(value);
    case Unit::percent1:
        return percentText(value, 1);
    case Unit::percent2:
        return percentText(value, 2);
    case Unit::years:
        break;
    }
    // Rounding comes before the choice of singular, so 1.4 reads "1 year" and 29.6 reads "30
    // years".
    const qint64 years = std::llround(value);
    return years == 1 ? SensitivityView::tr("1 year") : SensitivityView::tr("%1 years").arg(years);
}

QString metricText(SensitivityMetric metric, double value)
{
    switch (metric) {
    case SensitivityMetric::npv:
    case SensitivityMetric::monthlyCashFlow:
        return wholeDollarText(value);
    case SensitivityMetric::debtCoverageRatio:
        return fixedText(value, 2);
    case SensitivityMetric::lpEquityMultiple:
        return fixedText(value, 2) + QLatin1Char('x');
    case SensitivityMetric::glimmoxScore:
        // The cast drops the fraction, so 72.9 shows as 72. toneOf makes the same cast, which
        // keeps the colour in step with the number shown.
        return QString::number(static_cast<qint64>(value));
    default:
        break;
    }
    // Cash-on-cash, the cap rate and both IRRs arrive here through the default case.
    return percentText(value, 1);
}

// The metric cards' rules; the monthly cash flow, which has no card, earns green above $0 as
// the NPV does.
MetricTone toneOf(SensitivityMetric metric, double value)
{
    switch (metric) {
    case SensitivityMetric::cashOnCash:
        return metrictone::cashOnCash(value);
    case SensitivityMetric::irr:
        return metrictone::irr(value);
    case SensitivityMetric::npv:
        return metrictone::npv(value);
    case SensitivityMetric::capRate:
        return metrictone::capRate(value);
    case SensitivityMetric::debtCoverageRatio:
        return metrictone::debtCoverageRatio(value);
    case SensitivityMetric::glimmoxScore:
        return metrictone::glimmoxScore(static_cast<std::int64_t>(value));
    case SensitivityMetric::lpIrr:
        return metrictone::irr(value);
    case SensitivityMetric::lpEquityMultiple:
        // A multiple of exactly 1 only returns the money put in, so it counts as red.
        return value > 1 ? MetricTone::green : MetricTone::red;
    case SensitivityMetric::monthlyCashFlow:
        break;
    }
    return value > 0 ? MetricTone::green : MetricTone::red;
}

// The suffix tells how the step number is meant: a relative step of 2 is 2 % of the input's
// present value, while an absolute step of 2 adds or takes 2 years or 2 percentage points.
QString stepSuffix(const SensitivityAxis& axis)
{
    if (axis.kind == SensitivityAxis::Step::relative) {
        return SensitivityView::tr(" % of the value");
    }
    return unitOf(axis.input) == Unit::years ? SensitivityView::tr(" years")
                                             : SensitivityView::tr(" points");
}

// The buddy ties the label to its field, and the accessible name gives a screen reader the same
// words. The label has no parent yet; the form layout it is added to sees to that.
QLabel* fieldLabel(const QString& text, QWidget* field)
{
    auto* label = new QLabel(text);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

} // namespace

SensitivityView::SensitivityView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
{
    m_metric = new QComboBox;
    fillMetricChoices();
    // The pointers are taken by reference because the lambda creates the widgets and stores them
    // in the members. The step cannot go below 0.01, so it is never zero, while a count of 0 is
    // allowed and leaves that axis without moves to either side.
    const auto axisControls = [](QComboBox*& input, QDoubleSpinBox*& step, QSpinBox*& count) {
        input = new QComboBox;
        step = new QDoubleSpinBox;
        step->setDecimals(2);
        step->setRange(0.01, 1'000'000);
        count = new QSpinBox;
        count->setRange(0, Sensitivity::maximumStepsEachWay);
    };
    axisControls(m_rowInput, m_rowStep, m_rowCount);
    axisControls(m_columnInput, m_columnStep, m_columnCount);

    auto* choices = new QHBoxLayout;
    m_view = new QComboBox;
    m_view->addItem(tr("Grid"), static_cast<int>(Mode::grid));
    m_view->addItem(tr("Tornado"), static_cast<int>(Mode::tornado));
    auto* metricForm = new QFormLayout;
    metricForm->addRow(fieldLabel(tr("Metric"), m_metric), m_metric);
    metricForm->addRow(fieldLabel(tr("View"), m_view), m_view);
    choices->addLayout(metricForm);
    const auto axisGroup = [this](const QString& title, const QString& input, const QString& step,
                                  const QString& count, QComboBox* inputBox,
                                  QDoubleSpinBox* stepField, QSpinBox* countField) {
        auto* group = new QGroupBox(title, this);
        auto* form = new QFormLayout(group);
        form->addRow(fieldLabel(input, inputBox), inputBox);
        form->addRow(fieldLabel(step, stepField), stepField);
        form->addRow(fieldLabel(count, countField), countField);
        // The groups are kept in a list so that showMode can hide them together, as the tornado
        // does not use the axes.
        m_axisGroups.append(group);
        return group;
    };
    choices->addWidget(axisGroup(tr("Rows"), tr("Row Input"), tr("Row Step"),
                                 tr("Row Steps Each Way"), m_rowInput, m_rowStep, m_rowCount));
    choices->addWidget(axisGroup(tr("Columns"), tr("Column Input"), tr("Column Step"),
                                 tr("Column Steps Each Way"), m_columnInput, m_columnStep,
                                 m_columnCount));
    choices->addStretch(1);

    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    m_message->setVisible(false);
    m_caption = new QLabel(this);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setWordWrap(true);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(tr("Calculating"));
    m_progress->setVisible(false);

    m_table = new QTableWidget(this);
    m_table->setAccessibleName(tr("Sensitivity"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setItemDelegate(new CentreCellDelegate(m_table));
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    exposeMenusAsChildren(m_table);
    connect(m_table, &QWidget::customContextMenuRequested, this, &SensitivityView::showContextMenu);

    m_tornado = new TornadoBars(this);
    m_tornadoNote = new QLabel(this);
    m_tornadoNote->setWordWrap(true);
    m_tornadoNote->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    // The choice boxes and labels made without a parent become children of this view here, since
    // the outer layout is already installed on it.
    layout->addLayout(choices);
    layout->addWidget(m_message);
    layout->addWidget(m_caption);
    layout->addWidget(m_progress);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_tornado, 1);
    layout->addWidget(m_tornadoNote);

    ++m_quiet;
    // The order matters: this call reads the mode, so m_view must already have its entries, and
    // setAxisControls below can only select an input that is in the list. The change signals are
    // connected after the defaults are in.
    fillInputChoices();
    m_metric->setCurrentIndex(m_metric->findData(static_cast<int>(SensitivityMetric::irr)));
    setAxisControls(SensitivityAxis::standard(SensitivityInput::purchasePrice), m_rowInput,
                    m_rowStep, m_rowCount);
    setAxisControls(SensitivityAxis::standard(SensitivityInput::monthlyRent), m_columnInput,
                    m_columnStep, m_columnCount);
    --m_quiet;

    connect(m_metric, &QComboBox::currentIndexChanged, this, &SensitivityView::settingsChanged);
    connect(m_view, &QComboBox::currentIndexChanged, this, [this] {
        // showMode may add or remove the LP IRR entry and so change the chosen metric. It runs
        // first, and quietly, so that settingsChanged then starts one calculation with the final
        // choice.
        showMode();
        settingsChanged();
    });
    showMode();
    connect(m_rowInput, &QComboBox::currentIndexChanged, this, [this] { axisInputChanged(true); });
    connect(m_columnInput, &QComboBox::currentIndexChanged, this,
            [this] { axisInputChanged(false); });
    for (QDoubleSpinBox* step : {m_rowStep, m_columnStep}) {
        connect(step, &QDoubleSpinBox::valueChanged, this, &SensitivityView::settingsChanged);
    }
    for (QSpinBox* count : {m_rowCount, m_columnCount}) {
        connect(count, &QSpinBox::valueChanged, this, &SensitivityView::settingsChanged);
    }
}

SensitivityView::~SensitivityView()
{
    // The finished handlers use members of this view, so they are disconnected before those
    // members go away. The call does not wait for work that is still running.
    cancelCalculation();
}

void SensitivityView::setDeal(const Deal& deal)
{
    // An equal deal keeps the figures on screen and starts no new calculation.
    if (deal == m_deal) {
        return;
    }
    m_deal = deal;
    // The new deal is stored first because both fill methods read it. Each may move a box's
    // current index, and the raised counter folds those changes into the single settingsChanged
    // below.
    ++m_quiet;
    fillInputChoices();
    fillMetricChoices();
    --m_quiet;
    settingsChanged();
}

SensitivityMetric SensitivityView::metric() const
{
    const int chosen = m_metric->currentData().toInt();
    // The extra entry is -1, which is no metric of the enum, so it is turned into the plain IRR
    // before any cast. tornadoMetric tells the two apart.
    return chosen == lpIrrChoice ? SensitivityMetric::irr : static_cast<SensitivityMetric>(chosen);
}

TornadoMetric SensitivityView::tornadoMetric() const
{
    // The LPs' IRR of the grid's choices is the tornado's own LP IRR.
    const int chosen = m_metric->currentData().toInt();
    return chosen == lpIrrChoice || chosen == static_cast<int>(SensitivityMetric::lpIrr)
               ? TornadoMetric::investorsIrr()
               : TornadoMetric{metric(), false};
}

void SensitivityView::offerLpIrr()
{
    // A deal with a syndication offers the LPs' IRR among the grid's metrics already.
    const bool offered = mode() == Mode::tornado && m_deal.syndication.has_value() &&
                         m_metric->findData(static_cast<int>(SensitivityMetric::lpIrr)) < 0;
    const int index = m_metric->findData(lpIrrChoice);
    // Adding an entry to an empty box, selecting another or removing one can signal a change of
    // index. The counter keeps those signals from starting a calculation, as the callers decide on
    // that themselves.
    ++m_quiet;
    if (offered && index < 0) {
        m_metric->addItem(shownName(TornadoMetric::investorsIrr().name()), lpIrrChoice);
    } else if (!offered && index >= 0) {
        // The choice moves to the deal's own IRR before the entry goes; otherwise the box would
        // pick a neighbouring entry by itself.
        if (m_metric->currentIndex() == index) {
            m_metric->setCurrentIndex(m_metric->findData(static_cast<int>(SensitivityMetric::irr)));
        }
        m_metric->removeItem(index);
    }
    --m_quiet;
}

SensitivityAxis SensitivityView::rowAxis() const
{
    return axisFrom(m_rowInput, m_rowStep, m_rowCount);
}

SensitivityAxis SensitivityView::columnAxis() const
{
    return axisFrom(m_columnInput, m_columnStep, m_columnCount);
}

SensitivityAxis SensitivityView::axisFrom(QComboBox* input, QDoubleSpinBox* step,
                                          QSpinBox* count) const
{
    // The controls hold only the input, the step size and the count. Whether the step is relative
    // or absolute comes from the input's standard axis, so that axis is the starting point and the
    // user's two numbers replace its own.
    SensitivityAxis axis =
        SensitivityAxis::standard(static_cast<SensitivityInput>(input->currentData().toInt()));
    axis.step = step->value();
    axis.stepsEachWay = count->value();
    return axis;
}

void SensitivityView::setAxisControls(const SensitivityAxis& axis, QComboBox* input,
                                      QDoubleSpinBox* step, QSpinBox* count)
{
    // Quiet, because the callers start the calculation themselves once all three controls are set.
    // The step field keeps two decimals and its own range, so a step of 0.257 is read back by
    // rowAxis() or columnAxis() as 0.26.
    ++m_quiet;
    if (const int index = input->findData(static_cast<int>(axis.input)); index >= 0) {
        input->setCurrentIndex(index);
    }
    step->setSuffix(stepSuffix(axis));
    step->setValue(axis.step);
    count->setValue(axis.stepsEachWay);
    --m_quiet;
}

void SensitivityView::setMetric(SensitivityMetric metric)
{
    // A metric the deal is not offered (the LPs' of a deal without a syndication) keeps the
    // one chosen.
    if (const int index = m_metric->findData(static_cast<int>(metric)); index >= 0) {
        // The calculation follows from the box's change signal, so setting the metric already
        // chosen starts nothing.
        m_metric->setCurrentIndex(index);
    }
}

void SensitivityView::fillMetricChoices()
{
    // The investors' figures come from the deal's syndication waterfall: only a deal with a
    // structure offers them, after the deal's own.
    QList<SensitivityMetric> offered = Sensitivity::offeredMetrics();
    if (m_deal.syndication) {
        offered << SensitivityMetric::lpIrr << SensitivityMetric::lpEquityMultiple;
    }
    const QVariant chosen = m_metric->currentData();
    // Going from the last entry to the first keeps the indexes still to be visited valid after a
    // removal. The special entry of -1 is not among the offered metrics, so it goes here too.
    for (int i = m_metric->count() - 1; i >= 0; --i) {
        if (!offered.contains(static_cast<SensitivityMetric>(m_metric->itemData(i).toInt()))) {
            m_metric->removeItem(i);
        }
    }
    // The entries left over are matched against the offered order, and a missing one is inserted
    // at its place. With A, B, C offered and A, C in the box, A matches, B is inserted at 1 and
    // pushes C to 2, where C then matches.
    for (int i = 0; i < offered.size(); ++i) {
        const int metric = static_cast<int>(offered.at(i));
        if (i >= m_metric->count() || m_metric->itemData(i).toInt() != metric) {
            m_metric->insertItem(i, shownName(Sensitivity::metricName(offered.at(i))), metric);
        }
    }
    // The box has no current data on the first fill, and the old choice may have been removed
    // since. Both cases give -1, which becomes index 0, the first metric offered.
    const int index = chosen.isValid() ? m_metric->findData(chosen) : -1;
    m_metric->setCurrentIndex(std::max(index, 0));
}

void SensitivityView::setRowAxis(const SensitivityAxis& axis)
{
    setAxisControls(axis, m_rowInput, m_rowStep, m_rowCount);
    settingsChanged();
}

void SensitivityView::setColumnAxis(const SensitivityAxis& axis)
{
    setAxisControls(axis, m_columnInput, m_columnStep, m_columnCount);
    settingsChanged();
}

// The inputs this deal offers; a chosen input the deal no longer sets falls back to the
// first one offered. The lists change item by item, never by a reset, so that a screen
// reader's view of them stays whole.
void SensitivityView::fillInputChoices()
{
    offerLpIrr();
    const QList<SensitivityInput> offered = Sensitivity::offeredInputs(m_deal);
    for (QComboBox* box : {m_rowInput, m_columnInput}) {
        // Remembered before the lists change, because removing the current entry makes the box
        // move on to another one.
        const QVariant chosen = box->currentData();
        for (int i = box->count() - 1; i >= 0; --i) {
            if (!offered.contains(static_cast<SensitivityInput>(box->itemData(i).toInt()))) {
                box->removeItem(i);
            }
        }
        for (int i = 0; i < offered.size(); ++i) {
            const int input = static_cast<int>(offered.at(i));
            if (i >= box->count() || box->itemData(i).toInt() != input) {
                box->insertItem(i, shownName(Sensitivity::inputName(offered.at(i))), input);
            }
        }
        const int index = chosen.isValid() ? box->findData(chosen) : -1;
        box->setCurrentIndex(std::max(index, 0));
        // The input was replaced by the first one offered, so its step and suffix are replaced as
        // well; the number of steps each way stays. The first fill has no earlier choice and skips
        // this, as the constructor then sets whole axes.
        if (index < 0 && chosen.isValid()) {
            const SensitivityAxis axis = SensitivityAxis::standard(offered.value(0));
            QDoubleSpinBox* step = box == m_rowInput ? m_rowStep : m_columnStep;
            step->setSuffix(stepSuffix(axis));
            step->setValue(axis.step);
        }
    }
}

void SensitivityView::axisInputChanged(bool rows)
{
    // Reached by the box's signal even when the code itself changed the input. Those paths set the
    // step on their own, so it is not reset here.
    if (m_quiet > 0) {
        return;
    }
    // A new input starts from its own step: 2 % of a price means nothing as rate points.
    QComboBox* input = rows ? m_rowInput : m_columnInput;
    SensitivityAxis axis =
        SensitivityAxis::standard(static_cast<SensitivityInput>(input->currentData().toInt()));
    // The count carries over to the new input, since a number of steps means the same for each of
    // them; only the step and its suffix start afresh.
    axis.stepsEachWay = (rows ? m_rowCount : m_columnCount)->value();
    setAxisControls(axis, input, rows ? m_rowStep : m_columnStep,
                    rows ? m_rowCount : m_columnCount);
    settingsChanged();
}

// The one gate to a new calculation. A hidden view only notes that its figures are out of date, so
// several changes made while it is hidden cost a single calculation when it is shown.
void SensitivityView::settingsChanged()
{
    if (m_quiet > 0) {
        return;
    }
    m_stale = true;
    if (isVisible()) {
        performCalculation();
    }
}

void SensitivityView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Only a show made by the program, such as a switch to this tab, catches up on a
    // stale view.
    if (!event->spontaneous() && m_stale) {
        performCalculation();
    }
}

void SensitivityView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The tones are shades of the palette: a new palette paints the cells again.
    if (event->type() == QEvent::PaletteChange) {
        for (qsizetype row = 0; row < m_cells.size(); ++row) {
            for (qsizetype column = 0; column < m_cells.at(row).size(); ++column) {
                // Cells still waiting for a result are passed over by showCell and get the new
                // colours when their result arrives.
                showCell(row, column);
            }
        }
    }
}

bool SensitivityView::isCalculating() const
{
    // A watcher exists only while its run is under way. The finished handlers clear the pointer
    // before they emit their signal, so a listener of gridFinished or tornadoFinished already sees
    // false here.
    return m_watcher != nullptr || m_tornadoWatcher != nullptr;
}

SensitivityView::Mode SensitivityView::mode() const
{
    return static_cast<Mode>(m_view->currentData().toInt());
}

void SensitivityView::setMode(Mode mode)
{
    // The rest follows from the box's change signal: showMode swaps the widgets and
    // settingsChanged recalculates. Setting the present mode does nothing.
    m_view->setCurrentIndex(m_view->findData(static_cast<int>(mode)));
}

void SensitivityView::showMode()
{
    offerLpIrr();
    const bool tornado = mode() == Mode::tornado;
    for (QGroupBox* group : std::as_const(m_axisGroups)) {
        group->setVisible(!tornado);
    }
    m_table->setVisible(!tornado);
    m_tornado->setVisible(tornado);
    // An empty note stays hidden so that it takes no room, which is why showMode is called again
    // after each change of the note's text.
    m_tornadoNote->setVisible(tornado && !m_tornadoNote->text().isEmpty());
}

void SensitivityView::performTornado()
{
    cancelCalculation();
    m_stale = false;
    ++m_revision;
    m_tornadoFigures.reset();
    m_tornado->clear();
    m_tornadoNote->clear();
    m_message->setVisible(false);
    m_caption->setText(
        tr("%1 with each input moved down (orange) and up (blue); the dashed line is "
           "today's deal.")
            .arg(shownName(tornadoMetric().name())));
    // A range of 0 to 0 makes the bar a moving busy sign: the tornado arrives as one result, so
    // there are no steps to count.
    m_progress->setRange(0, 0);
    m_progress->setVisible(true);
    showMode();

    using Outcome = std::expected<TornadoChart, FinancialCalculationError>;
    m_tornadoWatcher = new QFutureWatcher<Outcome>(this);
    connect(m_tornadoWatcher, &QFutureWatcherBase::finished, this, [this] {
        // The future is copied out before the watcher is given up. The watcher is the sender of
        // this very signal, so it is deleted later, from the event loop, and not on the spot.
        const QFuture<Outcome> future = m_tornadoWatcher->future();
        m_tornadoWatcher->deleteLater();
        m_tornadoWatcher = nullptr;
        m_progress->setVisible(false);
        // A cancelled future may hold no result, and result() needs one. In that case, as after an
        // error, m_tornadoFigures stays empty and showTornado clears the chart.
        if (!future.isCanceled() && future.resultCount() > 0) {
            if (const Outcome& outcome = future.result(); outcome) {
                m_tornadoFigures = *outcome;
            } else {
                m_message->setText(outcome.error().errorDescription());
                m_message->setVisible(true);
            }
        }
        showTornado();
        emit tornadoFinished();
    });
    // The future is set after the connection, so that a very quick run cannot finish unheard. The
    // lambda carries copies of the deal and the metric, so the worker thread never reads this
    // view's members.
    m_tornadoWatcher->setFuture(
        QtConcurrent::run(workPool(), [deal = m_deal, metric = tornadoMetric()] {
            return Tornado::calculate(deal, metric);
        }));
}

void SensitivityView::showTornado()
{
    if (!m_tornadoFigures) {
        m_tornado->clear();
        m_tornadoNote->clear();
        showMode();
        return;
    }
    const TornadoChart& figures = *m_tornadoFigures;
    QList<TornadoBars::Bar> bars;
    QStringList leftOut;
    for (const TornadoBar& bar : figures.bars) {
        const SensitivityInput input = bar.swing.input;
        const QString name = shownName(Sensitivity::inputName(input));
        // A bar needs both ends. If either moved deal fails, the input goes to the note with the
        // reason, the low end's if both failed, as error() may only be read from an end that has
        // no value.
        if (!bar.low || !bar.high) {
            leftOut.append(tr("%1 (%2)").arg(name, !bar.low ? bar.low.error() : bar.high.error()));
            continue;
        }
        // Labels one end of a bar with the moved value of the input, followed by the metric that
        // the moved deal reaches.
        const auto end = [&](double value, double figure) {
            return tr("%1: %2").arg(valueText(input, value),
                                    metricText(figures.metric.metric, figure));
        };
        bars.append({.name = name,
                     .low = *bar.low,
                     .high = *bar.high,
                     .lowLabel = end(bar.lowInput, *bar.low),
                     .highLabel = end(bar.highInput, *bar.high)});
    }
    m_tornado->setBars(figures.base,
                       tr("Today: %1").arg(metricText(figures.metric.metric, figures.base)), bars);
    m_tornadoNote->setText(
        leftOut.isEmpty()
            ? QString()
            : tr("Left out, as the moved deal fails: %1").arg(leftOut.join(QStringLiteral("; "))));
    showMode();
}

// Drops whichever run is under way. Disconnecting comes before cancelling, so no finished handler
// runs and no finished signal is emitted for a dropped run; the new run brings its own. A tornado
// whose function has already begun computes to its end, and its result is ignored.
void SensitivityView::cancelCalculation()
{
    if (m_tornadoWatcher) {
        m_tornadoWatcher->disconnect(this);
        m_tornadoWatcher->cancel();
        m_tornadoWatcher->deleteLater();
        m_tornadoWatcher = nullptr;
    }
    if (!m_watcher) {
        return;
    }
    // The old rows stop at their next cell; their late results go nowhere.
    m_watcher->disconnect(this);
    m_watcher->cancel();
    m_watcher->deleteLater();
    m_watcher = nullptr;
}

void SensitivityView::performCalculation()
{
    if (mode() == Mode::tornado) {
        performTornado();
        return;
    }
    cancelCalculation();
    m_stale = false;
    ++m_revision;
    // The cells are emptied before m_grid can be reset further down. showCell reads the metric
    // from m_grid, so there must never be filled cells without a grid.
    m_table->clear();
    m_table->setRowCount(0);
    m_table->setColumnCount(0);
    m_cells.clear();
    m_cellsIn = 0;

    // Checks the axes and lays out the changes before any cell is calculated. On an error the
    // message takes the grid's place, and gridFinished is emitted before this method returns, so a
    // listener hears of each run that was not replaced.
    const std::expected<SensitivityGrid, FinancialCalculationError> empty =
        Sensitivity::emptyGrid(m_deal, rowAxis(), columnAxis(), metric());
    if (!empty) {
        m_grid.reset();
        m_caption->clear();
        m_message->setText(empty.error().errorDescription());
        m_message->setVisible(true);
        m_progress->setVisible(false);
        emit gridFinished();
        return;
    }
    m_message->setVisible(false);
    m_grid = *empty;
    m_caption->setText(tr("%1 by %2 (rows) and %3 (columns); today's deal is framed in the middle.")
                           .arg(shownName(Sensitivity::metricName(m_grid->metric)),
                                shownName(Sensitivity::inputName(m_grid->rows.input)),
                                shownName(Sensitivity::inputName(m_grid->columns.input))));
    const SensitivityGrid& grid = *m_grid;
    const int rows = static_cast<int>(grid.rowChanges.size());
    const int columns = static_cast<int>(grid.columnChanges.size());
    // Each cell has three states: no value while it waits, an error if the varied deal failed, or
    // the figure. All start as waiting.
    m_cells = QList<QList<std::optional<SensitivityCell>>>(
        rows, QList<std::optional<SensitivityCell>>(columns));

    QStringList rowTitles;
    for (const double change : grid.rowChanges) {
        // The title is read back from the varied deal and not worked out from the change, so it
        // shows the value the deal really takes.
        const Deal varied = Sensitivity::varied(m_deal, grid.rows, change);
        rowTitles.append(valueText(grid.rows.input, Sensitivity::valueOf(varied, grid.rows.input)));
    }
    QStringList columnTitles;
    for (const double change : grid.columnChanges) {
        const Deal varied = Sensitivity::varied(m_deal, grid.columns, change);
        columnTitles.append(
            valueText(grid.columns.input, Sensitivity::valueOf(varied, grid.columns.input)));
    }
    m_table->setRowCount(rows);
    m_table->setColumnCount(columns);
    m_table->setVerticalHeaderLabels(rowTitles);
    m_table->setHorizontalHeaderLabels(columnTitles);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // An ellipsis stands for a cell still being calculated. The items must exist before
            // results arrive, because showCell skips a position without one.
            auto* item = new QTableWidgetItem(QStringLiteral("\u2026"));
            item->setTextAlignment(Qt::AlignCenter);
            // Today's deal sits after all the downward steps: with 3 steps each way for the rows
            // and 2 for the columns, it is at row index 3 and column index 2.
            if (r == grid.rows.stepsEachWay && c == grid.columns.stepsEachWay) {
                item->setData(centreRole, true);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setData(Qt::AccessibleDescriptionRole, tr("Today's deal"));
            }
            m_table->setItem(r, c, item);
        }
    }

    // The bar counts cells: 7 rows by 5 columns end at 35.
    m_progress->setRange(0, rows * columns);
    m_progress->setValue(0);
    m_progress->setVisible(true);
    m_watcher = new QFutureWatcher<SensitivityGridCell>(this);
    // Both connections are made before the future is set, so that no early batch of results is
    // missed.
    connect(m_watcher, &QFutureWatcherBase::resultsReadyAt, this, &SensitivityView::takeCells);
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this] {
        m_watcher->deleteLater();
        m_watcher = nullptr;
        m_progress->setVisible(false);
        emit gridFinished();
    });
    m_watcher->setFuture(async::calculateSensitivityCells(m_deal, grid));
}

// Takes one batch of results, from begin up to but not including end. Each result names its own
// row and column, so the batches may arrive in any order.
void SensitivityView::takeCells(int begin, int end)
{
    for (int i = begin; i < end; ++i) {
        const SensitivityGridCell cell = m_watcher->resultAt(i);
        // A position outside the present grid is skipped and does not count towards the progress.
        if (cell.row < 0 || cell.row >= m_cells.size() || cell.column < 0 ||
            cell.column >= m_cells[cell.row].size()) {
            continue;
        }
        m_cells[cell.row][cell.column] = cell.value;
        ++m_cellsIn;
        showCell(cell.row, cell.column);
    }
    m_progress->setValue(static_cast<int>(m_cellsIn));
}

// Paints one cell from m_cells, both when its result arrives and when the palette changes, so it
// must give the same outcome however often it runs.
void SensitivityView::showCell(qsizetype row, qsizetype column)
{
    QTableWidgetItem* item = m_table->item(static_cast<int>(row), static_cast<int>(column));
    const std::optional<SensitivityCell>& cell = m_cells.at(row).at(column);
    if (!item || !cell) {
        return;
    }
    const bool centre = item->data(centreRole).toBool();
    const QString centreNote = centre ? tr("Today's deal") : QString();
    if (!*cell) {
        item->setText(QStringLiteral("\u2014"));
        // A failed cell shows a dash and gets no tone, with the reason in the tooltip. The cell of
        // today's deal keeps its mark in the accessible description, ahead of the reason.
        item->setToolTip(cell->error());
        item->setData(Qt::AccessibleDescriptionRole,
                      centre ? centreNote + QStringLiteral(": ") + cell->error() : cell->error());
        return;
    }
    item->setText(metricText(m_grid->metric, **cell));
    QColor background = palette::toneColor(toneOf(m_grid->metric, **cell), palette());
    // At 30 % opacity the tone only tints the cell, and the table's own background shows through.
    background.setAlphaF(0.3);
    item->setBackground(background);
    item->setToolTip(centreNote);
}

std::optional<SensitivityCell> SensitivityView::cellAt(int row, int column) const
{
    if (row < 0 || row >= m_cells.size() || column < 0 || column >= m_cells.at(row).size()) {
        // No value means either a position outside the grid or a cell still waiting; a failed cell
        // returns its error instead.
        return std::nullopt;
    }
    return m_cells.at(row).at(column);
}

QByteArray SensitivityView::csvText() const
{
    if (!m_grid) {
        return {};
    }
    const SensitivityGrid& grid = *m_grid;
    QByteArray out = csvTextField(Sensitivity::inputName(grid.rows.input) + QStringLiteral(" \\ ") +
                                  Sensitivity::inputName(grid.columns.input));
    for (const double change : grid.columnChanges) {
        out.append(',');
        out.append(csvNumberText(Sensitivity::valueOf(
            Sensitivity::varied(m_deal, grid.columns, change), grid.columns.input)));
    }
    out.append('\n');
    for (qsizetype r = 0; r < grid.rowChanges.size(); ++r) {
        out.append(csvNumberText(Sensitivity::valueOf(
            Sensitivity::varied(m_deal, grid.rows, grid.rowChanges.at(r)), grid.rows.input)));
        for (const std::optional<SensitivityCell>& cell : m_cells.at(r)) {
            // The comma is written even when the cell is waiting or failed, which leaves an empty
            // field and keeps later figures under their own column: a failed second cell gives
            // "1,,3" after the row value.
            out.append(',');
            if (cell && *cell) {
                out.append(csvNumberText(**cell));
            }
        }
        out.append('\n');
    }
    return out;
}

void SensitivityView::copyAsCsv()
{
    QApplication::clipboard()->setText(QString::fromUtf8(csvText()));
}

void SensitivityView::showContextMenu(const QPoint& position)
{
    auto* menu = new QMenu(m_table);
    // popup() returns at once while the menu is still open, so the menu lives on the heap and
    // deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(tr("Copy as CSV"));
    copy->setEnabled(m_grid.has_value());
    connect(copy, &QAction::triggered, this, &SensitivityView::copyAsCsv);
    // A table reports the click in the coordinates of its viewport, which starts beside and below
    // the headers, so the viewport does the mapping and not the table.
    menu->popup(m_table->viewport()->mapToGlobal(position));
}

} // namespace glimmox
