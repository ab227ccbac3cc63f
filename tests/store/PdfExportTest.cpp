#include "DealExports.h"
#include "DealFileManager.h"
#include "FontCoverage.h"

#include "StoreTestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace glimmox {
namespace {

using testing::FileTest;
using testing::fileContents;
using testing::sampleDeal;

const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);

// What poppler-utils read back from a PDF: the pages with their lines, and the fonts.
struct TextLine
{
    QString text;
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

QString runTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(program.isEmpty()) << tool.toStdString() << " is missing: install poppler-utils";
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    const QByteArray errors = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 0) << errors.constData();
    EXPECT_TRUE(errors.isEmpty()) << tool.toStdString() << " complains: " << errors.constData();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<Page> readPages(const QString& pdf)
{
    QXmlStreamReader xml(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")}));
    QList<Page> pages;
    QStringList words;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto attribute = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.isStartElement() && xml.name() == QLatin1String("page")) {
            pages.append({attribute("width"), attribute("height"), {}});
        } else if (xml.isStartElement() && xml.name() == QLatin1String("line")) {
            pages.last().lines.append({{}, attribute("xMin"), attribute("yMax"), attribute("yMin")});
            words.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("word")) {
            words.append(xml.readElementText());
        } else if (xml.isEndElement() && xml.name() == QLatin1String("line")) {
            pages.last().lines.last().text = words.join(QLatin1Char(' '));
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

QList<Font> readFonts(const QString& pdf)
{
    QList<Font> fonts;
    const QStringList rows = runTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& row : rows.mid(2)) {
        // name, type (one or two words), encoding, emb, sub, uni, object, generation
        const QStringList columns = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() < 8) {
            continue;
        }
        const qsizetype emb = columns.size() - 5;
        fonts.append({columns.at(0), columns.mid(1, emb - 2).join(QLatin1Char(' ')), columns.at(emb) == QLatin1String("yes")});
    }
    return fonts;
}

// Helvetica's descender is 0.207 em; the line's bottom edge lies that far below its baseline.
double helveticaBaseline(const Page& page, const TextLine& line, double size)
{
    return page.height - line.yMax + 0.207 * size;
}

class PdfExport : public FileTest
{
protected:
    QString write(const QList<Deal>& deals)
    {
        const QString file = path(QStringLiteral("deals.pdf"));
        const auto written = writePdfFile(file, deals, unitedStates);
        EXPECT_TRUE(written) << (written ? std::string() : written.error().localizedDescription.toStdString());
        return file;
    }
};

TEST_F(PdfExport, EmptyListIsOneLetterPageWithTheTitle)
{
    const QString file = write({});
    const QList<Page> pages = readPages(file);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_DOUBLE_EQ(pages[0].width, 612);
    EXPECT_DOUBLE_EQ(pages[0].height, 792);
    ASSERT_EQ(pages[0].lines.size(), 1);
    EXPECT_EQ(pages[0].lines[0].text, QStringLiteral("Glimmox Starvel Deal Analysis"));
    EXPECT_NEAR(pages[0].lines[0].xMin, 50, 0.01);
    EXPECT_NEAR(helveticaBaseline(pages[0], pages[0].lines[0], 24), 750, 0.01);
    EXPECT_NEAR(pages[0].lines[0].yMax - pages[0].lines[0].yMin, (0.718 + 0.207) * 24, 0.05)
        << "title at 24 points";

    const QList<Font> fonts = readFonts(file);
    ASSERT_EQ(fonts.size(), 1) << "only the fonts drawn with";
    EXPECT_EQ(fonts[0].name, QStringLiteral("Helvetica-Bold"));
    EXPECT_EQ(fonts[0].type, QStringLiteral("Type 1"));
    EXPECT_FALSE(fonts[0].embedded) << "standard fonts are referenced by name";
}

TEST_F(PdfExport, DealLinesShowNameAndWholeDollarPrice)
{
    Deal oak = sampleDeal(QStringLiteral("Oak"));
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
        if (i != 1) {
            EXPECT_NEAR(helveticaBaseline(pages[0], line, 12), 700 - 20 * i, 0.01) << i;
            EXPECT_NEAR(line.yMax - line.yMin, (0.718 + 0.207) * 12, 0.05) << "12 points";
        }
    }
}

