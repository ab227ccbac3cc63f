/*
 * Works out the largest loan a deal can carry under the limits the user ticks, and writes it to
 * the deal on request. Every change of a check box or number runs size(), which collects limits(),
 * has ProForma::sizeLoan() calculate on the store's current deal and keeps a sizing or an error
 * text in m_sizing. showSizing() then draws the table, the sentence and the state of the Apply
 * button from that. apply() sizes again before it updates the store. The limitSpecs array drives
 * the loops, so the input rows and table rows come in the same order.
 */
#include "screens/LoanSizingSheet.h"

#include "model/Money.h"
#include "screens/DealListModel.h"
#include "store/DealStore.h"

#include <cstring>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace glimmox {

namespace {

using Limit = LoanSizingSheet::Limit;

struct LimitSpec
{
    Limit limit;
    const char* label;   // in the context "glimmox::LoanSizingSheet"
    const char* row;     // the row of the loans table, likewise
    const char* binding; // the engine's name of the limit, as LoanSizing::binding gives it
    double startingValue;
    double highest; // the most the engine accepts
    bool startsChecked;
    QString suffix;
    // Pointers to members: where the limit goes in the request, and where the loan it allows
    // stands in the answer. They let one loop handle each limit without a switch.
    std::optional<double> LoanSizingLimits::*asked;
    std::optional<double> LoanSizing::*loan;
};

// The three limits in their one order. A lender's usual terms to begin with: 75 % of the value
// and a coverage of 1.25; a debt yield of 10 % when the user adds it.
const LimitSpec limitSpecs[] = {
    {Limit::loanToValue, QT_TRANSLATE_NOOP("glimmox::LoanSizingSheet", "Loan-to-Value (%)"),
     QT_TRANSLATE_NOOP("glimmox::LoanSizingSheet", "Loan-to-Value Limit"), "loanToValue", 75, 100,
     true, QStringLiteral(" %"), &LoanSizingLimits::loanToValue, &LoanSizing::loanToValueLimit},
    {Limit::debtCoverage, QT_TRANSLATE_NOOP("glimmox::LoanSizingSheet", "Debt Coverage (\u00d7)"),
     QT_TRANSLATE_NOOP("glimmox::LoanSizingSheet", "Debt Coverage Limit"), "debtCoverage", 1.25, 10,
     true, QStringLiteral(" \u00d7"), &LoanSizingLimits::debtCoverage,
     &LoanSizing::debtCoverageLimit},
    {Limit::debtYield, QT_TRANSLATE_NOOP("glimmox::LoanSizingSheet", "Debt Yield (%)"),
     QT_TRANSLATE_NOOP("glimmox::LoanSizingSheet", "Debt Yield Limit"), "debtYield", 10, 100, false,
     QStringLiteral(" %"), &LoanSizingLimits::debtYield, &LoanSizing::debtYieldLimit},
};

// A limit without an entry gets the first one, so the reference returned is valid in every case.
const LimitSpec& specOf(Limit limit)
{
    for (const LimitSpec& spec : limitSpecs) {
        if (spec.limit == limit) {
            return spec;
        }
    }
    return limitSpecs[0];
}

} // namespace

