/*
 * Drives the syndication tab through simulated clicks and keystrokes against a real deal store,
 * then compares what the tab shows with what the store holds and what the engine computes. A test
 * calls the fixture's show() first, which stores a deal, builds the view on it and waits for the
 * first calculation. From then on an edit goes from a widget to the store, and the store's signal
 * hands the deal back to the view. Stored structures can be checked right after an edit, while
 * cards, table and chart need waitForCalculation() first. Undo tests give the store their own
 * stack before show() and clear it afterwards, so that step counts start at zero.
 */
#include "screens/SyndicationView.h"

#include "engine/SyndicationWaterfall.h"
#include "screens/DistributionChart.h"
#include "screens/InvestorsEditor.h"
#include "screens/InvestorTableModel.h"
#include "screens/MetricCardView.h"
#include "screens/NumberField.h"
#include "screens/SyndicationEditor.h"
#include "screens/TabStatePages.h"
#include "store/DealStore.h"
#include "store/FileChooser.h"
#include "tests/support/ChartGeometry.h"
#include "tests/tabs/TabsTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <tuple>
#include <utility>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

// Holds one store and one view for each test. The view is built in show() and not in a
// constructor, because the deal's structure differs from test to test and an undo stack has to be
// set before the deal is added.
class SyndicationViewTest : public TabsTest
{
protected:
    // The worked deal in a store of its own, selected, its view on screen.
    void show(std::optional<Syndication> structure)
    {
        // Tests that work out expected figures call workedDeal(6) again and set the same
        // structure, so both sides start from equal input.
        Deal deal = workedDeal(6);
        deal.syndication = std::move(structure);
        m_store.addDeal(deal);
        // Adding the deal is itself a change to the store. Clearing the flag here means a later
        // hasUnsavedChanges() speaks for the test's own edit.
        m_store.setHasUnsavedChanges(false);
        m_view = std::make_unique<SyndicationView>(*m_store.selectedDeal(), m_store);
        // This connection closes the loop: without it an edit or an undo would reach the store but
        // the view would keep its old deal. The view is the context object, so the connection ends
        // with it. With no deal selected the view is left as it is.
        QObject::connect(&m_store, &DealStore::selectedDealChanged, m_view.get(), [this] {
            if (m_store.selectedDeal()) {
                m_view->setDeal(*m_store.selectedDeal());
            }
        });
        m_view->resize(1000, 900);
        m_view->show();
        waitForCalculation();
    }

    void waitForCalculation()
    {
        // The calculation finishes through the event loop, so the macro keeps processing events
        // while it polls, for up to ten seconds. On a timeout it returns from this helper only,
        // and the calling test goes on.
        QTRY_VERIFY_WITH_TIMEOUT(!m_view->isCalculating(), 10000);
        // Handles events still queued when the calculation ends, so that what they change is in
        // place before a test reads the widgets.
        QCoreApplication::processEvents();
    }

    // Needs a selected deal that has a structure, as neither is checked. The result refers into
    // the store, so a test that wants to compare before and after must take a copy.
    const Syndication& storedStructure() const { return *m_store.selectedDeal()->syndication; }

    // Types into a field as a user does and presses Return.
    static void type(NumberField* field, const QString& text, bool commit = true)
    {
        // Selecting all makes the first key replace the old value: typing 60 over 70 gives 60, not
        // 7060. With commit false the text stays in the field without Return, which lets a test
        // look at the state while typing.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        if (commit) {
            QTest::keyClick(field, Qt::Key_Return);
        }
    }

    // The store is declared before the view because members are destroyed in reverse order: the
    // view, which was built with a reference to the store, goes first.
    DealStore m_store;
    std::unique_ptr<SyndicationView> m_view;
};

