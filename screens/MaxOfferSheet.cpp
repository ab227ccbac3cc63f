/*
 * Searches in the background for the highest price at which a deal still meets the chosen targets,
 * and lets the user put that price on the deal. The constructor builds one row per offered target,
 * and targets() turns the checked rows into the record the search works from. compute() stores
 * that record in the deal, starts the search and returns; the finished future comes back through
 * showAnswer() and showOutcome(), which fill the labels and the table. m_outcome carries the price
 * from there to apply(), and m_computing keeps a second search from starting.
 */
#include "screens/MaxOfferSheet.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/DealFields.h"
#include "model/Money.h"
#include "model/WorkPool.h"
#include "screens/DealListModel.h"
#include "store/DealStore.h"

#include <exception>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace glimmox {

namespace {

// Holds the targets offered for every deal, in the order of their rows on the sheet.
// OfferTarget::lpIrr is left out on purpose: the constructor appends it when the deal has a
// syndication.
constexpr OfferTarget allTargets[] = {OfferTarget::cashOnCash, OfferTarget::irr,
                                      OfferTarget::debtCoverageRatio, OfferTarget::monthlyCashFlow,
                                      OfferTarget::glimmoxScore};

// Where each target lives in the record.
std::optional<double> OfferTargets::*numberField(OfferTarget target)
{
    // The switch has no default, so a compiler that checks enum switches can point out a target
    // added later. The score has no field to point to here and yields nullptr, which must not be
    // applied to a record; the constructor and targets() therefore handle the score row before
    // they call this.
    switch (target) {
    case OfferTarget::cashOnCash:
        return &OfferTargets::cashOnCash;
    case OfferTarget::irr:
        return &OfferTargets::irr;
    case OfferTarget::debtCoverageRatio:
        return &OfferTargets::debtCoverageRatio;
    case OfferTarget::monthlyCashFlow:
        return &OfferTargets::monthlyCashFlow;
    case OfferTarget::lpIrr:
        return &OfferTargets::lpIrr;
    case OfferTarget::glimmoxScore:
        break;
    }
    return nullptr;
}

// The value a target starts from while the deal sets none: a common investor's
// floor.
double startingValue(OfferTarget target)
{
    switch (target) {
    case OfferTarget::cashOnCash:
        return 8;
    case OfferTarget::irr:
    case OfferTarget::lpIrr:
        return 12;
    case OfferTarget::debtCoverageRatio:
        return 1.25;
    case OfferTarget::monthlyCashFlow:
        return 200;
    case OfferTarget::glimmoxScore:
        break;
    }
    return 60;
}

// The engine names the targets in English; these marks put the names in the catalog, so
// the sheet shows them in the user's language.
[[maybe_unused]] constexpr const char* targetNames[] = {
    QT_TRANSLATE_NOOP("glimmox::MaxOfferSheet", "Cash-on-Cash"),
    QT_TRANSLATE_NOOP("glimmox::MaxOfferSheet", "IRR"),
    QT_TRANSLATE_NOOP("glimmox::MaxOfferSheet", "Debt Coverage"),
    QT_TRANSLATE_NOOP("glimmox::MaxOfferSheet", "Monthly Cash Flow"),
    QT_TRANSLATE_NOOP("glimmox::MaxOfferSheet", "Glimmox Score"),
    QT_TRANSLATE_NOOP("glimmox::MaxOfferSheet", "LP IRR"),
};

// The engine's English name serves as the lookup key for tr(), so it must match one of the marked
// names above exactly to be translated. The temporary UTF-8 bytes live until the end of the full
// expression, long enough for the inner tr() call. "IRR" becomes "IRR at least", which the check
// box and the messages share.
QString targetLabel(OfferTarget target)
{
    return MaxOfferSheet::tr("%1 at least")
        .arg(MaxOfferSheet::tr(offerTargetName(target).toUtf8().constData()));
}

} // namespace

// The back-solve's outcome with what the sheet shows beside it, all computed on the pool:
// the figures of the deal as it is, and, for a price found, what stops it there.
struct MaxOfferSheet::Answer
{
    MaxOfferOutcome outcome;
    // Only a starting state, which of() replaces with the calculated figures.
    CalculationResult today = CalculationResult::loading();
    // Has meaning only when outcome holds a price; showAnswer() returns before reading it
    // otherwise.
    MaxOfferLimit limit;

