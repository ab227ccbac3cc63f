/*
 * Runs the built glimmox executable as a child process and checks its exit code, its standard
 * error and the files it leaves behind, for the report and workbook commands. runGlimmox starts
 * the program in an environment of its own and hands back an Outcome, while the fixture gives each
 * test a temporary folder for deals and output. Where exact bytes are expected, the test builds
 * the same PDF in its own process under the same SOURCE_DATE_EPOCH and compares the two. The
 * refusal tests check instead that existing files keep their content or that no output file
 * appears.
 */
#include "report/DealReport.h"
#include "store/DealFileManager.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace glimmox {
namespace {

using namespace reporttest;

struct Outcome
{
    int exitCode = -1;
    // Standard error split at line feeds with the empty pieces dropped, so a final line break does
    // not count as a line.
    QStringList errorLines;
};

// glimmox with a fixed creation date, in the time zone `zone`, its home and XDG folders in a
// throw-away folder.
Outcome runGlimmox(const QStringList& arguments, const QString& zone = QStringLiteral("UTC"))
{
    // Static, so all runs in this test process share one home, made on the first call and removed
    // at exit; what one run stores there, the next one finds.
    static QTemporaryDir home;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // These variables take precedence over HOME, so inherited values would lead the program back
    // to the real user's folders.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(variable));
        QDir().mkpath(folder);
        // Qt warns on standard error when the runtime folder is open to others, and the tests
        // expect that stream to hold nothing beyond the program's own messages.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(variable), folder);
    }
    // 1773480413 seconds after the start of 1970 is 2026-03-14T09:26:53Z, the CreationDate read
    // back below. The tests set the same number with qputenv, so all of these must change
    // together.
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1773480413"));
    environment.insert(QStringLiteral("TZ"), zone);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox"), arguments);
    // Also false when the program could not be started at all, not just after 60 seconds.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed";
    Outcome outcome{process.exitCode(), {}};
    for (const QString& line :
         QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty()) {
            outcome.errorLines.append(line);
        }
    }
    return outcome;
}

