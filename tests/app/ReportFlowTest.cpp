// The investor report commands of the window: "Export Deal Report..." through the paper
// question and the file chooser, "Export Deal Workbook..." through the file chooser, "Print..."
// through the print preview, all computed off the UI thread, the report branded by the
// Preferences.
#include "app/ReportFlow.h"

#include "app/PreferencesDialog.h"
#include "app/SponsorSettings.h"
#include "engine/FinancialCalculator.h"
#include "report/DealReport.h"
#include "report/DealWorkbook.h"
#include "report/InvestorStatement.h"
#include "store/RecentFiles.h"
#include "tests/app/AppFixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Fixture for driving the report commands through the real window. Files are chosen by queueing
// entries in chooser->answers, one per request and std::nullopt to decline. The work then runs in
// the background, so a test triggers a command, calls waitForReport, and only then looks at
// alerts, message boxes or files.
class ReportFlowTest : public AppFixture
{
public:
    void SetUp() override
    {
        // The hooks belong to the flow reached through content(), so the base set-up has to come
        // before answerFlow.
        AppFixture::SetUp();
        answerFlow();
    }

    // The paper question takes the locale's proposal and a report "opened" is only recorded,
    // so no dialog waits and no viewer starts; a test that drives either replaces them.
    void answerFlow()
    {
        ReportFlow& flow = content().reportFlow();
        flow.setPaperQuestion([](QPageSize::PageSizeId proposed) { return proposed; });
        // The lambda reads openSucceeds when it is called, not when it is installed, so a test can
        // still change the outcome after SetUp.
        flow.setUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return openSucceeds;
        });
    }

    // The bytes the command line writes for `deal` with the application's settings.
    static QByteArray expectedBytes(const Deal& deal, const SponsorSettings& sponsor,
                                    QPageSize::PageSizeId paper)
    {
        // Starting from the default options and overriding just the four settings below keeps the
        // expected report in step with any default that changes later.
        DealReportOptions options = defaultReportOptions();
        options.sponsorName = sponsor.sponsorName;
        options.disclaimer = sponsor.disclaimer;
        options.pageSize = paper;
        if (!sponsor.logoPath.isEmpty()) {
            // An unreadable logo turns into no logo here, whereas the export refuses it. The
            // comparison therefore only makes sense for settings whose logo path is empty or names
            // a usable image.
            options.logo = readReportLogo(sponsor.logoPath).value_or(QByteArray());
        }
        const auto bytes = dealReportPdf(collectDealReportData(deal), options);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function
        // returning void. On failure the test is already marked as failed and gets an empty array
        // back.
        EXPECT_TRUE(bytes);
        return bytes.value_or(QByteArray());
    }

    // An absent file and an empty one both give an empty array, so a comparison with real report
    // bytes fails for either.
    static QByteArray contents(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // URLs handed to the opener, in order; an attempt is recorded even when openSucceeds makes it
    // fail.
    QList<QUrl> opened;
    // What the opener hook returns; false plays a desktop that cannot open the file.
    bool openSucceeds = true;

    void TearDown() override
    {
        // The variable belongs to the whole process, so a value left set would reach later tests
        // run in it. TearDown also runs after a fatal assertion, which a reset at the end of a
        // test body would not.
        qunsetenv("SOURCE_DATE_EPOCH");
        AppFixture::TearDown();
    }

    // Waits for the report being prepared in the background.
    void waitForReport()
    {
        ReportFlow& flow = content().reportFlow();
        // A job that is already done will not emit finished again, so a spy set up then would wait
        // out the full 30 seconds and fail. A failed ASSERT leaves this helper only; the calling
        // test continues.
        if (flow.isRunning()) {
            QSignalSpy finished(&flow, &ReportFlow::finished);
            ASSERT_TRUE(finished.wait(30000));
        }
        // Events still posted when the job ends are handled here, before the test looks for an
        // alert or a message box.
        QCoreApplication::processEvents();
    }

    // Compares the whole text and then answers OK, so the alert does not stand in the way of the
    // next step. Use it only where the text is fully known; messages that end in a system error
    // are checked by their prefix instead.
    void expectAlert(const QString& message)
    {
        ASSERT_TRUE(content().showingAlert());
        EXPECT_EQ(content().alert()->text(), message);
        answer(content().alert(), QMessageBox::Ok);
    }

    // Reads the size from the output of pdfinfo. "Page size:" has 10 characters, so "Page size:
    // 595 x 842 pts (A4)" gives "595 x 842 pts (A4)". Without such a line the result is empty.
    static QString pageSize(const QString& pdf)
    {
        QProcess process;
        process.start(QStandardPaths::findExecutable(u"pdfinfo"_s), {pdf});
        // If pdfinfo is not installed, findExecutable gives an empty string, the process does not
        // start and this expectation fails, so the tool is a requirement of the tests.
        EXPECT_TRUE(process.waitForFinished(60000));
        for (const QString& line :
             QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
            if (line.startsWith(u"Page size:"_s)) {
                return line.mid(10).trimmed();
            }
        }
        return {};
    }

    // Works like pageSize on the "Pages:" line, whose label has 6 characters: "Pages:  5" gives 5.
    // The -1 for an absent line cannot be mistaken for a page count.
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
    // The state is checked before and after addDeal, so a command that is enabled from the start
    // fails as surely as one that never becomes enabled.
    EXPECT_FALSE(actions().exportDealReport->isEnabled());
    EXPECT_FALSE(actions().printDealReport->isEnabled());
    addDeal(u"Oak"_s);
    EXPECT_TRUE(actions().exportDealReport->isEnabled());
    EXPECT_TRUE(actions().printDealReport->isEnabled());
    const QString shortcuts = window().menuCommands()->keyboardShortcutsText();
    // The key text is built with NativeText because key names differ by platform, where a literal
    // "Ctrl+Alt+R" would not match everywhere.
    EXPECT_TRUE(
        shortcuts.contains(QKeySequence(u"Ctrl+Alt+R"_s).toString(QKeySequence::NativeText) +
                           u" - Export Deal Report"_s));
}

