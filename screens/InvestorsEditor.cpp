/*
 * Lets the user add, remove, edit and import investors without changing its own list directly.
 * Each way builds an altered copy of the investors in m_structure and hands it to tryCommit(),
 * which checks the whole structure and emits investorsCommitted(). The table follows only when
 * setSyndication() is called with the new list. An import runs from importInvestors() through a
 * pool thread to applyImport(), and m_importing keeps a second one from starting meanwhile.
 */
#include "screens/InvestorsEditor.h"

#include "screens/InvestorTableModel.h"
#include "store/DealCsvImport.h"
#include "store/DealFileManager.h"
#include "store/FileChooser.h"
#include "store/InvestorCsv.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtConcurrent/QtConcurrentRun>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmox {

namespace {

// The commitment a new investor starts with.
constexpr double newCommitment = 100000;

// With only an icon to show, the button uses its tool tip as its accessible name too. The icon
// takes its colour from the parent's palette, so the parent must not be null.
QToolButton* iconButton(const QString& icon, const QString& toolTip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(symbolIcon(icon, parent->palette().color(QPalette::ButtonText)));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(true);
    return button;
}

// Runs on a pool thread, so it touches no widget and hands a failure back as text for
// applyImport() to show.
std::expected<QList<Investor>, QString> readInvestorsFile(const QString& path)
{
    const std::expected<QByteArray, QString> bytes = readCsvFileToImport(path);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return readInvestorsCsv(*bytes);
}

} // namespace

InvestorsEditor::InvestorsEditor(QWidget* parent)
    : QWidget(parent)
    , m_model(new InvestorTableModel(this))
    , m_table(new QTableView(this))
    , m_add(iconButton(QStringLiteral("plus"), tr("Add Investor"), this))
    , m_remove(iconButton(QStringLiteral("trash"), tr("Remove Investor"), this))
    , m_import(new QPushButton(tr("Import Investors..."), this))
    , m_message(new QLabel(this))
    , m_empty(new QLabel(tr("No investors: the LPs are one account. Add investors or import "
                            "them from a CSV file of names and commitments."),
                         this))
{
    auto* title = new QLabel(tr("Investors"), this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);

    m_table->setModel(m_model);
    m_table->setAccessibleName(title->text());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Fixed rows keep their default height, which updateButtons() counts on when it works out the
    // height of the table.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_import->setAccessibleName(m_import->text());
    m_import->setToolTip(tr("Replace the investors with those of a CSV file of two columns, "
                            "name and commitment"));

    m_message->setWordWrap(true);
    // A message can quote what the user typed, and plain text keeps markup in it from being
    // interpreted.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAccessibleName(tr("Investors message"));
    QPalette colours = m_message->palette();
    colours.setColor(QPalette::WindowText, palette::red(palette()));
    m_message->setPalette(colours);
    m_message->hide();
    m_empty->setWordWrap(true);
    QPalette muted = m_empty->palette();
    muted.setColor(QPalette::WindowText, palette::secondaryText(palette()));
    m_empty->setPalette(muted);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(title);
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_import);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_table);
    layout->addWidget(m_empty);
    layout->addWidget(m_message);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_import);
    setTabOrder(m_import, m_table);

    connect(m_add, &QToolButton::clicked, this, &InvestorsEditor::addInvestor);
    connect(m_remove, &QToolButton::clicked, this, &InvestorsEditor::removeSelected);
    connect(m_import, &QPushButton::clicked, this, &InvestorsEditor::importInvestors);
    connect(m_model, &InvestorTableModel::editRequested, this, &InvestorsEditor::applyEdit);
    // Connected before a future is set, so the end of a read is not missed. The slot runs on the
    // editor's thread and may use widgets.
    connect(&m_reading, &QFutureWatcher<std::expected<QList<Investor>, QString>>::finished, this,
            &InvestorsEditor::applyImport);
    // The selection model exists only since setModel() above; a later setModel() would put another
    // in its place, without this connection.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &InvestorsEditor::updateButtons);
    connect(m_model, &QAbstractItemModel::modelReset, this, &InvestorsEditor::updateButtons);
    updateButtons();
}

InvestorsEditor::~InvestorsEditor()
{
    // The file is read on the pool; its answer has nowhere to go.
    m_reading.disconnect(this);
    // Waits so that no read outlives the editor; when none is running it returns at once.
    m_reading.waitForFinished();
}

void InvestorsEditor::setSyndication(const Syndication& syndication)
{
    // Compared before m_structure is overwritten below, after which there would be no difference
    // to find.
    const bool changed = syndication.investors != m_structure.investors;
    // A model reset clears the selection, so the row number is kept and selected again. After the
    // second of three investors is removed, this selects the one that moved up; after the last is
    // removed, nothing.
    const int selected =
        m_table->selectionModel()->hasSelection() ? m_table->currentIndex().row() : -1;
    // Must come before setInvestors(): its reset calls updateButtons(), which counts the investors
    // in m_structure.
    m_structure = syndication;
    // When only other terms of the structure changed, the table is left alone, and a cell being
    // edited stays open.
    if (changed || m_model->rowCount() != syndication.investors.size()) {
        m_model->setInvestors(syndication.investors, m_results);
        if (selected >= 0 && selected < m_model->rowCount()) {
            m_table->selectRow(selected);
        }
    }
}

