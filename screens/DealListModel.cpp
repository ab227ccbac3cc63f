/*
 * Mirrors a store's deal rows for a list view, either row for row or through an index mapping when
 * a search or a sort order is set, and scores the deals in the background. A store signal first
 * updates the search forms and the waiting ids, then is passed on as the same row change or turned
 * into a model reset that rebuilds the mapping. The forms are indexed by store row, so they have
 * to match the store before the mapping is rebuilt from them. Waiting ids become a batch of copied
 * deals for the pool; its result lands in the score table, refreshes the rows and starts the next
 * batch.
 */
#include "screens/DealListModel.h"

#include "engine/FinancialCalculator.h"
#include "model/DisplayText.h"
#include "model/Money.h"
#include "model/WorkPool.h"
#include "store/DealStore.h"
#include "widgets/FirstFrame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace glimmox {

namespace {

// Deals scored per task on the pool: a few milliseconds of work.
constexpr qsizetype scoreBatchSize = 8192;

// Everything the score is calculated from, as one key: equal inputs, equal key.
quint64 inputsKey(const Deal& deal)
{
    return qHashCalculationInputs(deal);
}

using ScoreBatch = QList<std::pair<quint64, std::optional<qint64>>>;

// Runs on a pool thread, so it works only on the copies it is given and touches nothing of the
// model.
ScoreBatch score(const QList<std::pair<quint64, Deal>>& deals)
{
    ScoreBatch scores;
    scores.reserve(deals.size());
    for (const auto& [key, deal] : deals) {
        const CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
        // A deal whose calculation fails still gets an entry, an empty one, so its inputs count as
        // done and are not calculated again.
        scores.append(
            {key, result.error() ? std::nullopt : std::optional<qint64>(result.glimmoxScore())});
    }
    return scores;
}

// The ASCII spelling of one letter by ICU's Latin-ASCII rules ("ß" → "ss", "Ł" → "L",
// "ø" → "o"); a letter of another script, or any letter when ICU cannot make the
// transliterator, as it is. Search compares case-folded text, so the rules' few cases that
// look at the next letter (only to choose "AE" or "Ae") change nothing, and each letter is
// transliterated once per thread and then remembered: a transliterator running over whole
// names costs several microseconds each, and it is not safe to share between threads.
const QString& asciiLatin(char16_t letter)
{
    // The lambda runs once per thread, and a null result is kept as well: after a failure the
    // thread goes on returning letters unchanged instead of asking ICU again.
    thread_local const std::unique_ptr<icu::Transliterator> latinToAscii = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString("Latin-ASCII"), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    thread_local QHash<char16_t, QString> spellings;
    auto found = spellings.find(letter);
    if (found == spellings.end()) {
        icu::UnicodeString unicode(static_cast<UChar>(letter));
        if (latinToAscii) {
            latinToAscii->transliterate(unicode);
        }
        // Both types hold UTF-16 units, which makes the cast possible; the QString copies them, as
        // `unicode` ends with this block.
        found = spellings.insert(
            letter, QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length()));
    }
    // The reference points into the hash, where a later insertion may move the entries, so callers
    // should copy the text before asking for another letter.
    return *found;
}

} // namespace

