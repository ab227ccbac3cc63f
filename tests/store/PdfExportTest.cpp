/*
 * Writes deal reports as PDF files and checks them through separate programs instead of the
 * writer's own code. The tests make a file with writePdfFile, renderPdfReport or the export, then
 * runTool starts pdftotext or pdffonts on it, and readPages and readFonts turn the output into
 * pages, lines, words and fonts to compare. The expected layout is in points from the bottom left:
 * the title's baseline at 750, deal lines from 700 downwards in steps of 20, text starting at 50.
 * Several tests depend on fonts installed on the machine, and fail with the package's name where
 * one is needed.
 */
#include "store/DealExports.h"
#include "store/DealFileManager.h"
#include "store/FontCoverage.h"
#include "store/PdfReport.h"
#include "store/RecentFiles.h"
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace glimmox {
namespace {

using testing::fileContents;
using testing::FileTest;
using testing::sampleDeal;

// The fixture's write passes this locale explicitly, so its files do not depend on the settings of
// the machine.
const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);

// What poppler-utils read back from a PDF: the pages with their lines, and the fonts.
struct Word
{
    QString text;
    // Left and right edge in points. The difference between two words' right edges shows how much
    // room a single glyph took.
    double xMin = 0;
    double xMax = 0;
};

struct TextLine
{
    QString text;
    QList<Word> words;
    double xMin = 0;
    double yMax = 0; // bottom edge of the line, measured from the top of the page
    double yMin = 0;
};

struct Page
{
    double width = 0;
    double height = 0;
    QList<TextLine> lines;
};

struct Font
{
    QString name;
    QString type;
    bool embedded = false;
};

// Runs a tool and returns what it printed. The checks are EXPECTs because ASSERT can only be used
// in a function that returns void, so after a failure the function carries on and may return an
// empty text. Callers then fail on their page or font counts.
QString runTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(program.isEmpty()) << tool.toStdString() << " is missing: install poppler-utils";
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60 seconds. The result is also false when the program could not be started.
    EXPECT_TRUE(process.waitForFinished(60000));
    const QByteArray errors = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 0) << errors.constData();
    // Any message counts as a failure, even with exit code 0, since poppler reports damage it can
    // work around on its error output and still goes on.
    EXPECT_TRUE(errors.isEmpty()) << tool.toStdString() << " complains: " << errors.constData();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// With -bbox-layout pdftotext prints XHTML in which a page holds flows, blocks, lines and words,
