/*
 * Shows a fixed table of figures as a grid of title and value labels. The figures array drives
 * everything: makeCells creates one cell for each entry, in the same order, and setMetrics pairs
 * cell and entry by index to read, format and store the value. applyColors then works from the
 * stored values alone, so a palette change can recolour the panel without the metrics. Cells are
 * created on the first setMetrics call, which showEvent makes itself if nobody has done so before.
 */
#include "screens/MoreMetricsPanel.h"

#include "model/Money.h"
#include "screens/TabStatePages.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"

#include <array>
#include <cmath>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int columns = 3;
constexpr qreal cornerRadius = 8;

enum class Shown
{
    money,
    percent,
    ratio,
    multiple
};

// Describes one cell. The value is a pointer to a member of UnderwritingMetrics, so a single loop
// can read a different field for each entry.
struct Figure
{
    const char* title;
    std::optional<double> UnderwritingMetrics::*value;
    Shown shown;
    bool signColored;
};

// The order here is the reading order on the plate and also the link between figures and m_cells,
// so a new entry needs no other change to appear. The translation context has to match the class
// name that tr() looks under.
constexpr std::array figures{
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Total Cash Invested"),
           &UnderwritingMetrics::totalCashInvested, Shown::money, false},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Net Operating Income"),
           &UnderwritingMetrics::netOperatingIncome, Shown::money, true},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Monthly Cash Flow"),
           &UnderwritingMetrics::monthlyCashFlow, Shown::money, true},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Gross Rent Multiplier"),
           &UnderwritingMetrics::grossRentMultiplier, Shown::ratio, false},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Break-Even Occupancy"),
           &UnderwritingMetrics::breakEvenOccupancy, Shown::percent, false},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Equity Multiple"),
           &UnderwritingMetrics::equityMultiple, Shown::multiple, false},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Total Profit"),
           &UnderwritingMetrics::totalProfit, Shown::money, true},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Sale Proceeds"),
           &UnderwritingMetrics::saleProceeds, Shown::money, false},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "Loan Balance at Sale"),
           &UnderwritingMetrics::loanBalanceAtSale, Shown::money, false},
    Figure{QT_TRANSLATE_NOOP("glimmox::MoreMetricsPanel", "MIRR"), &UnderwritingMetrics::mirr,
           Shown::percent, false},
};

// A missing value and a NaN or infinite one both give the dash, so the formatting calls below
// receive finite numbers only.
QString figureText(const std::optional<double>& value, Shown shown)
{
    if (!value || !std::isfinite(*value)) {
        return QStringLiteral("\u2014");
    }
    switch (shown) {
    case Shown::money:
        return wholeDollarText(*value);
    case Shown::percent:
        return percentText(*value, 1);
    case Shown::ratio:
        return fixedText(*value, 2);
    case Shown::multiple:
        // Leaves the switch for the return below it, which also gives the function a result on
        // every path. A multiple of 2 reads "2.00x".
        break;
    }
    return fixedText(*value, 2) + QLatin1Char('x');
}

QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

