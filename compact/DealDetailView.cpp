/*
 * Shows one deal under a name and price header, with three tabs below, and opens the edit form for
 * it. The constructor builds the widgets and then fills them through setDeal, the same path a
 * later change of deal takes. The view works on its own copy of the deal, and saved edits go to
 * the store, so they appear here once setDeal is called again.
 */
#include "compact/DealDetailView.h"

#include "compact/AnalysisView.h"
#include "compact/CashFlowView.h"
#include "compact/DealInputView.h"
#include "compact/DealListModel.h"
#include "compact/DetailsView.h"
#include "compact/Style.h"
#include "model/Money.h"
#include "widgets/ElidingLabel.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace glimmox::compact {

DealDetailView::DealDetailView(const Deal& deal, DealStore* dealStore, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
    , m_dealStore(dealStore)
    , m_name(new ElidingLabel(this))
    , m_price(new QLabel(this))
    , m_tabs(new QTabWidget(this))
    , m_analysis(new AnalysisView(deal))
    , m_cashFlow(new CashFlowView(deal))
    , m_details(new DetailsView(deal))
{
    m_tabs->setAccessibleName(tr("Deal Views"));
    auto* toolbar = new QToolBar(this);
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The stretching spacer takes the free width and pushes Edit to the far end of the toolbar.
    auto* spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    QAction* edit = toolbar->addAction(tr("Edit"));
    edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    edit->setToolTip(tr("Edit (%1)").arg(edit->shortcut().toString(QKeySequence::NativeText)));
    connect(edit, &QAction::triggered, this, &DealDetailView::showEditSheet);

    QFont largeTitle = m_name->font();
    largeTitle.setPointSizeF(largeTitle.pointSizeF() * 2.2);
    largeTitle.setBold(true);
    m_name->setFont(largeTitle);
    QFont headline = m_price->font();
    headline.setBold(true);
    m_price->setFont(headline);
    QPalette pricePalette = m_price->palette();
    pricePalette.setColor(QPalette::WindowText, palette::secondaryText());
    m_price->setPalette(pricePalette);

    auto* editDeal = new QPushButton(tr("Edit Deal"), this);
    makeProminent(editDeal);
    connect(editDeal, &QPushButton::clicked, this, &DealDetailView::showEditSheet);

    auto* titles = new QVBoxLayout;
    titles->addWidget(m_name);
    titles->addWidget(m_price);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 8, 16, 8);
    // The titles take the room the button leaves, so a long name is cut, not the window widened.
    header->addLayout(titles, 1);
    header->addWidget(editDeal);

    // The three pages were made without a parent; addTab hands them to the tab widget, which then
    // deletes them.
    m_tabs->addTab(m_analysis, symbolDrawing(u"chart.bar.fill"), tr("Analysis"));
    m_tabs->addTab(m_cashFlow, symbolDrawing(u"chart.line.uptrend.xyaxis"), tr("Cash Flow"));
    m_tabs->addTab(m_details, symbolDrawing(u"list.bullet"), tr("Details"));
    m_tabs->setDocumentMode(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addLayout(header);
    layout->addWidget(m_tabs, 1);

    setDeal(deal);
}

// The copy in m_deal is what the next edit form starts from. A form already open keeps the deal it
// was opened with.
void DealDetailView::setDeal(const Deal& deal)
{
    m_deal = deal;
    m_name->setFullText(DealListModel::displayName(deal));
    // The whole-dollar text already starts with its "$" (or is "$—" for an amount it cannot show).
    m_price->setText(tr("Purchase Price: %1").arg(wholeDollarText(deal.purchasePrice)));
    m_analysis->setDeal(deal);
    m_cashFlow->setDeal(deal);
    m_details->setDeal(deal);
}

void DealDetailView::showEditSheet()
{
    // m_editSheet is a QPointer and turns null when the closed form deletes itself, so this test
    // lets a new form open after the last one is gone. Both the toolbar action and the header
    // button come here.
    if (m_editSheet) {
        return;
    }
    m_editSheet = new DealInputView(m_deal, m_dealStore, window());
    m_editSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_editSheet->open();
}

// Defined here because turning an ElidingLabel into a QLabel needs its full type, which the header
// only forward-declares.
QLabel* DealDetailView::nameLabel() const
{
    return m_name;
}

DealInputView* DealDetailView::editSheet() const
{
    return m_editSheet.data();
}

} // namespace glimmox::compact
