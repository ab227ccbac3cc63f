/*
 * Shows the editors of a deal's syndication structure with the calculated waterfall below them, or
 * a page with one button while the deal has no structure. Adding, editing and removing all pass
 * through commitStructure, which writes a changed copy of the deal to the store. The deal comes
 * back through setDeal and m_tab, whose callbacks refill the editors in dealChanged. A successful
 * outcome is kept in m_result and drawn by rebuildResults; showState then decides from the deal,
 * m_result and m_tab which pages are visible. m_result must be set before rebuildResults runs.
 */
#include "screens/SyndicationView.h"

#include "engine/Async.h"
#include "model/Money.h"
#include "screens/ChartPlate.h"
#include "screens/DistributionChart.h"
#include "screens/FrozenYearColumn.h"
#include "screens/InvestorsEditor.h"
#include "screens/MetricCardGrid.h"
#include "screens/MetricCardView.h"
#include "screens/ProminentButton.h"
#include "screens/SyndicationEditor.h"
#include "screens/SyndicationTableModel.h"
#include "screens/TabStatePages.h"
#include "store/DealStore.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int chartHeight = 200;

// The calculation m_tab starts out with; setCalculation hands it another.
QFuture<FinancialCalculator::SyndicationOutcome> engineCalculation(const Deal& deal)
{
    return async::calculateSyndication(deal);
}

// Both bounds are exclusive: with 15 and 10, a value of 15 is orange and 10 is red. NaN fails both
// comparisons and is red too.
QColor tieredColor(double value, double high, double low, const QPalette& colours)
{
    if (value > high) {
        return palette::green(colours);
    }
    if (value > low) {
        return palette::orange(colours);
    }
    return palette::red(colours);
}

// What a card shows, already turned into text and colour. The initialisers below go by position,
// and title and value are both strings, so swapping those two would compile unnoticed.
struct CardContent
{
    QString title;
    QString value;
    QColor color;
    QString icon;
    // Why a figure has no value; empty when it has one.
    QString reason;
};

// `text` and `color` are called only for a figure that has a value. Otherwise the card shows a
// dash in the secondary colour and carries the error's description as its reason.
CardContent figureCard(const QString& title, const SyndicationResult::Figure& figure,
                       const QString& icon, const QPalette& colours,
                       const std::function<QString(double)>& text,
                       const std::function<QColor(double)>& color)
{
    if (!figure) {
        return {title, QStringLiteral("\u2014"), palette::secondaryText(colours), icon,
                figure.error().errorDescription()};
    }
    return {title, text(*figure), color(*figure), icon, {}};
}

QList<CardContent> cardContents(const SyndicationResult& result, const QPalette& colours)
{
    const auto percent = [](double value) { return percentText(value, 1); };
    const auto irrColor = [&](double value) { return tieredColor(value, 15, 10, colours); };
    // A profit of exactly 0 is red, while a promote of 0 further down takes the neutral secondary
    // colour.
    const auto profitColor = [&](double value) {
        return value > 0 ? palette::green(colours) : palette::red(colours);
    };
    return {
        figureCard(SyndicationView::tr("LP IRR"), result.lpIrr,
                   QStringLiteral("chart.line.uptrend.xyaxis"), colours, percent, irrColor),
        figureCard(
            SyndicationView::tr("LP Equity Multiple"), result.lpEquityMultiple,
            QStringLiteral("chart.bar.fill"), colours,
            [](double value) { return fixedText(value, 2) + QStringLiteral("x"); },
            [&](double value) { return tieredColor(value, 1.5, 1, colours); }),
        {SyndicationView::tr("LP Total Profit"),
         wholeDollarText(result.lpTotalProfit),
         profitColor(result.lpTotalProfit),
         QStringLiteral("dollarsign.circle"),
         {}},
        figureCard(SyndicationView::tr("GP IRR"), result.gpIrr,
                   QStringLiteral("chart.line.uptrend.xyaxis"), colours, percent, irrColor),
        figureCard(SyndicationView::tr("GP IRR excl. Fees"), result.gpIrrExcludingFees,
                   QStringLiteral("chart.line.uptrend.xyaxis"), colours, percent, irrColor),
        {SyndicationView::tr("GP Total Profit"),
         wholeDollarText(result.gpTotalProfit),
         profitColor(result.gpTotalProfit),
         QStringLiteral("dollarsign.circle"),
         {}},
        {SyndicationView::tr("Promote"),
         wholeDollarText(result.promote),
         result.promote > 0 ? palette::purple(colours) : palette::secondaryText(colours),
         QStringLiteral("sparkles"),
         {}},
    };
}

