/*
 * Writes deal reports to PDF and reads them back with command line tools, to check their text,
 * colours, paper and the place of every word. Many tests take the deal of mapleCourt(), change a
 * few fields and pass it to write(), which collects the figures, writes a new file into the test's
 * folder and returns its path. That path then goes to pageTexts() for the text of each page, to
 * words() for each word with its box, or to pdfInfo() for one property of the document. Lists of
 * pages count from 0, while Word::page counts from 1, so an index must be shifted between the two.
 * Expected figures are either written out here or computed by the engine from the same deal.
 */
#include "report/DealReport.h"

#include "engine/ProForma.h"
#include "engine/Risk.h"
#include "engine/SyndicationWaterfall.h"
#include "model/Money.h"
#include "store/DealFileManager.h"
#include "tests/report/ReportTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

namespace glimmox {
namespace {

using namespace reporttest;

// The default locale of the tests, fixed so that paper, dates and amounts do not depend on the
// machine that runs them.
const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);
// A fixed moment in UTC, so the date line reads Saturday, March 14, 2026 and the PDF's creation
// date ends in 092653Z wherever the tests run.
const QDateTime created(QDate(2026, 3, 14), QTime(9, 26, 53), QTimeZone::utc());

// GoogleTest builds a new fixture for each test, so each has a folder and a count of its own, and
// the folder goes with everything in it when the test ends.
class DealReport : public ::testing::Test
{
protected:
    // Collects the report's figures from the deal and leaves the rest to the overload below. Tests
    // that must alter the collected figures first call that one directly.
    QString write(const Deal& deal, const QLocale& locale = unitedStates,
                  const QDateTime& when = created)
    {
        return write(collectDealReportData(deal), locale, when);
    }

    // Returns the path even when writing failed. The failure is recorded with EXPECT because an
    // ASSERT needs a function that returns nothing, so the caller goes on and meets a missing
    // file.
    QString write(const DealReportData& data, const QLocale& locale = unitedStates,
                  const QDateTime& when = created)
    {
        // The count rises before it is used: report-1.pdf, report-2.pdf and so on. A test can
        // write several reports without one replacing another.
        const QString file = m_dir.filePath(QStringLiteral("report-%1.pdf").arg(++m_count));
        const auto written = writeDealReportFile(file, data, {locale, when});
        // The error is read only when there is one.
        EXPECT_TRUE(written) << (written ? std::string()
                                         : written.error().localizedDescription.toStdString());
        return file;
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Checks the number, the total and the program's name on each page; of five pages the third
    // must say "Page 3 of 5". An empty list passes unchecked, so callers first assert how many
    // pages there are.
    static void expectFooters(const QStringList& pages)
    {
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QString number = QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size());
            EXPECT_TRUE(pages[i].contains(number))
                << "page " << i + 1 << " lacks " << number.toStdString();
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Glimmox Starvel Syndication Analyzer")))
                << "page " << i + 1;
        }
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

// Follows one deal through all five pages. Several figures can be checked by hand: the cap rate is
// 22,500 / 300,000 = 7.5 %, the rent multiplier 300,000 / 30,000 = 10.00, and the equity multiple
// 1 + 76,705 / 60,000 = 2.28.
TEST_F(DealReport, TitlePageShowsTheNameTheDateTheCardsAndTheUnderwriting)
{
    const QStringList pages = pageTexts(write(mapleCourt()));
    ASSERT_EQ(pages.size(), 5) << "title, inputs, cash flow, amortization, sensitivity";
    const QString& title = pages[0];
    for (const char* text :
         {"Maple Court Fourplex", "Prepared on Saturday, March 14, 2026", "Investor Report",
          "Cash-on-Cash Return", "8.7%", "IRR", "20.3%", "NPV", "$36,513", "Cap Rate", "7.5%",
          "Debt Coverage Ratio", "1.30", "Glimmox Score", "74", "Underwriting",
          "Total Cash Invested", "$60,000", "Monthly Payment", "$1,438", "Total Profit", "$76,705",
          // Year 1: 28,500 collected less 6,000 of expenses.
          "Net Operating Income", "$22,500", "Gross Rent Multiplier", "10.00", "Equity Multiple",
          "2.28x", "Loan Balance at Sale", "$223,330", "Hold Period"}) {
        EXPECT_TRUE(title.contains(QString::fromUtf8(text))) << "title page lacks " << text;
    }
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Inputs and Assumptions")));
    for (const char* text : {"Down Payment", "$60,000", "Interest Rate", "6.00%", "Vacancy Rate",
                             "5.0%", "Hold Period", "5 years", "Annual Expenses", "$6,000"}) {
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(text))) << "inputs page lacks " << text;
    }
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Cash Flow Projection")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("$111,641")));
    // These have no value in this deal, so the inputs page must leave them out instead of listing
    // them as zero.
    for (const char* unset : {"Closing Costs", "Rent Growth", "Discount Rate"}) {
        EXPECT_FALSE(pages[1].contains(QString::fromUtf8(unset)))
            << "a deal that sets no assumption lists none: " << unset;
    }
    // The loan of 240,000 at 6 % over 30 years and the price growing 3 % a year, in whole
    // dollars with the cents cut off (year 1: 14,319.83 of interest, 237,052.77 still owed).
    const QString& amortization = pages[3];
    // Year 1 by hand: 300,000 grown by 3 % is 309,000; 240,000 less 237,052.77 is 2,947.23 of
    // principal; 309,000 less 237,052.77 is 71,947.23 of equity. In year 5 the whole dollars shown
    // would give 347,782 - 223,330 = 124,452, but the page says 124,451, because the cents are cut
    // after the subtraction and not before.
    EXPECT_TRUE(amortization.startsWith(QStringLiteral("Amortization and Equity")));
    for (const char* text : {"Property Value", "Loan Balance", "Equity", "Interest", "Principal",
                             "Year 1", "$14,319", "$2,947", "$237,052", "$309,000", "$71,947",
                             "Year 5", "$223,330", "$347,782", "$124,451"}) {
        EXPECT_TRUE(amortization.contains(QString::fromUtf8(text)))
            << "amortization page lacks " << text;
    }
    // The hold is five years, so the table must end with the fifth.
    EXPECT_FALSE(amortization.contains(QStringLiteral("Year 6")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Sensitivity: IRR by Purchase Price and Rent")));
    // The deal as entered sits in the middle of the grid; the corners are ±10 % of price and rent.
    for (const char* text : {"20.3%", "$270,000", "$330,000", "$2,250", "$2,750", "-10%", "+10%"}) {
        EXPECT_TRUE(pages[4].contains(QString::fromUtf8(text)))
            << "sensitivity page lacks " << text;
    }
    expectFooters(pages);
}

// Page 1 as poppler rasterizes it: the cards' values are painted in their tones (the worked
// example has an orange cash-on-cash return, green IRR, NPV, cap rate and DCR, a blue score),
// and nothing but the paper lies in the margins.
TEST_F(DealReport, TitlePageRendersTheCardsInTheirColours)
{
    const QString file = write(mapleCourt());
    const QString prefix = path(QStringLiteral("page"));
    // At 72 dots per inch one pixel is one point, so the measures of the page serve as pixel
    // positions below. Only page 1 is drawn, and -singlefile makes the tool write exactly
    // prefix.png, with no page number in the name.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), file, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // 8.5 by 11 inches times 72. The positions used below hold only for this size.
    ASSERT_EQ(page.size(), QSize(612, 792)) << "US Letter at 72 dpi";
    // Adds up the distances of the three channels, which lets in the slightly blended pixels at
    // the edges of letters. For the orange tone (230, 126, 0) a pixel of (240, 140, 20) is 10 + 14
    // + 20 = 44 away and counts. The three tones lie more than 250 apart, so no pixel can count
    // for two of them.
    const auto near = [](QRgb pixel, QColor tone) {
        return std::abs(qRed(pixel) - tone.red()) + std::abs(qGreen(pixel) - tone.green()) +
                   std::abs(qBlue(pixel) - tone.blue()) <
               60;
    };
    const struct
    {
        const char* what;
        QColor tone;
        // A lower bound on the pixels near the tone. An exact count would change with the way the
        // letters are rasterized.
        int atLeast;
    } tones[] = {
        {"orange", QColor(0xE6, 0x7E, 0x00), 120},
        {"green", QColor(0x28, 0xA7, 0x45), 600},
        {"blue", QColor(0x00, 0x7A, 0xFF), 80},
    };
    for (const auto& tone : tones) {
        int count = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                count += near(page.pixel(x, y), tone.tone) ? 1 : 0;
            }
        }
        EXPECT_GE(count, tone.atLeast) << tone.what;
    }
    // The margins of 0.6 inch hold nothing but white paper.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The rectangle is inset by 36 pixels, half an inch, while the margin of 0.6 inch is
            // about 43. The strip between the two is not checked, which leaves some play at the
            // edge of the content.
            if (QRect(36, 36, 612 - 72, 792 - 72).contains(x, y)) {
                continue;
            }
            // Stops at the first stray pixel. With EXPECT a wrong background could report each of
            // the nearly 96,000 pixels of the border.
            ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << "at " << x << "," << y;
        }
    }
}

