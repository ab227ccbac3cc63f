// Each program's window started under a locale, as the user's session would start it: the
// German locale gives German menus, labels and Qt's own texts; any locale without a catalog
// keeps the English source, Qt's texts included, so a window never mixes two languages.
#include "tests/support/GlibcLocale.h"

#include <gtest/gtest.h>
#include <ostream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace {

struct WindowCase
{
    const char* name;
    const char* program;
    std::vector<std::pair<const char*, const char*>> environment;
    const char* language;
    QStringList shown;
    QStringList notShown;
};

void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.name;
}

// The lines the program's helper prints about its window (see WindowTexts.h).
// `more` adds variables whose values are known only when the test runs (folders).
QStringList windowTexts(const char* program,
                        const std::vector<std::pair<const char*, const char*>>& environment,
                        const std::vector<std::pair<const char*, QString>>& more = {})
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME", "LOCPATH"}) {
        variables.remove(QString::fromLatin1(name));
    }
    for (const auto& [name, value] : environment) {
        variables.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    for (const auto& [name, value] : more) {
        variables.insert(QString::fromLatin1(name), value);
    }
    QProcess process;
    process.setProcessEnvironment(variables);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QString::fromLocal8Bit(program), {});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program << " did not run to its end";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList shortcuts(const QStringList& texts)
{
    return texts.filter(QRegularExpression(QStringLiteral("^shortcut: ")));
}

QStringList figures(const QStringList& texts)
{
    return texts.filter(QRegularExpression(QStringLiteral("^figure: ")));
}

const char* const app = GLIMMOX_APP_WINDOW_TEXTS;
const char* const compact = GLIMMOX_COMPACT_WINDOW_TEXTS;

const QStringList englishAppMenus{QStringLiteral("menu: &File"), QStringLiteral("menu: &Edit"),
                                  QStringLiteral("menu: &View"), QStringLiteral("menu: &Help")};
const QStringList germanAppMenus{QStringLiteral("menu: &Datei"),
                                 QStringLiteral("menu: &Bearbeiten"),
                                 QStringLiteral("menu: &Ansicht"), QStringLiteral("menu: &Hilfe")};