QLabel* headline(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(tabfonts::headline(label->font()));
    return label;
}

} // namespace

// The callbacks given to m_tab use the editors, pages and results widgets made after it, so none
// of them may run before the constructor has created those.
SyndicationView::SyndicationView(const Deal& deal, DealStore& dealStore, QWidget* parent)
    : QWidget(parent)
    , m_dealStore(dealStore)
    , m_tab(this, deal, engineCalculation,
            {tr("Unexpected calculation error: "), tr("the calculation was cancelled")},
            {.showOutcome =
                 [this](const auto& outcome, const Deal&) {
                     if (outcome) {
                         m_result = *outcome;
                         rebuildResults();
                     } else {
                         // Without this the figures of an earlier success would still count as
                         // results after a failure, and showState and `restored` both go by
                         // m_result.
                         m_result.reset();
                     }
                 },
             .showState = [this] { showState(); },
             .finished = [this] { emit calculationFinished(); },
             // A deal without a structure has no waterfall.
             .hasWork = [](const Deal& shown) { return shown.syndication.has_value(); },
             .dealChanged = [this](const Deal& previous) { dealChanged(previous); },
             // The results of the deal shown again, dropped when another deal came between.
             .restored =
                 [this] {
                     // m_result is still set if nothing dropped it, and then the widgets already
                     // show it; only a dropped result is taken from m_tab again and redrawn.
                     if (!m_result && m_tab.lastValue()) {
                         m_result = *m_tab.lastValue();
                         rebuildResults();
                     }
                 }},
            // A failure's message stays while the same deal calculates again and comes back
            // with the deal shown again; another deal's goes at once. Nothing calculates
            // before the tab first appears.
            {.showsFailuresAgain = true,
             .keepsErrorWhileCalculating = true,
             .dropsOutcomeForAnotherDeal = true,
             .calculatingAtFirst = false})
    , m_noStructurePage(new QWidget)
    , m_addStructure(new ProminentButton(tr("Add Syndication Structure"), m_noStructurePage))
    , m_structurePage(new QWidget)
    , m_editor(new SyndicationEditor(m_structurePage))
    , m_investors(new InvestorsEditor(m_structurePage))
    , m_progressPage(new TabProgressPage(
          tr("Calculating the syndication waterfall..."),
          tr("Splitting every year's cash between investors and sponsor"), m_structurePage))
    , m_errorPage(new TabErrorPage(tr("Syndication Calculation Error"), m_structurePage))
    , m_resultsPage(new QWidget(m_structurePage))
    , m_grid(new MetricCardGrid)
    , m_chart(new DistributionChart)
    , m_tableModel(new SyndicationTableModel(this))
    , m_table(new QTableView(m_resultsPage))
{
    // Without a structure: what the tab is for, and the one button.
    auto* title = new QLabel(tr("No Syndication Structure"), m_noStructurePage);
    title->setFont(tabfonts::title2(title->font()));
    auto* explanation =
        new QLabel(tr("Split this deal between the investors (LPs) and the sponsor (GP):\n"
                      "who brings the equity, the sponsor's fees, a preferred return\n"
                      "and the promote above it."),
                   m_noStructurePage);
    explanation->setAlignment(Qt::AlignCenter);
    QPalette muted = explanation->palette();
    muted.setColor(QPalette::WindowText, palette::secondaryText(palette()));
    explanation->setPalette(muted);
    m_addStructure->setAccessibleName(m_addStructure->text());
    auto* empty = new QVBoxLayout(m_noStructurePage);
    empty->addStretch(1);
    empty->addWidget(title, 0, Qt::AlignHCenter);
    empty->addWidget(explanation, 0, Qt::AlignHCenter);
    empty->addWidget(m_addStructure, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    empty->setSpacing(tabPadding);

    // The results: cards, chart, table.
    auto* cards = new QWidget(m_resultsPage);
    // Gives the grid its parent widget, which rebuildResults later asks it for when it creates the
    // cards.
    cards->setLayout(m_grid);
    m_grid->setContentsMargins(0, 0, 0, 0);

    auto* chartTitle = headline(tr("Distributions Chart"), m_resultsPage);
    auto* legend = new QHBoxLayout;
    legend->addWidget(chartTitle);
    legend->addStretch(1);
    legend->addWidget(chartLegendEntry(tr("LP"), &palette::purple, m_resultsPage));
    legend->addWidget(chartLegendEntry(tr("GP"), &palette::orange, m_resultsPage));
    auto* plate = chartOnPlate(m_chart, chartHeight, chartTitle->text(), m_resultsPage);
    m_chart->setAccessibleName(chartTitle->text());

    auto* tableTitle = headline(tr("Yearly Waterfall"), m_resultsPage);
    m_table->setModel(m_tableModel);
    setUpWideYearlyTable(m_table, tableTitle->text());
    // All its rows are shown: the tab scrolls up and down, the table only sideways.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* results = new QVBoxLayout(m_resultsPage);
    results->setContentsMargins(0, 0, 0, 0);
    results->setSpacing(8);
    results->addWidget(cards);
    results->addSpacing(8);
    results->addLayout(legend);
    results->addWidget(plate);
    results->addSpacing(8);
    results->addWidget(tableTitle);
    results->addWidget(m_table);

    auto* structure = new QVBoxLayout(m_structurePage);
    structure->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    structure->setSpacing(tabPadding);
    structure->addWidget(m_editor);
    structure->addWidget(m_investors);
    structure->addWidget(m_progressPage);
    structure->addWidget(m_errorPage);
    structure->addWidget(m_resultsPage);
    // Takes the spare height, so that the editors stay at the top when the pages below them are
    // hidden.
    structure->addStretch(1);

    auto* content = new QWidget;
    auto* pages = new QVBoxLayout(content);
    pages->setContentsMargins(0, 0, 0, 0);
    // Both pages were made without a parent and get one by being added here. The stretch of 1
    // gives the page without a structure the full height, which its own stretches need to centre
    // the text and button.
    pages->addWidget(m_noStructurePage, 1);
    pages->addWidget(m_structurePage);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidget(content);
    // Lets the content follow the width of the tab instead of keeping a size of its own.
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAccessibleName(tr("Syndication"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    connect(m_addStructure, &QPushButton::clicked, this, &SyndicationView::addStructure);
    connect(m_editor, &SyndicationEditor::structureCommitted, this,
            [this](const Syndication& edited) { commitStructure(edited); });
    connect(m_investors, &InvestorsEditor::investorsCommitted, this,
            [this](const QList<Investor>& investors) {
                if (m_tab.deal().syndication) {
                    // Starts from the deal's structure and not from the fields of m_editor, so a
                    // half-typed value there is not committed along with the investors.
                    Syndication edited = *m_tab.deal().syndication;
                    edited.investors = investors;
                    commitStructure(edited);
                }
            });
    connect(m_editor, &SyndicationEditor::removeStructureRequested, this,
            [this] { commitStructure(std::nullopt); });
    connect(m_errorPage, &TabErrorPage::retryRequested, this, [this] { m_tab.retry(); });
    // Fills the editors for the deal given at construction; dealChanged does so for later changes.
    if (deal.syndication) {
        m_editor->setSyndication(*deal.syndication);
        m_investors->setSyndication(*deal.syndication);
    }
    showState();
}

SyndicationView::~SyndicationView() = default;

void SyndicationView::setCalculation(Calculation calculation)
{
    m_tab.setCalculation(std::move(calculation));
}

void SyndicationView::setDeal(const Deal& deal)
{
    m_tab.setDeal(deal);
}

// m_tab already holds the new deal here, and `previous` is the one it replaced. A change that
// leaves the id and the structure alone, such as another field of the same deal, does not touch
// what is being typed.
void SyndicationView::dealChanged(const Deal& previous)
{
    const Deal& deal = m_tab.deal();
    const bool anotherDeal = deal.id != previous.id;
    if (anotherDeal) {
        // Another deal's figures must not stand under this one's name, not even while it
        // calculates.
        m_result.reset();
        // The investors' editor is outside the results page and stays visible when that page is
        // hidden, so its figures have to be cleared separately.
        m_investors->setResults({});
    }
    if ((anotherDeal || deal.syndication != previous.syndication) && deal.syndication) {
        // What the editor holds unsaved belongs to the structure shown before.
        m_editor->setSyndication(*deal.syndication);
        // Both editors get the whole structure, whichever of them made the change. m_editor hands
        // on the investors of the structure it was last shown, so without its update above, its
        // next commit would bring back the old investors.
        m_investors->setSyndication(*deal.syndication);
    }
}

void SyndicationView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_tab.shown(*event);
}

void SyndicationView::addStructure()
{
    commitStructure(Syndication::standard());
}

void SyndicationView::commitStructure(const std::optional<Syndication>& structure)
{
    // Works on a copy, so the deal held by m_tab stays as it was until setDeal, and dealChanged
    // can compare the two.
    Deal updated = deal();
    updated.syndication = structure;
    // The store stamps the change and hands the deal back through the selection; a deal the
    // store does not hold (none selected) is shown here all the same.
    m_dealStore.updateDeal(updated);
    if (!m_dealStore.selectedDeal() || m_dealStore.selectedDeal()->id != updated.id) {
        setDeal(updated);
    }
}

// Needs m_result to be set, as both callers do just before. `result` refers into it, so nothing
// called from here may reset it.
void SyndicationView::rebuildResults()
{
    const SyndicationResult& result = *m_result;
    // Deleting a card also takes it out of the layout; the list must be emptied straight after, as
    // its pointers are now dangling.
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const CardContent& card : cardContents(result, palette())) {
        auto* view = new MetricCardView(card.title, card.value, card.color, card.icon,
                                        m_grid->parentWidget());
        if (!card.reason.isEmpty()) {
            view->setToolTip(card.reason);
            view->setAccessibleDescription(card.reason);
        }
        m_grid->addWidget(view);
        // A child created when its parent is already on screen stays hidden until it is shown.
        view->show();
        m_cards.append(view);
    }
    m_chart->setYears(result.years);
    m_investors->setResults(result.investors);
    // The titles must name the tiers the amounts were calculated with, and the deal on screen may
    // have been edited since. Without such a deal the list is empty and the tiers are titled as
    // IRR tiers.
    const std::optional<Deal>& calculated = m_tab.lastCalculatedDeal();
    const QList<SyndicationTier> tiers = calculated && calculated->syndication
                                             ? calculated->syndication->tiers
                                             : QList<SyndicationTier>{};
    m_tableModel->setYears(result.years, tiers, palette::green(palette()), palette::red(palette()));
    // Room for every row and for the scroll bar that appears when the columns are wider than
    // the tab, so that it never covers the last row.
    const int rows = m_table->verticalHeader()->length();
    // Has to follow setYears, because the header's length comes from the new rows. Rows of 300, a
    // header of 30, a scroll bar of 14 and a frame of 1 give 300 + 30 + 14 + 2 + 2 = 348.
    m_table->setFixedHeight(rows + m_table->horizontalHeader()->height() +
                            m_table->horizontalScrollBar()->sizeHint().height() +
                            2 * m_table->frameWidth() + 2);
}

void SyndicationView::showState()
{
    const bool hasStructure = deal().syndication.has_value();
    m_noStructurePage->setVisible(!hasStructure);
    m_structurePage->setVisible(hasStructure);
    // The results on screen are those of the deal calculated last; while a new calculation
    // runs after a first one, they stay until it ends.
    const bool calculating = m_tab.isCalculating();
    const bool failed = !calculating && m_tab.error().has_value();
    if (failed) {
        m_errorPage->setMessage(*m_tab.error());
    }
    // Progress shows only while there are no results to keep on screen. Before the first
    // calculation, with no result and no error, all three pages are hidden and the editors stand
    // alone.
    m_progressPage->setVisible(hasStructure && calculating && !m_result);
    m_errorPage->setVisible(hasStructure && failed);
    m_resultsPage->setVisible(hasStructure && !failed && m_result.has_value());
}

} // namespace glimmox
