#include "tests/compact/CompactTestSupport.h"

#include <QDir>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QTest>

namespace compact_test {

glimmox::compact::Deal sampleDeal()
{
    return glimmox::compact::Deal{
        .name = QStringLiteral("Maple Court"),
        .purchasePrice = 300'000,
        .downPayment = 60'000,
        .loanAmount = 240'000,
        .interestRate = 6.5,
        .loanTerm = 30,
        .monthlyRent = 2'500,
        .vacancy = 5,
        .expenses = 6'000,
        .appreciation = 3,
        .holdPeriod = 5,
        .createdDate = QDateTime(QDate(2024, 12, 25), QTime(12, 0), Qt::UTC),
    };
}

void render(QWidget* widget, const QString& name)
{
    // Charts and layouts settle in posted events.
    QCoreApplication::processEvents();
    // The picture is for a person to look at, so it is written only when asked for.
    const QString folder = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(QStringLiteral("compact-%1.png").arg(name)));
}

void CompactTest::SetUp()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void CompactWindowTest::SetUp()
{
    CompactTest::SetUp();
    QSettings().remove(glimmox::compact::MainWindow::frameSettingsKey());
    window = std::make_unique<glimmox::compact::MainWindow>();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    content = window->contentView();
    store = content->dealStore();
}

void CompactWindowTest::TearDown()
{
    window.reset();
    // Sheets close themselves with deleteLater; let those deletions happen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace compact_test