    static Answer of(const Deal& deal, const OfferTargets& targets, MaxOfferOutcome outcome)
    {
        // The parameter is moved from here, so the lines below must read answer.outcome and not
        // outcome.
        Answer answer{std::move(outcome), FinancialCalculator::calculateAllMetrics(deal), {}};
        if (answer.outcome) {
            answer.limit = MaxOffer::limitAt(deal, targets, answer.outcome->price);
        }
        return answer;
    }
};

MaxOfferSheet::MaxOfferSheet(const Deal& deal, DealStore& dealStore, QWidget* parent)
    : QDialog(parent)
    , m_dealStore(dealStore)
    , m_deal(deal)
{
    setWindowTitle(tr("Maximum Offer"));
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("MaxOfferSheet"));

    auto* heading =
        new QLabel(tr("The most to pay for %1").arg(DealListModel::titleFor(deal.name)), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The heading contains the deal's name, which the user types. Plain text keeps a name with
    // angle brackets from being taken as rich text.
    heading->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout;
    int line = 0;
    // The investors' IRR comes from the deal's syndication waterfall: a target only of a deal
    // with a structure.
    QList<OfferTarget> offered(std::begin(allTargets), std::end(allTargets));
    if (deal.syndication) {
        offered.append(OfferTarget::lpIrr);
    }
    for (const OfferTarget target : offered) {
        // Exactly one of the two field pointers is set below: score for the Glimmox score, number
        // for the others. targets() and targetField() tell the rows apart by whether score is
        // null.
        TargetRow row{target, new QCheckBox(targetLabel(target), this), nullptr, nullptr};
        row.box->setAccessibleName(row.box->text());
        QAbstractSpinBox* field = nullptr;
        if (target == OfferTarget::glimmoxScore) {
            row.score = new QSpinBox(this);
            row.score->setRange(0, 100);
            row.score->setValue(static_cast<int>(deal.offerTargets.glimmoxScore.value_or(60)));
            row.box->setChecked(deal.offerTargets.glimmoxScore.has_value());
            field = row.score;
        } else {
            row.number = new QDoubleSpinBox(this);
            // Decimals and range have to be set before the value, because a spin box rounds and
            // clamps what it is given. Under the default upper bound of 99.99, the starting cash
            // flow of 200 would turn into 99.99.
            row.number->setDecimals(2);
            if (target == OfferTarget::monthlyCashFlow) {
                row.number->setRange(-1'000'000'000, 1'000'000'000);
                row.number->setPrefix(QStringLiteral("$"));
            } else if (target == OfferTarget::debtCoverageRatio) {
                row.number->setRange(0, 1000);
                row.number->setSingleStep(0.05);
            } else {
                row.number->setRange(-100, 1000);
                row.number->setSuffix(QStringLiteral(" %"));
            }
            // A target the deal remembers fills the field and checks the box. Without one the
            // field still shows a starting value, such as 1.25 for debt coverage, but the box
            // stays unchecked and the value does not count.
            const std::optional<double>& remembered = deal.offerTargets.*numberField(target);
            row.number->setValue(remembered.value_or(startingValue(target)));
            row.box->setChecked(remembered.has_value());
            field = row.number;
        }
        // The check box is the value's label.
        field->setAccessibleName(row.box->text());
        // The box was checked before the connection below exists, so its toggled signal never
        // reached the field. The first state is therefore set by hand, and the connection handles
        // later changes.
        field->setEnabled(row.box->isChecked());
        connect(row.box, &QCheckBox::toggled, field, &QWidget::setEnabled);
        grid->addWidget(row.box, line, 0);
        grid->addWidget(field, line, 1);
        ++line;
        m_rows.append(row);
    }

    m_result = new QLabel(tr("Choose the targets, then Compute."), this);
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);
    m_limit = new QLabel(this);
    m_limit->setWordWrap(true);
    m_limit->setTextFormat(Qt::PlainText);
    m_limit->setVisible(false);
    m_figures = new QTableWidget(this);
    m_figures->setAccessibleName(tr("Figures at That Price"));
    m_figures->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_figures->setSelectionMode(QAbstractItemView::NoSelection);
    m_figures->setVisible(false);
    m_busy = new QProgressBar(this);
    // An empty range makes the bar a busy indicator without a percentage, as the search reports no
    // progress.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setAccessibleName(tr("Calculating"));
    m_busy->setVisible(false);

    m_compute = new QPushButton(tr("Compute"), this);
    m_compute->setAccessibleName(m_compute->text());
    m_compute->setDefault(true);
    m_apply = new QPushButton(tr("Apply"), this);
    m_apply->setAccessibleName(m_apply->text());
    // Stays off until showOutcome() has a price to apply.
    m_apply->setEnabled(false);
    auto* close = new QPushButton(tr("Close"), this);
    close->setAccessibleName(close->text());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_busy);
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_compute);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(m_result);
    layout->addWidget(m_limit);
    // The table outweighs the stretch below it ten to one, so it takes nearly all the spare height
    // while visible. A hidden widget takes no room in the layout.
    layout->addWidget(m_figures, 10);
    // Without figures the controls keep to the top.
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(460, 560);

    connect(m_compute, &QPushButton::clicked, this, &MaxOfferSheet::compute);
    connect(m_apply, &QPushButton::clicked, this, &MaxOfferSheet::apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

MaxOfferSheet::~MaxOfferSheet() = default;

// Returns null for a target without a row, which is how rememberTargets() finds out that the LP
// IRR was not offered.
QCheckBox* MaxOfferSheet::targetBox(OfferTarget target) const
{
    for (const TargetRow& row : m_rows) {
        if (row.target == target) {
            return row.box;
        }
    }
    return nullptr;
}

QAbstractSpinBox* MaxOfferSheet::targetField(OfferTarget target) const
{
    for (const TargetRow& row : m_rows) {
        if (row.target == target) {
            // The two spin box types do not convert to each other, so one branch is cast to their
            // common base and the other follows it.
            return row.score ? static_cast<QAbstractSpinBox*>(row.score) : row.number;
        }
    }
    return nullptr;
}

// Unchecked rows leave their optional empty, which is different from a target of 0. With only IRR
// checked at 12, the record has irr set to 12 and nothing else, and any() is true; with no box
// checked, compute() stops there.
OfferTargets MaxOfferSheet::targets() const
{
    OfferTargets targets;
    for (const TargetRow& row : m_rows) {
        if (!row.box->isChecked()) {
            continue;
        }
        if (row.score) {
            targets.glimmoxScore = row.score->value();
        } else {
            targets.*numberField(row.target) = row.number->value();
        }
    }
    return targets;
}

// Asks the store again on every call. Updates pass the whole record, so starting from the copy
// made when the sheet opened would write old values over later edits.
Deal MaxOfferSheet::currentDeal() const
{
    return m_dealStore.latestOf(m_deal);
}

// Writes the targets into the deal only when they differ from the stored ones, so computing twice
// with the same limits adds no second undo step.
void MaxOfferSheet::rememberTargets()
{
    Deal deal = currentDeal();
    OfferTargets wanted = targets();
    // A deal without a structure is offered no LP IRR target; one it remembers stays for when
    // it has one again.
    if (!targetBox(OfferTarget::lpIrr)) {
        wanted.lpIrr = deal.offerTargets.lpIrr;
    }
    if (deal.offerTargets == wanted) {
        return;
    }
    deal.offerTargets = wanted;
    // The begin and end calls must stay paired around the update; they make it one named step to
    // undo.
    m_dealStore.beginAction(tr("Change Offer Targets"));
    m_dealStore.updateDeal(deal);
    m_dealStore.endAction();
    // Refreshes the sheet's own copy, so that it too has the new targets if currentDeal() ever has
    // to fall back on it.
    m_deal = currentDeal();
}

// Returns as soon as the search is started; the result arrives later in the finished handler,
// followed by computed(). A call during a running search, or with no target checked, starts
// nothing and emits no signal.
void MaxOfferSheet::compute()
{
    if (m_computing) {
        return;
    }
    const OfferTargets wanted = targets();
    if (!wanted.any()) {
        m_result->setText(tr("Choose at least one target."));
        m_figures->setVisible(false);
        m_apply->setEnabled(false);
        return;
    }
    // Comes before currentDeal() is read for the search, so the deal handed over already carries
    // these targets.
    rememberTargets();
    m_computing = true;
    m_compute->setEnabled(false);
    m_apply->setEnabled(false);
    m_busy->setVisible(true);
    m_result->setText(tr("Searching for the highest price..."));

    // The watcher is a child of the sheet: a sheet closed meanwhile drops the
    // answer.
    auto* watcher = new QFutureWatcher<Answer>(this);
    // Connected before setFuture() so that a search that ends at once is not missed. The handler
    // runs on the sheet's thread and may touch the widgets.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // Deletion is deferred because the watcher is still emitting the signal being handled.
        watcher->deleteLater();
        m_computing = false;
        m_compute->setEnabled(true);
        m_busy->setVisible(false);
        const QFuture<Answer> future = watcher->future();
        try {
            // Checked before result() is called, since a future without a result has nothing to
            // give.
            if (future.isCanceled() || future.resultCount() == 0) {
                showOutcome(
                    std::unexpected(MaxOfferFailure{tr("The search was cancelled"), {}, {}}));
            } else {
                showAnswer(future.result());
            }
        } catch (const std::exception& error) {
            showOutcome(std::unexpected(MaxOfferFailure{QString::fromUtf8(error.what()), {}, {}}));
        }
        // Comes last, so a listener finds the labels, buttons and outcome() already up to date.
        emit computed();
    });
    // The search and the continuation work on copies of the deal and targets, so edits made while
    // they run do not reach them. Passing workPool() to then() keeps the extra calculations in
    // Answer::of() off the GUI thread.
    const Deal deal = currentDeal();
    watcher->setFuture(async::calculateMaxOffer(deal, wanted)
                           .then(workPool(), [deal, wanted](const MaxOfferOutcome& outcome) {
                               return Answer::of(deal, wanted, outcome);
                           }));
}