TEST_F(ReportFlowTest, ExportWritesTheCommandLinesBytesForTheSelectedDeal)
{
    // The exported file and the expected bytes are produced at different moments and compared byte
    // for byte, so the time they see has to be pinned before either is made.
    qputenv("SOURCE_DATE_EPOCH", "1773480413");
    // The slash cannot be part of a file name; the proposed name below shows it replaced by a
    // hyphen.
    addDeal(u"Elm/Street"_s);
    // A copy, so the expected report is computed from the deal as it stood when the export began.
    const Deal deal = *store().selectedDeal();
    const QString target = path(u"elm.pdf"_s);
    chooser->answers = {target};

    press(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    // Checked before waitForReport: the chooser is asked while the key press is being handled. It
    // is an ASSERT because the next lines read request 0.
    ASSERT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(chooser->requests.at(0).title, u"Export Deal Report"_s);
    EXPECT_EQ(chooser->requests.at(0).proposedName, u"Elm-Street Report.pdf"_s);
    waitForReport();
    EXPECT_FALSE(content().showingAlert());
    QMessageBox* done = content().reportFlow().exportedMessage();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), u"Exported the deal report to "_s + QDir::toNativeSeparators(target));

    // Without Preferences the report has the default disclaimer and no sponsor.
    EXPECT_EQ(contents(target),
              expectedBytes(deal, SponsorSettings{}, defaultReportPageSize(QLocale())));
    EXPECT_TRUE(RecentFiles::list().isEmpty()) << "reports are not recent files";

    // "Open" hands the file to the desktop; a desktop that cannot open it is reported.
    QAbstractButton* open = nullptr;
    for (QAbstractButton* button : done->buttons()) {
        if (button->text() == u"Open"_s) {
            open = button;
        }
    }
    ASSERT_NE(open, nullptr);
    // Failing the opener lets one click check both things: the URL is recorded first, then the
    // false result has to lead to the alert.
    openSucceeds = false;
    QTest::mouseClick(open, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(target)});
    expectAlert(u"The report could not be opened: "_s + QDir::toNativeSeparators(target));
}

