// The investor report commands of the window: "Export Deal Report..." and "Export Deal
// Workbook..." through the file chooser and "Print..." through the printer question, all
// computed off the UI thread.
#include "app/ReportFlow.h"

#include "report/DealReport.h"
#include "report/DealWorkbook.h"
#include "store/RecentFiles.h"
#include "tests/app/AppFixture.h"

#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

class ReportFlowTest : public AppFixture
{
public:
    void TearDown() override
    {
        qunsetenv("SOURCE_DATE_EPOCH");
        AppFixture::TearDown();
    }

    // Waits for the report being prepared in the background.
    void waitForReport()
    {
        ReportFlow& flow = content().reportFlow();
        if (flow.isRunning()) {
            QSignalSpy finished(&flow, &ReportFlow::finished);
            ASSERT_TRUE(finished.wait(30000));
        }
        QCoreApplication::processEvents();
    }

    void expectAlert(const QString& message)
    {
        ASSERT_TRUE(content().showingAlert());
        EXPECT_EQ(content().alert()->text(), message);
        answer(content().alert(), QMessageBox::Ok);
    }

    static int pageCount(const QString& pdf)
    {
        QProcess process;
        process.start(QStandardPaths::findExecutable(u"pdfinfo"_s), {pdf});
        EXPECT_TRUE(process.waitForFinished(60000));
        for (const QString& line :
             QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
            if (line.startsWith(u"Pages:"_s)) {
                return line.mid(6).trimmed().toInt();
            }
        }
        return -1;
    }
};

TEST_F(ReportFlowTest, CommandsHaveTheirShortcutsAndNeedASelectedDeal)
{
    EXPECT_EQ(actions().exportDealReport->text(), u"Export Deal Report..."_s);
    EXPECT_EQ(actions().printDealReport->text(), u"Print..."_s);
    EXPECT_TRUE(actions().exportDealReport->shortcuts().contains(QKeySequence(u"Ctrl+Alt+R"_s)));
    EXPECT_TRUE(actions().printDealReport->shortcuts().contains(QKeySequence(u"Ctrl+P"_s)));
    EXPECT_TRUE(
        window().menuCommands()->menus().file->actions().contains(actions().exportDealReport));
    EXPECT_TRUE(
        window().menuCommands()->menus().file->actions().contains(actions().printDealReport));
    EXPECT_FALSE(actions().exportDealReport->isEnabled());
    EXPECT_FALSE(actions().printDealReport->isEnabled());
    addDeal(u"Oak"_s);
    EXPECT_TRUE(actions().exportDealReport->isEnabled());
    EXPECT_TRUE(actions().printDealReport->isEnabled());
    const QString shortcuts = window().menuCommands()->keyboardShortcutsText();
    EXPECT_TRUE(
        shortcuts.contains(QKeySequence(u"Ctrl+Alt+R"_s).toString(QKeySequence::NativeText) +
                           u" - Export Deal Report"_s));
}

TEST_F(ReportFlowTest, ExportWritesTheCommandLinesBytesForTheSelectedDeal)
{
    qputenv("SOURCE_DATE_EPOCH", "1773480413");
    addDeal(u"Elm/Street"_s);
    const Deal deal = *store().selectedDeal();
    const QString target = path(u"elm.pdf"_s);
    chooser->answers = {target};

    press(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(chooser->requests.at(0).title, u"Export Deal Report"_s);
    EXPECT_EQ(chooser->requests.at(0).proposedName, u"Elm-Street Report.pdf"_s);
    waitForReport();
    expectAlert(u"Successfully exported the deal report"_s);

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto expected = dealReportPdf(collectDealReportData(deal), defaultReportOptions());
    ASSERT_TRUE(expected);
    EXPECT_EQ(file.readAll(), *expected);
    EXPECT_TRUE(RecentFiles::list().isEmpty()) << "reports are not recent files";
}

TEST_F(ReportFlowTest, DeclinedPanelAndUnwritableLocationAreReported)
{
    addDeal(u"Oak"_s);
    QFile blocker(path(u"blocker"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    chooser->answers = {std::nullopt, path(u"blocker/report.pdf"_s)};

    actions().exportDealReport->trigger();
    waitForReport();
    expectAlert(u"Failed to export: Export was cancelled"_s);

    actions().exportDealReport->trigger();
    waitForReport();
    ASSERT_TRUE(content().showingAlert());
    EXPECT_TRUE(content().alert()->text().startsWith(u"Failed to export: "_s))
        << content().alert()->text().toStdString();
    EXPECT_NE(content().alert()->text(), u"Failed to export: Export was cancelled"_s);
}

TEST_F(ReportFlowTest, WorkbookExportWritesTheSelectedDealsWorkbookOrNothing)
{
    EXPECT_EQ(actions().exportDealWorkbook->text(), u"Export Deal Workbook..."_s);
    EXPECT_TRUE(
        window().menuCommands()->menus().file->actions().contains(actions().exportDealWorkbook));
    EXPECT_FALSE(actions().exportDealWorkbook->isEnabled());
    addDeal(u"Elm/Street"_s);
    ASSERT_TRUE(actions().exportDealWorkbook->isEnabled());
    QFile blocker(path(u"blocker"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = path(u"elm.xlsx"_s);
    chooser->answers = {target, std::nullopt, path(u"blocker/elm.xlsx"_s)};

    press(Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(chooser->requests.at(0).title, u"Export Deal Workbook"_s);
    EXPECT_EQ(chooser->requests.at(0).proposedName, u"Elm-Street Workbook.xlsx"_s);
    waitForReport();
    expectAlert(u"Successfully exported the deal workbook"_s);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("PK\x03\x04")) << "an .xlsx is a zip archive";

    actions().exportDealWorkbook->trigger();
    waitForReport();
    expectAlert(u"Failed to export: Export was cancelled"_s);

    actions().exportDealWorkbook->trigger();
    waitForReport();
    ASSERT_TRUE(content().showingAlert());
    EXPECT_TRUE(content().alert()->text().startsWith(u"Failed to export: "_s))
        << content().alert()->text().toStdString();
    answer(content().alert(), QMessageBox::Ok);

    // A deal the engine cannot analyse has no figures: the alert says why, nothing is written.
    Deal broken = *store().selectedDeal();
    broken.loanAmount = broken.purchasePrice * 2;
    store().updateDeal(broken);
    const QString brokenTarget = path(u"broken.xlsx"_s);
    chooser->answers = {brokenTarget};
    actions().exportDealWorkbook->trigger();
    waitForReport();
    expectAlert(u"Failed to export: "_s + dealWorkbook(broken).error());
    EXPECT_FALSE(QFile::exists(brokenTarget));
}

TEST_F(ReportFlowTest, PrintSendsTheSamePagesToThePrinter)
{
    addDeal(u"Oak"_s);
    const QString target = path(u"printed.pdf"_s);
    int asked = 0;
    content().reportFlow().setPrinterQuestion([&](QPrinter& printer) {
        ++asked;
        EXPECT_EQ(printer.pageLayout().pageSize().id(),
                  reportPageLayout(QLocale()).pageSize().id());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    });
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    waitForReport();
    EXPECT_FALSE(content().showingAlert());
    EXPECT_EQ(pageCount(target), 5) << "title, inputs, cash flow, amortization, sensitivity";

    // Cancelling the question prints nothing.
    QFile::remove(target);
    content().reportFlow().setPrinterQuestion([&](QPrinter&) { return false; });
    actions().printDealReport->trigger();
    waitForReport();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(content().showingAlert());
}

} // namespace
} // namespace glimmox::testing
