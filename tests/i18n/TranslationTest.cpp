// Each program's window started under a locale, as the user's session would start it: the
// German locale gives German menus, labels and Qt's own texts; any locale without a catalog
// keeps the English source, Qt's texts included, so a window never mixes two languages.
#include <gtest/gtest.h>
#include <ostream>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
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
QStringList windowTexts(const char* program,
                        const std::vector<std::pair<const char*, const char*>>& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        variables.remove(QString::fromLatin1(name));
    }
    for (const auto& [name, value] : environment) {
        variables.insert(QString::fromLatin1(name), QString::fromLatin1(value));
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

} // namespace