// The paper question is a real dialog: the locale's paper first, A4 chosen gives an A4
// report, and Cancel writes nothing.
TEST_F(ReportFlowTest, ExportAsksForThePaper)
{
    addDeal(u"Oak"_s);
    // An empty function takes out the answer installed by SetUp and brings back the built-in
    // dialog.
    content().reportFlow().setPaperQuestion({});
    const QString target = path(u"oak.pdf"_s);
    struct Case
    {
        const char* what;
        bool accept;
    };
    for (const Case& c : {Case{"A4 chosen", true}, Case{"cancelled", false}}) {
        SCOPED_TRACE(c.what);
        // The A4 round leaves a file at the same path, which would make the cancelled round's
        // check that nothing was written fail. The requests are cleared for the same reason.
        QFile::remove(target);
        chooser->answers = {target};
        chooser->requests.clear();
        QString proposed;
        // The modal dialog runs its own event loop inside trigger(), so the answer has to be
        // scheduled beforehand and fires within that loop. The captured references stay valid
        // because trigger() returns only after the dialog has closed.
        QTimer::singleShot(0, &window(), [&] {
            auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->objectName(), u"PaperQuestion"_s);
            auto* paper = question->findChild<QComboBox*>();
            ASSERT_NE(paper, nullptr);
            EXPECT_EQ(paper->accessibleName(), u"Paper Size"_s);
            // Read before the selection changes, since this is the locale's proposal that is
            // compared after the dialog closes.
            proposed = paper->currentText();
            // A4 is selected in both rounds, so the cancelled one shows that a paper already
            // picked counts for nothing without acceptance.
            paper->setCurrentIndex(paper->findText(u"A4"_s));
            if (c.accept) {
                question->accept();
            } else {
                question->reject();
            }
        });
        actions().exportDealReport->trigger();
        EXPECT_EQ(proposed,
                  defaultReportPageSize(QLocale()) == QPageSize::A4 ? u"A4"_s : u"US Letter"_s);
        waitForReport();
        if (c.accept) {
            ASSERT_NE(content().reportFlow().exportedMessage(), nullptr);
            content().reportFlow().exportedMessage()->close();
            // A4 is 210 by 297 mm: 210 / 25.4 * 72 is 595.3 and 297 / 25.4 * 72 is 841.9, which in
            // whole points is 595 by 842.
            EXPECT_EQ(pageSize(target), u"595 x 842 pts (A4)"_s);
        } else {
            EXPECT_TRUE(chooser->requests.empty()) << "no panel after a cancelled question";
            expectAlert(u"Failed to export: Export was cancelled"_s);
            EXPECT_FALSE(QFile::exists(target));
        }
    }
}

