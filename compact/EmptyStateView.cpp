/*
 * Builds a vertically centred welcome page once, in the constructor, and keeps no state of its
 * own. The button's click is passed on as newDealRequested, so the view neither creates a deal nor
 * touches a store.
 */
#include "compact/EmptyStateView.h"

#include "compact/Style.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace glimmox::compact {

EmptyStateView::EmptyStateView(QWidget* parent)
    : QWidget(parent)
{
    auto* symbol = new QLabel(this);
    symbol->setPixmap(
        symbolDrawing(u"sparkles", palette::withAlpha(palette::purple(), 0.5f)).pixmap(64, 64));
    symbol->setAlignment(Qt::AlignCenter);
    // The symbol is decoration, so a screen reader can go straight to the title.
    hideFromScreenReaders(symbol);

    auto* title = new QLabel(tr("Welcome to Glimmox Starvel"), this);
    QFont largeTitle = title->font();
    // Relative to the default font: 10 points become 22.
    largeTitle.setPointSizeF(largeTitle.pointSizeF() * 2.2);
    largeTitle.setBold(true);
    title->setFont(largeTitle);
    title->setAlignment(Qt::AlignCenter);

    auto* subtitle =
        new QLabel(tr("Analyze real estate deals and find your glimmox starvel investment"), this);
    subtitle->setWordWrap(true);
    subtitle->setAlignment(Qt::AlignCenter);
    QPalette subtitlePalette = subtitle->palette();
    subtitlePalette.setColor(QPalette::WindowText, palette::secondaryText());
    subtitle->setPalette(subtitlePalette);

    // Ctrl+N belongs to the sidebar's button, which opens the same sheet.
    auto* create = new QPushButton(tr("Create Your First Deal"), this);
    makeProminent(create);
    create->setToolTip(
        tr("Create Your First Deal (%1)")
            .arg(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText)));
    connect(create, &QPushButton::clicked, this, &EmptyStateView::newDealRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    // This stretch and the equal one at the end share the spare height, which keeps the group in
    // the middle.
    layout->addStretch();
    layout->addWidget(symbol);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    // The alignment keeps the button at its own width; without it the layout would stretch it
    // across the column.
    layout->addWidget(create, 0, Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace glimmox::compact