// The report is written in English: a user of another language gets English dates and
// numbers on the paper of their country, never "Prepared on Samstag" or "8,7%".
TEST_F(DealReport, DatesAndNumbersAreEnglishWhateverTheUsersLanguage)
{
    const struct
    {
        QLocale user;
        // The language of the date is fixed but its order follows the user: the British case has
        // the day before the month, the German and French ones the American order.
        const char* prepared;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "Prepared on Saturday, March 14, 2026"},
        {QLocale(QLocale::French, QLocale::France), "Prepared on Saturday, March 14, 2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "Prepared on Saturday, 14 March 2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.name().toStdString());
        const QString file = write(mapleCourt(), c.user);
        const QStringList pages = pageTexts(file);
        ASSERT_GE(pages.size(), 2);
        for (const char* text : {c.prepared, "8.7%", "$36,513", "1.30", "2.28x"}) {
            EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << "title page lacks " << text;
        }
        for (const char* text : {"$300,000", "6.00%", "5.0%"}) {
            EXPECT_TRUE(pages[1].contains(QString::fromUtf8(text))) << "inputs page lacks " << text;
        }
        // All three countries use A4, although the text they get is English.
        EXPECT_EQ(pdfInfo(file, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    }
}

TEST_F(DealReport, PageSizeFollowsTheLocale)
{
    struct Case
    {
        QLocale locale;
        QPageSize::PageSizeId size;
    };
    // Among these cases the territory decides and the language does not: French in Canada and
    // Spanish in the United States get Letter, Spanish in Mexico gets A4. The C locale, which
    // stands for no real country, gets A4 too.
    const std::vector<Case> cases{
        {unitedStates, QPageSize::Letter},
        {QLocale(QLocale::English, QLocale::Canada), QPageSize::Letter},
        {QLocale(QLocale::French, QLocale::Canada), QPageSize::Letter},
        {QLocale(QLocale::Spanish, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
        {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QPageSize::A4},
        {QLocale::c(), QPageSize::A4},
    };
    for (const Case& c : cases) {
        const QPageLayout layout = reportPageLayout(c.locale);
        EXPECT_EQ(layout.pageSize().id(), c.size) << c.locale.name().toStdString();
        const QMarginsF margins = layout.margins(QPageLayout::Point);
        // The smallest of the four margins must be at least 36 points, half an inch. That is the
        // border the word checks in this file rely on.
        EXPECT_GE(std::min({margins.left(), margins.top(), margins.right(), margins.bottom()}),
                  36.0)
            << c.locale.name().toStdString();
    }
    // The layout alone does not prove what is written, so the paper is also read back from
    // finished files, one of each size.
    EXPECT_EQ(pdfInfo(write(mapleCourt(), QLocale(QLocale::German, QLocale::Germany)),
                      QStringLiteral("Page size")),
              QStringLiteral("595 x 842 pts (A4)"));
    EXPECT_EQ(pdfInfo(write(mapleCourt(), unitedStates), QStringLiteral("Page size")),
              QStringLiteral("612 x 792 pts (letter)"));
}

// Every word of every page, with its box, from pdftotext's layout mode.
struct Word
{
    // Counts from 1, so the words of pages[4] in a list of page texts have the number 5 here.
    int page = 0;
    QString text;
    // In points, measured from the top left corner of the page with y growing downwards; a smaller
    // top means higher on the page.
    QRectF box;
    // Repeated in each word, so a check against the margins needs nothing but the word itself.
    QSizeF pageSize;
};

// Reads the tool's XML in one pass, carrying the number and the size of the current page along and
// giving them to each word that follows. Malformed output ends the loop like the regular end does,
// leaving the words read so far, so a caller that needs words should check that the list is not
// empty.
QList<Word> words(const QString& pdf)
{
    QXmlStreamReader xml(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QList<Word> result;
    int page = 0;
    QSizeF size;
    while (!xml.atEnd()) {
        xml.readNext();
        // Reads an attribute of the element the reader stands on. A missing one gives 0.
        const auto number = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        if (xml.isStartElement() && xml.name() == QLatin1String("page")) {
            ++page;
            size = QSizeF(number("width"), number("height"));
        } else if (xml.isStartElement() && xml.name() == QLatin1String("word")) {
            // The box must be taken before readElementText(), which moves the reader on to the
            // closing tag, where the attributes are no longer at hand.
            const QRectF box(QPointF(number("xMin"), number("yMin")),
                             QPointF(number("xMax"), number("yMax")));
            result.append({page, xml.readElementText(), box, size});
        }
    }
    return result;
}

// A sponsor's report: the name and the logo at the top right of the title page, the
// disclaimer at its foot, the name in every footer; every word inside the margins and clear of
// the others, whichever kind of logo is given.
TEST_F(DealReport, SponsorsNameLogoAndDisclaimerBrandTheReport)
{
    const QColor teal(0x00, 0x80, 0x80);
    // Bitmap and SVG have the same size and the same teal, so one set of pixel checks serves both.
    QImage bitmap(240, 60, QImage::Format_RGB32);
    bitmap.fill(teal);
    QByteArray png;
    {
        // The inner block ends the buffer's hold on the array before the array is used as a logo.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bitmap.save(&buffer, "PNG"));
    }
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='60'>"
                           "<rect width='240' height='60' fill='#008080'/></svg>";
    const QString sponsor = QStringLiteral("Harbor Light Capital");
    const QString disclaimer = QStringLiteral(
        "This report is for discussion only and is not an offer to sell securities. Past "
        "results do not promise future returns.");
    // The whole report is checked once for each format, so a logo of either kind that pushed text
    // aside or was not drawn would be noticed.
    for (const auto& [kind, logo] : {std::pair{"PNG", png}, std::pair{"SVG", svg}}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(isReportLogo(logo));
        DealReportOptions options{unitedStates, created};
        options.sponsorName = sponsor;
        options.logo = logo;
        options.disclaimer = disclaimer;
        const QString file = path(QStringLiteral("branded-%1.pdf").arg(QLatin1StringView(kind)));
        ASSERT_TRUE(writeDealReportFile(file, collectDealReportData(mapleCourt()), options));

        const QStringList pages = pageTexts(file);
        ASSERT_EQ(pages.size(), 5);
        expectFooters(pages);
        for (const QString& page : pages) {
            EXPECT_TRUE(page.contains(sponsor)) << "every footer names the sponsor";
        }
        // Counted on the title page alone: more than two would mean the name is printed once too
        // often, one that the heading or the footer is missing.
        EXPECT_EQ(pages[0].count(sponsor), 2) << "the title page and its footer";
        // simplified() turns line breaks into single spaces. Without it the disclaimer, which
        // wraps on the page, would not match its own text.
        EXPECT_TRUE(pages[0].simplified().contains(disclaimer));
        EXPECT_FALSE(pages[1].simplified().contains(QStringLiteral("not an offer")));

        const QList<Word> all = words(file);
        for (const Word& one : all) {
            // The page less 36 points on each side; taking 72 from the width and the height
            // accounts for both sides at once.
            const QRectF inside(QPointF(36, 36), one.pageSize - QSizeF(72, 72));
            EXPECT_TRUE(inside.contains(one.box)) << one.text.toStdString();
            for (const Word& other : all) {
                // Compared by address, because the same text can stand on a page more than once.
                // Words of different pages are skipped, since their boxes share one range of
                // coordinates and would seem to overlap.
                if (&one == &other || one.page != other.page) {
                    continue;
                }
                // Boxes that do not meet give an area of zero. Less than one square point is let
                // through, so neighbours that merely touch do not fail.
                const QRectF overlap = one.box.intersected(other.box);
                EXPECT_LT(overlap.width() * overlap.height(), 1.0)
                    << one.text.toStdString() << " overlaps " << other.text.toStdString();
            }
        }

        // The logo is drawn in its box at the top right, below no text.
        const QString prefix = path(QStringLiteral("branded-%1").arg(QLatin1StringView(kind)));
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                 QStringLiteral("1"), QStringLiteral("-r"), QStringLiteral("72"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), file, prefix});
        const QImage page(prefix + QStringLiteral(".png"));
        ASSERT_EQ(page.size(), QSize(612, 792));
        // 43 pixels are the 0.6 inch margin at 72 dpi. The point lies 60 pixels left of the right
        // margin and 15 below the top one, at (509, 58).
        const QRgb logoPixel = page.pixel(612 - 43 - 60, 43 + 15);
        EXPECT_LT(std::abs(qRed(logoPixel) - teal.red()) +
                      std::abs(qGreen(logoPixel) - teal.green()) +
                      std::abs(qBlue(logoPixel) - teal.blue()),
                  30)
            << "the logo's colour inside its box";
        // At the same height but 100 pixels further left, at (409, 58), the paper must show. A
        // logo stretched beyond its box would colour this point.
        EXPECT_EQ(QColor(page.pixel(612 - 43 - 160, 43 + 15)), QColor(Qt::white))
            << "nothing left of the box";
    }

    // A disclaimer too long for what is left of the title page gets a page of its own.
    DealReportOptions lengthy{unitedStates, created};
    // Forty copies, without the space that would be left at the end.
    lengthy.disclaimer = QString(disclaimer + QLatin1Char(' ')).repeated(40).trimmed();
    const QString file = path(QStringLiteral("lengthy.pdf"));
    ASSERT_TRUE(writeDealReportFile(file, collectDealReportData(mapleCourt()), lengthy));
    const QStringList pages = pageTexts(file);
    // One page more than the usual five. It follows the title page, so the text is looked for in
    // pages[1], and the footers must count it in their totals.
    ASSERT_EQ(pages.size(), 6);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("not an offer")));
    expectFooters(pages);
    // The long text is the likeliest to run over an edge, so the margins are checked again for all
    // words of this file.
    for (const Word& word : words(file)) {
        EXPECT_TRUE(QRectF(QPointF(36, 36), word.pageSize - QSizeF(72, 72)).contains(word.box))
            << word.page << " " << word.text.toStdString();
    }
}