LoanSizingSheet::LoanSizingSheet(const Deal& deal, DealStore& dealStore, QWidget* parent)
    : QDialog(parent)
    , m_dealStore(dealStore)
    , m_deal(deal)
    , m_sizing(std::unexpected(QString()))
{
    setWindowTitle(tr("Size Loan"));
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("LoanSizingSheet"));

    auto* heading =
        new QLabel(tr("The largest loan for %1").arg(DealListModel::titleFor(deal.name)), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The heading contains the deal's name, which is to appear as typed and not be read as markup.
    heading->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout;
    int line = 0;
    for (const LimitSpec& spec : limitSpecs) {
        // QT_TRANSLATE_NOOP only marks the label for translation; tr() looks the translated text
        // up here.
        LimitRow row{spec.limit, new QCheckBox(tr(spec.label), this), new QDoubleSpinBox(this)};
        row.box->setAccessibleName(row.box->text());
        row.box->setChecked(spec.startsChecked);
        // Set before the value, which the spin box rounds to its decimals: 1.25 needs both places,
        // and so do steps of 0.05.
        row.number->setDecimals(2);
        // The lower bound keeps zero out, so a ticked limit is a positive number.
        row.number->setRange(0.01, spec.highest);
        row.number->setSingleStep(spec.limit == Limit::debtCoverage ? 0.05 : 1);
        row.number->setSuffix(spec.suffix);
        row.number->setValue(spec.startingValue);
        // The check box is the value's label.
        row.number->setAccessibleName(row.box->text());
        row.number->setEnabled(row.box->isChecked());
        connect(row.box, &QCheckBox::toggled, row.number, &QWidget::setEnabled);
        // These connections come after setChecked() and setValue(), because size() fills m_loans
        // and m_result, which do not exist until the loop is over.
        connect(row.box, &QCheckBox::toggled, this, &LoanSizingSheet::size);
        connect(row.number, &QDoubleSpinBox::valueChanged, this, &LoanSizingSheet::size);
        grid->addWidget(row.box, line, 0);
        grid->addWidget(row.number, line, 1);
        ++line;
        m_rows.append(row);
    }

    m_loans = new QTableWidget(this);
    m_loans->setAccessibleName(tr("Loan by Limit"));
    m_loans->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_loans->setSelectionMode(QAbstractItemView::NoSelection);
    m_loans->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_result = new QLabel(this);
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);

    m_apply = new QPushButton(tr("Apply"), this);
    m_apply->setAccessibleName(m_apply->text());
    m_apply->setDefault(true);
    auto* close = new QPushButton(tr("Close"), this);
    close->setAccessibleName(close->text());
    // With auto-default on, Close would become the default button whenever it has the focus; this
    // leaves Enter to Apply.
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(m_apply);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(m_loans);
    layout->addWidget(m_result);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(460, 360);

    connect(m_apply, &QPushButton::clicked, this, &LoanSizingSheet::apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, when all the widgets exist, and replaces the empty error m_sizing began with, so
    // the sheet opens with the starting limits already sized.
    size();
}

// Gives null for a limit that has no row in the sheet.
QCheckBox* LoanSizingSheet::limitBox(Limit limit) const
{
    for (const LimitRow& row : m_rows) {
        if (row.limit == limit) {
            return row.box;
        }
    }
    return nullptr;
}

QDoubleSpinBox* LoanSizingSheet::limitField(Limit limit) const
{
    for (const LimitRow& row : m_rows) {
        if (row.limit == limit) {
            return row.number;
        }
    }
    return nullptr;
}

LoanSizingLimits LoanSizingSheet::limits() const
{
    LoanSizingLimits limits;
    for (const LimitRow& row : m_rows) {
        if (row.box->isChecked()) {
            // A limit that is not ticked stays without a value, which size() takes as not asked
            // for. The member pointer is fetched from the spec first and then applied to limits.
            limits.*specOf(row.limit).asked = row.number->value();
        }
    }
    return limits;
}

Deal LoanSizingSheet::currentDeal() const
{
    // m_deal is the copy from when the sheet was made; the store is asked each time so that later
    // changes to the deal count.
    return m_dealStore.latestOf(m_deal);
}

void LoanSizingSheet::size()
{
    const LoanSizingLimits asked = limits();
    // With no limit ticked there is nothing to size by, so the engine is not called and the user
    // gets a hint instead.
    if (!asked.loanToValue && !asked.debtCoverage && !asked.debtYield) {
        m_sizing = std::unexpected(tr("Choose at least one limit."));
    } else if (const auto sized = ProForma::sizeLoan(currentDeal(), asked); sized) {
        m_sizing = *sized;
    } else {
        // The error takes the place of the last sizing, so no old figures remain to be shown or
        // applied.
        m_sizing = std::unexpected(sized.error().errorDescription());
    }
    showSizing();
}