// each line and word with its box; the "-" sends it to standard output. Flows and blocks are
// passed over, so a page's lines form one flat list in the order poppler gives them.
QList<Page> readPages(const QString& pdf)
{
    QXmlStreamReader xml(runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")}));
    QList<Page> pages;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto attribute = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        if (xml.isStartElement() && xml.name() == QLatin1String("page")) {
            pages.append({attribute("width"), attribute("height"), {}});
        } else if (xml.isStartElement() && xml.name() == QLatin1String("line")) {
            // The values follow the order of TextLine's fields, where yMax stands before yMin. The
            // text stays empty until the line's end tag.
            pages.last().lines.append(
                {{}, {}, attribute("xMin"), attribute("yMax"), attribute("yMin")});
        } else if (xml.isStartElement() && xml.name() == QLatin1String("word")) {
            // Both edges are read first because readElementText moves the reader on to the word's
            // end tag, which has no attributes.
            const double xMin = attribute("xMin");
            const double xMax = attribute("xMax");
            pages.last().lines.last().words.append({xml.readElementText(), xMin, xMax});
        } else if (xml.isEndElement() && xml.name() == QLatin1String("line")) {
            // Here all words of the line are known, so its text can be joined. The single spaces
            // come from this join and not from the page.
            TextLine& line = pages.last().lines.last();
            QStringList words;
            for (const Word& word : line.words) {
                words.append(word.text);
            }
            line.text = words.join(QLatin1Char(' '));
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

QList<Font> readFonts(const QString& pdf)
{
    QList<Font> fonts;
    const QStringList rows =
        runTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two rows are the column titles and a row of dashes.
    for (const QString& row : rows.mid(2)) {
        // name, type (one or two words), encoding, emb, sub, uni, object, generation
        const QStringList columns = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() < 8) {
            continue;
        }
        // Counted from the right, because a type of two words shifts the columns. "Helvetica Type
        // 1 WinAnsiEncoding no no no 5 0" splits into 9 parts, so emb is at 4, and the 2 parts
        // from index 1 on make up "Type 1".
        const qsizetype emb = columns.size() - 5;
        fonts.append({columns.at(0), columns.mid(1, emb - 2).join(QLatin1Char(' ')),
                      columns.at(emb) == QLatin1String("yes")});
    }
    return fonts;
}

// Helvetica's descender is 0.207 em; the line's bottom edge lies that far below its baseline.
double helveticaBaseline(const Page& page, const TextLine& line, double size)
{
    // poppler measures from the top of the page and the PDF from the bottom, hence the
    // subtraction. For the title, yMax is 46.968 on a page 792 high at size 24: 792 - 46.968 +
    // 0.207 * 24 = 750.
    return page.height - line.yMax + 0.207 * size;
}

// Adds writing to FileTest, which supplies the path function and the chooser used below.
class PdfExport : public FileTest
{
protected:
    QString write(const QList<Deal>& deals)
    {
        // Each call writes to the same name, so a test has to read its file before it calls write
        // again, as the loops over cases do.
        const QString file = path(QStringLiteral("deals.pdf"));
        const auto written = writePdfFile(file, deals, unitedStates);
        // error() may only be asked for when there is one, so the message is chosen by the
        // outcome.
        EXPECT_TRUE(written) << (written ? std::string()
                                         : written.error().localizedDescription.toStdString());
        return file;
    }
};

TEST_F(PdfExport, EmptyListIsOneLetterPageWithTheTitle)
{
    const QString file = write({});
    const QList<Page> pages = readPages(file);
    ASSERT_EQ(pages.size(), 1);
    // 612 by 792 points is US Letter, 8.5 by 11 inches at 72 points to the inch.
    EXPECT_DOUBLE_EQ(pages[0].width, 612);
    EXPECT_DOUBLE_EQ(pages[0].height, 792);
    ASSERT_EQ(pages[0].lines.size(), 1);
    EXPECT_EQ(pages[0].lines[0].text, QStringLiteral("Glimmox Starvel Deal Analysis"));
    EXPECT_NEAR(pages[0].lines[0].xMin, 50, 0.01);
    EXPECT_NEAR(helveticaBaseline(pages[0], pages[0].lines[0], 24), 750, 0.01);
    // Helvetica's ascender is 0.718 em, so the line's box is 0.925 em high, 22.2 points at size
    // 24. This is how the font size is checked, as pdftotext does not print it here.
    EXPECT_NEAR(pages[0].lines[0].yMax - pages[0].lines[0].yMin, (0.718 + 0.207) * 24, 0.05)
        << "title at 24 points";

    const QList<Font> fonts = readFonts(file);
    // The plain Helvetica of the deal lines must not be listed when there are no deals.
    ASSERT_EQ(fonts.size(), 1) << "only the fonts drawn with";
    EXPECT_EQ(fonts[0].name, QStringLiteral("Helvetica-Bold"));
    EXPECT_EQ(fonts[0].type, QStringLiteral("Type 1"));
    EXPECT_FALSE(fonts[0].embedded) << "standard fonts are referenced by name";
}

TEST_F(PdfExport, DealLinesShowNameAndWholeDollarPrice)
{
    Deal oak = sampleDeal(QStringLiteral("Oak"));
    // The cents are dropped and not rounded: 250000.75 shows as $250,000 and 99.99 as $99. A
    // negative price is cut towards zero, and its minus sign comes after the dollar sign, so
    // -1500.5 gives $-1,500.
    oak.purchasePrice = 250000.75;
    Deal small = sampleDeal(QStringLiteral("Café № 5"));
    small.purchasePrice = 99.99;
    Deal negative = sampleDeal(QStringLiteral("Minus"));
    negative.purchasePrice = -1500.5;
    const QString file = write({oak, small, negative});

    const QList<Page> pages = readPages(file);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].lines.size(), 4);
    const QStringList expected{QStringLiteral("Deal: Oak - Purchase Price: $250,000"),
                               QStringLiteral("Deal: Café № 5 - Purchase Price: $99"),
                               QStringLiteral("Deal: Minus - Purchase Price: $-1,500")};
    for (int i = 0; i < 3; ++i) {
        const TextLine& line = pages[0].lines[i + 1];
        EXPECT_EQ(line.text, expected[i]);
        EXPECT_NEAR(line.xMin, 50, 0.01);
        // The second line is left out because № is not in WinAnsi and is drawn in another font,
        // whose ascent and descent change the line's box. Helvetica's figures would give a wrong
        // baseline for it.
        if (i != 1) {
            EXPECT_NEAR(helveticaBaseline(pages[0], line, 12), 700 - 20 * i, 0.01) << i;
            EXPECT_NEAR(line.yMax - line.yMin, (0.718 + 0.207) * 12, 0.05) << "12 points";
        }
    }
}