// Each "about to" handler opens what its partner closes: a row change with the store's own numbers
// in list order, otherwise a reset, because the place of a row in the mapping is known only after
// sorting and filtering again.
DealListModel::DealListModel(DealStore& dealStore, QObject* parent)
    : QAbstractListModel(parent)
    , m_dealStore(dealStore)
{
    // The store is the list's model: its rows are followed as they change.
    connect(&m_dealStore, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                if (showsStoreRows()) {
                    beginInsertRows({}, first, last);
                } else {
                    beginStoreChange();
                }
            });
    connect(&m_dealStore, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // Going upwards keeps each insert position valid: for new rows 2 to 3, the form at
                // 2 goes in first and pushes the old ones on, then the one at 3 follows it.
                for (int row = first; row <= last; ++row) {
                    const Deal& deal = m_dealStore.deals().at(row);
                    if (m_searchFormsValid) {
                        m_searchForms.insert(row, searchForm(deal.name));
                    }
                    // Ids are queued rather than row numbers, since rows can shift before a batch
                    // gets to them.
                    m_waiting.append(deal.id);
                }
                if (showsStoreRows()) {
                    endInsertRows();
                } else {
                    endStoreChange();
                }
                queueScores();
            });
    connect(&m_dealStore, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                    if (m_searchFormsValid) {
                        m_searchForms[row] = searchForm(m_dealStore.deals().at(row).name);
                    }
                    m_waiting.append(m_dealStore.deals().at(row).id);
                }
                if (showsStoreRows()) {
                    emit dataChanged(index(topLeft.row()), index(bottomRight.row()));
                } else {
                    // The store has no "about to" signal for a data change, so both halves of the
                    // reset run here; a new name or price may move, hide or reveal a row.
                    beginStoreChange();
                    endStoreChange();
                }
                queueScores();
            });
    connect(&m_dealStore, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (showsStoreRows()) {
                    beginRemoveRows({}, first, last);
                } else {
                    beginStoreChange();
                }
            });
    connect(&m_dealStore, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (m_searchFormsValid) {
                    // For rows 2 to 4 this removes 4 - 2 + 1 = 3 forms, and the later ones move up
                    // just as the store's rows did. Ids of removed deals may stay in m_waiting;
                    // startScoreBatch() drops them.
                    m_searchForms.remove(first, last - first + 1);
                }
                if (showsStoreRows()) {
                    endRemoveRows();
                } else {
                    endStoreChange();
                }
            });
    connect(&m_dealStore, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { beginStoreChange(); });
    connect(&m_dealStore, &QAbstractItemModel::modelReset, this, [this] {
        // The forms are invalidated before endStoreChange(), whose rebuild may need them and then
        // makes them afresh from the new deals.
        m_searchFormsValid = false;
        m_searchForms.clear();
        m_waiting.clear();
        for (const Deal& deal : m_dealStore.deals()) {
            m_waiting.append(deal.id);
        }
        endStoreChange();
        queueScores();
    });

    // Deals already in the store sent no signal to this model, so they are queued by hand.
    for (const Deal& deal : m_dealStore.deals()) {
        m_waiting.append(deal.id);
    }
    // A starting window's first frame shows no score yet: the scores are computed after it.
    m_scoresHeld = true;
    // Until the callback clears the flag, queueScores() does nothing and store changes merely add
    // to m_waiting.
    firstframe::afterFirstFrame(this, [this] {
        m_scoresHeld = false;
        queueScores();
    });
}

DealListModel::~DealListModel()
{
    // A batch still on the pool finishes there; its result goes nowhere.
    if (m_scoreWatcher) {
        // The watcher is a child object, deleted only by the QObject base after this class's
        // members are gone; a finish signal delivered to takeScoreBatch() by then would use
        // destroyed members.
        m_scoreWatcher->disconnect(this);
    }
}

int DealListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    return showsStoreRows() ? static_cast<int>(m_dealStore.deals().size())
                            : static_cast<int>(m_rows.size());
}

int DealListModel::storeRow(int row) const
{
    return showsStoreRows() ? row : m_rows.at(static_cast<std::size_t>(row));
}

const Deal& DealListModel::dealAt(int row) const
{
    return m_dealStore.deals().at(storeRow(row));
}

int DealListModel::rowOf(const QUuid& id) const
{
    const int row = m_dealStore.rowOf(id);
    if (row < 0 || showsStoreRows()) {
        return row;
    }
    // A store row beyond the mapping, such as row 5 when it was built for 5 deals, has been added
    // since the last rebuild and counts as not shown.
    return row < static_cast<int>(m_rowOfStoreRow.size())
               ? m_rowOfStoreRow[static_cast<std::size_t>(row)]
               : -1;
}

QVariant DealListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Deal& deal = dealAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return titleFor(deal.name);
    case PriceTextRole:
        return wholeDollarText(deal.purchasePrice);
    case DateTextRole:
        return QLocale().toString(deal.createdDate.toLocalTime().date(), QLocale::ShortFormat);
    case DealIdRole:
        return deal.id;
    case ScoreRole:
        // An unknown score and a deal that has none both give an invalid QVariant.
        if (const std::optional<qint64> known = scoreOf(deal)) {
            return *known;
        }
        return {};
    case Qt::AccessibleTextRole: {
        QString text = QStringLiteral("%1, %2, %3")
                           .arg(titleFor(deal.name), wholeDollarText(deal.purchasePrice),
                                QLocale().toString(deal.createdDate.toLocalTime().date(),
                                                   QLocale::ShortFormat));
        if (const std::optional<qint64> known = scoreOf(deal)) {
            text += tr(", Glimmox Score %1").arg(*known);
        }
        return text;
    }
    case Qt::ToolTipRole:
        return toolTipText(titleFor(deal.name));
    default:
        return {};
    }
}