// The Preferences brand the report: typed into the dialog, kept in the settings, read by the
// next export; a logo that is no image is refused in the dialog, and one gone since is named
// by the export, which then writes nothing.
TEST_F(ReportFlowTest, PreferencesBrandTheReport)
{
    qputenv("SOURCE_DATE_EPOCH", "1773480413");
    addDeal(u"Oak"_s);
    QImage bitmap(120, 30, QImage::Format_RGB32);
    bitmap.fill(QColor(0x20, 0x40, 0x80));
    const QString logo = path(u"logo.png"_s);
    ASSERT_TRUE(bitmap.save(logo, "PNG"));
    // The name ends in .png but the content is text, so a check of the extension alone would let
    // it through.
    const QString notLogo = writeFile(u"notes.png"_s, "not an image");

    EXPECT_TRUE(
        actions().preferences->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    press(Qt::Key_Comma, Qt::ControlModifier);
    PreferencesDialog* preferences = content().preferencesDialog();
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->sponsorNameField()->accessibleName(), u"Sponsor Name"_s);
    EXPECT_EQ(preferences->disclaimerField()->accessibleName(), u"Disclaimer"_s);
    EXPECT_EQ(preferences->disclaimerField()->toPlainText(), SponsorSettings::defaultDisclaimer());
    EXPECT_FALSE(preferences->clearLogoButton()->isEnabled());
    QTest::keyClicks(preferences->sponsorNameField(), u"Harbor Light Capital"_s);

    chooser->answers = {notLogo};
    QTest::mouseClick(preferences->chooseLogoButton(), Qt::LeftButton);
    EXPECT_TRUE(preferences->logoStatus()->text().startsWith(u"The logo was not changed: "_s));
    EXPECT_TRUE(preferences->settings().logoPath.isEmpty());
    chooser->answers = {logo};
    QTest::mouseClick(preferences->chooseLogoButton(), Qt::LeftButton);
    EXPECT_EQ(preferences->settings().logoPath, logo);
    EXPECT_FALSE(preferences->logoPreview()->pixmap().isNull()) << "the preview shows the logo";
    EXPECT_TRUE(preferences->clearLogoButton()->isEnabled());
    if (const QString shots = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        preferences->grab().save(QDir(shots).filePath(u"app-preferences.png"_s));
    }
    preferences->disclaimerField()->setPlainText(u"Not an offer to sell securities."_s);
    // Return goes to the name field because in the multi-line disclaimer editor it would insert a
    // line break.
    QTest::keyClick(preferences->sponsorNameField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(content().preferencesDialog(), nullptr) << "Return takes the settings";

    // Loaded afresh instead of asked of the dialog, which proves the values reached the stored
    // settings.
    const SponsorSettings kept = SponsorSettings::load();
    EXPECT_EQ(kept, (SponsorSettings{u"Harbor Light Capital"_s, logo,
                                     u"Not an offer to sell securities."_s}));
    const QString target = path(u"branded.pdf"_s);
    chooser->answers = {target};
    actions().exportDealReport->trigger();
    waitForReport();
    ASSERT_NE(content().reportFlow().exportedMessage(), nullptr);
    content().reportFlow().exportedMessage()->close();
    EXPECT_EQ(contents(target),
              expectedBytes(*store().selectedDeal(), kept, defaultReportPageSize(QLocale())));

    // Cancel keeps nothing; Clear Logo and an emptied disclaimer are kept as cleared.
    actions().preferences->trigger();
    preferences = content().preferencesDialog();
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->settings(), kept) << "the dialog opens on the kept settings";
    preferences->sponsorNameField()->clear();
    // The name was emptied just before, so an unchanged load shows that edits stay in the dialog
    // until it is accepted.
    preferences->reject();
    EXPECT_EQ(SponsorSettings::load(), kept);
    actions().preferences->trigger();
    preferences = content().preferencesDialog();
    ASSERT_NE(preferences, nullptr);
    QTest::mouseClick(preferences->clearLogoButton(), Qt::LeftButton);
    preferences->disclaimerField()->clear();
    preferences->accept();
    // The name survives, so the clearing that was cancelled did not leak into this dialog. The
    // disclaimer stays empty instead of falling back to the default text.
    EXPECT_EQ(SponsorSettings::load(), (SponsorSettings{u"Harbor Light Capital"_s, {}, {}}));

    // A kept logo that is gone is named by the export, which writes nothing.
    SponsorSettings{u"Harbor Light Capital"_s, path(u"gone.png"_s), {}}.save();
    // The first branded export wrote this file; it has to go before its absence can show that the
    // refused export wrote nothing.
    QFile::remove(target);
    chooser->answers = {target};
    actions().exportDealReport->trigger();
    waitForReport();
    expectAlert(u"Failed to export: the logo of the Preferences cannot be used: "_s +
                path(u"gone.png"_s) + u": is not a file"_s);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(ReportFlowTest, DeclinedPanelAndUnwritableLocationAreReported)
{
    addDeal(u"Oak"_s);
    // An ordinary file used as if it were a folder: "blocker/report.pdf" cannot be created
    // whatever rights the test runs with, which a read-only folder would not guarantee.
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
    // Only the prefix is fixed, as the reason comes from the failed write. The comparison below
    // rules out the cancellation text, which has the same prefix.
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
    // One answer for each of the three runs below, in order: written, declined, and a location
    // under an ordinary file.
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
    // A loan of twice the price, for example 2,000,000 on a purchase of 1,000,000, is the input
    // the engine rejects.
    broken.loanAmount = broken.purchasePrice * 2;
    store().updateDeal(broken);
    const QString brokenTarget = path(u"broken.xlsx"_s);
    chooser->answers = {brokenTarget};
    actions().exportDealWorkbook->trigger();
    waitForReport();
    // The expected reason comes from calling dealWorkbook on the same deal, so the test does not
    // repeat the engine's wording.
    expectAlert(u"Failed to export: "_s + dealWorkbook(broken).error());
    EXPECT_FALSE(QFile::exists(brokenTarget));
}

TEST_F(ReportFlowTest, PrintShowsAPreviewOfTheReport)
{
    addDeal(u"Oak"_s);
    press(Qt::Key_P, Qt::ControlModifier);
    waitForReport();
    QPrintPreviewDialog* preview = content().reportFlow().printPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), u"Print Deal Report"_s);
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    // The preview lays out its pages as events are processed, so the count is retried until it is
    // 5 or the time runs out.
    QTRY_COMPARE(pages->pageCount(), 5);
    EXPECT_EQ(preview->printer()->pageLayout().pageSize().id(), defaultReportPageSize(QLocale()));
    EXPECT_FALSE(content().showingAlert());
    preview->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(content().reportFlow().printPreview(), nullptr);
}