// The report is English, so its money is grouped the English way for every user.
TEST(PdfDealLine, MoneyIsGroupedInEnglishWhateverTheUsersLanguage)
{
    // German would group this amount with dots and French with spaces, so a locale that got
    // through to the text would show.
    Deal oak = sampleDeal(QStringLiteral("Oak"));
    oak.purchasePrice = 1250000.75;
    for (const QLocale& user : {QLocale(QLocale::German, QLocale::Germany),
                                QLocale(QLocale::French, QLocale::France), unitedStates}) {
        EXPECT_EQ(pdfDealLine(oak, user), QStringLiteral("Deal: Oak - Purchase Price: $1,250,000"))
            << user.name().toStdString();
    }
    // The two documents must match byte for byte, which also rules out content that changes from
    // one call to the next, such as the time of creation.
    EXPECT_EQ(*pdfDocument({oak}, QLocale(QLocale::German, QLocale::Germany)),
              *pdfDocument({oak}, unitedStates));
}

// No baseline falls below 36 points, where print would cut it off: 34 lines a page.
TEST_F(PdfExport, LongListsContinueOnFurtherPages)
{
    // 80 deals fill two pages and part of a third: 34 + 34 + 12. The 34th line has its baseline at
    // 700 - 33 * 20 = 40, and a 35th would fall to 20, below the limit of 36.
    QList<Deal> deals;
    for (int i = 1; i <= 80; ++i) {
        deals.append(sampleDeal(QStringLiteral("D%1").arg(i)));
    }
    const QList<Page> pages = readPages(write(deals));
    ASSERT_EQ(pages.size(), 3);
    ASSERT_EQ(pages[0].lines.size(), 35) << "the title and 34 lines";
    ASSERT_EQ(pages[1].lines.size(), 34);
    ASSERT_EQ(pages[2].lines.size(), 12);
    EXPECT_EQ(pages[0].lines[1].text, QStringLiteral("Deal: D1 - Purchase Price: $250,000"));
    EXPECT_NEAR(helveticaBaseline(pages[0], pages[0].lines[1], 12), 700, 0.01);
    EXPECT_EQ(pages[0].lines[34].text, QStringLiteral("Deal: D34 - Purchase Price: $250,000"));
    EXPECT_NEAR(helveticaBaseline(pages[0], pages[0].lines[34], 12), 40, 0.01)
        << "the lowest baseline";
    for (int p = 1; p < 3; ++p) {
        // Page indexes start at 0, so the first lines are D35 for p = 1 and D69 for p = 2. These
        // pages have no title, yet their first baseline is at 700 as on the first page.
        EXPECT_EQ(pages[p].lines[0].text,
                  QStringLiteral("Deal: D%1 - Purchase Price: $250,000").arg(34 * p + 1));
        EXPECT_NEAR(helveticaBaseline(pages[p], pages[p].lines[0], 12), 700, 0.01);
        EXPECT_NEAR(helveticaBaseline(pages[p], pages[p].lines[1], 12), 680, 0.01);
        EXPECT_NEAR(pages[p].lines[0].xMin, 50, 0.01);
    }
    EXPECT_NEAR(helveticaBaseline(pages[1], pages[1].lines[33], 12), 40, 0.01);
    EXPECT_EQ(pages[2].lines[11].text, QStringLiteral("Deal: D80 - Purchase Price: $250,000"));
}

