/*
 * Shows a deal's metrics as cards, or a progress or error page in their place. A calculation
 * starts when the view appears, when the deal changes while it is visible, or on a retry.
 * performCalculations shows the progress page and hands the work to m_latest, whose outcome, good
 * or bad, goes through applyResult. That stores the result, remembers it with its deal, updates
 * the page and then signals the change. showCalculationResult picks the page from
 * m_calculationResult alone, so that member must be set first.
 */
#include "screens/AnalysisView.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/MetricTone.h"
#include "model/Money.h"
#include "screens/MetricCardGrid.h"
#include "screens/MetricCardView.h"
#include "screens/MoreMetricsPanel.h"
#include "screens/TabStatePages.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace glimmox {

namespace {

struct CardContent
{
    QString title;
    QString value;
    QColor color;
    QString icon;
};

// The IRR's place among the cards of cardContents.
constexpr qsizetype irrCard = 1;

// The order here is the order on screen, and rebuildCards finds the IRR card by position: a card
// inserted before it means changing irrCard too. The colours are taken from the palette at the
// time of the call.
QList<CardContent> cardContents(const CalculationResult& result, const QPalette& colours)
{
    const double npv = result.npv();
    return {
        {AnalysisView::tr("Cash-on-Cash Return"), percentText(result.cashOnCash(), 1),
         palette::toneColor(metrictone::cashOnCash(result.cashOnCash()), colours),
         QStringLiteral("percent")},
        {AnalysisView::tr("IRR"), percentText(result.irr(), 1),
         palette::toneColor(metrictone::irr(result.irr()), colours),
         QStringLiteral("chart.line.uptrend.xyaxis")},
        {AnalysisView::tr("NPV"), wholeDollarText(npv),
         palette::toneColor(metrictone::npv(npv), colours), QStringLiteral("dollarsign.circle")},
        {AnalysisView::tr("Cap Rate"), percentText(result.capRate(), 1),
         palette::toneColor(metrictone::capRate(result.capRate()), colours),
         QStringLiteral("building.2")},
        {AnalysisView::tr("Debt Coverage Ratio"), fixedText(result.debtCoverageRatio(), 2),
         palette::toneColor(metrictone::debtCoverageRatio(result.debtCoverageRatio()), colours),
         QStringLiteral("shield")},
        {AnalysisView::tr("Glimmox Score"), QString::number(result.glimmoxScore()),
         palette::toneColor(metrictone::glimmoxScore(result.glimmoxScore()), colours),
         QStringLiteral("sparkles")},
    };
}

// The calculation used unless setCalculation supplies another.
QFuture<CalculationResult> engineCalculation(const Deal& deal)
{
    return async::calculateAllMetrics(deal);
}

} // namespace

