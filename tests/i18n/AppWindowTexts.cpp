// The full application's window, started as its main() starts it; see WindowTexts.h.
#include "app/GlimmoxStarvelApp.h"
#include "app/MainWindow.h"
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/Money.h"
#include "report/DealReport.h"
#include "store/DealExports.h"
#include "store/DealStore.h"
#include "tests/i18n/WindowTexts.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// The documents the application's export commands write for `deal`, through the same calls
// with the same defaults, into `folder`: deals.csv, deals.pdf and report.pdf.
bool writeDocuments(const glimmox::Deal& deal, const QString& folder)
{
    const QDir dir(folder);
    // The && stops at the first file that cannot be written, so later documents may be missing
    // when this returns false.
    return glimmox::writeCsvFile(dir.filePath(QStringLiteral("deals.csv")), {deal}) &&
           glimmox::writePdfFile(dir.filePath(QStringLiteral("deals.pdf")), {deal}) &&
           glimmox::writeDealReportFile(dir.filePath(QStringLiteral("report.pdf")),
                                        glimmox::collectDealReportData(deal),
                                        glimmox::defaultReportOptions());
}

} // namespace

// Prints the window's texts while it is empty and its figures once a deal is in it. Pictures and
// documents depend on environment variables.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    glimmox::GlimmoxStarvelApp::describeApplication();
    // Comes before the application object is made, since tr() looks up a translation at the moment
    // it is called.
    const QString language = glimmox::GlimmoxStarvelApp::installTranslations();
    glimmox::GlimmoxStarvelApp app;
    app.start();
    // Lets pending show and layout events run before the window is read.
    QCoreApplication::processEvents();
    glimmox::testing::printWindowTexts(language, app.mainWindow());
    glimmox::testing::saveWindowPicture(app.mainWindow(), QStringLiteral("app-empty"), language);
    // The created date is fixed so that the exported documents do not change from day to day; the
    // CSV shows it as 12/25/24. Fields left out, such as the vacancy, keep their defaults.
    const glimmox::Deal deal{.name = QStringLiteral("Oak Street"),
                             .purchasePrice = 250000,
                             .downPayment = 50000,
                             .loanAmount = 200000,
                             .interestRate = 6.5,
                             .monthlyRent = 2000,
                             .expenses = 6000,
                             .createdDate = QDateTime(QDate(2024, 12, 25), QTime(12, 0), Qt::UTC)};
    app.dealStore().addDeal(deal);
    // The metric cards are filled once the engine's result arrives.
    const QString irr =
        glimmox::percentText(glimmox::async::calculateAllMetrics(deal).result().irr(), 1);
    // The expected IRR text is computed separately above; a label showing it means the results
    // have reached the cards. The labels are searched afresh on each call.
    glimmox::testing::waitFor([&] {
        for (const QLabel* label : app.mainWindow().findChildren<QLabel*>()) {
            if (label->text() == irr) {
                return true;
            }
        }
        return false;
    });
    glimmox::testing::printFigureTexts(app.mainWindow());
    // Unset or empty means no documents are wanted. A failed write gives exit code 1, which the
    // calling test reports as a failure.
    if (const QString folder = qEnvironmentVariable("GLIMMOX_DOCUMENT_DIR");
        !folder.isEmpty() && !writeDocuments(deal, folder)) {
        return 1;
    }
    if (!qEnvironmentVariableIsEmpty("GLIMMOX_SCREENSHOT_DIR")) {
        glimmox::testing::saveWindowPicture(app.mainWindow(), QStringLiteral("app-deal"), language);
        // The deal's form, as Ctrl+E opens it.
        QTest::keyClick(&app.mainWindow(), Qt::Key_E, Qt::ControlModifier);
        // Gives the form time to appear; if no modal widget is active by then, its picture is
        // skipped.
        QTest::qWait(300);
        if (QWidget* form = QApplication::activeModalWidget()) {
            glimmox::testing::saveWidgetPicture(*form, QStringLiteral("app-form"), language);
        }
    }
    return 0;
}