TEST_F(PdfExport, NamesOutsideTheStandardFontsUseAnEmbeddedUnicodeFont)
{
    const QStringList names{QStringLiteral("Αθήνα"), QStringLiteral("Москва"),
                            QStringLiteral("Oak")};
    QList<Deal> deals;
    for (const QString& name : names) {
        deals.append(sampleDeal(name));
    }
    const QString file = write(deals);

    const QList<Page> pages = readPages(file);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].lines.size(), 4);
    for (int i = 0; i < 3; ++i) {
        const TextLine& line = pages[0].lines[i + 1];
        EXPECT_EQ(line.text, QStringLiteral("Deal: %1 - Purchase Price: $250,000").arg(names[i]));
        EXPECT_NEAR(line.xMin, 50, 0.01);
        // The descent of the embedded font is not fixed here, so the bottom edge gets a range: for
        // the first line between 696.4 and 700, which is up to 0.3 em below the baseline.
        // Helvetica's 2.484 points fit in it too, so the same check serves Oak's line.
        const double bottom = pages[0].height - line.yMax;
        EXPECT_LT(bottom, 700 - 20 * i) << "below the baseline by the font's descent";
        EXPECT_GT(bottom, 700 - 20 * i - 0.3 * 12);
    }
    QStringList standard;
    QList<Font> embedded;
    // Sorts the fonts by whether the file carries them. Those that are not embedded have to be
    // standard Type 1 fonts, which a reader supplies by name.
    for (const Font& font : readFonts(file)) {
        if (font.embedded) {
            embedded.append(font);
        } else {
            EXPECT_EQ(font.type, QStringLiteral("Type 1"));
            standard.append(font.name);
        }
    }
    // pdffonts lists fonts in the order it meets them, which is not what this test is about.
    standard.sort();
    EXPECT_EQ(standard,
              (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}))
        << "Oak's line keeps the standard font";
    // The Greek and the Cyrillic name must share one font object, not embed a copy each.
    ASSERT_EQ(embedded.size(), 1) << "one embedded font serves both lines";
    EXPECT_TRUE(embedded[0].name.contains(QStringLiteral("DejaVuSans")))
        << embedded[0].name.toStdString();
    EXPECT_EQ(embedded[0].type, QStringLiteral("CID TrueType"));
}

// The line expected for a deal whose price is still the one from sampleDeal.
QString dealLine(const QString& name)
{
    return QStringLiteral("Deal: %1 - Purchase Price: $250,000").arg(name);
}

// The embedded fonts by family, without the subset prefix and the style ("HPDFAA+DejaVuSans,Book").
QStringList embeddedFamilies(const QString& pdf)
{
    QStringList families;
    for (const Font& font : readFonts(pdf)) {
        if (font.embedded) {
            // The first section keeps what follows the plus sign, the second what precedes the
            // comma. An embedded font without a subset prefix would give an empty name here and
            // fail the comparison.
            families.append(font.name.section(QLatin1Char('+'), 1).section(QLatin1Char(','), 0, 0));
        }
    }
    // Sorted, so expected lists have to be in alphabetical order. Repeats are kept: a family
    // embedded twice appears twice and does not match.
    families.sort();
    return families;
}