// The paper chosen holds over the locale's.
TEST_F(DealReport, ChosenPaperHoldsOverTheLocales)
{
    // Each size is tried with a locale that would choose the other one: A4 with the United States,
    // Letter with Germany. A report that ignored the option would fail in both rounds.
    for (const auto& [size, expected] : {std::pair{QPageSize::A4, "595 x 842 pts (A4)"},
                                         std::pair{QPageSize::Letter, "612 x 792 pts (letter)"}}) {
        DealReportOptions options{unitedStates, created};
        options.pageSize = size;
        if (size == QPageSize::Letter) {
            options.locale = QLocale(QLocale::German, QLocale::Germany);
        }
        // The number of the enum value keeps the two file names apart.
        const QString file = path(QStringLiteral("paper-%1.pdf").arg(static_cast<int>(size)));
        ASSERT_TRUE(writeDealReportFile(file, collectDealReportData(mapleCourt()), options));
        EXPECT_EQ(pdfInfo(file, QStringLiteral("Page size")), QLatin1StringView(expected));
    }
}

// A logo file is taken only when it is a small PNG or SVG image; anything else is named.
TEST(ReportLogo, OnlyASmallPngOrSvgFileIsTaken)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Writes a file into the folder and returns its full path. The file closes as the lambda
    // returns, so its bytes are on disk before a case reads it.
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    QByteArray png;
    // A QBuffer writes straight into its array, so png and jpeg hold the whole image although the
    // buffers stay open.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bitmap.save(&buffer, "PNG");
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    bitmap.save(&jpegBuffer, "JPG");
    const QString huge = folder.filePath(QStringLiteral("huge.png"));
    {
        QFile out(huge);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(png);
        // The file begins as a valid PNG and is one byte over the limit, so its size is the only
        // ground for refusing it.
        ASSERT_TRUE(out.resize(largestReportLogo + 1));
    }
    struct Case
    {
        QString path;
        QString error; // empty when the logo is taken
    };
    // The refusals fall into three kinds: content that is neither PNG nor SVG, whatever the name
    // says (empty.png is one), a file over the limit, and a path with no regular file behind it,
    // be it absent or a folder.
    const std::vector<Case> cases{
        {file(QStringLiteral("logo.png"), png), {}},
        {file(QStringLiteral("logo.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"),
         {}},
        {file(QStringLiteral("logo.jpg"), jpeg), QStringLiteral("is not a PNG or SVG image")},
        {file(QStringLiteral("notes.txt"), "hello"), QStringLiteral("is not a PNG or SVG image")},
        {file(QStringLiteral("empty.png"), {}), QStringLiteral("is not a PNG or SVG image")},
        {huge, QStringLiteral("too large for a logo")},
        {folder.filePath(QStringLiteral("absent.png")), QStringLiteral("is not a file")},
        {folder.path(), QStringLiteral("is not a file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto read = readReportLogo(c.path);
        // An expected error that is empty means the logo must be taken, so the result may be read
        // only in this branch and its error only in the other.
        if (c.error.isEmpty()) {
            ASSERT_TRUE(read) << read.error().toStdString();
            EXPECT_TRUE(isReportLogo(*read));
        } else {
            ASSERT_FALSE(read);
            // The message opens with the path, so the user sees which file was refused.
            EXPECT_TRUE(read.error().startsWith(c.path + QStringLiteral(": ")));
            EXPECT_TRUE(read.error().contains(c.error)) << read.error().toStdString();
        }
    }
}

TEST_F(DealReport, LongHoldContinuesTheTableWithItsHeaderAndKeepsEveryWordInsideTheMargins)
{
    Deal deal = mapleCourt();
    // Fifty years are more than one page holds, so each yearly table has to continue on another
    // page. The syndication adds the third such table.
    deal.holdPeriod = 50;
    deal.syndication = Syndication{.lpEquityShare = 90,
                                   .acquisitionFeeRate = 2,
                                   .assetManagementFeeRate = 1,
                                   .tiers = {{8, 90}, {13, 80}},
                                   .residualLpShare = 70};
    const QString file = write(deal);
    const QStringList pages = pageTexts(file);
    // Title, inputs and sensitivity take one page each, and three tables of at least two pages
    // make six more.
    ASSERT_GE(pages.size(), 9);
    struct Table
    {
        QString title;
        QStringList headers;
        // The cash flow and the distributions begin with the investment in year 0; the
        // amortization has no such row and begins with year 1.
        int firstYear;
    };
    const Table tables[] = {
        {QStringLiteral("Cash Flow Projection"),
         {QStringLiteral("Annual Cash Flow"), QStringLiteral("Cumulative Cash Flow")},
         0},
        {QStringLiteral("Amortization and Equity"),
         {QStringLiteral("Interest"), QStringLiteral("Principal"), QStringLiteral("Loan Balance"),
          QStringLiteral("Property Value")},
         1},
        {QStringLiteral("Syndication"),
         {QStringLiteral("Fees"), QStringLiteral("LP Distribution"),
          QStringLiteral("GP Distribution"), QStringLiteral("LP Cash Flow"),
          QStringLiteral("GP Cash Flow")},
         0},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.title.toStdString());
        // The table's pages: the one that starts with its title, then those that continue it.
        QStringList own;
        // Counts only the continuation pages. The first page is recognized by a line break right
        // after the title, so the two tests cannot both hold for one page.
        qsizetype continued = 0;
        for (const QString& page : pages) {
            const QString text = page.trimmed();
            if (text.startsWith(table.title + QStringLiteral(" (continued)"))) {
                ++continued;
                for (const QString& header : table.headers) {
                    EXPECT_TRUE(text.contains(header)) << header.toStdString();
                }
                own.append(text);
            } else if (text.startsWith(table.title + QLatin1Char('\n'))) {
                own.append(text);
            }
        }
        // Without a continued page the header checks above would never have run.
        EXPECT_GE(continued, 1);
        // Each year's row appears exactly once, in order, over the pages of the table.
        const QString all = own.join(QLatin1Char('\f'));
        qsizetype last = -1;
        for (int year = table.firstYear; year <= 50; ++year) {
            // The line break in the pattern makes the number end its line, so "Year 1" does not
            // match "Year 10", nor a year named in the middle of a line.
            const QRegularExpression row(QStringLiteral("\\bYear %1\\n").arg(year));
            const QRegularExpressionMatch found = row.match(all);
            ASSERT_TRUE(found.hasMatch()) << "Year " << year;
            // Searches on from the end of the first match. A row repeated at the turn of a page,
            // the likeliest slip when a table is split, would be found here.
            EXPECT_FALSE(row.match(all, found.capturedEnd()).hasMatch())
                << "Year " << year << " twice";
            // Each row must start after the one before it in the joined text, which also holds
            // across pages because they were joined in order.
            EXPECT_GT(found.capturedStart(), last) << "Year " << year << " out of order";
            last = found.capturedStart();
        }
    }
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Sensitivity")));
    expectFooters(pages);

    const QList<Word> all_words = words(file);
    ASSERT_FALSE(all_words.isEmpty());
    for (const Word& word : all_words) {
        const QRectF inside(QPointF(36, 36), word.pageSize - QSizeF(72, 72));
        EXPECT_TRUE(inside.contains(word.box))
            << "page " << word.page << ": \"" << word.text.toStdString() << "\" at "
            << word.box.left() << "," << word.box.top() << " – " << word.box.right() << ","
            << word.box.bottom();
    }
    // No text runs into another: a value too wide for its column would cover its label.
    for (qsizetype a = 0; a < all_words.size(); ++a) {
        // Starts after the first word, so each pair is compared once and no word with itself.
        for (qsizetype b = a + 1; b < all_words.size(); ++b) {
            const Word& one = all_words[a];
            const Word& other = all_words[b];
            if (one.page != other.page) {
                continue;
            }
            const QRectF overlap = one.box.intersected(other.box);
            EXPECT_LT(overlap.width() * overlap.height(), 1.0)
                << "page " << one.page << ": \"" << one.text.toStdString() << "\" overlaps \""
                << other.text.toStdString() << "\"";
        }
    }
}

// The cash-flow and the amortization charts stand on the same frame: the years named along
// the bottom, one label under every slot (or every few, when the slots are narrow) at even
// distances, and the amounts up the left at an even step of 1, 2 or 5 times a power of ten
// that takes in zero.
TEST_F(DealReport, ChartsNameTheirYearsAlongTheBottomAndTheirAmountsOnAnEvenAxis)
{
    struct Chart
    {
        QString title;
        int firstYear;
    };
    const Chart charts[] = {{QStringLiteral("Cash Flow Projection"), 0},
                            {QStringLiteral("Amortization and Equity"), 1}};
    // A short hold has room for a label under each slot. A long one has not and must leave some
    // out, always by the same number.
    for (const int hold : {5, 50}) {
        Deal deal = mapleCourt();
        deal.holdPeriod = hold;
        const QString file = write(deal);
        const QStringList pages = pageTexts(file);
        const QList<Word> all = words(file);
        for (const Chart& chart : charts) {
            SCOPED_TRACE(testing::Message() << chart.title.toStdString() << ", " << hold);
            // Pages count from 1 here, so 0 means that none was found.
            int page = 0;
            for (qsizetype i = 0; i < pages.size(); ++i) {
                // The line break after the title rules out the continued pages, which carry no
                // chart to read.
                if (pages[i].trimmed().startsWith(chart.title + QLatin1Char('\n'))) {
                    page = int(i) + 1;
                }
            }
            ASSERT_NE(page, 0);
            QList<Word> onPage;
            for (const Word& word : all) {
                if (word.page == page) {
                    onPage.append(word);
                }
            }
            // "Yr N" comes out as two words on one line.
            QList<int> years;
            QList<double> centres;
            double labelsTop = 0;
            for (qsizetype i = 0; i + 1 < onPage.size(); ++i) {
                // Relies on the tool giving the words in reading order, with the number straight
                // after its "Yr"; the height check below confirms that the two stand on one line.
                if (onPage[i].text == QStringLiteral("Yr")) {
                    years.append(onPage[i + 1].text.toInt());
                    // Halfway between the left edge of "Yr" and the right edge of the number: the
                    // middle of the label as a reader sees it, whether the number has one digit or
                    // two.
                    centres.append((onPage[i].box.left() + onPage[i + 1].box.right()) / 2);
                    labelsTop = onPage[i].box.top();
                    EXPECT_NEAR(onPage[i + 1].box.top(), labelsTop, 0.5);
                }
            }
            ASSERT_GE(years.size(), 3);
            EXPECT_EQ(years.first(), chart.firstYear);
            const int every = years[1] - years[0];
            // For 50 years each third year is named: 0, 3, 6 up to 48 under the cash flow, 1, 4, 7
            // up to 49 under the amortization.
            EXPECT_EQ(every, hold == 5 ? 1 : 3);
            // The last year labelled is the last one the step reaches.
            EXPECT_LE(years.last(), hold);
            // One more label would pass the end of the hold. For 50 years, 48 + 3 = 51 and 49 + 3
            // = 52 do, so neither chart stops too early.
            EXPECT_GT(years.last() + every, hold);
            for (qsizetype i = 1; i < years.size(); ++i) {
                EXPECT_EQ(years[i] - years[i - 1], every) << i;
                // Even spacing within half a point, measured against the first gap, so that small
                // deviations cannot add up unseen.
                EXPECT_NEAR(centres[i] - centres[i - 1], centres[1] - centres[0], 0.5) << i;
            }

            // The amounts of the axis: the dollar words above the year labels, left of them.
            QList<double> ticks;
            QList<double> heights;
            for (const Word& word : onPage) {
                // The table on the same page has dollar amounts too. Only those above the year
                // labels and left of the first one belong to the axis.
                if (word.text.startsWith(QLatin1Char('$')) && word.box.bottom() < labelsTop &&
                    word.box.right() < centres.first()) {
                    // Without the dollar sign and the commas the rest reads as a number, also
                    // below zero: "$-20,000" becomes -20000.
                    QString digits = word.text.mid(1);
                    ticks.append(digits.remove(QLatin1Char(',')).toDouble());
                    heights.append(word.box.center().y());
                }
            }
            ASSERT_GE(ticks.size(), 3);
            EXPECT_TRUE(ticks.contains(0.0));
            // The words come from the top down, so the highest amount is first and the step is
            // positive.
            const double step = ticks[0] - ticks[1];
            ASSERT_GT(step, 0);
            // The power of ten at or below the step. For a step of 20,000 the logarithm is about
            // 4.3, the power 10,000 and the quotient 2, which is allowed; a step of 25,000 would
            // give 2.5 and fail.
            const double power = std::pow(10.0, std::floor(std::log10(step)));
            EXPECT_TRUE(QList<double>({1, 2, 5}).contains(step / power)) << step;
            for (qsizetype i = 1; i < ticks.size(); ++i) {
                EXPECT_EQ(ticks[i - 1] - ticks[i], step) << i;
                // Equal steps in dollars must also be equal distances on the paper, or the scale
                // would mislead.
                EXPECT_NEAR(heights[i] - heights[i - 1], heights[1] - heights[0], 0.5) << i;
            }
        }
    }
}

// When the calculation fails the report is still written, with two pages: a title page that
// carries the message and the inputs the user needs to find the cause.
TEST_F(DealReport, FailingDealGetsItsInputsAndTheErrorInPlaceOfTheFigures)
{
    struct Case
    {
        const char* what;
        Deal deal;
        QString message;
    };
    Deal noDownPayment = mapleCourt();
    // Without a down payment there is no investment to measure a return against, which is the
    // division by zero in the message.
    noDownPayment.downPayment = 0;
    Deal fullVacancy = mapleCourt();
    fullVacancy.vacancy = 150;
    const std::vector<Case> cases{
        {"no down payment", noDownPayment,
         QStringLiteral("Division by zero: Initial investment must be greater than zero")},
        {"vacancy out of range", fullVacancy,
         QStringLiteral("Invalid input: Vacancy rate must be between 0% and 100%")},
    };
    for (const Case& c : cases) {
        const QStringList pages = pageTexts(write(c.deal));
        ASSERT_EQ(pages.size(), 2) << c.what;
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Maple Court Fourplex"))) << c.what;
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Calculation Error"))) << c.what;
        // The message may wrap on the page, so line breaks are reduced to spaces before it is
        // looked for.
        EXPECT_TRUE(pages[0].simplified().contains(c.message))
            << c.what << ": " << pages[0].toStdString();
        // No cards may appear beside the error, or a reader could take leftover figures for
        // results.
        EXPECT_FALSE(pages[0].contains(QStringLiteral("Cash-on-Cash Return"))) << c.what;
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Inputs and Assumptions"))) << c.what;
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Vacancy Rate"))) << c.what;
        expectFooters(pages);
    }
}

TEST_F(DealReport, SyndicationPageShowsTheStructureBothSidesAndTheYearlyDistributions)
{
    Deal deal = mapleCourt();
    deal.syndication = Syndication{.lpEquityShare = 90,
                                   .acquisitionFeeRate = 2,
                                   .assetManagementFeeRate = 1,
                                   .tiers = {{8, 90}, {13, 80}},
                                   .residualLpShare = 70};
    const QStringList pages = pageTexts(write(deal));
    ASSERT_EQ(pages.size(), 6)
        << "title, inputs, cash flow, amortization, syndication, sensitivity";
    const QString syndication = pages[4].trimmed();
    EXPECT_TRUE(syndication.startsWith(QStringLiteral("Syndication\n")));
    EXPECT_TRUE(pages[5].contains(QStringLiteral("Sensitivity")));

    // The returns are taken from the engine and formatted as the report formats them, so this test
    // checks what the page shows and not how a waterfall is computed.
    const auto expected = FinancialCalculator::calculateSyndication(deal);
    ASSERT_TRUE(expected.has_value());
    // Equity 60,000 + the 2 % fee on 300,000: 59,400 from the LPs, 6,600 from the GP.
    const QString texts[] = {
        QStringLiteral("LP Equity Share"),
        QStringLiteral("90.0%"),
        QStringLiteral("GP Equity Share"),
        QStringLiteral("10.0%"),
        QStringLiteral("Acquisition Fee"),
        QStringLiteral("2.0%"),
        QStringLiteral("Asset Management Fee"),
        QStringLiteral("1.0%"),
        QStringLiteral("Residual LP Share"),
        QStringLiteral("70.0%"),
        QStringLiteral("Tiers (LP / GP)"),
        QStringLiteral("Tier 1: up to 8.0% IRR"),
        QStringLiteral("90.0% / 10.0%"),
        QStringLiteral("Tier 2: up to 13.0% IRR"),
        QStringLiteral("80.0% / 20.0%"),
        QStringLiteral("Above the last hurdle"),
        QStringLiteral("70.0% / 30.0%"),
        QStringLiteral("LP IRR"),
        percentText(*expected->lpIrr, 1),
        QStringLiteral("LP Equity Multiple"),
        fixedText(*expected->lpEquityMultiple, 2) + QStringLiteral("x"),
        QStringLiteral("LP Total Profit"),
        QStringLiteral("$56,045"),
        QStringLiteral("GP IRR"),
        percentText(*expected->gpIrr, 1),
        QStringLiteral("GP IRR excl. Fees"),
        percentText(*expected->gpIrrExcludingFees, 1),
        QStringLiteral("GP Total Profit"),
        QStringLiteral("$20,659"),
        QStringLiteral("Promote"),
        QStringLiteral("$6,226"),
        QStringLiteral("Year 0"),
        QStringLiteral("$6,000"),
        QStringLiteral("$-59,400"),
        QStringLiteral("$-600"),
        QStringLiteral("Year 5"),
        QStringLiteral("$93,961"),
    };
    for (const QString& text : texts) {
        EXPECT_TRUE(syndication.contains(text)) << "syndication page lacks " << text.toStdString();
    }
    EXPECT_FALSE(syndication.contains(QStringLiteral("Year 6")));
    expectFooters(pages);

    // All to the LPs: the GP has no IRR, shown as "—" with the reason.
    deal.syndication = Syndication{.lpEquityShare = 100, .residualLpShare = 100};
    const QString allLp = pageTexts(write(deal))[4].simplified();
    EXPECT_TRUE(allLp.contains(
        QStringLiteral("\u2014 GP IRR: Invalid input: IRR requires both positive and negative "
                       "cash flows")))
        << allLp.toStdString();
    EXPECT_TRUE(allLp.contains(QStringLiteral(
        "\u2014 GP IRR excl. Fees: Invalid input: IRR requires both positive and negative "
        "cash flows")))
        << allLp.toStdString();
}

TEST_F(DealReport, AStructureThatCannotBeSplitKeepsItsPageWithTheError)
{
    struct Case
    {
        const char* what;
        Deal deal;
        // Tells the two failures apart. A refused structure leaves the deal's own pages in place,
        // so there are six; a deal that cannot be calculated has only title, inputs and
        // syndication, which makes three.
        qsizetype pages;
        QString message;
    };
    Deal refused = mapleCourt();
    refused.syndication = Syndication::standard();
    // Only the residual share is out of range. The rest of the structure stays valid, so the
    // message must name this field.
    refused.syndication->residualLpShare = 170;
    Deal failing = mapleCourt();
    failing.downPayment = 0;
    failing.syndication = Syndication::standard();
    const std::vector<Case> cases{
        {"a structure the engine refuses", refused, 6,
         QStringLiteral("Invalid input: Residual LP share must be between 0% and 100%")},
        {"a deal whose calculation fails", failing, 3,
         QStringLiteral("Division by zero: Initial investment must be greater than zero")},
    };
    for (const Case& c : cases) {
        const QStringList pages = pageTexts(write(c.deal));
        ASSERT_EQ(pages.size(), c.pages) << c.what;
        // Points into the list of pages, which does not change while the pointer is in use. It
        // stays null when no page starts with the title, and the assertion below stops the test
        // then.
        const QString* page = nullptr;
        for (const QString& text : pages) {
            if (text.trimmed().startsWith(QStringLiteral("Syndication\n"))) {
                page = &text;
            }
        }
        ASSERT_NE(page, nullptr) << c.what;
        const QString text = page->simplified();
        // The terms the user entered are listed even though no money could be split by them.
        EXPECT_TRUE(text.contains(QStringLiteral("Tier 1: up to 8.0% IRR"))) << c.what;
        EXPECT_TRUE(text.contains(QStringLiteral("Calculation Error"))) << c.what;
        EXPECT_TRUE(text.contains(c.message)) << c.what << ": " << text.toStdString();
        // This is a column of the yearly table, which must be gone when there are no results to
        // fill it.
        EXPECT_FALSE(text.contains(QStringLiteral("LP Distribution"))) << c.what;
        expectFooters(pages);
    }
}

TEST_F(DealReport, TheAssumptionsADealSetsAreListedWithTheirEffect)
{
    Deal deal = mapleCourt();
    // The values differ from one another, so each amount found on the page can belong to one input
    // only.
    deal.closingCosts = 9000;
    deal.rehabCost = 21000;
    deal.afterRepairValue = 350000;
    deal.managementRate = 8;
    deal.discountRate = 10;
    const QStringList pages = pageTexts(write(deal));
    ASSERT_EQ(pages.size(), 5);
    const QString inputs = pages[1];
    for (const char* text :
         {"Assumptions", "Closing Costs", "$9,000", "Rehab Cost", "$21,000", "After-Repair Value",
          "$350,000", "Management Rate", "8.0%", "Discount Rate", "10.0%"}) {
        EXPECT_TRUE(inputs.contains(QString::fromUtf8(text))) << "inputs page lacks " << text;
    }
    // Setting some assumptions must not bring the others onto the page with empty or zero values.
    for (const char* unset : {"Other Monthly Income", "Maintenance Rate", "Capital Reserve Rate",
                              "Rent Growth", "Expense Growth", "Selling Costs"}) {
        EXPECT_FALSE(inputs.contains(QString::fromUtf8(unset))) << "unset but listed: " << unset;
    }
    // Down payment, closing costs and rehab are the cash invested; the value starts at 350,000.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("$90,000"))) << pages[0].toStdString();
    // The first year's value starts from what the property is worth after the repair, not from the
    // price of 300,000: 350,000 * 1.03 = 360,500.
    EXPECT_TRUE(pages[3].contains(QStringLiteral("$360,500"))) << "350,000 grown by 3 %";
}

// The families fontconfig says cover `language`, without spaces ("DroidSansFallback").
QStringList familiesCovering(const QString& language)
{
    QProcess process;
    // Asks fontconfig for the families only. If no installed font covers the language the list
    // comes back empty, and a test that needs such a font fails on that machine.
    process.start(QStringLiteral("fc-list"),
                  {QStringLiteral(":lang=") + language, QStringLiteral("family")});
    EXPECT_TRUE(process.waitForFinished(60000));
    QStringList families;
    for (const QString& line :
         QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // One font can list several names for its family, split by commas, for example in two
        // languages. Each is kept, since the PDF may use any of them.
        for (const QString& family : line.split(QLatin1Char(','))) {
            if (!family.trimmed().isEmpty()) {
                // Font names inside a PDF have no spaces, so they are removed here to make the two
                // lists comparable.
                families.append(QString(family).remove(QLatin1Char(' ')));
            }
        }
    }
    return families;
}

// The embedded fonts' family names: pdffonts' first column without a subset tag and style.
QStringList embeddedFamilies(const QString& pdf)
{
    QStringList families;
    const QStringList rows =
        runTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column titles and a line of dashes.
    for (const QString& row : rows.mid(2)) {
        const QStringList columns = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The type of a font can itself hold a space, as in "CID TrueType", so a row has eight
        // words or more. A shorter row is reported and skipped, because the indexes below would
        // reach outside it.
        EXPECT_GE(columns.size(), 8) << row.toStdString();
        if (columns.size() < 8) {
            continue;
        }
        // Counted from the end, where the number of words is fixed: embedded, subset, unicode and
        // the two numbers of the object are the last five.
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes"))
            << "not embedded: " << row.toStdString();
        QString name = columns.at(0);
        // "ABCDEF+NotoSans-Bold" becomes "NotoSans-Bold" and then "NotoSans". Without a plus sign
        // indexOf() gives -1, so the cut starts at 0 and keeps the whole name.
        name = name.mid(name.indexOf(QLatin1Char('+')) + 1);
        families.append(name.section(QLatin1Char('-'), 0, 0));
    }
    return families;
}

// True when every letter of `name` is in `text`, as often as in the name, whatever
// presentation forms, direction marks or order the text layer uses for it.
bool hasLettersOf(const QString& text, const QString& name)
{
    // Compatibility normalization turns the joined shapes of Arabic letters back into the plain
    // ones, so both texts use the same characters.
    QString have = text.normalized(QString::NormalizationForm_KC);
    for (const QChar letter : name.normalized(QString::NormalizationForm_KC)) {
        if (!letter.isLetter()) {
            continue;
        }
        const qsizetype at = have.indexOf(letter);
        if (at < 0) {
            return false;
        }
        // A letter found is used up, so a name with two equal letters needs both of them in the
        // text. Its place does not matter, which allows for text stored from right to left.
        have.remove(at, 1);
    }
    return true;
}

TEST_F(DealReport, HugeNameIsCutOnTheTitlePage)
{
    Deal deal = mapleCourt();
    // 13 characters times 200,000 make 2.6 million, far more than a title page can hold. The
    // report must still come out with its usual five pages.
    deal.name = QStringLiteral("Harbour View ").repeated(200000);
    const QStringList pages = pageTexts(write(deal));
    ASSERT_EQ(pages.size(), 5);
    // The name stands above the date line, so the text before "Prepared on" is what was kept of
    // it. Its start must be there, and the rest must be cut.
    const QString title = pages[0].section(QStringLiteral("Prepared on"), 0, 0);
    EXPECT_TRUE(title.contains(QStringLiteral("Harbour View")));
    EXPECT_LT(title.size(), 2000);
}

TEST_F(DealReport, NamesInAnyScriptRenderWithFontsThatCoverThem)
{
    struct Case
    {
        const char* language;
        QString name;
    };
    // The names come in Chinese characters, in Japanese with kanji and katakana mixed, and in
    // Arabic, which joins its letters and runs from right to left.
    const std::vector<Case> cases{
        {"zh", QStringLiteral("上海静安公寓")},
        {"ja", QStringLiteral("東京タワー邸")},
        {"ar", QStringLiteral("برج الرياض")},
    };
    for (const Case& c : cases) {
        Deal deal = mapleCourt();
        deal.name = c.name;
        const QString file = write(deal);
        const QStringList covering = familiesCovering(QString::fromLatin1(c.language));
        const QStringList embedded = embeddedFamilies(file);
        // One covering family is enough, because the English text of the report may be set in
        // another font that is embedded as well.
        const bool covered =
            std::any_of(embedded.begin(), embedded.end(),
                        [&](const QString& family) { return covering.contains(family); });
        EXPECT_TRUE(covered) << c.language << ": embedded "
                             << embedded.join(QLatin1Char(' ')).toStdString() << ", covering "
                             << covering.join(QLatin1Char(' ')).toStdString();
        // The name stays searchable: its letters are all in the title page's text layer.
        const QStringList pages = pageTexts(file);
        ASSERT_FALSE(pages.isEmpty());
        // Only the part above the date line is searched, so letters elsewhere on the page cannot
        // stand in for the name.
        const QString firstLines = pages[0].section(QStringLiteral("Prepared on"), 0, 0);
        EXPECT_TRUE(hasLettersOf(firstLines, c.name))
            << c.language << ": " << firstLines.toStdString();
    }
}

TEST_F(DealReport, BytesDependOnlyOnTheFiguresAndTheOptions)
{
    const DealReportData data = collectDealReportData(mapleCourt());
    // Two runs over the same data must agree byte for byte. A random identifier or the current
    // time anywhere in the file would break this.
    const auto first = dealReportPdf(data, {unitedStates, created});
    const auto again = dealReportPdf(data, {unitedStates, created});
    ASSERT_TRUE(first && again);
    EXPECT_EQ(*first, *again);
    // At most 307,200 bytes. Whole fonts embedded instead of the few letters used would soon pass
    // that.
    EXPECT_LE(first->size(), 300 * 1024);

    // An hour later on the same day: only the creation date differs.
    const auto later = dealReportPdf(data, {unitedStates, created.addSecs(3600)});
    ASSERT_TRUE(later);
    // Both dates have the same number of digits, so a difference in size would mean that something
    // else changed with the time.
    ASSERT_EQ(later->size(), first->size());
    EXPECT_TRUE(first->contains("/CreationDate (D:20260314092653Z)"));
    EXPECT_TRUE(later->contains("/CreationDate (D:20260314102653Z)"));
    QByteArray same = *later;
    // With the one date put back, the files must be equal, which proves that the time appears
    // nowhere else in another form.
    same.replace("D:20260314102653Z", "D:20260314092653Z");
    EXPECT_EQ(same, *first);

    QFile out(path(QStringLiteral("dated.pdf")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(*first);
    // Closing writes out what is still in the file's buffer, so that the tool reads a complete
    // document.
    out.close();
    EXPECT_EQ(pdfInfo(out.fileName(), QStringLiteral("CreationDate")),
              QStringLiteral("2026-03-14T09:26:53Z"));
}

// Words of one page that stand outside its margins or run into each other.
void expectWordsInsideAndApart(const QList<Word>& all, int page)
{
    // Picks the words of one page, counted from 1 as in Word::page. Pages are checked one at a
    // time, so a test can leave out those it is not about.
    QList<Word> own;
    for (const Word& word : all) {
        if (word.page == page) {
            own.append(word);
        }
    }
    // A page number that is off would otherwise pass with nothing checked. The assertion leaves
    // only this function; the calling test goes on.
    ASSERT_FALSE(own.isEmpty()) << "page " << page;
    for (qsizetype a = 0; a < own.size(); ++a) {
        const QRectF inside(QPointF(36, 36), own[a].pageSize - QSizeF(72, 72));
        EXPECT_TRUE(inside.contains(own[a].box))
            << "page " << page << ": \"" << own[a].text.toStdString() << "\" at "
            << own[a].box.left() << "," << own[a].box.top();
        for (qsizetype b = a + 1; b < own.size(); ++b) {
            // The same measure as in the tests above: less than one square point in common counts
            // as apart.
            const QRectF overlap = own[a].box.intersected(own[b].box);
            EXPECT_LT(overlap.width() * overlap.height(), 1.0)
                << "page " << page << ": \"" << own[a].text.toStdString() << "\" overlaps \""
                << own[b].text.toStdString() << "\"";
        }
    }
}

// A year of a pro forma with every line set, the sale in `lastYear`.
ProFormaYear proFormaYear(std::int64_t year, std::int64_t lastYear)
{
    // Made-up figures of seven digits, wide enough to strain the columns. They add up: 1,234,567 +
    // 12,000 - 62,328 = 1,184,239; less 94,739, 59,212, 23,685 and 310,000 that leaves 696,603,
    // and less the debt service of 480,000 it leaves 216,603. Capital spending appears in year 3
    // and a negative refinancing in year 4, so both lines have something to show.
    ProFormaYear line{.year = year,
                      .grossPotentialRent = 1234567,
                      .otherIncome = 12000,
                      .vacancyLoss = 62328,
                      .effectiveGrossIncome = 1184239,
                      .management = 94739,
                      .maintenance = 59212,
                      .reserves = 23685,
                      .operatingExpenses = 310000,
                      .netOperatingIncome = 696603,
                      .debtService = 480000,
                      .capitalSpending = year == 3 ? 250000.0 : 0.0,
                      .refinanceProceeds = year == 4 ? -125000.0 : 0.0,
                      .cashFlow = 216603,
                      .debtCoverage = 696603.0 / 480000,
                      .noiPerUnit = 6966};
    // The sale brings 12,500,000 - 750,000 - 7,100,000 = 4,650,000, which is added to the last
    // year's cash flow. In the other years these fields keep their defaults.
    if (year == lastYear) {
        line.salePrice = 12500000;
        line.sellingCosts = 750000;
        line.loanPayoff = 7100000;
        line.saleProceeds = 4650000;
        line.cashFlow += 4650000;
    }
    return line;
}

// Sources and uses stand on the title page, below the underwriting; the difference only when
// the two do not balance. Under a name of three lines that leaves them no room, they take a
// page of their own before the inputs, inside the margins.
TEST_F(DealReport, SourcesAndUsesStandOnTheTitlePage)
{
    DealReportData data = collectDealReportData(mapleCourt());
    // Counted before the figures are set, so the cases can show that the new section fits without
    // another page.
    const qsizetype pagesBefore = pageTexts(write(data)).size();
    struct Case
    {
        const char* what;
        // Set by hand to reach both outcomes. In the first case 300,000 + 9,000 are 309,000 of
        // uses, and 240,000 + 69,000 match them. In the second the uses are 340,000 and the
        // sources 330,000, so a difference of -10,000 must be shown.
        SourcesAndUses figures;
        QStringList shown;
        QStringList absent;
    };
    const Case cases[] = {
        {"balanced, no syndication",
         {.purchasePrice = 300000,
          .closingCosts = 9000,
          .rehabCost = 0,
          .totalUses = 309000,
          .loan = 240000,
          .equity = 69000,
          .totalSources = 309000,
          .difference = 0},
         {u"Sources and Uses"_qs, u"Total Uses"_qs, u"$309,000"_qs, u"Closing Costs"_qs,
          u"$9,000"_qs, u"Equity"_qs, u"$69,000"_qs, u"Total Sources"_qs},
         {u"Difference"_qs, u"Acquisition Fee"_qs, u"LP Equity"_qs}},
        {"a syndication that does not balance",
         {.purchasePrice = 300000,
          .closingCosts = 9000,
          .rehabCost = 25000,
          .acquisitionFee = 6000,
          .totalUses = 340000,
          .loan = 240000,
          .lpEquity = 81000,
          .gpEquity = 9000,
          .totalSources = 330000,
          .difference = -10000},
         {u"Acquisition Fee"_qs, u"$6,000"_qs, u"Rehab Cost"_qs, u"$25,000"_qs, u"LP Equity"_qs,
          u"$81,000"_qs, u"GP Equity"_qs, u"$9,000"_qs, u"Difference"_qs, u"$-10,000"_qs},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the figures of the round before. After the loop the data still holds the
        // unbalanced case, and the part with the long name below depends on that.
        data.sourcesAndUses = c.figures;
        const QString file = write(data);
        const QStringList pages = pageTexts(file);
        ASSERT_EQ(pages.size(), pagesBefore) << "no page is added";
        for (const QString& text : c.shown) {
            EXPECT_TRUE(pages[0].contains(text)) << "title page lacks " << text.toStdString();
        }
        for (const QString& text : c.absent) {
            EXPECT_FALSE(pages[0].contains(text)) << text.toStdString();
        }
        // The section makes the title page its fullest, so words could meet or leave the page here
        // first.
        expectWordsInsideAndApart(words(file), 1);
    }

    // The name alone pushes the section off the title page; the figures are the same as in the
    // last case.
    data.deal.name = QStringLiteral("Maple Court Fourplex and the Long Row of Garden Houses "
                                    "Behind It, Bought Together with the Corner Shop and Its Lot");
    const QString file = write(data);
    const QStringList pages = pageTexts(file);
    ASSERT_EQ(pages.size(), pagesBefore + 1);
    EXPECT_TRUE(pages[1].trimmed().startsWith(QStringLiteral("Sources and Uses")))
        << pages[1].toStdString();
    // The section moves as a whole, with its last line, and the inputs come one page later than
    // usual.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Difference")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Inputs and Assumptions")));
    const QList<Word> placed = words(file);
    expectWordsInsideAndApart(placed, 1);
    expectWordsInsideAndApart(placed, 2);
}

// Only a deal that sets a pro forma input gets the pro forma page, after the amortization;
// the per-unit line only with units.
TEST_F(DealReport, ProFormaPageOnlyForADealThatSetsAProFormaInput)
{
    struct Case
    {
        const char* what;
        // Sets the one input the case is about on a fresh copy of the deal, so no case sees the
        // input of another.
        std::function<void(Deal&)> arrange;
        bool page;
        // Whether the page has the line per unit. Only the case that sets units does; the other
        // inputs bring the page without it.
        bool perUnit;
    };
    const Case cases[] = {
        {"today's deal", [](Deal&) {}, false, false},
        {"units", [](Deal& deal) { deal.units = 4; }, true, true},
        {"interest-only years", [](Deal& deal) { deal.interestOnlyYears = 2; }, true, false},
        {"a capital plan",
         [](Deal& deal) {
             deal.capex = {{2, 15000}};
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal deal = mapleCourt();
        c.arrange(deal);
        const QStringList pages = pageTexts(write(deal));
        ASSERT_EQ(pages.size(), c.page ? 6 : 5);
        if (!c.page) {
            continue;
        }
        // Sits between the amortization and the sensitivity, which is why the sensitivity is
        // looked for one place further down.
        const QString& proForma = pages[4];
        EXPECT_TRUE(proForma.startsWith(QStringLiteral("Pro Forma"))) << proForma.toStdString();
        // The engine's own years are the standard here. Each year must show its number, its cash
        // flow and its operating income in the report's own format.
        const auto years = ProForma::calculate(deal);
        ASSERT_TRUE(years.has_value());
        for (const ProFormaYear& year : *years) {
            EXPECT_TRUE(proForma.contains(QStringLiteral("Year %1").arg(year.year)));
            EXPECT_TRUE(proForma.contains(wholeDollarText(year.cashFlow, unitedStates)))
                << year.year;
            EXPECT_TRUE(proForma.contains(wholeDollarText(year.netOperatingIncome, unitedStates)))
                << year.year;
        }
        EXPECT_EQ(proForma.contains(QStringLiteral("NOI per Unit")), c.perUnit);
        EXPECT_TRUE(pages[5].contains(QStringLiteral("Sensitivity")));
    }
}

// A long hold's years come in blocks as wide as the page allows, each under the lines' titles,
// every year once and in order, every figure inside the margins.
TEST_F(DealReport, ProFormaOfALongHoldIsSplitIntoBlocksThatFitThePage)
{
    // The two locales also bring the two paper sizes, Letter and A4, so the blocks must fit two
    // different widths.
    for (const QLocale& locale : {unitedStates, QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        Deal deal = mapleCourt();
        deal.holdPeriod = 50;
        DealReportData data = collectDealReportData(deal);
        // The deal's own years are replaced by wide ones, since the width of the figures limits
        // how many years fit beside each other.
        QList<ProFormaYear> years;
        for (std::int64_t year = 1; year <= 50; ++year) {
            years.append(proFormaYear(year, 50));
        }
        data.proForma = years;
        const QString file = write(data, locale);
        const QStringList pages = pageTexts(file);
        QStringList own;
        for (const QString& page : pages) {
            if (page.trimmed().startsWith(QStringLiteral("Pro Forma"))) {
                // Takes the first page and the continued ones alike, because both titles begin
                // with the same words.
                own.append(page);
            }
        }
        ASSERT_GE(own.size(), 2);
        EXPECT_TRUE(own.at(1).trimmed().startsWith(QStringLiteral("Pro Forma (continued)")));
        const QString all = own.join(QLatin1Char('\f'));
        qsizetype last = -1;
        for (int year = 1; year <= 50; ++year) {
            // The word boundary after the number keeps "Year 5" from matching "Year 50". The years
            // are column headings here, so unlike the rows of a table they need not end a line.
            const QRegularExpression header(QStringLiteral("\\bYear %1\\b").arg(year));
            const QRegularExpressionMatch found = header.match(all);
            ASSERT_TRUE(found.hasMatch()) << "Year " << year;
            EXPECT_FALSE(header.match(all, found.capturedEnd()).hasMatch()) << "Year " << year;
            EXPECT_GT(found.capturedStart(), last) << "Year " << year << " out of order";
            last = found.capturedStart();
        }
        // Each block repeats the lines' titles: about 50 years over blocks of a few.
        EXPECT_GE(all.count(QStringLiteral("Gross Potential Rent")), 5);
        // Both lines belong to each block, so a block that lost its lower part at the end of a
        // page would make the counts differ.
        EXPECT_EQ(all.count(QStringLiteral("Net Operating Income")),
                  all.count(QStringLiteral("Debt Coverage")));
        // The loan paid off in the last year, shown as money going out. It proves that the lines
        // of the sale are printed as well.
        EXPECT_TRUE(all.contains(QStringLiteral("$-7,100,000")));
        const QList<Word> placed = words(file);
        for (qsizetype page = 0; page < pages.size(); ++page) {
            if (pages.at(page).trimmed().startsWith(QStringLiteral("Pro Forma"))) {
                // The index counts from 0 and the words' pages from 1, hence the 1 added.
                expectWordsInsideAndApart(placed, int(page + 1));
            }
        }
    }
}

// Every tier is named by what ends it, carved-out GP capital is said, and the investors get a
// page of their accounts after the yearly table; a structure without them has no such page.
TEST_F(DealReport, SyndicationPageNamesEachTiersKindAndInvestorsGetTheirPage)
{
    // One tier of each kind, so each way of naming a tier appears on one page: a preferred return,
    // a catch-up, a multiple and a plain IRR hurdle.
    Deal deal = mapleCourt();
    deal.syndication = Syndication{
        .lpEquityShare = 90,
        .tiers = {{.lpShare = 90, .kind = TierKind::pref, .rate = 7},
                  {.lpShare = 100, .kind = TierKind::catchUp, .gpShare = 100, .target = 20},
                  {.lpShare = 80, .kind = TierKind::multiple, .multiple = 1.75},
                  {.hurdle = 15, .lpShare = 70}},
        .residualLpShare = 60,
        .gpCapital = GpCapital::carvedOut,
        .investors = {{QStringLiteral("Ann Lee"), 300000}, {QStringLiteral("Bo Ray"), 100000}}};
    const QString file = write(deal);
    const QList<Word> placed = words(file);
    // Pages 5 and 6 are the syndication and the investors, found below as pages[4] and pages[5].
    expectWordsInsideAndApart(placed, 5);
    expectWordsInsideAndApart(placed, 6);
    const QStringList pages = pageTexts(file);
    ASSERT_EQ(pages.size(), 7)
        << "title, inputs, cash flow, amortization, syndication, investors, sensitivity";
    const QString syndication = pages[4];
    // The catch-up tier is the one to watch: its lpShare is 100, yet the page shows 0.0% / 100.0%,
    // because such a tier is split by its gpShare.
    for (const char* text :
         {"GP Capital", "Carved out", "Tier 1: 7.0% pref. return", "90.0% / 10.0%",
          "Tier 2: catch-up to 20.0%", "0.0% / 100.0%", "Tier 3: 1.75x multiple", "80.0% / 20.0%",
          "Tier 4: up to 15.0% IRR", "70.0% / 30.0%"}) {
        EXPECT_TRUE(syndication.contains(QString::fromUtf8(text))) << "lacks " << text;
    }

    const auto expected = FinancialCalculator::calculateSyndication(deal);
    // Two results are required before the first is read below.
    ASSERT_TRUE(expected.has_value() && expected->investors.size() == 2);
    const QString investors = pages[5].simplified();
    EXPECT_TRUE(investors.startsWith(QStringLiteral("Investors "))) << investors.toStdString();
    const InvestorResult& ann = expected->investors[0];
    // The whole row as one line of text, which ties each figure to its investor and its column.
    // Ann Lee's share is 300,000 of the 400,000 paid in by both, 75 %, and Bo Ray's is 25 %.
    const QString annRow =
        QStringLiteral("Ann Lee $300,000 75.0% ") + wholeDollarText(ann.contributions) + u' ' +
        wholeDollarText(ann.distributions) + u' ' + wholeDollarText(ann.profit) + u' ' +
        percentText(*ann.irr, 1) + u' ' + fixedText(*ann.equityMultiple, 2) + QStringLiteral("x");
    EXPECT_TRUE(investors.contains(annRow)) << investors.toStdString();
    EXPECT_TRUE(investors.contains(QStringLiteral("Bo Ray $100,000 25.0%")));
    EXPECT_TRUE(pages[6].contains(QStringLiteral("Sensitivity")));

    // Taking both features out of the same deal must remove the investors page and the line about
    // the GP's capital, and nothing else from the count of pages.
    deal.syndication->investors.clear();
    deal.syndication->gpCapital = GpCapital::pariPassu;
    const QStringList without = pageTexts(write(deal));
    ASSERT_EQ(without.size(), 6) << "no investors page";
    EXPECT_FALSE(without[4].contains(QStringLiteral("GP Capital")));
}

TEST(ReportCreationDate, ComesFromSourceDateEpochWhenSet)
{
    // Seconds since 1970: 20,526 days and 34,013 seconds, which is 09:26:53 on March 14, 2026. The
    // variable is the usual way to give a build a fixed date.
    qputenv("SOURCE_DATE_EPOCH", "1773480413");
    EXPECT_EQ(reportCreationDate(),
              QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), QTimeZone::utc()));
    // Text that is no number must not become the year 1970; the current time is used instead.
    qputenv("SOURCE_DATE_EPOCH", "not a number");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A minute of play covers the time between the two readings of the clock, in either direction.
    EXPECT_LE(std::abs(reportCreationDate().secsTo(now)), 60);
    // The environment belongs to the whole process, so a value left behind would change the date
    // in tests that run later.
    qunsetenv("SOURCE_DATE_EPOCH");
}

TEST(ReportFileName, IsTheDealsNameAsOneFileName)
{
    // An empty name and one of spaces alone both become "Untitled Deal". Slash, backslash and
    // colon each turn into a hyphen, so the name cannot lead into another folder. A long name is
    // cut to 80 characters before the ending is added, so the ending survives.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("Maple Court"), QStringLiteral("Maple Court Report.pdf")},
        {QString(), QStringLiteral("Untitled Deal Report.pdf")},
        {QStringLiteral("  "), QStringLiteral("Untitled Deal Report.pdf")},
        {QStringLiteral("A/B\\C:D"), QStringLiteral("A-B-C-D Report.pdf")},
        {QString(100000, QLatin1Char('x')),
         QString(80, QLatin1Char('x')) + QStringLiteral(" Report.pdf")},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(reportFileName(Deal{.name = name}), expected) << name.toStdString();
    }
}

// The risk page comes only for a deal that stores its risk inputs, last, with the run's
// percentiles and chances as the engine gives them; a deal without them keeps its pages.
TEST_F(DealReport, RiskPageOnlyForADealThatStoresItsRiskInputs)
{
    Deal deal = mapleCourt();
    // The starting point: the same deal without risk inputs has the usual five pages.
    ASSERT_EQ(pageTexts(write(deal)).size(), 5);

    // The fixed seed lets the run inside the report and the one below draw the same paths, so
    // their percentiles can be compared as text.
    deal.risk = RiskInputs{.paths = 300, .seed = 4};
    // Needed for the LP figures: without a syndication there would be no LP return to spread.
    deal.syndication = Syndication::standard();
    const QStringList pages = pageTexts(write(deal));
    ASSERT_GE(pages.size(), 6);
    // The page is looked for at the end rather than at a fixed index, so pages added before it do
    // not matter.
    const QString& risk = pages.last();
    EXPECT_TRUE(risk.contains(QStringLiteral("Risk: The Spread of Outcomes")))
        << risk.toStdString();
    const auto expected = MonteCarlo::run(deal);
    ASSERT_TRUE(expected.has_value());
    // These are optional results. They are checked first because the list below reads through
    // them.
    ASSERT_TRUE(expected->irr && expected->lpIrr && expected->probabilityOfLoss);
    // The engine gives a chance as a fraction, so it is multiplied by 100 for the text: 0.25 would
    // be shown as 25.0%. The percentiles are already in percent and are passed on unchanged.
    for (const QString& text :
         {QStringLiteral("300 versions of the deal"), QStringLiteral("LP Multiple"),
          percentText(expected->irr->p5, 1, unitedStates),
          percentText(expected->irr->p95, 1, unitedStates),
          percentText(expected->lpIrr->p50, 1, unitedStates),
          wholeDollarText(expected->npv->p50, unitedStates),
          percentText(*expected->probabilityOfLoss * 100, 1, unitedStates),
          QStringLiteral("IRR of the Paths"), QStringLiteral("LP IRR of the Paths")}) {
        EXPECT_TRUE(risk.contains(text)) << text.toStdString();
    }
}

} // namespace
} // namespace glimmox
