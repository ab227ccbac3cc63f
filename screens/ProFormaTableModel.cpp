/*
 * Turns a list of pro forma years into a read-only table of finished strings, with a row for each
 * line and a column for each year. setYears does all the work: it picks the lines, formats each
 * amount and stores the texts between the two reset calls. The other methods only look up what it
 * stored. Titles, cells and emphasis are parallel lists indexed by row, so they have to be filled
 * together and stay equal in length.
 */
#include "screens/ProFormaTableModel.h"

#include "model/Money.h"
#include "report/ProFormaLines.h"

#include <QCoreApplication>
#include <QFont>
#include <QLocale>

namespace glimmox {

namespace {

// The report writes the lines' titles in English; the tab shows them in the user's language.
// These marks put them in the catalog.
[[maybe_unused]] constexpr const char* lineTitles[] = {
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Gross Potential Rent"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Other Income"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Vacancy Loss"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Effective Gross Income"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Management"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Maintenance"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Reserves"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Operating Expenses"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Net Operating Income"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Debt Service"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Capital Spending"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Refinance Proceeds"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Sale Price"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Selling Costs"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Loan Payoff"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Sale Proceeds"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Cash Flow"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "Debt Coverage"),
    QT_TRANSLATE_NOOP("glimmox::ProFormaView", "NOI per Unit"),
};

// Looks the text up at run time, so a title from the report must match its mark above character
// for character. A text without an entry comes back unchanged.
QString translated(const char* text)
{
    return QCoreApplication::translate("glimmox::ProFormaView", text);
}

} // namespace

ProFormaTableModel::ProFormaTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Replaces the whole content; an empty list leaves a table with no rows and no columns.
void ProFormaTableModel::setYears(const QList<ProFormaYear>& years)
{
    // One locale serves the whole pass, so all cells share the same separators.
    const QLocale locale;
    // Views must hear of the reset before the lists change, since indexes they hold would
    // otherwise point at rows that are gone. No early return may come between this and
    // endResetModel.
    beginResetModel();
    m_lineTitles.clear();
    m_yearTitles.clear();
    m_cells.clear();
    m_emphasized.clear();
    for (const ProFormaYear& year : years) {
        m_yearTitles.append(translated("Year %1").arg(year.year));
    }
    // Without a year there is no line either: a screen reader reaches a row's title through
    // the row's first cell.
    for (const ProFormaLine& line :
         years.isEmpty() ? std::span<const ProFormaLine>() : shownProFormaLines(years)) {
        // The translated text is stored, so it stays in the language that was active during this
        // call.
        m_lineTitles.append(translated(line.title));
        m_emphasized.append(line.subtotal);
        QStringList cells;
        cells.reserve(years.size());
        for (const ProFormaYear& year : years) {
            // Every year adds exactly one string, even without a value, so that each row has as
            // many cells as there are year titles. Skipping one would shift later amounts under
            // the wrong year.
            const std::optional<double> value = shownValue(line, year);
            if (!value) {
                // A ratio without a value shows a dash, while a missing amount stays blank on
                // screen and gets its dash only from the accessible text in data().
                cells.append(line.kind == ProFormaLine::Kind::ratio ? QStringLiteral("\u2014")
                                                                    : QString());
            } else if (line.kind == ProFormaLine::Kind::ratio) {
                cells.append(fixedText(*value, 2, locale));
            } else {
                cells.append(wholeDollarText(*value, locale));
            }
        }
        m_cells.append(cells);
    }
    endResetModel();
}

int ProFormaTableModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so any valid parent has no rows; only the invalid root
    // index has them.
    return parent.isValid() ? 0 : static_cast<int>(m_lineTitles.size());
}

int ProFormaTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_yearTitles.size());
}

QVariant ProFormaTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects an invalid index, one of another model and one outside the current size, because the
    // at() calls below need a row and column that exist.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return m_cells.at(index.row()).at(index.column());
    case Qt::AccessibleTextRole: {
        // A blank cell (the sale before its year) is read out as a dash, not skipped.
        const QString& text = m_cells.at(index.row()).at(index.column());
        return text.isEmpty() ? QStringLiteral("\u2014") : text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        // Subtotal lines are bold here and in the vertical header, so title and amounts of a row
        // match.
        if (m_emphasized.at(index.row())) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant ProFormaTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A horizontal section is a year and a vertical one a line, so the bounds check below uses the
    // list that belongs to the orientation.
    const QStringList& titles = orientation == Qt::Horizontal ? m_yearTitles : m_lineTitles;
    if (section < 0 || section >= titles.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return titles.at(section);
    case Qt::TextAlignmentRole:
        // Year titles are right-aligned to sit above their right-aligned amounts, and line titles
        // start at the left.
        return QVariant::fromValue(
            (orientation == Qt::Horizontal ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole:
        // The orientation is tested first because m_emphasized is indexed by row: a year's section
        // number may lie beyond its end. For a vertical section the check above already covers it,
        // as both lists have the same length.
        if (orientation == Qt::Vertical && m_emphasized.at(section)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

} // namespace glimmox