TEST_F(ReportFlowTest, PrintSendsTheSamePagesToThePrinter)
{
    addDeal(u"Oak"_s);
    const QString target = path(u"printed.pdf"_s);
    int asked = 0;
    // With a printer question installed the command asks it instead of opening the preview. The
    // callback redirects the printer to a PDF file, so the pages can be counted without a device.
    content().reportFlow().setPrinterQuestion([&](QPrinter& printer) {
        ++asked;
        EXPECT_EQ(printer.pageLayout().pageSize().id(),
                  reportPageLayout(QLocale()).pageSize().id());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    });
    press(Qt::Key_P, Qt::ControlModifier);
    // Checked before waiting, so the question must come during the key press and not after the
    // background work.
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

namespace glimmox::testing {
namespace {

// Inherits the hooks and the environment reset of ReportFlowTest and adds a syndicated deal. A
// test must call addDeal before syndicate, which dereferences the selected deal.
class InvestorStatementsTest : public ReportFlowTest
{
public:
    // The selected deal with the common structure and these investors.
    Deal syndicate(const QStringList& names)
    {
        Deal deal = *store().selectedDeal();
        Syndication structure = Syndication::standard();
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Amounts rise with the position, 100000 for the first and 200000 for the second, so
            // no two investors have the same stake and swapped statements can be told apart.
            structure.investors.append({names[i], 100000.0 * double(i + 1)});
        }
        deal.syndication = structure;
        store().updateDeal(deal);
        // Read back from the store, so the caller compares against the same deal the command will
        // use.
        return *store().selectedDeal();
    }

    // QDir::Files leaves out folders, so a folder that merely carries a statement's name is not
    // counted as written. The order is by name.
    static QStringList pdfsIn(const QString& folder)
    {
        return QDir(folder).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
    }
};

TEST_F(InvestorStatementsTest, TheCommandNeedsASelectedDealWithInvestors)
{
    QAction* command = actions().investorStatements;
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), u"Investor Statements..."_s);
    EXPECT_TRUE(window().menuCommands()->menus().file->actions().contains(command));
    EXPECT_FALSE(command->isEnabled());
    addDeal(u"Oak"_s);
    EXPECT_FALSE(command->isEnabled()) << "no syndication";
    // An empty list still sets a syndication, which is a different state from the deal without one
    // checked just before.
    syndicate({});
    EXPECT_FALSE(command->isEnabled()) << "a syndication without investors";
    syndicate({u"Ann"_s});
    EXPECT_TRUE(command->isEnabled());
    // With no answer queued the chooser declines, which is the case the last two expectations
    // need.
    chooser->answers.clear();
    command->trigger();
    ASSERT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(chooser->requests.at(0).title, u"Investor Statements"_s);
    EXPECT_FALSE(content().reportFlow().isRunning()) << "a declined folder writes nothing";
    EXPECT_FALSE(content().showingAlert());
}