// A file that cannot be opened reads as empty, so this cannot tell a missing file from an empty
// one; tests that need absence ask QFile::exists.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and
// file names need to be unique only within one test.
class ReportCommand : public ::testing::Test
{
protected:
    // Returns the path even when writing fails, since EXPECT_TRUE records the failure and goes on.
    // A second deal in the same test needs its own name, or it lands on the first one's path.
    QString dealFile(const Deal& deal, const QString& name = QStringLiteral("deal.json"))
    {
        const QString file = m_dir.filePath(name);
        EXPECT_TRUE(writeDealFile(file, deal));
        return file;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(ReportCommand, WritesTheApplicationsBytesInEveryTimeZone)
{
    const QString deal = dealFile(mapleCourt());
    // The expected report starts from the deal as read back from the file, as the command's does,
    // so both sides see the same stored values.
    const auto read = readDealFile(deal);
    ASSERT_TRUE(read);
    qputenv("SOURCE_DATE_EPOCH", "1773480413");
    const auto expected = dealReportPdf(collectDealReportData(*read), defaultReportOptions());
    // The variable is unset before the assertion below, which would leave the test on failure and
    // let the fixed date leak into later tests.
    qunsetenv("SOURCE_DATE_EPOCH");
    ASSERT_TRUE(expected);
    // Qt writes its own date in local time; in a zone off UTC the report's date is longer or
    // shorter than Qt's and the cross-reference table has to follow.
    for (const char* zone : {"UTC", "Asia/Kolkata", "America/St_Johns"}) {
        const QString out = path(QStringLiteral("report.pdf"));
        const Outcome run =
            runGlimmox({QStringLiteral("report"), out, deal}, QString::fromLatin1(zone));
        EXPECT_EQ(run.exitCode, 0)
            << zone << ": " << run.errorLines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(run.errorLines.isEmpty())
            << zone << ": " << run.errorLines.join(QLatin1Char('\n')).toStdString();
        // The expected bytes were made once, outside the loop, so this also shows that the zone
        // leaves no trace in the file.
        EXPECT_EQ(contents(out), *expected) << zone;
        // poppler reads the table without repairing it (runTool fails on any complaint).
        EXPECT_EQ(pdfInfo(out, QStringLiteral("CreationDate")),
                  QStringLiteral("2026-03-14T09:26:53Z"))
            << zone;
        EXPECT_EQ(pageTexts(out).size(), 5) << zone;
    }
}

// The sponsor's options give the bytes the application writes with the same settings; a
// page size or a logo that cannot be used is refused before anything is written.
TEST_F(ReportCommand, SponsorOptionsBrandTheReportAndBadOnesWriteNothing)
{
    const QString deal = dealFile(mapleCourt());
    const QString logo = path(QStringLiteral("logo.svg"));
    {
        // The block closes the file, which flushes it before this process and the child read the
        // logo.
        QFile out(logo);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='30'>"
                  "<rect width='120' height='30' fill='#204080'/></svg>");
    }
    const auto read = readDealFile(deal);
    ASSERT_TRUE(read);
    qputenv("SOURCE_DATE_EPOCH", "1773480413");
    // The variable is set for this call alone, so the options have to carry the fixed date into
    // dealReportPdf, which runs after it is unset.
    DealReportOptions options = defaultReportOptions();
    qunsetenv("SOURCE_DATE_EPOCH");
    options.sponsorName = QStringLiteral("Harbor Light Capital");
    options.disclaimer = QStringLiteral("Not an offer to sell securities.");
    options.pageSize = QPageSize::A4;
    options.logo = *readReportLogo(logo);
    const auto expected = dealReportPdf(collectDealReportData(*read), options);
    ASSERT_TRUE(expected);

    const QString out = path(QStringLiteral("branded.pdf"));
    // Values are passed both as a separate argument and after an equals sign, and A4 is in
    // capitals although the error text below spells it a4.
    const Outcome run = runGlimmox(
        {QStringLiteral("report"), QStringLiteral("--sponsor"), options.sponsorName,
         QStringLiteral("--logo"), logo, QStringLiteral("--disclaimer=") + options.disclaimer,
         QStringLiteral("--page-size"), QStringLiteral("A4"), out, deal});
    EXPECT_EQ(run.exitCode, 0) << run.errorLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contents(out), *expected);
    EXPECT_EQ(pdfInfo(out, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));

    struct Case
    {
        QStringList options;
        int exitCode;
        // Has to occur in the first error line; lines after it are not compared.
        QString error;
    };
    // The deal file exists but holds JSON, so it gets as far as the image check, unlike
    // absent.png. An empty --logo= is an error, not a way to ask for no logo.
    const std::vector<Case> cases{
        {{QStringLiteral("--page-size"), QStringLiteral("legal")},
         2,
         QStringLiteral("glimmox: --page-size takes letter or a4, not 'legal'")},
        {{QStringLiteral("--logo"), deal}, 2, deal + QStringLiteral(": is not a PNG or SVG image")},
        {{QStringLiteral("--logo"), path(QStringLiteral("absent.png"))},
         2,
         path(QStringLiteral("absent.png")) + QStringLiteral(": is not a file")},
        {{QStringLiteral("--logo=")}, 2, QStringLiteral("glimmox: --logo needs a file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const QString refused = path(QStringLiteral("refused.pdf"));
        const Outcome bad = runGlimmox(QStringList{QStringLiteral("report")} + c.options +
                                       QStringList{refused, deal});
        EXPECT_EQ(bad.exitCode, c.exitCode);
        ASSERT_FALSE(bad.errorLines.isEmpty());
        EXPECT_TRUE(bad.errorLines.first().contains(c.error))
            << bad.errorLines.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(QFile::exists(refused));
    }
}

TEST_F(ReportCommand, FailingDealIsReportedAndExitsOne)
{
    Deal deal = mapleCourt();
    // mapleCourt sets no closing or rehab costs, so without a down payment nothing is invested and
    // the return has no divisor.
    deal.downPayment = 0;
    const QString out = path(QStringLiteral("failing.pdf"));
    const Outcome run = runGlimmox({QStringLiteral("report"), out, dealFile(deal)});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.errorLines.size(), 1) << run.errorLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.errorLines[0].endsWith(
        QStringLiteral("Division by zero: Initial investment must be greater than zero")))
        << run.errorLines[0].toStdString();
    // Unlike the workbook command, report still writes a document here: two pages with the error
    // in place of the usual five.
    const QStringList pages = pageTexts(out);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Calculation Error")));
}