QHash<int, QByteArray> DealListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(TitleRole, "title");
    names.insert(PriceTextRole, "priceText");
    names.insert(DateTextRole, "dateText");
    names.insert(DealIdRole, "dealId");
    names.insert(ScoreRole, "score");
    return names;
}

// The replacement is for display only: search and name order use the stored empty name, so such
// deals sort first and a search for "unnamed" does not match them.
QString DealListModel::titleFor(const QString& name)
{
    return name.isEmpty() ? tr("Unnamed Deal") : name;
}

QString DealListModel::searchForm(const QString& text)
{
    // Pure ASCII has no marks to remove and nothing to respell, so lower case already equals the
    // result of the long way.
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        return text.toLower();
    }
    // Decomposed, so an accent is a mark of its own, which is then left out; the letters that
    // are more than a letter with an accent are then spelled as people type them on an
    // English keyboard ("ß" as "ss", "Ł" as "L", "ø" as "o"); other scripts stay as they are.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing) {
            continue;
        }
        // asciiLatin() takes a single UTF-16 unit, and half a surrogate pair is no letter, so both
        // halves are passed through. "Łódź" arrives here as "Ł", "o", "d", "z", its two accents
        // dropped above, and ends as "lodz".
        if (c.unicode() < 0x80 || c.isSurrogate()) {
            folded.append(c);
        } else {
            folded.append(asciiLatin(c.unicode()));
        }
    }
    return folded.toCaseFolded();
}

void DealListModel::setSearchText(const QString& text)
{
    if (text == m_searchText) {
        return;
    }
    // The reset opens before the text changes, because the assignment can flip showsStoreRows()
    // and with it what rowCount() and dealAt() answer, while m_rows still is the old mapping.
    beginResetModel();
    m_searchText = text;
    m_searchNeedle = searchForm(text);
    rebuildRows();
    endResetModel();
}

void DealListModel::setSortOrder(SortOrder order)
{
    if (order == m_sortOrder) {
        return;
    }
    beginResetModel();
    m_sortOrder = order;
    rebuildRows();
    endResetModel();
}

void DealListModel::beginStoreChange()
{
    // Resets must not nest, so the flag lets only the first call open one.
    if (!m_resetting) {
        m_resetting = true;
        beginResetModel();
    }
}

void DealListModel::endStoreChange()
{
    if (m_resetting) {
        // Views read the rows again as soon as the reset ends, so the mapping is finished first;
        // the flag is cleared before that too, so a store change made in response can open its own
        // reset.
        rebuildRows();
        m_resetting = false;
        endResetModel();
    }
}

void DealListModel::ensureSearchForms()
{
    if (m_searchFormsValid) {
        return;
    }
    const QList<Deal>& deals = m_dealStore.deals();
    m_searchForms.clear();
    m_searchForms.reserve(deals.size());
    for (const Deal& deal : deals) {
        m_searchForms.append(searchForm(deal.name));
    }
    m_searchFormsValid = true;
}

void DealListModel::sortedStoreRows(std::vector<int>& rows)
{
    const QList<Deal>& deals = m_dealStore.deals();
    rows.resize(static_cast<std::size_t>(deals.size()));
    // Starting from store order, the stable sorts below leave equal deals in list order.
    std::iota(rows.begin(), rows.end(), 0);
    // Each order sorts by one number or text per deal, taken once: no deal is compared by
    // reading it again.
    const auto byNumber = [&](const auto& keyOf) {
        // The keys are indexed by store row, not by position in the sorted result. Prices 200,
        // 500, 200 give the rows 1, 0, 2.
        std::vector<double> keys(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            keys[i] = keyOf(deals.at(static_cast<qsizetype>(i)));
        }
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return keys[static_cast<std::size_t>(a)] > keys[static_cast<std::size_t>(b)];
        });
    };
    switch (m_sortOrder) {
    case SortOrder::ListOrder:
        break;
    case SortOrder::Name:
        ensureSearchForms();
        // The forms compare by UTF-16 code unit, not by the locale's collation.
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return m_searchForms.at(a) < m_searchForms.at(b); });
        break;
    case SortOrder::CreatedDate:
        byNumber([](const Deal& deal) {
            return static_cast<double>(deal.createdDate.toMSecsSinceEpoch());
        });
        break;
    case SortOrder::ModifiedDate:
        byNumber([](const Deal& deal) {
            return static_cast<double>(deal.modifiedDate.toMSecsSinceEpoch());
        });
        break;
    case SortOrder::Price:
        // NaN sorts last.
        byNumber([](const Deal& deal) {
            // NaN compares false with everything, which would break the consistent ordering
            // std::stable_sort requires.
            return std::isnan(deal.purchasePrice) ? -HUGE_VAL : deal.purchasePrice;
        });
        break;
    case SortOrder::GlimmoxScore:
        byNumber([this](const Deal& deal) {
            const std::optional<qint64> known = scoreOf(deal);
            return known ? static_cast<double>(*known) : -HUGE_VAL;
        });
        break;
    }
}

