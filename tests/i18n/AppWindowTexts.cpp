// The full application's window, started as its main() starts it; see WindowTexts.h.
#include "DealStore.h"
#include "GlimmoxStarvelApp.h"
#include "MainWindow.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    glimmox::GlimmoxStarvelApp::describeApplication();
    const QString language = glimmox::GlimmoxStarvelApp::installTranslations();
    glimmox::GlimmoxStarvelApp app;
    app.start();
    QCoreApplication::processEvents();
    glimmox::testing::printWindowTexts(language, app.mainWindow());
    if (!qEnvironmentVariableIsEmpty("GLIMMOX_SCREENSHOT_DIR")) {
        glimmox::testing::saveWindowPicture(app.mainWindow(), QStringLiteral("app-empty"),
                                            language);
        app.dealStore().addDeal(glimmox::Deal{.name = QStringLiteral("Oak Street"),
                                              .purchasePrice = 250000,
                                              .downPayment = 50000,
                                              .loanAmount = 200000,
                                              .interestRate = 6.5,
                                              .monthlyRent = 2000,
                                              .expenses = 6000});
        QTest::qWait(500);
        glimmox::testing::saveWindowPicture(app.mainWindow(), QStringLiteral("app-deal"), language);
        // The deal's form, as Ctrl+E opens it.
        QTest::keyClick(&app.mainWindow(), Qt::Key_E, Qt::ControlModifier);
        QTest::qWait(300);
        if (QWidget* form = QApplication::activeModalWidget()) {
            glimmox::testing::saveWidgetPicture(*form, QStringLiteral("app-form"), language);
        }
    }
    return 0;
}