TEST_F(ReportCommand, RefusesWhatItCannotWriteAndLeavesOutAlone)
{
    const QString deal = dealFile(mapleCourt());
    const QString other = dealFile(mapleCourt(), QStringLiteral("other.json"));
    // Taken before any run, to show later that no refusal touched either deal.
    const QByteArray dealBytes = contents(deal);
    const QByteArray otherBytes = contents(other);
    const QString existing = path(QStringLiteral("existing.pdf"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    QFile broken(path(QStringLiteral("broken.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"name\": ");
    broken.close();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));

    struct Case
    {
        const char* what;
        QStringList arguments; // after the command
        QString mentioned;     // "%1" is the command
    };
    // In each case the other arguments are usable, so the refusal comes from the one named. A deal
    // file as OUT is also what a call with two deals and no OUT looks like.
    const std::vector<Case> cases{
        {"unreadable deal", {existing, broken.fileName()}, broken.fileName()},
        {"missing deal",
         {existing, path(QStringLiteral("none.json"))},
         path(QStringLiteral("none.json"))},
        {"folder as OUT", {path(QStringLiteral("folder")), deal}, QStringLiteral("folder")},
        {"a deal file as OUT", {other, deal}, other},
        {"no deal", {existing}, QStringLiteral("%1 needs")},
        {"two deals", {existing, deal, deal}, QStringLiteral("exactly one deal file")},
        {"--json", {QStringLiteral("--json"), existing, deal}, QStringLiteral("--json")},
    };
    // The investor report and the workbook refuse alike; a good run replaces OUT whole.
    const std::pair<QString, QByteArray> commands[] = {{QStringLiteral("report"), "%PDF-"},
                                                       {QStringLiteral("workbook"), "PK\x03\x04"}};
    for (const auto& [command, start] : commands) {
        for (const Case& c : cases) {
            SCOPED_TRACE(command.toStdString() + ": " + c.what);
            const Outcome run = runGlimmox(QStringList{command} + c.arguments);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_FALSE(run.errorLines.isEmpty());
            // Only texts with a marker go through arg, because Qt prints a warning when there is
            // nothing to replace.
            const QString mentioned =
                c.mentioned.contains(QStringLiteral("%1")) ? c.mentioned.arg(command) : c.mentioned;
            EXPECT_TRUE(run.errorLines.join(QLatin1Char('\n')).contains(mentioned))
                << run.errorLines.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(contents(existing), QByteArray("keep me"));
            EXPECT_EQ(contents(deal), dealBytes);
            EXPECT_EQ(contents(other), otherBytes);
        }
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder"))).isDir());
        // The ending .out belongs to neither format, so the content has to follow from the command
        // and not from the file name.
        const QString out = path(command + QStringLiteral(".out"));
        {
            QFile file(out);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        EXPECT_EQ(runGlimmox({command, out, deal}).exitCode, 0) << command.toStdString();
        EXPECT_TRUE(contents(out).startsWith(start)) << command.toStdString();
    }
}

// A deal without figures has no workbook: the calculation's error, exit 1, OUT untouched.
TEST_F(ReportCommand, WorkbookOfAFailingDealIsNotWritten)
{
    Deal deal = mapleCourt();
    deal.downPayment = 0;
    const QString file = dealFile(deal);
    const QString out = path(QStringLiteral("failing.xlsx"));
    const Outcome run = runGlimmox({QStringLiteral("workbook"), out, file});
    EXPECT_EQ(run.exitCode, 1);
    // Pins the whole of standard error: the reason under the deal's path, then the output that was
    // not written. Passing both paths to one arg call keeps a percent sign in the first from being
    // taken for a marker.
    EXPECT_EQ(run.errorLines.join(QLatin1Char('\n')),
              QStringLiteral("glimmox: %1: Division by zero: Initial investment must be greater "
                             "than zero\nglimmox: %2: not written")
                  .arg(file, out));
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
} // namespace glimmox