MoreMetricsPanel::MoreMetricsPanel(QWidget* parent)
    : QFrame(parent)
{
    auto* heading = new QLabel(tr("More Metrics"), this);
    heading->setFont(tabfonts::headline(heading->font()));
    // A plate of figures, not a window's frame: a screen reader finds one named group.
    exposeAsGroup(this);
    setAccessibleName(heading->text());

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(tabPadding);
    m_grid->setVerticalSpacing(12);
    // Equal stretch factors let the columns grow alike, so the figures line up in even thirds when
    // there is room.
    for (int column = 0; column < columns; ++column) {
        m_grid->setColumnStretch(column, 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(tabPadding, 12, tabPadding, tabPadding);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addLayout(m_grid);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Creates the labels on the first call and does nothing on later ones, so setMetrics can call it
// each time and label pointers handed out by valueLabel stay the same.
void MoreMetricsPanel::makeCells()
{
    if (!m_cells.isEmpty()) {
        return;
    }
    for (qsizetype i = 0; i < std::ssize(figures); ++i) {
        auto* group = new QWidget(this);
        // Read as one element, "Sale Proceeds: $118,412", as the cards above are.
        exposeAsGroup(group);
        // Both labels are children of the group, which is a child of the panel, so Qt's parent
        // ownership deletes them; the cell only points to them.
        Cell cell{group, plainLabel(group), plainLabel(group), figures.at(i).signColored, {}};
        cell.title->setText(tr(figures.at(i).title));
        cell.title->setAccessibleName(cell.title->text());
        cell.title->setFont(tabfonts::caption(cell.title->font()));
        cell.value->setFont(tabfonts::headline(cell.value->font()));
        cell.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* texts = new QVBoxLayout(group);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(2);
        texts->addWidget(cell.title);
        texts->addWidget(cell.value);
        // Integer division gives the row and the remainder the column: entry 7, Sale Proceeds,
        // lands in row 2, column 1, and entry 9, MIRR, starts row 3.
        m_grid->addWidget(group, static_cast<int>(i / columns), static_cast<int>(i % columns));
        // A child created when its parent is already visible starts hidden, as happens when
        // showEvent makes the cells. Before that, showing the panel shows the groups too.
        if (isVisible()) {
            group->show();
        }
        m_cells.append(cell);
    }
}

void MoreMetricsPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Shown before it had figures: each says it has none.
    if (m_cells.isEmpty()) {
        setMetrics({});
    }
}

// Replaces all figures at once; a field without a value clears what its cell showed before. The
// cells must exist before the loop, and the colours come last because they depend on the values
// stored in it.
void MoreMetricsPanel::setMetrics(const UnderwritingMetrics& metrics)
{
    makeCells();
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        Cell& cell = m_cells[i];
        cell.shown = metrics.*(figures.at(i).value);
        const QString text = figureText(cell.shown, figures.at(i).shown);
        cell.value->setText(text);
        cell.value->setAccessibleName(text);
        // The group's name repeats the value, so it has to be rebuilt with every new text.
        cell.group->setAccessibleName(QStringLiteral("%1: %2").arg(cell.title->text(), text));
    }
    applyColors();
}

// Reads the figures array rather than the cells, so the titles are available before any label
// exists.
QStringList MoreMetricsPanel::titles() const
{
    QStringList texts;
    for (const Figure& figure : figures) {
        texts.append(tr(figure.title));
    }
    return texts;
}

// Compares with the translated title, as returned by titles(), and gives null for an unknown one.
QLabel* MoreMetricsPanel::valueLabel(const QString& title) const
{
    for (const Cell& cell : m_cells) {
        if (cell.title->text() == title) {
            return cell.value;
        }
    }
    return nullptr;
}

// An empty result means that there is no such label; a figure that merely lacks a value gives the
// dash.
QString MoreMetricsPanel::valueText(const QString& title) const
{
    const QLabel* value = valueLabel(title);
    return value ? value->text() : QString();
}

void MoreMetricsPanel::applyColors()
{
    for (const Cell& cell : std::as_const(m_cells)) {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, palette::secondaryText(colours));
        cell.title->setPalette(colours);
        QColor valueColor = palette().color(QPalette::WindowText);
        // The same test as in figureText, so a dash keeps the normal text colour. Zero counts as
        // positive: a cash flow of 0 is green, one of -1 is red.
        if (cell.signColored && cell.shown && std::isfinite(*cell.shown)) {
            valueColor = *cell.shown >= 0 ? palette::green(colours) : palette::red(colours);
        }
        colours.setColor(QPalette::WindowText, valueColor);
        cell.value->setPalette(colours);
    }
}

void MoreMetricsPanel::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // The labels carry explicit text colours, which would otherwise keep the shades of the old
    // palette.
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

void MoreMetricsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = palette::secondaryText(palette());
    border.setAlphaF(0.2f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(palette::controlBackground(palette()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius,
                            cornerRadius);
}

} // namespace glimmox
