/*
 * Pins the CSV export to exact bytes: first the text that csvText builds, then the file that
 * reaches the disk through exportToCSV or writeCsvFile. The text tests pass the locale and time
 * zone in, so their expected dates do not depend on the machine. Two small parsers, readRecord and
 * firstFields, read CSV back without using the importer, so a mistake shared by writer and reader
 * cannot hide. One test hands the text to a real spreadsheet program, and the fixture tests answer
 * the file dialog from a list prepared beforehand.
 */
#include "store/DealExports.h"
#include "store/DealFileManager.h"
#include "store/RecentFiles.h"
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

namespace glimmox {
namespace {

using testing::fileContents;
using testing::FileTest;
using testing::sampleDeal;

// Month first with a two-digit year, which is where the "12/25/24" in the expected rows comes
// from.
const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);
// The closing line break is part of the constant, so a test appends its rows directly. It is a
// plain char array, so it has to be wrapped in QByteArray before text can be added to it with +.
constexpr char header[] =
    "Name,Purchase Price,Down Payment,Loan Amount,Interest Rate,Loan Term,Monthly Rent,"
    "Vacancy Rate,Annual Expenses,Appreciation Rate,Hold Period,Created Date\n";

TEST(CsvText, MainStLineByteForByte)
{
    const QByteArray text =
        csvText({sampleDeal(QStringLiteral("Main St"))}, unitedStates, QTimeZone::utc());
    // The row fixes the form of each cell: name and date are quoted, amounts and rates carry a
    // fraction even when whole (250000.0), and the loan term and hold period are written as
    // integers (30 and 5).
    EXPECT_EQ(
        text,
        QByteArray(header) +
            "\"Main St\",250000.0,50000.0,200000.0,6.5,30,2000.0,5.0,6000.0,3.0,5,\"12/25/24\"\n");
}

TEST(CsvText, EmptyListIsTheHeaderOnly)
{
    EXPECT_EQ(csvText({}, unitedStates, QTimeZone::utc()), QByteArray(header));
}

TEST(CsvText, DateIsTheCalendarDateInTheGivenZoneInEnglish)
{
    Deal deal = sampleDeal(QStringLiteral("Oak"));
    // 23:30 UTC is 08:30 the next morning in Tokyo, nine hours ahead, so the date has to be
    // converted to the zone before the time is cut off. Without that step the row would still say
    // 12/25/24.
    deal.createdDate = QDateTime(QDate(2024, 12, 25), QTime(23, 30), QTimeZone::utc());
    const QByteArray tokyo = csvText({deal}, unitedStates, QTimeZone("Asia/Tokyo"));
    EXPECT_TRUE(tokyo.endsWith(",\"12/26/24\"\n")) << tokyo.constData();
    // The header is English, so is the date: a German user gets no "25.12.24".
    const QByteArray german =
        csvText({deal}, QLocale(QLocale::German, QLocale::Germany), QTimeZone::utc());
    EXPECT_EQ(german, csvText({deal}, unitedStates, QTimeZone::utc()));
    // A German decimal comma would turn 6.5 into two fields and shift the columns after it.
    EXPECT_TRUE(german.contains(",6.5,")) << "numbers keep the point whatever the locale";
    const QByteArray british =
        csvText({deal}, QLocale(QLocale::English, QLocale::UnitedKingdom), QTimeZone::utc());
    // An English locale of another country is kept as it is, so British users get the day first
    // and a four-digit year.
    EXPECT_TRUE(british.endsWith(",\"25/12/2024\"\n")) << british.constData();
}

TEST(CsvText, NumberTextIsShortestRoundTripWithAFraction)
{
    const struct
    {
        // Whole values gain ".0", a third needs sixteen digits to read back exactly, and very
        // large or very small values go over to an exponent: 1e16 becomes "1e+16" without a
        // fraction, and 1e-5 has a two-digit exponent.
        double value;
        const char* text;
    } cases[] = {
        {250000, "250000.0"},
        {6.5, "6.5"},
        {0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {-1250.25, "-1250.25"},
        {1e6, "1000000.0"},
        {123456789012.5, "123456789012.5"},
        {0.0001, "0.0001"},
        {1e16, "1e+16"},
        {1e-5, "1e-05"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvNumberText(c.value), QByteArray(c.text)) << c.text;
        if (std::isfinite(c.value)) {
            // Shows that no precision is lost. The sign of minus zero is held only by the text
            // comparison above, because -0.0 equals 0.0 here.
            EXPECT_EQ(std::stod(csvNumberText(c.value).toStdString()), c.value) << c.text;
        }
    }
}

// Splits one CSV record the way spreadsheet programs read it.
QStringList readRecord(const QString& text, qsizetype& position)
{
    // The position is both input and output: it enters at the start of a record and leaves just
    // past its line break, so repeated calls walk through the text. A line break inside quotes
    // belongs to the field and does not end the record.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (; position < text.size(); ++position) {
        const QChar c = text.at(position);
        if (quoted) {
            // Two quotes in a row inside a quoted field stand for one, so this has to be tested
            // before the closing quote. The length check keeps the look-ahead inside the text when
            // the quote is the last character.
            if (c == QLatin1Char('"') && position + 1 < text.size() &&
                text.at(position + 1) == QLatin1Char('"')) {
                field.append(c);
                // Together with the loop's own step this passes both quotes; otherwise the second
                // would be taken as the closing one.
                ++position;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            // Leaving the loop skips its increment, so the line break is stepped over here.
            // Without this the next call would stop at once and return a single empty field.
            ++position;
            break;
        } else {
            field.append(c);
        }
    }
    // The last field has no comma after it, so it is added once the loop ends, even when it is
    // empty.
    fields.append(field);
    return fields;
}

TEST(CsvText, AwkwardNamesReadBackIntoTwelveFields)
{
    // One name for each hazard: the separator, the quote, the line break, characters outside
    // ASCII, and no name at all.
    const QStringList awkward{QStringLiteral("Smith, Jones & Co"),
                              QStringLiteral("The \"Big\" One"), QStringLiteral("Two\nLines"),
                              QStringLiteral("Ελληνικά 東京"), QString()};
    QList<Deal> deals;
    for (const QString& name : awkward) {
        deals.append(sampleDeal(name));
    }
    const QByteArray bytes = csvText(deals, unitedStates, QTimeZone::utc());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_TRUE(bytes.contains("\"The \"\"Big\"\" One\",")) << "an inner quote is doubled";

    const QString text = QString::fromUtf8(bytes);
    qsizetype position = 0;
    // Reads the header only to move the position to the first data row.
    readRecord(text, position);
    for (const QString& name : awkward) {
        const QStringList fields = readRecord(text, position);
        ASSERT_EQ(fields.size(), 12) << name.toStdString();
        // A null QString compares equal to an empty one, so the deal without a name passes too.
        EXPECT_EQ(fields.constFirst(), name);
        EXPECT_EQ(fields.constLast(), QStringLiteral("12/25/24"));
    }
    // Nothing may be left over: an unread tail would mean an extra record or a wrongly split one.
    EXPECT_EQ(position, text.size());
}

// A name a spreadsheet would run as a formula is written as text: an apostrophe inside the
// quotes. Every other name keeps exactly the bytes it had, a sign or an at inside it included.
TEST(CsvText, NamesThatReadAsFormulasAreWrittenAsText)
{
    const struct
    {
        QString name;
        // The expected bytes include the outer quotes. The full-width equals sign is split from
        // the "1" after it because a hex escape in a literal would otherwise take that digit as
        // its own.
        QByteArray field;
    } cases[] = {
        {QStringLiteral("=1+1"), "\"'=1+1\""},
        {QStringLiteral("+15551234"), "\"'+15551234\""},
        {QStringLiteral("-2 units"), "\"'-2 units\""},
        {QStringLiteral("@SUM(A1:A9)"), "\"'@SUM(A1:A9)\""},
        {QStringLiteral("\t=cmd"), "\"'\t=cmd\""},
        {QStringLiteral("\r=cmd"), "\"'\r=cmd\""},
        {QStringLiteral("=HYPERLINK(\"http://x\")"), "\"'=HYPERLINK(\"\"http://x\"\")\""},
        // Unchanged:
        {QStringLiteral("Main St"), "\"Main St\""},
        {QStringLiteral(" =1+1"), "\" =1+1\""},
        {QStringLiteral("1-2 Elm"), "\"1-2 Elm\""},
        {QStringLiteral("a@b"), "\"a@b\""},
        {QStringLiteral("'quoted'"), "\"'quoted'\""},
        {QStringLiteral("\n=1"), "\"\n=1\""},
        {QStringLiteral("\uFF1D1"), "\"\xEF\xBC\x9D"
                                    "1\""},
        {QString(), "\"\""},
    };
    for (const auto& c : cases) {
        const QByteArray text = csvText({sampleDeal(c.name)}, unitedStates, QTimeZone::utc());
        // Comparing the whole text shows that the guard changes the name cell and leaves the rest
        // of the row alone.
        EXPECT_EQ(text,
                  QByteArray(header) + c.field +
                      ",250000.0,50000.0,200000.0,6.5,30,2000.0,5.0,6000.0,3.0,5,\"12/25/24\"\n")
            << c.name.toStdString();
    }
}

// The first field of every data line of a CSV text, its quotes removed and doubled quotes
// made single again; a field without quotes is taken up to the first comma.
QStringList firstFields(const QByteArray& csv)
{
    QStringList fields;
    const QString text = QString::fromUtf8(csv);
    // When there is no further line break, indexOf gives -1 and the sum is 0, which ends the loop.
    // The same arithmetic closes each round below.
    qsizetype at = text.indexOf(u'\n') + 1;
    while (at > 0 && at < text.size()) {
        QString field;
        if (text.at(at) == u'"') {
            for (++at; at < text.size(); ++at) {
                if (text.at(at) == u'"') {
                    if (at + 1 < text.size() && text.at(at + 1) == u'"') {
                        field.append(u'"');
                        ++at;
                        continue;
                    }
                    break;
                }
                field.append(text.at(at));
            }
        } else {
            field = text.mid(at, text.indexOf(u',', at) - at);
        }
        fields.append(field);
        // The search starts from the end of the first field, so a line break inside a quoted name
        // does not split the row. The header and the later fields must not contain one.
        at = text.indexOf(u'\n', at) + 1;
    }
    return fields;
}

// LibreOffice, told to evaluate formulas while it reads a CSV file, reads every guarded name
// as the text it is; the same names without the apostrophe come back as formula results, so
// the run does evaluate. Skipped where LibreOffice is not installed.
TEST(CsvText, ASpreadsheetThatEvaluatesFormulasReadsGuardedNamesAsText)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    }
    // "Main St" has to stay last: the loop below expects an apostrophe on every name before it and
    // none on that one.
    const QStringList names{
        QStringLiteral("=1+1"),   QStringLiteral("+1+1"),
        QStringLiteral("-1+1"),   QStringLiteral("@SUM(1)"),
        QStringLiteral("\t=1+1"), QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"),
        QStringLiteral("Main St")};
    QList<Deal> deals;
    for (const QString& name : names) {
        deals.append(sampleDeal(name));
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray guarded = csvText(deals, unitedStates, QTimeZone::utc());
    QByteArray unguarded = guarded;
    // A line break, a quote and an apostrophe meet only where a guarded row begins, so this
    // removes the guards and nothing else. The first row is covered as well, since the header's
    // line break comes before it.
    unguarded.replace("\n\"'", "\n\"");
    testing::writeContents(dir.filePath(QStringLiteral("guarded.csv")), guarded);
    testing::writeContents(dir.filePath(QStringLiteral("unguarded.csv")), unguarded);

    // Its profile and everything else it keeps stay in the temporary folder.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    // Import: comma, double quote, UTF-8, from line 1, English, quoted fields not forced to
    // text, formulas evaluated. Export: every text cell quoted.
    process.start(
        office,
        {QStringLiteral("-env:UserInstallation=") +
             QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
         QStringLiteral("--headless"),
         QStringLiteral("--infilter=CSV:44,34,76,1,,1033,false,false,false,false,false,-1,true"),
         QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true,true"),
         QStringLiteral("--outdir"), dir.filePath(QStringLiteral("read")),
         dir.filePath(QStringLiteral("guarded.csv")),
         dir.filePath(QStringLiteral("unguarded.csv"))});
    // Two minutes, because a first start also has to build the new profile. The wait also fails if
    // the program could not be started.
    ASSERT_TRUE(process.waitForFinished(120000)) << "LibreOffice did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const QStringList read =
        firstFields(fileContents(dir.filePath(QStringLiteral("read/guarded.csv"))));
    // The sizes must agree before the lists are indexed below.
    ASSERT_EQ(read.size(), names.size()) << read.join(u'|').toStdString();
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        // The apostrophe is still in the cell after the import, so "=1+1" comes back as "'=1+1"
        // and not as 2.
        EXPECT_EQ(read.at(i), QStringLiteral("'") + names.at(i)) << "read as text, not run";
    }
    EXPECT_EQ(read.last(), QStringLiteral("Main St"));