// Helvetica's advance widths at 12 points, for the few letters the fixtures measure.
double helveticaWidth(const QString& text)
{
    // Widths are in thousandths of an em. "Deal:" adds up to 722 + 556 + 556 + 222 + 278 = 2334,
    // which is 28.008 points at size 12. A letter missing from the table counts as 0, so add it
    // here before measuring a text that uses it.
    const QHash<QChar, int> widths{{u'D', 722}, {u'e', 556}, {u'a', 556},
                                   {u'l', 222}, {u':', 278}, {u'?', 556}};
    double width = 0;
    for (const QChar c : text) {
        width += widths.value(c) * 12 / 1000.0;
    }
    return width;
}

// A line is drawn in runs: what WinAnsi encodes in Helvetica, the rest in the embedded font
// that covers it, one per script where no single font has them all.
TEST_F(PdfExport, LinesAreSplitIntoRunsOfTheFontsThatCoverThem)
{
    struct Case
    {
        const char* label;
        QString name;
        // The families the file should embed, in alphabetical order as embeddedFamilies returns
        // them.
        QStringList embedded;
    };
    const QList<Case> cases{
        {"a symbol keeps the line sans-serif",
         QStringLiteral("Oak ∑ Fund"),
         {QStringLiteral("DejaVuSans")}},
        {"CJK in a CJK font", QStringLiteral("東京タワー"), {QStringLiteral("DroidSansFallback")}},
        {"Greek and Cyrillic in DejaVu, CJK in a CJK font",
         QStringLiteral("Αθήνα Москва 東京・駅"),
         {QStringLiteral("DejaVuSans"), QStringLiteral("DroidSansFallback")}},
        {"a combining mark", QStringLiteral("Cafe\u0301"), {QStringLiteral("DejaVuSans")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The second deal shows that a line after a mixed one is back in place, at 680 and with
        // its text whole.
        const QString file = write({sampleDeal(c.name), sampleDeal(QStringLiteral("Oak"))});
        const QList<Page> pages = readPages(file);
        ASSERT_EQ(pages.size(), 1);
        ASSERT_EQ(pages[0].lines.size(), 3);
        const TextLine& line = pages[0].lines[1];
        EXPECT_EQ(line.text, dealLine(c.name));
        ASSERT_FALSE(line.words.isEmpty());
        // Whatever the name needs, the words before it stay in Helvetica: the first word ends at
        // 50 + 28.008 = 78.008.
        EXPECT_NEAR(line.words[0].xMax, 50 + helveticaWidth(QStringLiteral("Deal:")), 0.01)
            << "Helvetica's width";
        EXPECT_EQ(pages[0].lines[2].text, dealLine(QStringLiteral("Oak")));
        EXPECT_NEAR(helveticaBaseline(pages[0], pages[0].lines[2], 12), 680, 0.01);
        EXPECT_EQ(embeddedFamilies(file), c.embedded);
    }
}

// Bidirectional isolates and marks, joiners, variation selectors and tags show nothing and
// take no room; the line reads and measures as the visible text alone.
TEST_F(PdfExport, InvisibleFormatCharactersAreNotDrawn)
{
    // The last name is the plain one that the others are measured against, so it has to stay last.
    // The tag character in the one before it lies beyond U+FFFF and takes two QChars.
    const QStringList names{QStringLiteral("\u2066Oak\u2069"), QStringLiteral("O\u200Dak\uFE0F"),
                            QStringLiteral("\u200FOak\u200E"), QStringLiteral("Oak\U000E0041"),
                            QStringLiteral("Oak")};
    QList<Deal> deals;
    for (const QString& name : names) {
        deals.append(sampleDeal(name));
    }
    const QString file = write(deals);
    const QList<Page> pages = readPages(file);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].lines.size(), names.size() + 1);
    const double plainEnd = pages[0].lines.last().words.last().xMax;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const TextLine& line = pages[0].lines[i + 1];
        EXPECT_EQ(line.text, dealLine(QStringLiteral("Oak"))) << i;
        // The last word is the price, which follows the name, so any width given to an invisible
        // character would push its right edge out.
        EXPECT_NEAR(line.words.last().xMax, plainEnd, 0.01) << i;
    }
    // An invisible character must not bring in a font either, as WinAnsi does not encode these.
    EXPECT_TRUE(embeddedFamilies(file).isEmpty());
}