void DealListModel::rebuildRows()
{
    m_rows.clear();
    m_rowOfStoreRow.clear();
    if (showsStoreRows()) {
        return;
    }
    std::vector<int> ordered;
    sortedStoreRows(ordered);
    // The needle can be empty although the search text is not, as when only a combining accent was
    // typed; all deals are then shown.
    if (!m_searchNeedle.isEmpty()) {
        ensureSearchForms();
        m_rows.reserve(ordered.size());
        for (const int row : ordered) {
            if (m_searchForms.at(row).contains(m_searchNeedle)) {
                m_rows.push_back(row);
            }
        }
    } else {
        m_rows = std::move(ordered);
    }
    // The inverse of m_rows: with 4 deals and rows 2 and 0 shown in that order, it becomes 1, -1,
    // 0, -1.
    m_rowOfStoreRow.assign(static_cast<std::size_t>(m_dealStore.deals().size()), -1);
    for (std::size_t shown = 0; shown < m_rows.size(); ++shown) {
        m_rowOfStoreRow[static_cast<std::size_t>(m_rows[shown])] = static_cast<int>(shown);
    }
}

std::optional<qint64> DealListModel::scoreOf(const Deal& deal) const
{
    const auto found = m_scores.constFind(inputsKey(deal));
    return found == m_scores.cend() ? std::nullopt : *found;
}

bool DealListModel::computingScores() const
{
    return m_scoreWatcher != nullptr || !m_waiting.isEmpty();
}

void DealListModel::queueScores()
{
    // At most one batch is on the pool at a time; takeScoreBatch() calls back here for the rest.
    if (!m_scoresHeld && !m_scoreWatcher && !m_waiting.isEmpty()) {
        startScoreBatch();
    }
}

void DealListModel::startScoreBatch()
{
    QList<std::pair<quint64, Deal>> batch;
    QSet<quint64> inBatch;
    // Ids come off the end, so a deal just added or edited goes ahead of a long backlog. Only
    // deals that need calculating count towards the limit: 20000 different ones make batches of
    // 8192, 8192 and 3616.
    while (!m_waiting.isEmpty() && batch.size() < scoreBatchSize) {
        const int row = m_dealStore.rowOf(m_waiting.takeLast());
        if (row < 0) {
            continue;
        }
        const Deal& deal = m_dealStore.deals().at(row);
        const quint64 key = inputsKey(deal);
        // Skips inputs already scored and repeats within this batch, whether from equal deals or
        // from one id queued twice.
        if (!m_scores.contains(key) && !inBatch.contains(key)) {
            inBatch.insert(key);
            batch.append({key, deal});
        }
    }
    // An empty batch means the loop ran until m_waiting was empty, so no deal is left behind.
    if (batch.isEmpty()) {
        return;
    }
    m_scoreWatcher = new QFutureWatcher<ScoreBatch>(this);
    // Connected before the future is set, so that even a batch that finishes at once is noticed.
    connect(m_scoreWatcher, &QFutureWatcherBase::finished, this, &DealListModel::takeScoreBatch);
    m_scoreWatcher->setFuture(
        QtConcurrent::run(workPool(), [batch = std::move(batch)] { return score(batch); }));
}

void DealListModel::takeScoreBatch()
{
    // Clearing the member first lets queueScores() below start another batch. The watcher itself
    // is deleted later because its own signal is being handled here.
    QFutureWatcher<ScoreBatch>* watcher = std::exchange(m_scoreWatcher, nullptr);
    const ScoreBatch scores = watcher->result();
    watcher->deleteLater();
    for (const auto& [key, value] : scores) {
        m_scores.insert(key, value);
    }
    // New scores can reorder the rows only in score order; otherwise the rows stay where they are
    // and just the two roles that contain the score are refreshed.
    if (m_sortOrder == SortOrder::GlimmoxScore && !showsStoreRows()) {
        beginResetModel();
        rebuildRows();
        endResetModel();
    } else if (rowCount() > 0) {
        emit dataChanged(index(0), index(rowCount() - 1), {ScoreRole, Qt::AccessibleTextRole});
    }
    emit scoresChanged();
    queueScores();
}

} // namespace glimmox
