#include "screens/RiskView.h"

#include "screens/RiskHistogramChart.h"
#include "tests/tabs/TabsTestSupport.h"
#include "widgets/WholeNumberSpinBox.h"

#include <memory>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

// A run the test reports on and finishes by hand; each call is one pending future.
class ManualRun
{
public:
    struct Call
    {
        Deal deal;
        std::int64_t paths = 0;
        std::int64_t seed = 0;
        QPromise<RiskView::Outcome> promise;
    };

    QFuture<RiskView::Outcome> operator()(const Deal& deal, std::int64_t paths, std::int64_t seed)
    {
        auto call = std::make_shared<Call>();
        call->deal = deal;
        call->paths = paths;
        call->seed = seed;
        call->promise.start();
        call->promise.setProgressRange(0, int(paths));
        m_calls.append(call);
        return call->promise.future();
    }

    qsizetype callCount() const { return m_calls.size(); }
    Call& call(qsizetype index) { return *m_calls.at(index); }
    void finish(qsizetype index, const RiskView::Outcome& outcome)
    {
        Call& c = call(index);
        c.promise.addResult(outcome);
        c.promise.finish();
    }

private:
    QList<std::shared_ptr<Call>> m_calls;
};

RiskHistogram bins(std::initializer_list<std::int64_t> counts)
{
    return {.low = -5, .high = 20, .counts = counts};
}

RiskPercentiles percentiles(double p5, double p25, double p50, double p75, double p95)
{
    return {.p5 = p5, .p25 = p25, .p50 = p50, .p75 = p75, .p95 = p95};
}

RiskSummary syndicatedSummary()
{
    return {.paths = 200,
            .failedPaths = 3,
            .failures = {{u"The hold period must be at least 1 year"_s, 3}},
            .discountRate = 8,
            .hurdle = 8,
            .irr = percentiles(-2.5, 4, 8.25, 11, 15.5),
            .npv = percentiles(-40000, -5000, 12000, 30000, 61000.6),
            .equityMultiple = percentiles(0.9, 1.2, 1.55, 1.8, 2.25),
            .lpIrr = percentiles(-3, 3.5, 7.5, 10, 14),
            .lpMultiple = percentiles(0.85, 1.1, 1.45, 1.7, 2.1),
            .probabilityOfLoss = 0.075,
            .probabilityBelowDiscount = 0.48,
            .probabilityBelowHurdle = 0.52,
            .irrHistogram = bins({1, 4, 0, 9, 2}),
            .lpIrrHistogram = bins({2, 6, 3})};
}

Deal syndicatedDeal()
{
    Deal deal = workedDeal(6);
    deal.syndication = Syndication::standard();
    return deal;
}

class RiskViewTest : public TabsTest
{
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        makeView(syndicatedDeal());
    }

    void makeView(const Deal& deal)
    {
        m_view = std::make_unique<RiskView>(deal);
        m_view->setRun([this](const Deal& d, std::int64_t paths, std::int64_t seed) {
            return m_run(d, paths, seed);
        });
        m_view->resize(1024, 768);
        m_view->show();
    }

    void startRun(int paths, int seed)
    {
        m_view->pathsField()->setValue(paths);
        m_view->seedField()->setValue(seed);
        QTest::mouseClick(m_view->runButton(), Qt::LeftButton);
    }

    QString cell(int row, int column) const
    {
        return m_view->percentilesTable()->item(row, column)->text();
    }

    QStringList rowNames() const
    {
        QStringList names;
        for (int row = 0; row < m_view->percentilesTable()->rowCount(); ++row) {
            names.append(m_view->percentilesTable()->verticalHeaderItem(row)->text());
        }
        return names;
    }

    // Whether the controls are those of a run under way (or, false, of none).
    void expectRunning(bool running) const
    {
        EXPECT_EQ(m_view->isRunning(), running);
        EXPECT_EQ(m_view->runButton()->isEnabled(), !running);
        EXPECT_EQ(m_view->cancelButton()->isEnabled(), running);
        EXPECT_EQ(m_view->pathsField()->isEnabled(), !running);
        EXPECT_EQ(m_view->seedField()->isEnabled(), !running);
    }

    ManualRun m_run;
    std::unique_ptr<RiskView> m_view;
};