// Where no installed font has a character, or libharu cannot address it, a replacement glyph
// takes its place on the page and the character itself stays in the text layer.
TEST_F(PdfExport, CharactersNoFontDrawsShowAReplacementAndStayInTheText)
{
    struct Case
    {
        const char* label;
        QString name;
        // What pdftotext should give back for the name. It differs from the name only for the lone
        // surrogate, which is no valid character and is replaced by U+FFFD in the text as well.
        QString text;
    };
    const QList<Case> cases{
        {"an unassigned code point", QStringLiteral("A\u0378B"), QStringLiteral("A\u0378B")},
        {"beyond the Basic Multilingual Plane", QStringLiteral("A\U0001F600B"),
         QStringLiteral("A\U0001F600B")},
        {"a lone surrogate", QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"),
         QStringLiteral("A\uFFFDB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = write({sampleDeal(c.name), sampleDeal(QStringLiteral("AB"))});
        const QList<Page> pages = readPages(file);
        ASSERT_EQ(pages.size(), 1);
        ASSERT_EQ(pages[0].lines.size(), 3);
        EXPECT_EQ(pages[0].lines[1].text, dealLine(c.text));
        // Compares where the prices of the two lines end. The names differ only by the character
        // in the middle, so the shift is the width of what was drawn for it, and it must be more
        // than 6 points.
        EXPECT_GT(pages[0].lines[1].words.last().xMax,
                  pages[0].lines[2].words.last().xMax + 0.5 * 12)
            << "a glyph of about an em stands in";
        EXPECT_EQ(embeddedFamilies(file), QStringList{QStringLiteral("DejaVuSans")})
            << "its U+FFFD";
    }
}

TEST_F(PdfExport, WithoutAnyFallbackFontTheReplacementIsAQuestionMark)
{
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("no-fonts")));
    // An empty folder gives a set without fonts. The report is rendered directly with this set, so
    // the fonts installed on the machine play no part.
    const FallbackFonts none({path(QStringLiteral("no-fonts"))});
    ASSERT_EQ(none.size(), 0);
    const auto pdf = renderPdfReport(
        QStringLiteral("Title"), {QStringLiteral("A\u0378B Αθήνα"), QStringLiteral("AB")}, &none);
    ASSERT_TRUE(pdf) << pdf.error().localizedDescription.toStdString();
    const QString file = path(QStringLiteral("none.pdf"));
    testing::writeContents(file, *pdf);
    const QList<Page> pages = readPages(file);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].lines.size(), 3);
    EXPECT_EQ(pages[0].lines[1].text, QStringLiteral("A\u0378B Αθήνα"));
    EXPECT_NEAR(pages[0].lines[1].words[0].xMax - pages[0].lines[2].words[0].xMax,
                helveticaWidth(QStringLiteral("?")), 0.01);
    EXPECT_TRUE(embeddedFamilies(file).isEmpty());
}

// The OS/2 table's fsType 2 asks that the font not be embedded; libharu refuses such a font.
void restrictEmbedding(QByteArray& font)
{
    // TrueType stores numbers with the high byte first. The cast to uchar keeps bytes from 0x80 up
    // from turning negative before they are combined.
    const auto u16 = [&](qsizetype at) {
        return (static_cast<uchar>(font[at]) << 8) | static_cast<uchar>(font[at + 1]);
    };
    // The number of tables is at byte 4. Their records follow from byte 12, 16 bytes each: a tag
    // of four letters, a checksum, then at 8 the table's offset in the file and at 12 its length.
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * i;
        if (font.mid(record, 4) == "OS/2") {
            // The offset has 32 bits and is put together from two halves of 16.
            const qsizetype offset = (qsizetype(u16(record + 8)) << 16) | u16(record + 10);
            // fsType is the 16-bit field at byte 8 of the table, so these two bytes set it to
            // 0x0002.
            font[offset + 8] = 0;
            font[offset + 9] = 2;
            return;
        }
    }
    FAIL() << "no OS/2 table";
}