// Answers every open panel with one file, and counts the panels.
class OneFileChooser final : public FileChooser
{
public:
    // Saving is answered like a cancelled panel.
    std::optional<QString> chooseSaveLocation(const QString&, const QString&, const QString&,
                                              const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseOpenLocation(const QString&, const QString&) override
    {
        ++asked;
        return path;
    }

    // Left unset, it answers as if the user cancelled. The investors test sets it before clicking
    // import.
    std::optional<QString> path;
    int asked = 0;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    // WriteOnly truncates, so writing to the same path again replaces the earlier contents, and
    // the file is closed when it goes out of scope. A failed ASSERT leaves only this function, not
    // the test that called it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads the display text of each column, so a comparison covers the formatting as well as the
// values.
QStringList rowTexts(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column) {
        texts.append(model.index(row, column).data().toString());
    }
    return texts;
}

// Joins title and value, so that one list comparison checks the cards' order, wording and figures
// together.
QStringList cardTexts(const SyndicationView& view)
{
    QStringList texts;
    for (const MetricCardView* card : view.cards()) {
        texts.append(card->title() + QStringLiteral(": ") + card->value());
    }
    return texts;
}

} // namespace

TEST_F(SyndicationViewTest, AddingTheStandardStructureGoesThroughTheStore)
{
    // Without a structure the tab offers the page with the add button in place of the editor.
    show(std::nullopt);
    EXPECT_TRUE(m_view->noStructurePage()->isVisible());
    EXPECT_FALSE(m_view->editor()->isVisible());
    EXPECT_EQ(m_view->addStructureButton()->accessibleName(),
              QStringLiteral("Add Syndication Structure"));
    render(*m_view, QStringLiteral("syndication-empty"));

    QTest::mouseClick(m_view->addStructureButton(), Qt::LeftButton);
    // The store already has the structure after the click, but result() and the cards need the
    // calculation to end.
    waitForCalculation();
    EXPECT_EQ(storedStructure(), Syndication::standard());
    EXPECT_TRUE(m_store.hasUnsavedChanges());
    EXPECT_FALSE(m_view->noStructurePage()->isVisible());
    EXPECT_TRUE(m_view->editor()->isVisible());
    ASSERT_TRUE(m_view->result().has_value());
    EXPECT_EQ(m_view->cards().size(), 7);

    QTest::mouseClick(m_view->editor()->removeStructureButton(), Qt::LeftButton);
    // Read through the deal and not through storedStructure(), which would dereference the
    // structure that has just been removed.
    EXPECT_FALSE(m_store.selectedDeal()->syndication.has_value());
    EXPECT_TRUE(m_view->noStructurePage()->isVisible());
}