// m_grid and m_moreMetrics are built on m_cardsPage, so the class must declare that member before
// them.
AnalysisView::AnalysisView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
    , m_calculation(engineCalculation)
    , m_scrollArea(new QScrollArea(this))
    , m_progressPage(
          new TabProgressPage(tr("Calculating financial metrics..."),
                              tr("Complex calculations are running on a background thread")))
    , m_errorPage(new TabErrorPage(tr("Calculation Error")))
    , m_cardsPage(new QWidget)
    , m_grid(new MetricCardGrid(new QWidget(m_cardsPage)))
    , m_moreMetrics(new MoreMetricsPanel(m_cardsPage))
{
    m_grid->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    auto* cardsLayout = new QVBoxLayout(m_cardsPage);
    cardsLayout->setContentsMargins(0, 0, 0, 0);
    cardsLayout->setSpacing(0);
    cardsLayout->addWidget(m_grid->parentWidget());
    auto* moreRow = new QHBoxLayout;
    moreRow->setContentsMargins(tabPadding, 0, tabPadding, tabPadding);
    moreRow->addWidget(m_moreMetrics);
    cardsLayout->addLayout(moreRow);
    cardsLayout->addStretch(1);

    // The three pages share one layout, and showCalculationResult leaves one of them visible at a
    // time. The pages made without a parent get one when they are added here.
    auto* content = new QWidget;
    auto* pages = new QVBoxLayout(content);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(m_progressPage);
    pages->addWidget(m_errorPage);
    pages->addWidget(m_cardsPage);

    m_scrollArea->setWidget(content);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setAccessibleName(tr("Analysis"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    connect(m_errorPage, &TabErrorPage::retryRequested, this, &AnalysisView::performCalculations);
    showCalculationResult();
}

AnalysisView::~AnalysisView() = default;

// An empty function restores the default calculation. Nothing is recalculated here: the new
// function is used from the next performCalculations on.
void AnalysisView::setCalculation(Calculation calculation)
{
    m_calculation = calculation ? std::move(calculation) : Calculation(engineCalculation);
}

void AnalysisView::setDeal(const Deal& deal)
{
    if (deal == m_deal) {
        return;
    }
    m_deal = deal;
    // Done before either path below, so that a calculation still running for the previous deal
    // cannot replace what is shown for this one, even when the view is hidden and starts none of
    // its own.
    m_latest.supersede();
    // One result is remembered, and applyResult sets it together with its deal, so testing the
    // deal is enough. If A has finished, B is still running and the deal goes back to A, A's
    // result returns at once. A remembered error returns in the same way, and its retry calculates
    // again.
    if (m_lastCalculatedDeal && *m_lastCalculatedDeal == deal) {
        // The last completed calculation was for this very value: show its result again
        // instead of whatever a calculation for the deal shown in between may be doing.
        m_calculationResult = *m_lastCalculatedResult;
        showCalculationResult();
        emit calculationResultChanged();
        return;
    }
    // A hidden tab calculates when it appears.
    if (isVisible()) {
        performCalculations();
    }
}

void AnalysisView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a window restored from the
    // dock or taskbar); the tab itself did not appear anew.
    if (!event->spontaneous()) {
        // Each new appearance calculates again, even for an unchanged deal.
        performCalculations();
    }
}

void AnalysisView::performCalculations()
{
    // calculationResultChanged is not emitted for the loading state; listeners get
    // calculationStarted instead.
    m_calculationResult = CalculationResult::loading();
    showCalculationResult();

    // A result for a deal value no longer shown would put its numbers under another deal's
    // name: m_latest drops it.
    m_latest.watch(
        this,
        [this] {
            emit calculationStarted();
            return m_calculation(m_deal);
        },
        [this, deal = m_deal](const CalculationResult& result) { applyResult(result, deal); },
        [this, deal = m_deal](const std::optional<QString>& error) {
            // A failure becomes an ordinary result carrying an error, so it is shown and
            // remembered like any other. No error text means that the calculation was cancelled.
            // The handlers hold their own copy of the deal, which keeps the remembered result
            // paired with the deal it was started for.
            applyResult(
                CalculationResult::error(
                    error ? tr("Unexpected calculation error: ") + *error
                          : tr("Unexpected calculation error: the calculation was cancelled")),
                deal);
        });
}

void AnalysisView::applyResult(const CalculationResult& result, const Deal& deal)
{
    m_calculationResult = result;
    m_lastCalculatedDeal = deal;
    m_lastCalculatedResult = result;
    showCalculationResult();
    // Emitted last, when the stored result and the page already agree.
    emit calculationResultChanged();
}

void AnalysisView::showCalculationResult()
{
    const bool calculating = m_calculationResult.isCalculating();
    // Calculating takes precedence over an error, so the three visibility conditions below exclude
    // one another.
    const bool failed = !calculating && m_calculationResult.error().has_value();
    if (failed) {
        m_errorPage->setMessage(*m_calculationResult.error());
    }
    if (!calculating && !failed) {
        rebuildCards();
    }
    m_progressPage->setVisible(calculating);
    m_errorPage->setVisible(failed);
    m_cardsPage->setVisible(!calculating && !failed);
    // The cards go whenever their page is hidden, so no figures of an earlier result linger behind
    // the progress or error page.
    if (calculating || failed) {
        qDeleteAll(m_cards);
        m_cards.clear();
    }
}

// Expects a finished result without an error, which showCalculationResult checks first. The cards
// are made anew each time rather than updated.
void AnalysisView::rebuildCards()
{
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const CardContent& card : cardContents(m_calculationResult, palette())) {
        auto* view = new MetricCardView(card.title, card.value, card.color, card.icon,
                                        m_grid->parentWidget());
        m_grid->addWidget(view);
        // A child added to a parent that is already visible stays hidden until it is shown.
        view->show();
        m_cards.append(view);
    }
    if (const QList<double>& others = m_calculationResult.otherIrrs(); !others.isEmpty()) {
        QStringList rates;
        for (const double rate : others) {
            rates.append(percentText(rate, 1));
        }
        // Safe to index because the loop above has just added every card. As the cards are new
        // each time, a note from an earlier result never carries over.
        m_cards.at(irrCard)->setNote(
            tr("Several IRRs"),
            tr("The cash flows change sign more than once, so the NPV is 0 at more than one "
               "rate. Other IRRs: %1")
                .arg(rates.join(QStringLiteral(", "))));
    }
    m_moreMetrics->setMetrics(m_calculationResult.underwriting());
}

} // namespace glimmox