class WindowLanguageTest : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P(WindowLanguageTest, showsTheTextsOfTheLocalesLanguage)
{
    const WindowCase& c = GetParam();
    const QStringList texts = windowTexts(c.program, c.environment);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first().toStdString(), std::string("language: ") + c.language);
    for (const QString& text : c.shown) {
        EXPECT_TRUE(texts.contains(text)) << "missing " << text.toStdString() << " in\n"
                                          << texts.join(QLatin1Char('\n')).toStdString();
    }
    for (const QString& text : c.notShown) {
        EXPECT_FALSE(texts.contains(text)) << "found " << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, WindowLanguageTest,
    ::testing::Values(
        WindowCase{"AppGerman",
                   app,
                   {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de_DE:de"}, {"LC_ALL", "de_DE.UTF-8"}},
                   "de",
                   germanAppMenus +
                       QStringList{QStringLiteral("qt: Abbrechen"),
                                   QStringLiteral("label: Willkommen bei Glimmox Starvel")},
                   englishAppMenus},
        // A German locale of another country reads the German catalog.
        WindowCase{"AppGermanInAustria",
                   app,
                   {{"LANG", "de_AT.UTF-8"}},
                   "de",
                   germanAppMenus,
                   englishAppMenus},
        // The first language of the user's list that has a catalog wins, and Qt's own texts
        // follow it rather than the first language (Qt has a French catalog, we have none).
        WindowCase{"AppFrenchThenGerman",
                   app,
                   {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:de"}},
                   "de",
                   germanAppMenus + QStringList{QStringLiteral("qt: Abbrechen")},
                   englishAppMenus},
        WindowCase{"AppEnglish",
                   app,
                   {{"LANG", "en_US.UTF-8"}},
                   "",
                   englishAppMenus +
                       QStringList{QStringLiteral("qt: Cancel"),
                                   QStringLiteral("label: Welcome to Glimmox Starvel")},
                   germanAppMenus},
        WindowCase{"AppFrench",
                   app,
                   {{"LANG", "fr_FR.UTF-8"}},
                   "",
                   englishAppMenus + QStringList{QStringLiteral("qt: Cancel")},
                   germanAppMenus},
        WindowCase{"AppPosix", app, {{"LC_ALL", "C"}}, "", englishAppMenus, germanAppMenus},
        WindowCase{"CompactGerman",
                   compact,
                   {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de_DE:de"}, {"LC_ALL", "de_DE.UTF-8"}},
                   "de",
                   {QStringLiteral("label: Willkommen bei Glimmox Starvel"),
                    QStringLiteral("qt: Abbrechen")},
                   {QStringLiteral("label: Welcome to Glimmox Starvel")}},
        WindowCase{
            "CompactEnglish",
            compact,
            {{"LANG", "en_US.UTF-8"}},
            "",
            {QStringLiteral("label: Welcome to Glimmox Starvel"), QStringLiteral("qt: Cancel")},
            {QStringLiteral("label: Willkommen bei Glimmox Starvel")}}),
    [](const ::testing::TestParamInfo<WindowCase>& each) { return std::string(each.param.name); });

// Translating a window never moves a command to other keys.
TEST(WindowLanguage, keepsEveryShortcutInGerman)
{
    for (const char* program : {app, compact}) {
        const QStringList english = shortcuts(windowTexts(program, {{"LANG", "en_US.UTF-8"}}));
        const QStringList german =
            shortcuts(windowTexts(program, {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}));
        EXPECT_FALSE(english.isEmpty()) << program;
        EXPECT_EQ(german, english) << program;
    }
}

// The numbers of a window in the user's locale, as Qt's own locale data writes them: the
// same whether or not the C library has that locale installed (LOCPATH to one compiled for the
// test gives it one), and money, percents and ratios alike in it.
struct FigureCase
{
    const char* name;
    const char* program;
    std::vector<std::pair<const char*, const char*>> environment;
    // Whether the C library is given the locale too.
    bool glibcHasIt;
    QStringList shown;
    QStringList notShown;
};

void PrintTo(const FigureCase& c, std::ostream* out)
{
    *out << c.name;
}

// The deal both helpers add: price 250000, rate 6.5, vacancy 5; its debt coverage is 1.11.
const QStringList germanFigures{QStringLiteral("figure: $250.000"), QStringLiteral("figure: 6,50%"),
                                QStringLiteral("figure: 5,0%"), QStringLiteral("figure: 1,11")};
const QStringList englishFigures{QStringLiteral("figure: $250,000"),
                                 QStringLiteral("figure: 6.50%"), QStringLiteral("figure: 5.0%"),
                                 QStringLiteral("figure: 1.11")};

// The compact program groups money as the locale does but writes its percents and ratios in
// the C style in every locale.
const QStringList compactGermanFigures{
    QStringLiteral("figure: $250.000"), QStringLiteral("figure: 6.50%"),
    QStringLiteral("figure: 5.0%"), QStringLiteral("figure: 1.11")};
const QStringList germanPercents{QStringLiteral("figure: 6,50%"), QStringLiteral("figure: 5,0%"),
                                 QStringLiteral("figure: 1,11"),
                                 QStringLiteral("figure: $250,000")};

std::vector<std::pair<const char*, QString>> glibcLocale(bool given)
{
    if (!given) {
        return {};
    }
    return {{"LOCPATH", glimmox::testing::germanGlibcLocaleFolder()}};
}

class WindowFigureTest : public ::testing::TestWithParam<FigureCase>
{
};

TEST_P(WindowFigureTest, showsNumbersInTheLocaleWhateverTheCLibraryHas)
{
    const FigureCase& c = GetParam();
    if (c.glibcHasIt && glimmox::testing::germanGlibcLocaleFolder().isEmpty()) {
        GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
    }
    const QStringList shown =
        figures(windowTexts(c.program, c.environment, glibcLocale(c.glibcHasIt)));
    ASSERT_FALSE(shown.isEmpty());
    for (const QString& text : c.shown) {
        EXPECT_TRUE(shown.contains(text)) << "missing " << text.toStdString() << " in\n"
                                          << shown.join(QLatin1Char('\n')).toStdString();
    }
    for (const QString& text : c.notShown) {
        EXPECT_FALSE(shown.contains(text)) << "found " << text.toStdString();
    }
}

const std::vector<std::pair<const char*, const char*>> germanLang{{"LANG", "de_DE.UTF-8"}};
const std::vector<std::pair<const char*, const char*>> germanLcAll{{"LC_ALL", "de_DE.UTF-8"}};

INSTANTIATE_TEST_SUITE_P(
    Locales, WindowFigureTest,
    ::testing::Values(
        FigureCase{"AppLang", app, germanLang, false, germanFigures, englishFigures},
        FigureCase{"AppLangGlibc", app, germanLang, true, germanFigures, englishFigures},
        FigureCase{"AppLcAll", app, germanLcAll, false, germanFigures, englishFigures},
        FigureCase{"AppLcAllGlibc", app, germanLcAll, true, germanFigures, englishFigures},
        // German numbers in English menus: LC_NUMERIC alone decides the numbers.
        FigureCase{"AppNumeric",
                   app,
                   {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
                   true,
                   germanFigures,
                   englishFigures},
        FigureCase{"AppCUtf8", app, {{"LC_ALL", "C.UTF-8"}}, false, englishFigures, germanFigures},
        FigureCase{"CompactLang", compact, germanLang, false, compactGermanFigures, germanPercents},
        FigureCase{"CompactLangGlibc", compact, germanLang, true, compactGermanFigures,
                   germanPercents},
        FigureCase{"CompactLcAll", compact, germanLcAll, false, compactGermanFigures,
                   germanPercents},
        FigureCase{"CompactLcAllGlibc", compact, germanLcAll, true, compactGermanFigures,
                   germanPercents},
        FigureCase{"CompactEnglish",
                   compact,
                   {{"LANG", "en_US.UTF-8"}},
                   false,
                   englishFigures,
                   germanFigures}),
    [](const ::testing::TestParamInfo<FigureCase>& each) { return std::string(each.param.name); });

// Every number of both windows, not just those above, is the same text whether or not the C
// library has the locale.
TEST(WindowFigures, areTheSameWithAndWithoutTheCLibrarysLocale)
{
    if (glimmox::testing::germanGlibcLocaleFolder().isEmpty()) {
        GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
    }
    for (const char* program : {app, compact}) {
        for (const auto& environment : {germanLang, germanLcAll}) {
            const QStringList without = figures(windowTexts(program, environment));
            const QStringList with = figures(windowTexts(program, environment, glibcLocale(true)));
            EXPECT_FALSE(without.isEmpty()) << program;
            EXPECT_EQ(with, without) << program << " under " << environment.front().first;
        }
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000)) << "pdftotext (poppler-utils) did not run";
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The documents the full application writes (the list's CSV and PDF, the investor report) are
// English: a German user gets English dates and numbers in them, the same bytes whether or not
// the C library has the German locale, and the same list as an American user.
TEST(WindowDocuments, areEnglishWhateverTheUsersLocale)
{
    const auto documents = [](const std::vector<std::pair<const char*, const char*>>& environment,
                              bool glibcHasIt) {
        static int count = 0;
        static QTemporaryDir root;
        const QString folder = root.filePath(QString::number(++count));
        QDir().mkpath(folder);
        std::vector<std::pair<const char*, QString>> more = glibcLocale(glibcHasIt);
        more.emplace_back("GLIMMOX_DOCUMENT_DIR", folder);
        more.emplace_back("SOURCE_DATE_EPOCH", QStringLiteral("1773480413"));
        more.emplace_back("TZ", QStringLiteral("UTC"));
        EXPECT_FALSE(windowTexts(app, environment, more).isEmpty());
        return QDir(folder);
    };
    const bool glibc = !glimmox::testing::germanGlibcLocaleFolder().isEmpty();
    for (const auto& environment : {germanLang, germanLcAll}) {
        SCOPED_TRACE(environment.front().first);
        const QDir german = documents(environment, false);
        EXPECT_EQ(fileBytes(german.filePath(QStringLiteral("deals.csv"))),
                  QByteArray("Name,Purchase Price,Down Payment,Loan Amount,Interest Rate,Loan "
                             "Term,Monthly Rent,Vacancy Rate,Annual Expenses,Appreciation "
                             "Rate,Hold Period,Created Date\n\"Oak "
                             "Street\",250000.0,50000.0,200000.0,6.5,30,2000.0,5.0,6000.0,3.0,5,"
                             "\"12/25/24\"\n"));
        const QString report = pdfText(german.filePath(QStringLiteral("report.pdf")));
        for (const char* text :
             {"Prepared on Saturday, March 14, 2026", "$250,000", "6.50%", "5.0%", "1.11"}) {
            EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << "the report lacks " << text;
        }
        EXPECT_TRUE(pdfText(german.filePath(QStringLiteral("deals.pdf")))
                        .contains(QStringLiteral("Purchase Price: $250,000")));
        const QDir american = documents({{"LANG", "en_US.UTF-8"}}, false);
        for (const char* name : {"deals.csv", "deals.pdf"}) {
            EXPECT_EQ(fileBytes(german.filePath(QString::fromLatin1(name))),
                      fileBytes(american.filePath(QString::fromLatin1(name))))
                << name;
        }
        if (glibc) {
            const QDir withGlibc = documents(environment, true);
            for (const char* name : {"deals.csv", "deals.pdf", "report.pdf"}) {
                EXPECT_EQ(fileBytes(withGlibc.filePath(QString::fromLatin1(name))),
                          fileBytes(german.filePath(QString::fromLatin1(name))))
                    << name;
            }
        }
    }
}

} // namespace