void LoanSizingSheet::showSizing()
{
    const QString dash = QStringLiteral("\u2014");
    // The column comes with the rows: a screen reader reaches a column's header through its
    // first cell, which a table without rows does not have.
    m_loans->setColumnCount(2);
    // One row for each limit and one for the maximum loan: 3 + 1 = 4.
    m_loans->setRowCount(static_cast<int>(std::size(limitSpecs)) + 1);
    m_loans->setHorizontalHeaderLabels({tr("Loan"), tr("Binding")});
    QStringList titles;
    // Fills a row with new items on every call, so bold type from an earlier sizing does not
    // linger. The table owns the items and deletes those they replace.
    const auto setRow = [this](int row, const QString& loan, const QString& binding, bool binds) {
        auto* loanItem = new QTableWidgetItem(loan);
        loanItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* bindingItem = new QTableWidgetItem(binding);
        if (binds) {
            QFont bold = loanItem->font();
            bold.setBold(true);
            loanItem->setFont(bold);
            bindingItem->setFont(bold);
        }
        m_loans->setItem(row, 0, loanItem);
        m_loans->setItem(row, 1, bindingItem);
    };
    int row = 0;
    for (const LimitSpec& spec : limitSpecs) {
        titles.append(tr(spec.row));
        // Empty when the sizing failed or has no loan for this limit; both cells of the row then
        // show the dash.
        const std::optional<double> loan =
            m_sizing ? (*m_sizing).*spec.loan : std::optional<double>();
        // The names are C strings, so their characters are compared; == would compare addresses.
        const bool binds = m_sizing && loan && std::strcmp(m_sizing->binding, spec.binding) == 0;
        // Every cell says something, for a screen reader: whether an asked limit binds, or a dash.
        setRow(row++, loan ? wholeDollarText(*loan) : dash,
               binds ? tr("Yes") : (loan ? tr("No") : dash), binds);
    }
    // No limit binds when each allows more than the price: the price caps the loan.
    titles.append(tr("Maximum Loan"));
    const bool priceCaps = m_sizing && std::strcmp(m_sizing->binding, "purchasePrice") == 0;
    setRow(row, m_sizing ? wholeDollarText(m_sizing->maximumLoan) : dash,
           priceCaps ? tr("Purchase Price") : dash, priceCaps);
    m_loans->setVerticalHeaderLabels(titles);
    // As tall as its rows, no more.
    int height = m_loans->horizontalHeader()->sizeHint().height() + 2 * m_loans->frameWidth();
    // With a header of 24, a frame of 1 and rows of 30, the four rows give 24 + 2 + 120 = 146.
    height += m_loans->rowCount() * m_loans->verticalHeader()->defaultSectionSize();
    m_loans->setFixedHeight(height);

    if (!m_sizing) {
        m_result->setText(m_sizing.error());
        // Disabled along with the reason, and apply() checks this state again after its own
        // sizing.
        m_apply->setEnabled(false);
        return;
    }
    const Deal deal = currentDeal();
    const double loan = m_sizing->maximumLoan;
    // Price and loan fix the down payment: at a price of 1,000,000 a loan of 750,000 leaves
    // 250,000. apply() uses the same subtraction, so what is announced here is what gets stored.
    m_result->setText(tr("Apply sets the loan to %1 and the down payment to %2.")
                          .arg(wholeDollarText(loan), wholeDollarText(deal.purchasePrice - loan)));
    m_apply->setEnabled(true);
}

void LoanSizingSheet::apply()
{
    // Sized once more on the deal as it is now, so the loan always fits the deal it goes to.
    size();
    // If the deal can no longer be sized, size() has already shown why, and the sheet stays open
    // with the deal untouched.
    if (!m_sizing || !m_apply->isEnabled()) {
        return;
    }
    // Starts from the store's current deal and changes two fields only, so edits made elsewhere
    // while the sheet was open are kept. Loan and down payment together make up the purchase
    // price.
    Deal deal = currentDeal();
    deal.loanAmount = m_sizing->maximumLoan;
    deal.downPayment = deal.purchasePrice - m_sizing->maximumLoan;
    // The update stands between beginAction() and endAction(), which must stay paired, with no
    // return in between.
    m_dealStore.beginAction(tr("Apply Loan Size"));
    m_dealStore.updateDeal(deal);
    m_dealStore.endAction();
    // Closes the sheet as accepted only after the store has been given the deal.
    accept();
}

} // namespace glimmox
