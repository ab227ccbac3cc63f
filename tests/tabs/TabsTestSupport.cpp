#include "tests/tabs/TabsTestSupport.h"

#include "model/WorkPool.h"
#include "widgets/Palette.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QThreadPool>
#include <QWidget>

namespace glimmox::tabstest {

void render(QWidget& widget, const QString& name)
{
    // Let pending layouts settle first, as they would before the window is painted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The picture is for a person to look at, so it is written only when asked for.
    const QString folder = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    widget.grab().save(
        QDir(folder).filePath(QStringLiteral("tabs-") + name + QStringLiteral(".png")));
}

QString colorName(const QColor& color)
{
    const QList<std::pair<QString, QColor>> named{
        {QStringLiteral("green"), palette::green()}, {QStringLiteral("orange"), palette::orange()},
        {QStringLiteral("red"), palette::red()},     {QStringLiteral("purple"), palette::purple()},
        {QStringLiteral("blue"), palette::blue()},
    };
    for (const auto& [name, value] : named) {
        if (value.rgb() == color.rgb()) {
            return name;
        }
    }
    return color.name();
}

void TabsTest::SetUp()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TabsTest::TearDown()
{
    // No calculation of one test may deliver into the next.
    workPool()->waitForDone();
}

QFuture<CalculationResult> ManualCalculation::operator()(const Deal& deal)
{
    auto call = std::make_shared<Call>(Call{deal, QPromise<CalculationResult>()});
    call->promise.start();
    m_calls.append(call);
    return call->promise.future();
}

void ManualCalculation::finish(qsizetype call, const CalculationResult& result)
{
    QPromise<CalculationResult>& promise = m_calls.at(call)->promise;
    promise.addResult(result);
    promise.finish();
}

} // namespace glimmox::tabstest
