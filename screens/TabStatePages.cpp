/*
 * Builds what the calculated tabs have in common: the look of the yearly tables, fonts derived
 * from a base font, and the two full-page states for a running and a failed calculation. Both
 * pages start from centredColumn, which puts a stretch above the content, and each constructor
 * adds the stretch below that completes the centring. Dimmed text goes through secondaryLabel, so
 * that font, colour and accessible name are set in one place. The error page starts without a
 * message and gets one through setMessage; its button only emits retryRequested, and starting the
 * calculation is left to whoever listens.
 */
#include "screens/TabStatePages.h"

#include "screens/ProminentButton.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <cmath>
#include <cstdio>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

namespace glimmox {

void setUpYearlyTable(QTableView* table, const QString& accessibleName)
{
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAccessibleName(accessibleName);
}

namespace tabfonts {

namespace {

// A QFont holds its size in points or in pixels, and the getter of the unit not in use returns -1.
// A font set in pixels is therefore scaled on its pixel size, rounded and kept at 1 or more
// because setPixelSize takes no smaller value: 13 pixels at 0.85 give 11.05, so 11.
QFont scaled(const QFont& base, qreal factor)
{
    QFont font = base;
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(base.pointSizeF() * factor);
    } else {
        font.setPixelSize(qMax(1, qRound(base.pixelSize() * factor)));
    }
    return font;
}

} // namespace

QFont headline(const QFont& base)
{
    QFont font = base;
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont caption(const QFont& base)
{
    return scaled(base, 0.85);
}
QFont caption2(const QFont& base)
{
    return scaled(base, 0.8);
}

QFont title2(const QFont& base)
{
    QFont font = scaled(base, 1.35);
    font.setBold(true);
    return font;
}

} // namespace tabfonts

namespace {

QLabel* secondaryLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps a message that contains angle brackets from being taken for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, palette::secondaryText(colours));
    label->setPalette(colours);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(text);
    return label;
}

// Returns the column open at its lower end: the caller adds its widgets and then a second stretch,
// without which they would sink to the bottom of the page.
QVBoxLayout* centredColumn(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    layout->setSpacing(16);
    layout->addStretch(1);
    return layout;
}

} // namespace

TabProgressPage::TabProgressPage(const QString& headline, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_indicator(new QProgressBar(this))
    , m_headline(secondaryLabel(headline, tabfonts::headline(font()), this))
    , m_caption(secondaryLabel(caption, tabfonts::caption(font()), this))
{
    // A range whose ends are both 0 turns the bar into a busy indicator, which needs no progress
    // values.
    m_indicator->setRange(0, 0);
    m_indicator->setTextVisible(false);
    m_indicator->setAccessibleName(headline);
    // Drawn at one and a half times its usual size.
    const QSize usual = m_indicator->sizeHint();
    // The multiplication comes before the division because these are whole numbers: 3 / 2 alone
    // would be 1 and enlarge nothing. A width of 125 becomes 187.
    m_indicator->setFixedSize(usual.width() * 3 / 2, usual.height() * 3 / 2);

    QVBoxLayout* layout = centredColumn(this);
    layout->addWidget(m_indicator, 0, Qt::AlignHCenter);
    layout->addWidget(m_headline);
    layout->addWidget(m_caption);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString TabProgressPage::headline() const
{
    return m_headline->text();
}
QString TabProgressPage::caption() const
{
    return m_caption->text();
}

TabErrorPage::TabErrorPage(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(title, this))
    , m_message(secondaryLabel(QString(), font(), this))
    , m_retry(new ProminentButton(tr("Retry Calculation"), this))
    , m_symbol(new QLabel(this))
{
    // The symbol is drawn when the page first appears: most pages never do.
    m_symbol->setAlignment(Qt::AlignCenter);
    m_symbol->setAccessibleName(tr("Warning"));

    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(tabfonts::title2(font()));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAccessibleName(title);

    m_message->setWordWrap(true);
    m_message->setContentsMargins(tabPadding, 0, tabPadding, 0);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_retry->setAccessibleName(m_retry->text());
    connect(m_retry, &QPushButton::clicked, this, &TabErrorPage::retryRequested);

    QVBoxLayout* layout = centredColumn(this);
    layout->addWidget(m_symbol);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TabErrorPage::showEvent(QShowEvent* event)
{
    // The pixmap is null until the first show, so later shows keep the one already drawn.
    if (m_symbol->pixmap().isNull()) {
        m_symbol->setPixmap(
            symbolIcon(u"exclamationmark.triangle", palette::orange(palette())).pixmap(48, 48));
    }
    QWidget::showEvent(event);
}

// The accessible name has to follow the text: secondaryLabel set it from the empty text of the
// constructor, and a screen reader would otherwise not hear the message.
void TabErrorPage::setMessage(const QString& message)
{
    m_message->setText(message);
    m_message->setAccessibleName(message);
}

QString TabErrorPage::title() const
{
    return m_title->text();
}
QString TabErrorPage::message() const
{
    return m_message->text();
}

} // namespace glimmox