    const QStringList control =
        firstFields(fileContents(dir.filePath(QStringLiteral("read/unguarded.csv"))));
    ASSERT_EQ(control.size(), names.size());
    // This is the proof that evaluation was switched on; if it were off, the guarded file would
    // pass without showing anything.
    EXPECT_EQ(control.at(0), QStringLiteral("2")) << "without the apostrophe the formula runs";
    // HYPERLINK shows its second argument, here "y".
    EXPECT_EQ(control.at(5), QStringLiteral("y"));
}

// Adds nothing to FileTest, which supplies path() and the chooser that stands in for the file
// dialog.
class CsvExport : public FileTest
{
};

TEST_F(CsvExport, WritesTheChosenFileAndReplacesItTheSecondTime)
{
    const QString target = path(QStringLiteral("deals.csv"));
    // One answer for each of the two exports, both naming the same file so that the second has to
    // replace the first.
    chooser->answers = {target, target};
    const QList<Deal> two{sampleDeal(QStringLiteral("A")), sampleDeal(QStringLiteral("B"))};
    const auto first = DealFileManager::shared().exportToCSV(two);
    ASSERT_TRUE(first) << first.error().localizedDescription.toStdString();
    EXPECT_EQ(*first, target);
    EXPECT_EQ(fileContents(target), csvText(two));

    ASSERT_TRUE(DealFileManager::shared().exportToCSV({two.first()}));
    // The second list is shorter, so a row left over from the first export would show up here.
    EXPECT_EQ(fileContents(target), csvText({two.first()}));

    ASSERT_EQ(chooser->requests.size(), 2);
    EXPECT_EQ(chooser->requests.at(0).title, QStringLiteral("Export to CSV"));
    EXPECT_EQ(chooser->requests.at(0).proposedName, QStringLiteral("Glimmox Starvel Deals.csv"));
    EXPECT_EQ(chooser->requests.at(0).nameFilter, QStringLiteral("CSV files (*.csv)"));
    EXPECT_EQ(chooser->requests.at(0).defaultSuffix, QStringLiteral("csv"));
    EXPECT_TRUE(RecentFiles::list().isEmpty()) << "exports are not recent files";
}

TEST_F(CsvExport, UnwritableLocationGivesTheWriteError)
{
    // A regular file stands where a folder would be needed, so creating "plain/deals.csv" fails
    // whatever the user's permissions are.
    testing::writeContents(path(QStringLiteral("plain")), "x");
    const auto written =
        writeCsvFile(path(QStringLiteral("plain/deals.csv")), {sampleDeal(QStringLiteral("A"))});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().domain, QStringLiteral("WriteError"));
    // The failed write must leave the file that was in the way untouched.
    EXPECT_EQ(fileContents(path(QStringLiteral("plain"))), QByteArray("x"));
}

} // namespace
} // namespace glimmox
