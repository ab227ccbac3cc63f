/*
 * Shows a deal's pro forma as a table, or the page that explains why there is none. The work is
 * split: m_tab holds the deal, runs the calculation and calls back, while the view only turns what
 * m_tab reports into widgets. An outcome goes from m_tab through years() into the table model, and
 * showState() then picks one of four pages that share one layout. Appearing on screen, a new deal
 * and the retry button are all passed on to m_tab, so the view keeps no calculation state of its
 * own.
 */
#include "screens/ProFormaView.h"

#include "engine/Async.h"
#include "screens/ProFormaTableModel.h"
#include "screens/TabStatePages.h"

#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace glimmox {

namespace {

QFuture<ProFormaView::Outcome> engineCalculation(const Deal& deal)
{
    return async::calculateProForma(deal);
}

// Room between a year's figures and the next year's, which columns sized to their content
// would otherwise run together.
class PaddedCellDelegate : public QStyledItemDelegate
{
public:
    static constexpr int padding = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Widens the base hint by the padding on both sides and leaves the height alone: a figure that
    // needs 60 pixels asks for 76.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * padding, 0);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem inside = option;
        // Takes back exactly what sizeHint() added, so the text gets the width the base class
        // asked for and is not elided. The option is const, hence the copy.
        inside.rect.adjust(padding, 0, -padding, 0);
        QStyledItemDelegate::paint(painter, inside, index);
    }
};

} // namespace

// The callbacks given to m_tab use m_tableModel and the pages, which are initialized after it.
// They may therefore run only once the initializer list is complete.
ProFormaView::ProFormaView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_tab(this, deal, engineCalculation,
            {tr("Unexpected calculation error: "), tr("the calculation was cancelled")},
            {.showOutcome = [this](const auto&, const Deal&) { m_tableModel->setYears(years()); },
             .showState = [this] { showState(); },
             .finished = [this] { emit calculationFinished(); }})
    , m_progressPage(new TabProgressPage(tr("Calculating the pro forma..."),
                                         tr("Laying out the deal's years line by line"), this))
    , m_errorPage(new TabErrorPage(tr("Pro Forma Calculation Error"), this))
    , m_emptyPage(new QWidget(this))
    , m_resultsPage(new QWidget(this))
    , m_tableModel(new ProFormaTableModel(this))
    , m_table(new QTableView(m_resultsPage))
{
    auto* emptyTitle = new QLabel(tr("No Years to Show"), m_emptyPage);
    emptyTitle->setFont(tabfonts::headline(emptyTitle->font()));
    auto* emptyCaption = new QLabel(tr("The deal's pro forma has no year."), m_emptyPage);
    emptyCaption->setFont(tabfonts::caption(emptyCaption->font()));
    auto* empty = new QVBoxLayout(m_emptyPage);
    empty->addStretch(1);
    empty->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    empty->addWidget(emptyCaption, 0, Qt::AlignHCenter);
    empty->addStretch(1);

    auto* title = new QLabel(tr("Pro Forma"), m_resultsPage);
    title->setFont(tabfonts::headline(title->font()));

    // The years scroll sideways under the lines' titles, which stay in view as the vertical
    // header; every column is as wide as its widest figure.
    m_table->setModel(m_tableModel);
    // A view does not take ownership of its delegate, so the table is made its parent to have it
    // deleted along with the table.
    m_table->setItemDelegate(new PaddedCellDelegate(m_table));
    // Sizing to contents asks the delegate for its size hints, which is how the padding reaches
    // the column widths.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAccessibleName(tr("Pro Forma Table"));

    auto* results = new QVBoxLayout(m_resultsPage);
    results->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    results->setSpacing(8);
    results->addWidget(title);
    results->addWidget(m_table, 1);

    // All four pages are in the layout at once. A hidden widget takes no room there, so the
    // visible page fills the tab.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progressPage);
    layout->addWidget(m_errorPage);
    layout->addWidget(m_emptyPage);
    layout->addWidget(m_resultsPage);

    connect(m_errorPage, &TabErrorPage::retryRequested, this, [this] { m_tab.retry(); });
    // Until this call no page is hidden, and all four would appear stacked when the tab is shown.
    showState();
}

ProFormaView::~ProFormaView() = default;

void ProFormaView::setCalculation(Calculation calculation)
{
    m_tab.setCalculation(std::move(calculation));
}

void ProFormaView::setDeal(const Deal& deal)
{
    m_tab.setDeal(deal);
}

// Returns a reference even when m_tab has no value: the static empty list outlives the call, so
// callers need no null check.
const QList<ProFormaYear>& ProFormaView::years() const
{
    static const QList<ProFormaYear> none;
    const QList<ProFormaYear>* years = m_tab.lastValue();
    return years ? *years : none;
}

void ProFormaView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_tab.shown(*event);
}

// The four states exclude each other, tested in the order calculating, failed, empty, results.
// During a retry, an error still held by m_tab leaves `failed` false because `calculating` is
// true, so the progress page shows and not the old message.
void ProFormaView::showState()
{
    const bool calculating = m_tab.isCalculating();
    const bool failed = !calculating && m_tab.error().has_value();
    const bool empty = !calculating && !failed && years().isEmpty();
    if (failed) {
        m_errorPage->setMessage(*m_tab.error());
    }
    m_progressPage->setVisible(calculating);
    m_errorPage->setVisible(failed);
    m_emptyPage->setVisible(empty);
    m_resultsPage->setVisible(!calculating && !failed && !empty);
}

} // namespace glimmox
