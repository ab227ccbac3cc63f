/*
 * Builds one column of widgets that serves both states, and switches between them by changing the
 * texts and the buttons' visibility. The buttons only pass their clicks on as signals. The
 * constructor ends by putting the view into its welcome state and colouring it; after that
 * setShowingNoMatches changes the state and a palette change renews the colours.
 */
#include "screens/EmptyStateView.h"

#include "screens/ProminentButton.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int symbolSize = 64;

} // namespace

EmptyStateView::EmptyStateView(QWidget* parent)
    : QWidget(parent)
{
    m_symbol = new QLabel(this);
    m_symbol->setAlignment(Qt::AlignCenter);
    hideFromScreenReaders(m_symbol);

    m_title = new QLabel(this);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    // Scales the inherited size, so a 10 point font gives a 22 point title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);

    m_message = new QLabel(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);

    // Ctrl+N reaches the same request through the menu's "New Deal"; a second binding of the
    // key here would make it ambiguous.
    m_createButton = new ProminentButton(tr("Create Your First Deal"), this);
    connect(m_createButton, &QPushButton::clicked, this, &EmptyStateView::newDealRequested);
    m_examplesButton = new QPushButton(tr("Open Example Deals"), this);
    connect(m_examplesButton, &QPushButton::clicked, this, &EmptyStateView::examplesRequested);
    m_clearSearchButton = new QPushButton(tr("Clear Search"), this);
    connect(m_clearSearchButton, &QPushButton::clicked, this,
            &EmptyStateView::clearSearchRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    layout->addStretch(1);
    layout->addWidget(m_symbol, 0, Qt::AlignHCenter);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    // Added without an alignment, unlike its neighbours, so the label gets the column's full width
    // to wrap in.
    layout->addWidget(m_message);
    layout->addWidget(m_createButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_examplesButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_clearSearchButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // Set to the opposite of the state wanted, because setShowingNoMatches returns early when
    // nothing changes and would leave the texts empty and all three buttons visible.
    m_showingNoMatches = true;
    setShowingNoMatches(false);
    applyColours();
}

void EmptyStateView::setShowingNoMatches(bool noMatches)
{
    if (m_showingNoMatches == noMatches) {
        return;
    }
    m_showingNoMatches = noMatches;
    m_title->setText(noMatches ? tr("No Matching Deals") : tr("Welcome to Glimmox Starvel"));
    m_message->setText(
        noMatches ? tr("No deal's name contains the search text.")
                  : tr("Analyze real estate deals and find your glimmox starvel investment"));
    m_createButton->setVisible(!noMatches);
    m_examplesButton->setVisible(!noMatches);
    m_clearSearchButton->setVisible(noMatches);
}

void EmptyStateView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The symbol is a pixmap with its colour drawn in and the message has its own palette entry,
    // so both must be made again. Setting the message's palette notifies the label, not this view,
    // so this does not call itself.
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

void EmptyStateView::applyColours()
{
    QColor accent = palette::purple(palette());
    accent.setAlphaF(0.5f);
    m_symbol->setPixmap(symbolIcon(u"sparkles", accent).pixmap(symbolSize, symbolSize));
    QPalette muted = m_message->palette();
    muted.setColor(QPalette::WindowText, palette::secondaryText(palette()));
    m_message->setPalette(muted);
}

} // namespace glimmox