TEST_F(SyndicationViewTest, CardsChartAndTableShowTheEnginesWaterfall)
{
    const Syndication structure{.lpEquityShare = 90,
                                .acquisitionFeeRate = 2,
                                .assetManagementFeeRate = 1,
                                .tiers = {{8, 90}, {13, 80}},
                                .residualLpShare = 70};
    // The result is asserted before anything is read from it, and the calculation's own error is
    // printed if there is none.
    show(structure);
    ASSERT_TRUE(m_view->result().has_value())
        << m_view->calculationError().value_or(QString()).toStdString();
    Deal deal = workedDeal(6);
    deal.syndication = structure;
    // Rates and multiples are formatted from a separate engine run, while the profits and the
    // promote are fixed amounts. A change in the engine's money figures therefore fails here even
    // if the tab shows the engine's new result faithfully.
    const auto expected = FinancialCalculator::calculateSyndication(deal);
    ASSERT_TRUE(expected.has_value());

    EXPECT_EQ(
        cardTexts(*m_view),
        (QStringList{
            QStringLiteral("LP IRR: ") + percentText(*expected->lpIrr, 1),
            QStringLiteral("LP Equity Multiple: ") + fixedText(*expected->lpEquityMultiple, 2) +
                QStringLiteral("x"),
            QStringLiteral("LP Total Profit: $56,045"),
            QStringLiteral("GP IRR: ") + percentText(*expected->gpIrr, 1),
            QStringLiteral("GP IRR excl. Fees: ") + percentText(*expected->gpIrrExcludingFees, 1),
            QStringLiteral("GP Total Profit: $20,659"), QStringLiteral("Promote: $6,226")}));

    const QTableView* table = m_view->table();
    ASSERT_EQ(table->model()->rowCount(), 6);
    // Five leading columns, then an LP and a GP column for each of the two tiers and for the
    // residual, then four closing ones: 15 in all. Tier 1 starts at column 5, tier 2 at 7 and the
    // residual at 9, so the residual's GP is column 10. Adding a tier moves every later index by
    // two.
    ASSERT_EQ(table->model()->columnCount(), 5 + 2 * 3 + 4);
    EXPECT_EQ(table->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("Tier 1 IRR LP"));
    EXPECT_EQ(table->model()->headerData(10, Qt::Horizontal).toString(),
              QStringLiteral("Residual GP"));
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("Year 0"));
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), QStringLiteral("$6,000"))
        << "the acquisition fee";
    EXPECT_EQ(table->model()->index(0, 3).data().toString(), QStringLiteral("$59,400"));
    // Year 0 is the LPs' contribution seen as a net flow: 90% of the 66,000 equity is 59,400,
    // shown negative and in red.
    EXPECT_EQ(table->model()->index(0, 13).data().toString(), QStringLiteral("$-59,400"));
    EXPECT_EQ(colorName(table->model()->index(0, 13).data(Qt::ForegroundRole).value<QColor>()),
              QStringLiteral("red"));
    EXPECT_EQ(table->model()->index(5, 11).data().toString(), QStringLiteral("$93,961"));

    // Year 0 distributes nothing: its bar is the equity coming in, below the zero line, the
    // LPs' 59,400 and the GP's 6,600. Year 5's bar stacks the LPs' 93,961 and the GP's 17,358.
    const DistributionChart* chart = m_view->chart();
    glimmox::chartcheck::expectChartReads(*chart, "the tab at 1000 x 900");
    // Dividing a height in pixels by the scale gives dollars back, so a tolerance of 1 / scale is
    // one pixel. The whole bar gets two pixels, as it is made of two parts.
    EXPECT_EQ(chart->valueLabel(0), QStringLiteral("$-66,000"));
    EXPECT_EQ(chart->barRect(0, 0).top(), chart->zeroY());
    EXPECT_NEAR(chart->barRect(0, 0).height() / chart->scale(), 66000, 2 / chart->scale());
    // A QRect's bottom() is its last row of pixels, top + height - 1. Adding one gives the edge
    // where the zero line or the next part begins.
    EXPECT_EQ(chart->barRect(5, 0).bottom() + 1, chart->zeroY());
    EXPECT_NEAR(chart->partRect(5, 0, 0).height() / chart->scale(), 93961, 1 / chart->scale());
    EXPECT_NEAR(chart->partRect(5, 0, 1).height() / chart->scale(), 17358, 1 / chart->scale());
    EXPECT_EQ(chart->partRect(5, 0, 1).bottom() + 1, chart->partRect(5, 0, 0).top())
        << "the GP's part on top of the LPs'";
    // A part this small may be drawn taller than its amount, so it is checked against the minimum
    // height and not against the scale.
    EXPECT_GE(chart->partRect(1, 0, 1).height(), BarChart::minimumPartHeight)
        << "small shares stay visible";
    render(*m_view, QStringLiteral("syndication-results"));
}