void InvestorsEditor::setResults(const QList<InvestorResult>& results)
{
    // Kept because setSyndication() passes them on with each new list; the model decides whether
    // they fit it.
    m_results = results;
    m_model->setInvestors(m_structure.investors, results);
}

QString InvestorsEditor::message() const
{
    // Asks isHidden() and not isVisible(), which is also false for a shown label while its window
    // or tab is not on the screen.
    return m_message->isHidden() ? QString() : m_message->text();
}

void InvestorsEditor::showMessage(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

// Brings the buttons, the table's height and the choice between table and sentence in line with
// the current state. Model resets and selection changes call it by themselves, but a change of
// m_importing needs an explicit call.
void InvestorsEditor::updateButtons()
{
    m_add->setEnabled(m_structure.investors.size() < Syndication::maximumInvestorCount);
    m_remove->setEnabled(m_table->selectionModel()->hasSelection());
    m_import->setEnabled(!m_importing);
    // An empty table has no cells to read its headers through: a sentence says it instead.
    const bool empty = m_model->rowCount() == 0;
    m_table->setHidden(empty);
    m_empty->setHidden(!empty);
    // As tall as its rows, up to a dozen; a longer list scrolls inside the table.
    constexpr int shownRows = 12;
    // With a header of 24, a frame of 1 and rows of 30, three investors give 24 + 2 + 90 = 116;
    // twenty count as twelve.
    const int rows = std::min(m_model->rowCount(), shownRows);
    int height = m_table->horizontalHeader()->sizeHint().height() + 2 * m_table->frameWidth();
    height += rows * m_table->verticalHeader()->defaultSectionSize();
    m_table->setFixedHeight(height);
}

void InvestorsEditor::tryCommit(const QList<Investor>& investors)
{
    // The check runs on a copy, so m_structure keeps its investors whether the list is accepted or
    // refused.
    Syndication edited = m_structure;
    edited.investors = investors;
    if (const auto valid = validateSyndication(edited); !valid) {
        showMessage(valid.error().message());
        return;
    }
    showMessage({});
    emit investorsCommitted(investors);
}

void InvestorsEditor::addInvestor()
{
    QList<Investor> investors = m_structure.investors;
    // "Investor N", the first number no investor is named with.
    QString name;
    // Counting starts one past the number of investors, not at 1: with "Investor 1" and "Investor
    // 3" it tries 3, which is taken, and settles on 4. The loop ends, as a finite list can only
    // take so many names.
    for (qsizetype n = investors.size() + 1; name.isEmpty(); ++n) {
        const QString candidate = tr("Investor %1").arg(n);
        if (std::ranges::none_of(investors,
                                 [&](const Investor& i) { return i.name == candidate; })) {
            name = candidate;
        }
    }
    investors.append({name, newCommitment});
    tryCommit(investors);
    // Takes effect only if the commit has already brought the new row into the table. After a
    // refusal that row does not exist, and selectRow() does nothing.
    m_table->selectRow(static_cast<int>(investors.size() - 1));
}

void InvestorsEditor::removeSelected()
{
    if (!m_table->selectionModel()->hasSelection()) {
        return;
    }
    const int row = m_table->currentIndex().row();
    QList<Investor> investors = m_structure.investors;
    // The row comes from the table and the list from m_structure, so it is checked against the
    // list before use.
    if (row < 0 || row >= investors.size()) {
        return;
    }
    investors.removeAt(row);
    tryCommit(investors);
}

// The text comes from the model's editRequested(). Any column other than the name is read as the
// commitment, which holds because the model lets only these two be edited.
void InvestorsEditor::applyEdit(int row, int column, const QString& text)
{
    QList<Investor> investors = m_structure.investors;
    if (row < 0 || row >= investors.size()) {
        return;
    }
    // A reference into the local copy; m_structure still has the old values for the comparison
    // below.
    Investor& investor = investors[row];
    if (column == InvestorTableModel::NameColumn) {
        investor.name = text.trimmed();
    } else {
        const std::optional<double> amount = readDollarAmount(text);
        if (!amount) {
            showMessage(tr("The commitment is not a number: \"%1\"").arg(text));
            return;
        }
        investor.commitment = *amount;
    }
    // Closing a cell with its old value, such as 100000 typed over 100000, is no change and
    // commits nothing.
    if (investors.at(row) == m_structure.investors.at(row)) {
        return;
    }
    tryCommit(investors);
}

void InvestorsEditor::importInvestors()
{
    if (m_importing) {
        return;
    }
    FileChooser& chooser = m_chooser ? *m_chooser : DealFileManager::shared().fileChooser();
    const std::optional<QString> path =
        chooser.chooseOpenLocation(tr("Import Investors"), tr("CSV files (*.csv)"));
    // No path means that no file was chosen; the list and any message stay as they were.
    if (!path) {
        return;
    }
    // Set before updateButtons(), which disables the import button by it.
    m_importing = true;
    m_reading.setFuture(QtConcurrent::run(readInvestorsFile, *path));
    updateButtons();
}

void InvestorsEditor::applyImport()
{
    // Cleared before the result is looked at, so another import can start whether this one
    // succeeded or failed.
    m_importing = false;
    updateButtons();
    const std::expected<QList<Investor>, QString> read = m_reading.result();
    if (!read) {
        showMessage(read.error());
        return;
    }
    // The list read replaces the whole list, and is checked with the structure as it is now, not
    // as it was when the file was chosen.
    tryCommit(*read);
}

} // namespace glimmox