TEST_F(PdfExport, AFontThatMayNotBeEmbeddedGivesWayToTheNext)
{
    QString sans;
    QString mono;
    const FallbackFonts installed;
    for (qsizetype i = 0; i < installed.size(); ++i) {
        const QString file = installed.face(i).file;
        // The slash in the ending matters: the whole file name has to match, not just the end of a
        // longer one. A file that does not match leaves the earlier find in place.
        sans = file.endsWith(QStringLiteral("/DejaVuSans.ttf")) ? file : sans;
        mono = file.endsWith(QStringLiteral("/DejaVuSansMono.ttf")) ? file : mono;
    }
    ASSERT_FALSE(sans.isEmpty() || mono.isEmpty()) << "fonts-dejavu-core is needed";
    const QString folder = path(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray restricted = fileContents(sans);
    restrictEmbedding(restricted);
    // The new file name no longer says DejaVu Sans, and by name Mono.ttf would come first. That
    // this font is still face 0 shows that the order follows the font itself and not its file
    // name.
    testing::writeContents(folder + QStringLiteral("/Restricted.ttf"), restricted);
    ASSERT_TRUE(QFile::copy(mono, folder + QStringLiteral("/Mono.ttf")));
    const FallbackFonts fonts({folder});
    ASSERT_EQ(fonts.size(), 2);
    ASSERT_TRUE(fonts.face(0).file.endsWith(QStringLiteral("/Restricted.ttf")))
        << "preferred, as DejaVu Sans";

    const auto pdf = renderPdfReport(QStringLiteral("Title"), {QStringLiteral("Αθήνα")}, &fonts);
    ASSERT_TRUE(pdf) << pdf.error().localizedDescription.toStdString();
    const QString file = path(QStringLiteral("fallback.pdf"));
    testing::writeContents(file, *pdf);
    const QList<Page> pages = readPages(file);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].lines.size(), 2);
    EXPECT_EQ(pages[0].lines[1].text, QStringLiteral("Αθήνα"));
    // Only the second font may be in the file: the first covers the Greek letters too but can't be
    // embedded, and the report must still succeed.
    EXPECT_EQ(embeddedFamilies(file), QStringList{QStringLiteral("DejaVuSansMono")});
}