void MaxOfferSheet::showAnswer(const Answer& answer)
{
    // Must run first: it sets the table's row count and fills the second column, and the loop
    // below relies on that count for the first.
    showOutcome(answer.outcome);
    if (!answer.outcome) {
        return;
    }
    switch (answer.limit.kind) {
    case MaxOfferLimit::Kind::range:
        m_limit->setText(tr("Limited by the search range: at most %1 times today's price.")
                             .arg(MaxOffer::rangeFactor));
        break;
    case MaxOfferLimit::Kind::calculation:
        m_limit->setText(tr("Limited by the calculation: a dollar more gives \"%1\".")
                             .arg(answer.limit.calculationError.value_or(QString())));
        break;
    case MaxOfferLimit::Kind::target:
        m_limit->setText(tr("Limited by %1: a dollar more misses it.")
                             .arg(targetLabel(answer.limit.target.value_or(OfferTarget::irr))));
        break;
    }
    m_limit->setVisible(!m_limit->text().isEmpty());

    // Today's figures in the first column, the offer's beside them.
    const CalculationResult& today = answer.today;
    const Deal deal = currentDeal();
    const auto money = [](const std::optional<double>& value) {
        return value ? wholeDollarText(*value) : QStringLiteral("\u2014");
    };
    // The entries must keep the order of the figures list in showOutcome(), since they are matched
    // by row number alone. If today's calculation has an error, only the three dollar amounts are
    // listed, and rows 3 to 9 get a dash from value().
    const QStringList todays =
        today.error()
            ? QStringList{wholeDollarText(deal.purchasePrice), wholeDollarText(deal.downPayment),
                          wholeDollarText(deal.loanAmount)}
            : QStringList{
                  wholeDollarText(deal.purchasePrice), wholeDollarText(deal.downPayment),
                  wholeDollarText(deal.loanAmount),    percentText(today.cashOnCash(), 1),
                  percentText(today.irr(), 1),         wholeDollarText(today.npv()),
                  percentText(today.capRate(), 1),     fixedText(today.debtCoverageRatio(), 2),
                  money(today.monthlyCashFlow()),      QString::number(today.glimmoxScore())};
    for (int row = 0; row < m_figures->rowCount(); ++row) {
        auto* item = new QTableWidgetItem(todays.value(row, QStringLiteral("\u2014")));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_figures->setItem(row, 0, item);
    }
}