// A seed the deal keeps beyond an int's range is shown and run as it is, as glimmox risk runs
// it: a clamped one would give another run's figures.
TEST_F(RiskViewTest, ASeedBeyondAnIntIsRunAsTheDealKeepsIt)
{
    Deal deal = syndicatedDeal();
    constexpr std::int64_t seed = 5'000'000'000'123;
    deal.risk = RiskInputs{.seed = seed};
    makeView(deal);
    EXPECT_EQ(m_view->seedField()->value(), seed);
    EXPECT_EQ(m_view->seedField()->text(), u"5000000000123"_s);
    QTest::mouseClick(m_view->runButton(), Qt::LeftButton);
    ASSERT_EQ(m_run.callCount(), 1);
    EXPECT_EQ(m_run.call(0).seed, seed);
}

// A run of 200 paths: the fields' paths and seed go to the run, its progress fills the bar,
// and its figures fill the table, the chances and the histograms, with the failed paths told.
TEST_F(RiskViewTest, RunShowsItsProgressThenItsFigures)
{
    expectRunning(false);
    EXPECT_EQ(m_view->pathsField()->value(), RiskInputs::defaultPaths);
    EXPECT_EQ(m_view->seedField()->value(), 1);

    startRun(200, 7);
    ASSERT_EQ(m_run.callCount(), 1);
    EXPECT_EQ(m_run.call(0).paths, 200);
    EXPECT_EQ(m_run.call(0).seed, 7);
    EXPECT_EQ(m_run.call(0).deal, m_view->deal());
    expectRunning(true);
    EXPECT_EQ(m_view->statusLabel()->text(), u"Running 200 paths..."_s);

    m_run.call(0).promise.setProgressValue(50);
    QTRY_COMPARE(m_view->progressBar()->value(), 50);
    EXPECT_EQ(m_view->progressBar()->maximum(), 200);

    QSignalSpy finished(m_view.get(), &RiskView::runFinished);
    m_run.finish(0, syndicatedSummary());
    QTRY_COMPARE(finished.count(), 1);
    expectRunning(false);
    ASSERT_TRUE(m_view->summary().has_value());

    EXPECT_EQ(rowNames(), (QStringList{u"IRR"_s, u"NPV"_s, u"Equity Multiple"_s, u"LP IRR"_s,
                                       u"LP Multiple"_s}));
    struct Case
    {
        int row;
        int column;
        QString text;
    };
    for (const Case& c : {Case{0, 0, u"-2.5%"_s}, Case{0, 2, u"8.2%"_s}, Case{0, 4, u"15.5%"_s},
                          Case{1, 0, u"$-40,000"_s}, Case{1, 4, u"$61,000"_s},
                          Case{2, 2, u"1.55x"_s}, Case{3, 1, u"3.5%"_s}, Case{4, 4, u"2.10x"_s}}) {
        EXPECT_EQ(cell(c.row, c.column), c.text) << c.row << ", " << c.column;
    }
    EXPECT_EQ(m_view->lossLabel()->text(), u"7.5%"_s);
    EXPECT_EQ(m_view->irrBelowDiscountLabel()->text(), u"48.0%"_s);
    EXPECT_EQ(m_view->lpIrrBelowHurdleLabel()->text(), u"52.0%"_s);
    EXPECT_EQ(m_view->irrHistogram()->histogram().counts, syndicatedSummary().irrHistogram->counts);
    EXPECT_EQ(m_view->lpIrrHistogram()->histogram().counts,
              syndicatedSummary().lpIrrHistogram->counts);
    EXPECT_TRUE(m_view->lpIrrHistogram()->isVisible());
    EXPECT_EQ(m_view->statusLabel()->text(),
              u"200 paths run, 3 of them failed to calculate. The hold period must be at least 1 "
              u"year (3 paths)"_s);

    // The bars stand in proportion to their counts, the fullest one the plot's height.
    const RiskHistogramChart* histogram = m_view->irrHistogram();
    EXPECT_DOUBLE_EQ(histogram->barRect(3).height() * 4, histogram->barRect(1).height() * 9);
    EXPECT_EQ(histogram->barRect(2).height(), 0);
    EXPECT_LT(histogram->barRect(0).right(), histogram->barRect(1).left() + 1);
    render(*m_view, u"risk"_s);
}

