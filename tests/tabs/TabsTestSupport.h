#pragma once

#include "model/CalculationResult.h"
#include "model/Deal.h"
#include "tests/support/WorkedExample.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <QColor>
#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>

class QWidget;

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace glimmox::tabstest {

// The engine's worked example: P 300000, D 60000, L 240000, T 30, M 2500, V 5, E 6000, A 3,
// H 5, at the given interest rate.
using glimmox::examples::workedDeal;

// Lets the events waiting to be handled run (so a finished calculation may be shown); when
// GLIMMOX_SCREENSHOT_DIR names a folder, also saves the widget's picture there as
// tabs-NAME.png to look at.
void render(QWidget& widget, const QString& name);

// Colour names for readable failures: "green", "orange", ... or the hex value.
QString colorName(const QColor& color);

// Every test of the tabs formats money as an en_US user would see it.
class TabsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// A calculation the test finishes by hand, in any order: each call is one pending future.
class ManualCalculation
{
public:
    QFuture<CalculationResult> operator()(const Deal& deal);

    qsizetype callCount() const { return m_calls.size(); }
    const Deal& dealOf(qsizetype call) const { return m_calls.at(call)->deal; }
    void finish(qsizetype call, const CalculationResult& result);

private:
    struct Call
    {
        Deal deal;
        QPromise<CalculationResult> promise;
    };
    QList<std::shared_ptr<Call>> m_calls;
};

} // namespace glimmox::tabstest