// Tab walks the editor as it reads, through every tier, to the residual share and the buttons,
// also after a tier is added.
TEST_F(SyndicationViewTest, TabReachesEveryFieldOfTheEditorInOrder)
{
    show(Syndication::standard());
    // Keyboard focus exists only in an active window. Without this wait focusWidget() could be
    // null and the walk would have nowhere to send its Tab keys.
    m_view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    SyndicationEditor* editor = m_view->editor();
    QTest::mouseClick(editor->addTierButton(), Qt::LeftButton);
    ASSERT_EQ(editor->tierCount(), 2);
    // The list is built after the click because it names the widgets of the second tier's row.
    // Rows are counted from 0 here, while their accessible names count from 1.
    const QList<QWidget*> expected{editor->lpEquityShareField(),
                                   editor->acquisitionFeeField(),
                                   editor->assetManagementFeeField(),
                                   editor->gpCapitalBox(),
                                   editor->tierKindBox(0),
                                   editor->hurdleField(0),
                                   editor->tierLpShareField(0),
                                   editor->removeTierButton(0),
                                   editor->tierKindBox(1),
                                   editor->hurdleField(1),
                                   editor->tierLpShareField(1),
                                   editor->removeTierButton(1),
                                   editor->residualLpShareField(),
                                   editor->addTierButton(),
                                   editor->removeStructureButton()};
    editor->lpEquityShareField()->setFocus(Qt::TabFocusReason);
    // The starting field is the first entry, so 15 widgets take 14 presses of Tab.
    QList<QWidget*> walked{QApplication::focusWidget()};
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget());
    }
    // Compared after the walk is complete, so one wrong stop is reported by position and name
    // without cutting the walk short.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(walked.at(i), expected.at(i))
            << i << ": " << (walked.at(i) ? walked.at(i)->accessibleName().toStdString() : "none");
    }
}

TEST_F(SyndicationViewTest, EditsAreCheckedAsTypedAndStoredOnlyWhenValid)
{
    show(Syndication::standard());
    SyndicationEditor* editor = m_view->editor();
    ASSERT_TRUE(editor->messageLabel()->isHidden());

    // Live: the message appears while typing, before anything is committed.
    type(editor->residualLpShareField(), QStringLiteral("170"), false);
    // The text passes through 1 and 17, which are both in range; only the last key makes it 170
    // and brings up the message.
    EXPECT_EQ(editor->validationMessage(),
              QStringLiteral("Residual LP share must be between 0% and 100%"));
    EXPECT_TRUE(editor->messageLabel()->isVisible());
    QTest::keyClick(editor->residualLpShareField(), Qt::Key_Return);
    EXPECT_EQ(storedStructure(), Syndication::standard()) << "an invalid structure changes nothing";
    render(*m_view, QStringLiteral("syndication-invalid"));

    type(editor->residualLpShareField(), QStringLiteral("60"));
    EXPECT_TRUE(editor->validationMessage().isEmpty());
    EXPECT_EQ(storedStructure().residualLpShare, 60);
    EXPECT_TRUE(m_store.hasUnsavedChanges());

    // Tiers as rows: added after the last, removed by their own button.
    QTest::mouseClick(editor->addTierButton(), Qt::LeftButton);
    ASSERT_EQ(editor->tierCount(), 2);
    // The new tier continues from the last one: a hurdle of 13 above 8, and an LP share of 80
    // below 90.
    EXPECT_EQ(storedStructure().tiers, (QList<SyndicationTier>{{8, 90}, {13, 80}}));
    EXPECT_EQ(editor->removeTierButton(1)->accessibleName(), QStringLiteral("Remove Tier 2"));
    EXPECT_EQ(editor->removeTierButton(1)->toolTip(), QStringLiteral("Remove Tier 2"));
    EXPECT_EQ(editor->hurdleField(1)->accessibleName(), QStringLiteral("Tier 2 Hurdle"));

    // 7 lies within the allowed range but below tier 1's hurdle of 8, so it breaks the ascending
    // order. Return is pressed and the store still keeps 13.
    type(editor->hurdleField(1), QStringLiteral("7"));
    EXPECT_EQ(editor->validationMessage(),
              QStringLiteral("Tier hurdles must ascend between -99% and 100%"));
    EXPECT_EQ(storedStructure().tiers[1].hurdle, 13);
    type(editor->hurdleField(1), QStringLiteral("15"));
    EXPECT_EQ(storedStructure().tiers[1].hurdle, 15);

    QTest::mouseClick(editor->removeTierButton(0), Qt::LeftButton);
    ASSERT_EQ(editor->tierCount(), 1);
    EXPECT_EQ(storedStructure().tiers, (QList<SyndicationTier>{{15, 80}}))
        << "the rows below move up";

    // One tier is left, so four clicks reach the maximum of five and the last two land on a
    // disabled button. The table then has six pairs of columns, five tiers and the residual: 5 +
    // 12 + 4 = 21.
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(editor->addTierButton(), Qt::LeftButton);
    }
    EXPECT_EQ(editor->tierCount(), Syndication::maximumTierCount);
    EXPECT_FALSE(editor->addTierButton()->isEnabled());
    waitForCalculation();
    EXPECT_EQ(m_view->table()->model()->columnCount(), 5 + 2 * 6 + 4);
}