// Cancel and a changed deal both stop the run under way; what the stopped run still delivers
// is never shown, and the next run is the changed deal's.
TEST_F(RiskViewTest, CancelOrAChangedDealStopsTheRunUnderWay)
{
    QSignalSpy finished(m_view.get(), &RiskView::runFinished);

    startRun(200, 1);
    QTest::mouseClick(m_view->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(m_run.call(0).promise.isCanceled());
    expectRunning(false);
    EXPECT_EQ(m_view->statusLabel()->text(), u"The run was cancelled."_s);
    m_run.finish(0, syndicatedSummary());
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_view->summary().has_value());
    EXPECT_EQ(finished.count(), 0);

    startRun(200, 1);
    ASSERT_EQ(m_run.callCount(), 2);
    Deal changed = m_view->deal();
    changed.monthlyRent += 100;
    m_view->setDeal(changed);
    EXPECT_TRUE(m_run.call(1).promise.isCanceled());
    expectRunning(false);
    EXPECT_TRUE(m_view->statusLabel()->text().startsWith(u"The deal changed"_s));
    m_run.finish(1, syndicatedSummary());
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_view->summary().has_value());
    EXPECT_EQ(m_view->percentilesTable()->item(0, 0)->text(), u"—"_s);

    startRun(200, 1);
    ASSERT_EQ(m_run.callCount(), 3);
    EXPECT_EQ(m_run.call(2).deal, changed);
    m_run.finish(2, syndicatedSummary());
    QTRY_COMPARE(finished.count(), 1);
    EXPECT_TRUE(m_view->summary().has_value());

    // Figures shown go with a changed deal, as they are no longer its own.
    changed.monthlyRent += 100;
    m_view->setDeal(changed);
    EXPECT_FALSE(m_view->summary().has_value());
    EXPECT_EQ(m_view->lossLabel()->text(), u"—"_s);
}

// Without a syndication there are no LP figures: no LP rows, no LP histogram, no hurdle
// chance. A run that fails says why and shows no figures.
TEST_F(RiskViewTest, DealWithoutSyndicationShowsNoLpFiguresAndAFailureSaysWhy)
{
    makeView(workedDeal(6));
    EXPECT_EQ(rowNames(), (QStringList{u"IRR"_s, u"NPV"_s, u"Equity Multiple"_s}));
    EXPECT_FALSE(m_view->lpIrrHistogram()->isVisible());
    EXPECT_FALSE(m_view->lpIrrBelowHurdleLabel()->isVisible());

    startRun(200, 1);
    RiskSummary summary = syndicatedSummary();
    summary.hurdle.reset();
    summary.lpIrr.reset();
    summary.lpMultiple.reset();
    summary.probabilityBelowHurdle.reset();
    summary.lpIrrHistogram.reset();
    m_run.finish(0, summary);
    QTRY_VERIFY(!m_view->isRunning());
    EXPECT_EQ(rowNames(), (QStringList{u"IRR"_s, u"NPV"_s, u"Equity Multiple"_s}));
    EXPECT_FALSE(m_view->lpIrrHistogram()->isVisible());
    EXPECT_FALSE(m_view->lpIrrBelowHurdleLabel()->isVisible());
    EXPECT_TRUE(m_view->irrBelowDiscountLabel()->isVisible());

    startRun(200, 1);
    m_run.finish(1, RiskView::Outcome(std::unexpect, u"The vacancy's range is empty."_s));
    QTRY_VERIFY(!m_view->isRunning());
    EXPECT_FALSE(m_view->summary().has_value());
    EXPECT_EQ(m_view->statusLabel()->text(), u"The run failed: The vacancy's range is empty."_s);
    EXPECT_EQ(cell(0, 2), u"—"_s);
}

// Every control is named for screen readers: the fields by their labels, the buttons by
// their text, the table, the bar and the histograms by what they show.
TEST_F(RiskViewTest, ControlsCarryTheirNames)
{
    for (const QLabel* label : m_view->findChildren<QLabel*>()) {
        if (label->buddy()) {
            EXPECT_EQ(label->buddy()->accessibleName(), label->text());
        }
    }
    struct Case
    {
        QWidget* widget;
        QString name;
    };
    for (const Case& c :
         {Case{m_view->pathsField(), u"Paths"_s}, Case{m_view->seedField(), u"Seed"_s},
          Case{m_view->runButton(), u"Run"_s}, Case{m_view->cancelButton(), u"Cancel"_s},
          Case{m_view->progressBar(), u"Risk Run Progress"_s},
          Case{m_view->percentilesTable(), u"Percentiles Table"_s},
          Case{m_view->irrHistogram(), u"IRR Histogram"_s},
          Case{m_view->lpIrrHistogram(), u"LP IRR Histogram"_s}}) {
        EXPECT_EQ(c.widget->accessibleName(), c.name);
    }
}

} // namespace