// A name far longer than the page is cut where its text passes the right edge, whatever the
// font; the text layer holds the line up to the cut, and the lines after it are unharmed.
TEST_F(PdfExport, OverlongNamesAreCutAtThePageEdge)
{
    struct Case
    {
        const char* label;
        QString name;
        // False for the marks: they take no room, so the line never gets to the edge however many
        // there are, and only its start and the line after it are checked.
        bool reachesTheEdge;
    };
    const QList<Case> cases{
        {"Latin, beyond libharu's 65535 bytes", QString(70000, u'W'), true},
        {"Greek", QString(70000, u'Ω'), true},
        {"CJK", QString(70000, u'東'), true},
        {"marks without width", QStringLiteral("a") + QString(100000, QChar(0x0301)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = write({sampleDeal(c.name), sampleDeal(QStringLiteral("Oak"))});
        const QList<Page> pages = readPages(file);
        ASSERT_EQ(pages.size(), 1);
        ASSERT_EQ(pages[0].lines.size(), 3);
        const TextLine& line = pages[0].lines[1];
        EXPECT_TRUE(line.text.startsWith(QStringLiteral("Deal: ")))
            << line.text.left(40).toStdString();
        if (c.reachesTheEdge) {
            // The text has to be the start of the full line, with nothing dropped or replaced
            // before the cut.
            EXPECT_TRUE(dealLine(c.name).startsWith(line.text));
            // Keeps a cut that comes much too early from passing, since a short beginning would
            // satisfy the check above.
            EXPECT_GT(line.text.size(), 30);
            const double end = line.words.last().xMax;
            EXPECT_GE(end, 612) << "the last character starts before the edge and ends past it";
            // One em at size 12 is the most the last character may stick out, so the line ends
            // between 612 and 624.
            EXPECT_LT(end, 612 + 12);
        }
        EXPECT_EQ(pages[0].lines[2].text, dealLine(QStringLiteral("Oak")));
        EXPECT_NEAR(helveticaBaseline(pages[0], pages[0].lines[2], 12), 680, 0.01);
    }
}

TEST(FallbackFonts, PrefersDejaVuSansAndFindsAFontForCjk)
{
    const FallbackFonts fonts;
    // A Greek letter, a Cyrillic one and a symbol. The first two look like Latin letters but are
    // not, so they do need a fallback font.
    for (const char32_t c : {U'Α', U'М', U'∑'}) {
        // Gives the index of the first font that has the character; a negative one means that none
        // does.
        const qsizetype index = fonts.firstCovering(c);
        ASSERT_GE(index, 0) << "fonts-dejavu-core is needed";
        EXPECT_TRUE(fonts.face(index).file.endsWith(QStringLiteral("/DejaVuSans.ttf")))
            << fonts.face(index).file.toStdString();
    }
    const qsizetype cjk = fonts.firstCovering(U'東');
    ASSERT_GE(cjk, 0) << "fonts-droid-fallback is needed";
    // 6771 is the hexadecimal code point of 東. fontconfig lists the files that have it, so the
    // check is that the font found really covers the character, whichever CJK font is installed.
    const QString covering = runTool(QStringLiteral("fc-list"),
                                     {QStringLiteral(":charset=6771"), QStringLiteral("file")});
    EXPECT_TRUE(covering.contains(fonts.face(cjk).file)) << fonts.face(cjk).file.toStdString();
}

TEST_F(PdfExport, ExportAsksForAPdfLocationAndReplacesTheFile)
{
    const QString target = path(QStringLiteral("report.pdf"));
    // The target already holds 100,000 bytes that are no PDF, so a file that starts with %PDF- has
    // to come from the export.
    testing::writeContents(target, QByteArray(100000, 'x'));
    // The chooser answers in place of a file dialog and records what it was asked, which is
    // checked below.
    chooser->answers = {target};
    const auto exported =
        DealFileManager::shared().exportToPDF({sampleDeal(QStringLiteral("Oak"))});
    ASSERT_TRUE(exported) << exported.error().localizedDescription.toStdString();
    EXPECT_EQ(*exported, target);
    EXPECT_TRUE(fileContents(target).startsWith("%PDF-"));
    ASSERT_EQ(chooser->requests.size(), 1);
    EXPECT_EQ(chooser->requests[0].title, QStringLiteral("Export to PDF"));
    EXPECT_EQ(chooser->requests[0].proposedName, QStringLiteral("Glimmox Starvel Deals.pdf"));
    EXPECT_EQ(chooser->requests[0].nameFilter, QStringLiteral("PDF files (*.pdf)"));
    EXPECT_EQ(chooser->requests[0].defaultSuffix, QStringLiteral("pdf"));
    // An exported report is not a deal file to open again, so it must not enter the list of recent
    // files.
    EXPECT_TRUE(RecentFiles::list().isEmpty());
}

TEST_F(PdfExport, UnwritableLocationGivesTheWriteError)
{
    // A folder that already has the file's name makes writing fail for every user, while taking
    // away permissions would not stop root.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("taken.pdf")));
    const auto written =
        writePdfFile(path(QStringLiteral("taken.pdf")), {sampleDeal(QStringLiteral("Oak"))});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().domain, QStringLiteral("WriteError"));
}

} // namespace
} // namespace glimmox