TEST_F(SyndicationViewTest, AFigureWithoutValueShowsItsReasonAndAFailureOffersRetry)
{
    // With all equity and all residual going to the LPs, the GP's cash flows have no positive and
    // no negative amount, and an IRR needs both. The card shows a dash and gives the engine's
    // reason as its tooltip, while the other results still stand.
    show(Syndication{.lpEquityShare = 100, .residualLpShare = 100});
    ASSERT_EQ(m_view->cards().size(), 7);
    // The GP brings nothing and takes no fees: neither of its rates exists.
    for (const auto& [index, title] : {std::pair{3, "GP IRR"}, std::pair{4, "GP IRR excl. Fees"}}) {
        const MetricCardView* gpIrr = m_view->cards()[index];
        EXPECT_EQ(gpIrr->title(), QString::fromUtf8(title));
        EXPECT_EQ(gpIrr->value(), QStringLiteral("\u2014"));
        EXPECT_EQ(
            gpIrr->toolTip(),
            QStringLiteral("Invalid input: IRR requires both positive and negative cash flows"));
    }

    // A deal its own validation refuses: the deal's message, and Retry runs it again.
    Deal broken = *m_store.selectedDeal();
    broken.holdPeriod = 0;
    m_store.updateDeal(broken);
    waitForCalculation();
    EXPECT_TRUE(m_view->errorPage()->isVisible());
    EXPECT_EQ(m_view->errorPage()->message(),
              QStringLiteral("Invalid input: Hold period must be between 1 and 50 years"));
    // Created after the failed run has ended, so the one signal it counts belongs to the retry.
    // The deal is still invalid, which is why the error page must be there again afterwards.
    QSignalSpy finished(m_view.get(), &SyndicationView::calculationFinished);
    QTest::mouseClick(m_view->errorPage()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    EXPECT_TRUE(m_view->errorPage()->isVisible());
}

// Each kind offers its own two fields under its own labels; choosing a kind, a value of its
// fields or the GP capital is one change of the store, undone as one.
TEST_F(SyndicationViewTest, TierKindsOfferTheirOwnFieldsAndEveryEditIsUndoable)
{
    QUndoStack undo;
    m_store.setUndoStack(&undo);
    show(Syndication::standard());
    // Drops any steps left from setting up the deal. The loop at the end can then undo everything
    // and stop at the standard structure, with the deal still in the store.
    undo.clear();
    SyndicationEditor* editor = m_view->editor();
    QComboBox* kind = editor->tierKindBox(0);
    ASSERT_EQ(kind->count(), 4);
    EXPECT_EQ(kind->accessibleName(), QStringLiteral("Tier 1 Kind"));

    // One kind of tier: its index in the box, the labels of its two fields, the text typed into
    // the first and the tier expected in the store. Members that an expected tier does not name
    // stay at their defaults, so the rate of 6 from the first case must not carry over into the
    // second.
    struct Case
    {
        int index;
        QString kindText;
        QString first;
        QString second;
        QString typed;
        SyndicationTier stored;
    };
    const QList<Case> cases{
        {1,
         QStringLiteral("Preferred Return"),
         QStringLiteral("Rate"),
         QStringLiteral("LP Share"),
         QStringLiteral("6"),
         {.lpShare = 90, .kind = TierKind::pref, .rate = 6}},
        {2,
         QStringLiteral("Equity Multiple"),
         QStringLiteral("Multiple"),
         QStringLiteral("LP Share"),
         QStringLiteral("1.5"),
         {.lpShare = 90, .kind = TierKind::multiple, .multiple = 1.5}},
        {3,
         QStringLiteral("Catch-Up"),
         QStringLiteral("GP Share"),
         QStringLiteral("Target"),
         QStringLiteral("50"),
         {.kind = TierKind::catchUp, .gpShare = 50, .target = 20}},
        {0,
         QStringLiteral("IRR Hurdle"),
         QStringLiteral("Hurdle"),
         QStringLiteral("LP Share"),
         QStringLiteral("9"),
         {.hurdle = 9, .lpShare = 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kindText.toStdString());
        const int before = undo.count();
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user. The test emits it by hand to stand in for that choice.
        kind->setCurrentIndex(c.index);
        emit kind->activated(c.index);
        EXPECT_EQ(kind->currentText(), c.kindText);
        // hurdleField() is the row's first field and tierLpShareField() its second, whatever the
        // kind. For a catch-up they carry the GP share and the target.
        EXPECT_EQ(editor->hurdleField(0)->accessibleName(), QStringLiteral("Tier 1 ") + c.first);
        EXPECT_EQ(editor->tierLpShareField(0)->accessibleName(),
                  QStringLiteral("Tier 1 ") + c.second);
        EXPECT_TRUE(editor->hurdleField(0)->isVisible());
        EXPECT_EQ(storedStructure().tiers.first().kind, c.stored.kind);
        type(editor->hurdleField(0), c.typed);
        EXPECT_TRUE(editor->validationMessage().isEmpty())
            << editor->validationMessage().toStdString();
        EXPECT_EQ(storedStructure().tiers.first(), c.stored);
        EXPECT_EQ(undo.count(), before + 2) << "the kind, then the value";
    }

    // A catch-up the GP's share cannot carry is refused with the engine's message.
    kind->setCurrentIndex(3);
    emit kind->activated(3);
    type(editor->hurdleField(0), QStringLiteral("25"));
    EXPECT_FALSE(editor->validationMessage().isEmpty());
    // Choosing the kind again starts at a GP share of 100, not at the 50 typed in the loop, and
    // the refused 25 leaves that in place.
    EXPECT_EQ(storedStructure().tiers.first().gpShare, 100) << "the refused value is not stored";

    QComboBox* gpCapital = editor->gpCapitalBox();
    EXPECT_EQ(gpCapital->accessibleName(), QStringLiteral("GP Capital"));
    gpCapital->setCurrentIndex(1);
    emit gpCapital->activated(1);
    EXPECT_EQ(storedStructure().gpCapital, GpCapital::carvedOut);
    waitForCalculation();
    EXPECT_EQ(m_view->table()->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("Tier 1 Catch-Up LP"));
    render(*m_view, QStringLiteral("syndication-kinds"));

    // Undo changes the store alone; the box follows because the store's signal passes the deal
    // back to the view.
    undo.undo();
    EXPECT_EQ(storedStructure().gpCapital, GpCapital::pariPassu);
    EXPECT_EQ(gpCapital->currentIndex(), 0) << "the editor shows the structure undone";
    while (undo.canUndo()) {
        undo.undo();
    }
    EXPECT_EQ(storedStructure(), Syndication::standard());
    EXPECT_EQ(m_view->editor()->tierKindBox(0)->currentIndex(), 0);
}

// The investors table: added, edited in place, removed and imported, each change one step of
// the store's undo; what the structure's rules refuse shows their message and changes nothing;
// each investor's figures are the waterfall's.
TEST_F(SyndicationViewTest, InvestorsAreEditedAsOneUndoableStepEachAndShowTheirAccounts)
{
    QUndoStack undo;
    m_store.setUndoStack(&undo);
    show(Syndication::standard());
    m_view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    // From here on the stack's count is the number of accepted investor edits. QUndoStack::count()
    // includes undone steps, so the counts are compared before anything is undone.
    undo.clear();
    InvestorsEditor* investors = m_view->investorsEditor();
    // Taken once and read until the end of the test, so the table has to keep the same model
    // through every edit, import and undo.
    const QAbstractItemModel& model = *investors->table()->model();
    EXPECT_EQ(investors->addButton()->accessibleName(), investors->addButton()->toolTip());
    EXPECT_EQ(investors->addButton()->toolTip(), QStringLiteral("Add Investor"));
    EXPECT_EQ(investors->removeButton()->accessibleName(), QStringLiteral("Remove Investor"));
    EXPECT_EQ(investors->importButton()->accessibleName(), QStringLiteral("Import Investors..."));
    EXPECT_FALSE(investors->removeButton()->isEnabled()) << "nothing selected";

    QTest::mouseClick(investors->addButton(), Qt::LeftButton);
    QTest::mouseClick(investors->addButton(), Qt::LeftButton);
    EXPECT_EQ(storedStructure().investors,
              (QList<Investor>{{QStringLiteral("Investor 1"), 100000},
                               {QStringLiteral("Investor 2"), 100000}}));
    EXPECT_EQ(undo.count(), 2);

    // In place, as a user edits: the cell, F2, the text, Return.
    const auto edit = [&](int row, int column, const QString& text) {
        QTableView* table = investors->table();
        table->setFocus();
        table->setCurrentIndex(model.index(row, column));
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, table) << "an editor opened";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits what Return ends a moment later, as the events come.
        QCoreApplication::processEvents();
    };
    edit(0, InvestorTableModel::NameColumn, QStringLiteral("Ann"));
    edit(1, InvestorTableModel::CommitmentColumn, QStringLiteral("$300,000"));
    EXPECT_EQ(
        storedStructure().investors,
        (QList<Investor>{{QStringLiteral("Ann"), 100000}, {QStringLiteral("Investor 2"), 300000}}));
    EXPECT_EQ(undo.count(), 4);
    waitForCalculation();
    Deal deal = *m_store.selectedDeal();
    const auto expected = FinancialCalculator::calculateSyndication(deal);
    ASSERT_TRUE(expected.has_value() && expected->investors.size() == 2);
    const InvestorResult& second = expected->investors[1];
    // The share is this investor's part of all commitments: 300,000 of 400,000 is 75.0%.
    EXPECT_EQ(rowTexts(model, 1),
              (QStringList{QStringLiteral("Investor 2"), QStringLiteral("$300,000"),
                           QStringLiteral("75.0%"), percentText(*second.irr, 1),
                           fixedText(*second.equityMultiple, 2) + QStringLiteral("x"),
                           wholeDollarText(second.profit)}));
    render(*m_view, QStringLiteral("syndication-investors"));

    // Refused: the structure's own message, the store untouched.
    const Syndication before = storedStructure();
    // All four edits go to row 0, so "Investor 2" clashes with the name in row 1. "0" is a number
    // that breaks a rule of the structure, while "lots" is not a number at all and is quoted back
    // in its message.
    for (const auto& [column, text, message] :
         {std::tuple{InvestorTableModel::NameColumn, "Investor 2", "Investor names must be unique"},
          std::tuple{InvestorTableModel::NameColumn, " ", "Investor names must not be empty"},
          std::tuple{InvestorTableModel::CommitmentColumn, "0",
                     "Investor commitments must be above $0"},
          std::tuple{InvestorTableModel::CommitmentColumn, "lots",
                     "The commitment is not a number: \"lots\""}}) {
        SCOPED_TRACE(text);
        edit(0, column, QString::fromUtf8(text));
        EXPECT_EQ(investors->message(), QString::fromUtf8(message));
        EXPECT_EQ(storedStructure(), before);
    }
    EXPECT_EQ(undo.count(), 4);

    investors->table()->selectRow(0);
    ASSERT_TRUE(investors->removeButton()->isEnabled());
    QTest::mouseClick(investors->removeButton(), Qt::LeftButton);
    EXPECT_TRUE(investors->message().isEmpty()) << "a change accepted clears the message";
    EXPECT_EQ(storedStructure().investors,
              (QList<Investor>{{QStringLiteral("Investor 2"), 300000}}));

    // Import: a bad line refused by its number, nothing changed; a good file replaces the list
    // in one step.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OneFileChooser chooser;
    chooser.path = folder.filePath(QStringLiteral("investors.csv"));
    investors->setFileChooser(&chooser);
    writeFile(*chooser.path, "name,commitment\nBea,500000\nCy,zero\n");
    QTest::mouseClick(investors->importButton(), Qt::LeftButton);
    // The import runs on after the click, so message and list are read once it has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!investors->isImporting(), 10000);
    EXPECT_EQ(investors->message(),
              QStringLiteral("Line 3: the commitment is not a number: \"zero\""));
    EXPECT_EQ(storedStructure().investors.size(), 1);
    const int steps = undo.count();
    // The amount contains a comma, so it is quoted to remain one CSV field.
    writeFile(*chooser.path, "name,commitment\nBea,500000\nCy,\"$250,000\"\n");
    QTest::mouseClick(investors->importButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!investors->isImporting(), 10000);
    EXPECT_TRUE(investors->message().isEmpty()) << investors->message().toStdString();
    EXPECT_EQ(storedStructure().investors,
              (QList<Investor>{{QStringLiteral("Bea"), 500000}, {QStringLiteral("Cy"), 250000}}));
    // Replacing one investor with two is a single step, so one undo brings back the list of one.
    EXPECT_EQ(undo.count(), steps + 1);
    EXPECT_EQ(chooser.asked, 2);

    undo.undo();
    EXPECT_EQ(model.rowCount(), 1) << "the table follows the structure undone";
    while (undo.canUndo()) {
        undo.undo();
    }
    EXPECT_EQ(storedStructure(), Syndication::standard());
    EXPECT_EQ(model.rowCount(), 0);
}

// The editor with a tier of every kind and the investors fits the tab at the common window
// sizes: nothing of it is cut at the right.
TEST_F(SyndicationViewTest, TheEditorFitsTheTabAtCommonSizes)
{
    // Uses all four kinds, because each gives its row different fields and labels, and adds
    // investors so that their table is filled too.
    Syndication structure{
        .lpEquityShare = 90,
        .tiers = {{.lpShare = 90, .kind = TierKind::pref, .rate = 8},
                  {.lpShare = 100, .kind = TierKind::catchUp, .gpShare = 100, .target = 20},
                  {.lpShare = 80, .kind = TierKind::multiple, .multiple = 2},
                  {.hurdle = 15, .lpShare = 70}},
        .residualLpShare = 60,
        .gpCapital = GpCapital::carvedOut,
        .investors = {{QStringLiteral("Ann Lee"), 300000}, {QStringLiteral("Bo Ray"), 100000}}};
    show(structure);
    ASSERT_TRUE(m_view->result().has_value());
    for (const QSize size : {QSize(1024, 768), QSize(1440, 900)}) {
        SCOPED_TRACE(size.width());
        m_view->resize(size);
        // Lets the layout settle after the resize; positions read before that could belong to the
        // old size.
        QCoreApplication::processEvents();
        SyndicationEditor* editor = m_view->editor();
        const QWidget* last = editor->removeTierButton(editor->tierCount() - 1);
        // The button's right edge in the view's coordinates. Its width as x is one past its last
        // pixel, so being equal to the view's width still means that it fits.
        const QPoint right = last->mapTo(m_view.get(), QPoint(last->width(), 0));
        EXPECT_LE(right.x(), size.width()) << "the tier rows fit";
        EXPECT_LE(m_view->investorsEditor()->importButton()->mapTo(m_view.get(), QPoint()).x() +
                      m_view->investorsEditor()->importButton()->width(),
                  size.width());
        render(*m_view, QStringLiteral("syndication-%1").arg(size.width()));
    }
}