// Past the 36th line the report continues on further pages instead of drawing below the page.
TEST_F(PdfExport, LongListsContinueOnFurtherPages)
{
    QList<Deal> deals;
    for (int i = 1; i <= 80; ++i) {
        deals.append(sampleDeal(QStringLiteral("D%1").arg(i)));
    }
    const QList<Page> pages = readPages(write(deals));
    ASSERT_EQ(pages.size(), 3);
    ASSERT_EQ(pages[0].lines.size(), 37);
    ASSERT_EQ(pages[1].lines.size(), 36);
    ASSERT_EQ(pages[2].lines.size(), 8);
    EXPECT_EQ(pages[0].lines[36].text, QStringLiteral("Deal: D36 - Purchase Price: $250,000"));
    EXPECT_NEAR(helveticaBaseline(pages[0], pages[0].lines[36], 12), 0, 0.01) << "the 36th on the lower edge";
    for (int p = 1; p < 3; ++p) {
        EXPECT_EQ(pages[p].lines[0].text, QStringLiteral("Deal: D%1 - Purchase Price: $250,000").arg(36 * p + 1));
        EXPECT_NEAR(helveticaBaseline(pages[p], pages[p].lines[0], 12), 700, 0.01);
        EXPECT_NEAR(helveticaBaseline(pages[p], pages[p].lines[1], 12), 680, 0.01);
        EXPECT_NEAR(pages[p].lines[0].xMin, 50, 0.01);
    }
    EXPECT_EQ(pages[2].lines[7].text, QStringLiteral("Deal: D80 - Purchase Price: $250,000"));
}

TEST_F(PdfExport, NamesOutsideTheStandardFontsUseAnEmbeddedUnicodeFont)
{
    const QStringList names{QStringLiteral("Αθήνα"), QStringLiteral("Москва"), QStringLiteral("Oak")};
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
        const double bottom = pages[0].height - line.yMax;
        EXPECT_LT(bottom, 700 - 20 * i) << "below the baseline by the font's descent";
        EXPECT_GT(bottom, 700 - 20 * i - 0.3 * 12);
    }
    QStringList standard;
    QList<Font> embedded;
    for (const Font& font : readFonts(file)) {
        if (font.embedded) {
            embedded.append(font);
        } else {
            EXPECT_EQ(font.type, QStringLiteral("Type 1"));
            standard.append(font.name);
        }
    }
    standard.sort();
    EXPECT_EQ(standard, (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}))
        << "Oak's line keeps the standard font";
    ASSERT_EQ(embedded.size(), 1) << "one embedded font serves both lines";
    EXPECT_TRUE(embedded[0].name.contains(QStringLiteral("DejaVuSans"))) << embedded[0].name.toStdString();
    EXPECT_EQ(embedded[0].type, QStringLiteral("CID TrueType"));
}

TEST_F(PdfExport, CjkNameStaysSearchable)
{
    const QString name = QStringLiteral("東京タワー");
    const QString file = write({sampleDeal(name)});
    const QList<Page> pages = readPages(file);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].lines.size(), 2);
    EXPECT_EQ(pages[0].lines[1].text, QStringLiteral("Deal: %1 - Purchase Price: $250,000").arg(name));

    const QString covering = runTool(QStringLiteral("fc-list"), {QStringLiteral(":charset=6771 30bf:fontformat=TrueType"),
                                                                 QStringLiteral("file")});
    if (covering.trimmed().isEmpty()) {
        // Nothing installed draws these characters; the text was still checked above.
        RecordProperty("cjkFont", "none installed");
        return;
    }
    const std::optional<FallbackFonts::Face> face = FallbackFonts().faceFor(name);
    ASSERT_TRUE(face);
    EXPECT_TRUE(covering.contains(face->file)) << face->file.toStdString();
}

TEST(FallbackFonts, PrefersDejaVuSansForWhatItCovers)
{
    const std::optional<FallbackFonts::Face> face = FallbackFonts().faceFor(QStringLiteral("Deal: Αθήνα Москва"));
    ASSERT_TRUE(face) << "fonts-dejavu-core is needed";
    EXPECT_TRUE(face->file.endsWith(QStringLiteral("/DejaVuSans.ttf"))) << face->file.toStdString();
}

TEST_F(PdfExport, ExportAsksForAPdfLocationAndReplacesTheFile)
{
    const QString target = path(QStringLiteral("report.pdf"));
    testing::writeContents(target, QByteArray(100000, 'x'));
    chooser->answers = {target};
    const auto exported = DealFileManager::shared().exportToPDF({sampleDeal(QStringLiteral("Oak"))});
    ASSERT_TRUE(exported) << exported.error().localizedDescription.toStdString();
    EXPECT_EQ(*exported, target);
    EXPECT_TRUE(fileContents(target).startsWith("%PDF-"));
    ASSERT_EQ(chooser->requests.size(), 1);
    EXPECT_EQ(chooser->requests[0].title, QStringLiteral("Export to PDF"));
    EXPECT_EQ(chooser->requests[0].proposedName, QStringLiteral("Glimmox Starvel Deals.pdf"));
    EXPECT_EQ(chooser->requests[0].nameFilter, QStringLiteral("PDF files (*.pdf)"));
    EXPECT_EQ(chooser->requests[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(DealFileManager::shared().getRecentFiles().isEmpty());
}

TEST_F(PdfExport, UnwritableLocationGivesTheWriteError)
{
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("taken.pdf")));
    const auto written = writePdfFile(path(QStringLiteral("taken.pdf")), {sampleDeal(QStringLiteral("Oak"))});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().domain, QStringLiteral("WriteError"));
}

} // namespace
} // namespace glimmox