// Shows a failure or a found price and keeps it in m_outcome for apply(). A failure hides the
// table and turns Apply off. A price fills only the second column; the first column and the limit
// label are left to showAnswer().
void MaxOfferSheet::showOutcome(const MaxOfferOutcome& outcome)
{
    m_outcome = outcome;
    if (!outcome) {
        QString text = outcome.error().message;
        // A failing target takes precedence over a calculation error, so at most one line is added
        // to the message.
        if (outcome.error().failingTarget) {
            text += QLatin1Char('\n') +
                    tr("At $1: %1 is not met.").arg(targetLabel(*outcome.error().failingTarget));
        } else if (outcome.error().calculationError) {
            text += QLatin1Char('\n') + tr("At $1: %1").arg(*outcome.error().calculationError);
        }
        m_result->setText(text);
        m_limit->setVisible(false);
        m_figures->setVisible(false);
        m_apply->setEnabled(false);
        return;
    }
    const CalculationResult& metrics = outcome->metrics;
    m_result->setText(tr("Highest price: %1").arg(wholeDollarText(outcome->price)));
    const auto money = [](const std::optional<double>& value) {
        // Only a missing value gets the dash; a cash flow of zero is still shown as an amount.
        return value ? wholeDollarText(*value) : QStringLiteral("\u2014");
    };
    const QList<std::pair<QString, QString>> figures{
        {dealFieldLabel(&Deal::purchasePrice), wholeDollarText(outcome->deal.purchasePrice)},
        {dealFieldLabel(&Deal::downPayment), wholeDollarText(outcome->deal.downPayment)},
        {dealFieldLabel(&Deal::loanAmount), wholeDollarText(outcome->deal.loanAmount)},
        {tr("Cash-on-Cash Return"), percentText(metrics.cashOnCash(), 1)},
        {tr("IRR"), percentText(metrics.irr(), 1)},
        {tr("NPV"), wholeDollarText(metrics.npv())},
        {tr("Cap Rate"), percentText(metrics.capRate(), 1)},
        {tr("Debt Coverage Ratio"), fixedText(metrics.debtCoverageRatio(), 2)},
        {tr("Monthly Cash Flow"), money(metrics.monthlyCashFlow())},
        {tr("Glimmox Score"), QString::number(metrics.glimmoxScore())},
    };
    // The column comes with the rows: a screen reader reaches a column's header through its
    // first cell, which a table without rows does not have.
    m_figures->setRowCount(static_cast<int>(figures.size()));
    m_figures->setColumnCount(2);
    m_figures->setHorizontalHeaderLabels({tr("Today"), tr("At That Price")});
    QStringList titles;
    for (int row = 0; row < figures.size(); ++row) {
        titles.append(figures.at(row).first);
        auto* item = new QTableWidgetItem(figures.at(row).second);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the item and deletes the one an earlier search left in the
        // cell.
        m_figures->setItem(row, 1, item);
    }
    m_figures->setVerticalHeaderLabels(titles);
    m_figures->setVisible(true);
    m_apply->setEnabled(true);
}

void MaxOfferSheet::apply()
{
    // The first test covers a sheet that has shown no outcome yet, the second an outcome that is a
    // failure.
    if (!m_outcome || !*m_outcome) {
        return;
    }
    // The price goes onto the deal as it is now, so an edit made meanwhile is
    // kept.
    const Deal deal = currentDeal();
    // Only the price is taken from the search. dealAtPrice() works from the current deal, not from
    // the deal stored in the outcome.
    Deal priced = MaxOffer::dealAtPrice(deal, (*m_outcome)->price);
    m_dealStore.beginAction(tr("Apply Maximum Offer"));
    m_dealStore.updateDeal(priced);
    m_dealStore.endAction();
    accept();
}

} // namespace glimmox