// One statement per investor, the bytes glimmox statement writes; two investors whose file
// names would be the same both get their own file, and a file that cannot be written is named
// while the others are written.
TEST_F(InvestorStatementsTest, OneStatementPerInvestorIntoTheFolderChosen)
{
    qputenv("SOURCE_DATE_EPOCH", "1773480413");
    addDeal(u"Oak"_s);
    // "A/B" and "A-B" both become "A-B" in a file name, so the second of them gets the suffix
    // "(2)".
    const Deal deal = syndicate({u"A/B"_s, u"A-B"_s, u"Cy"_s, u"Dee"_s});
    const QString out = path(u"statements"_s);
    ASSERT_TRUE(QDir().mkpath(out));
    // A folder where Dee's statement would go: that file cannot be put in its place.
    const QString blocked = QDir(out).filePath(investorStatementFileName(deal, u"Dee"_s));
    ASSERT_TRUE(QDir().mkpath(blocked));
    chooser->answers = {out};

    actions().investorStatements->trigger();
    waitForReport();
    ASSERT_TRUE(content().showingAlert());
    const QString alert = content().alert()->text();
    // Compared up to the opening parenthesis only, because the reason that follows comes from the
    // failed write.
    EXPECT_TRUE(alert.startsWith(u"Wrote 3 of 4 investor statements to "_s +
                                 QDir::toNativeSeparators(out) +
                                 u"\nNot written: Oak - Dee "
                                 u"Statement.pdf ("_s))
        << alert.toStdString();
    answer(content().alert(), QMessageBox::Ok);
    // Sorted by name, "(2)" comes first because the space after "Statement" sorts before the dot.
    // Dee's blocking folder does not appear.
    EXPECT_EQ(pdfsIn(out),
              (QStringList{u"Oak - A-B Statement (2).pdf"_s, u"Oak - A-B Statement.pdf"_s,
                           u"Oak - Cy Statement.pdf"_s}));

    const auto waterfall = FinancialCalculator::calculateSyndication(deal);
    ASSERT_TRUE(waterfall.has_value());
    DealReportOptions options = defaultReportOptions();
    options.disclaimer = SponsorSettings{}.disclaimer;
    // Investor numbers count from 0, so 1 is "A-B" and 2 is "Cy". Checking 1 against the "(2)"
    // file proves that colliding names did not swap contents.
    for (const auto& [investor, file] : {std::pair{1, u"Oak - A-B Statement (2).pdf"_s},
                                         std::pair{2, u"Oak - Cy Statement.pdf"_s}}) {
        const auto bytes = investorStatementPdf(deal, *waterfall, investor, options);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(contents(QDir(out).filePath(file)), *bytes) << file.toStdString();
    }
}

// Cancel stops before the next statement: what the alert says was written is what the folder
// holds, however far the pool had come.
TEST_F(InvestorStatementsTest, CancelStopsAndTheAlertCountsTheFilesWritten)
{
    addDeal(u"Oak"_s);
    QStringList names;
    // Forty statements make it likely that work remains when cancel arrives, though the check
    // below does not depend on that.
    for (int i = 1; i <= 40; ++i) {
        names.append(u"Investor %1"_s.arg(i));
    }
    syndicate(names);
    const QString out = path(u"statements"_s);
    ASSERT_TRUE(QDir().mkpath(out));
    chooser->answers = {out};

    actions().investorStatements->trigger();
    // Fetched right after trigger(), before events are processed, so the progress dialog must
    // exist as soon as the command returns.
    QProgressDialog* progress = content().reportFlow().statementsProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->maximum(), 40);
    progress->cancel();
    waitForReport();
    ASSERT_TRUE(content().showingAlert());
    const QString alert = content().alert()->text();
    // Counted from the folder, the only figure independent of the alert. With 7 files the text
    // must say 7 of 40.
    const qsizetype written = pdfsIn(out).size();
    const QString folderText = QDir::toNativeSeparators(out);
    // The pool may finish before the cancel takes effect, so the plain "Wrote 40 of 40" text is
    // accepted too, but only when all 40 files exist.
    EXPECT_TRUE(
        alert ==
            u"Cancelled: wrote %1 of 40 investor statements to %2"_s.arg(written).arg(folderText) ||
        (written == 40 && alert == u"Wrote 40 of 40 investor statements to %1"_s.arg(folderText)))
        << alert.toStdString() << " with " << written << " files";
    answer(content().alert(), QMessageBox::Ok);
}

} // namespace
} // namespace glimmox::testing
