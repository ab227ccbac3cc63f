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

    auto* title = new QLabel(tr("Welcome to Glimmox Starvel"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    m_message =
        new QLabel(tr("Analyze real estate deals and find your glimmox starvel investment"), this);
    m_message->setAlignment(Qt::AlignCenter);

    // Ctrl+N reaches the same request through the menu's "New Deal"; a second binding of the
    // key here would make it ambiguous.
    m_createButton = new ProminentButton(tr("Create Your First Deal"), this);
    connect(m_createButton, &QPushButton::clicked, this, &EmptyStateView::newDealRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    layout->addStretch(1);
    layout->addWidget(m_symbol, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(m_message);
    layout->addWidget(m_createButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    applyColours();
}

void EmptyStateView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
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
