// The compact program's window, started as its main() starts it; see WindowTexts.h.
#include "compact/ContentView.h"
#include "compact/DealStore.h"
#include "compact/MainWindow.h"
#include "tests/i18n/WindowTexts.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    glimmox::compact::MainWindow::setApplicationIdentity();
    const QString language = glimmox::compact::MainWindow::installTranslations();
    glimmox::compact::MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    glimmox::testing::saveWindowPicture(window, QStringLiteral("compact-empty"), language);
    // The detail view is made for the first deal selected: one is added, so that its texts
    // are listed beside the welcome view's.
    window.contentView()->dealStore()->addDeal(
        glimmox::compact::Deal{.name = QStringLiteral("Oak Street"),
                               .purchasePrice = 250000,
                               .downPayment = 50000,
                               .loanAmount = 200000,
                               .interestRate = 6.5,
                               .monthlyRent = 2000,
                               .expenses = 6000});
    QCoreApplication::processEvents();
    glimmox::testing::printWindowTexts(language, window);
    glimmox::testing::printFigureTexts(window);
    if (!qEnvironmentVariableIsEmpty("GLIMMOX_SCREENSHOT_DIR")) {
        QTest::qWait(300);
        glimmox::testing::saveWindowPicture(window, QStringLiteral("compact-deal"), language);
    }
    return 0;
}
