/*
 * Fixes how numbers, percentages and whole-dollar amounts become text under different locales. The
 * digits are rounded as printf rounds them, while the decimal, grouping and percent signs come
 * from the QLocale passed in or, without one, from the default QLocale. Two tests change state of
 * the whole process, the default QLocale and the C library's numeric locale, and put it back
 * before their checks, so that a failed check cannot leave it changed for later tests.
 */
#include "model/Money.h"
#include "tests/support/GlibcLocale.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <QLocale>
#include <string>

namespace glimmox {
namespace {

const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale germany(QLocale::German, QLocale::Germany);

TEST(NumberText, PrintfDigitsInTheSignsOfTheLocale)
{
    // Each row holds both texts for one value. The percent form only adds the sign and does not
    // multiply by 100, so 8.66 becomes 8.7%.
    const struct
    {
        // A value that rounds to zero keeps its minus sign, as -0.04 shows, and 1e20 is written
        // out in full without an exponent.
        double value;
        // A negative count acts as 0: 2.5 with -3 gives 2, the half going to the even digit.
        int decimals;
        QLocale locale;
        const char* fixed;
        const char* percent;
    } cases[] = {
        {8.66, 1, unitedStates, "8.7", "8.7%"},
        {8.66, 1, germany, "8,7", "8,7%"},
        {12, 1, QLocale::c(), "12.0", "12.0%"},
        // Exact binary halves round to even as printf does; Qt's own formatting gives 0.13 and 2.3.
        {0.125, 2, unitedStates, "0.12", "0.12%"},
        {0.375, 2, germany, "0,38", "0,38%"},
        {2.25, 1, unitedStates, "2.2", "2.2%"},
        // 7.45 is a little below the half in binary.
        {7.45, 1, unitedStates, "7.5", "7.5%"},
        {-1.5, 1, germany, "-1,5", "-1,5%"},
        {-0.04, 1, unitedStates, "-0.0", "-0.0%"},
        // Never grouped, as printf writes it.
        {1234567.891, 2, germany, "1234567,89", "1234567,89%"},
        {1234567.891, 2, unitedStates, "1234567.89", "1234567.89%"},
        {1e20, 0, unitedStates, "100000000000000000000", "100000000000000000000%"},
        {2.5, -3, unitedStates, "2", "2%"},
        // A locale with digits of its own.
        {12.5, 1, QLocale(QLocale::Arabic, QLocale::Egypt), "\u0661\u0662\u066b\u0665",
         "\u0661\u0662\u066b\u0665\u066a\u061c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + std::to_string(c.value));
        // toStdString gives UTF-8, the form in which the Arabic digits of the last row are
        // compared.
        EXPECT_EQ(fixedText(c.value, c.decimals, c.locale).toStdString(), c.fixed);
        EXPECT_EQ(percentText(c.value, c.decimals, c.locale).toStdString(), c.percent);
    }
}

TEST(NumberText, NoNumberIsADashInEveryLocale)
{
    // None of these has digits to show. The dash stands alone, without a percent sign and without
    // the minus of negative infinity.
    for (const double value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        for (const QLocale& locale : {unitedStates, germany}) {
            EXPECT_EQ(fixedText(value, 2, locale), QStringLiteral("\u2014"));
            EXPECT_EQ(percentText(value, 1, locale), QStringLiteral("\u2014"));
        }
    }
}

TEST(NumberText, WithoutALocaleTheDefaultLocaleDecidesLikeMoney)
{
    // A default-constructed QLocale holds the current default, which is kept here to be set again.
    const QLocale before;
    QLocale::setDefault(germany);
    const QString money = wholeDollarText(300000);
    const QString percent = percentText(8.66, 1);
    const QString ratio = fixedText(1.2345, 2);
    QLocale::setDefault(before);
    // The dollar sign stays in front in German too; only the grouping follows the locale.
    EXPECT_EQ(money, QStringLiteral("$300.000"));
    EXPECT_EQ(percent, QStringLiteral("8,7%"));
    EXPECT_EQ(ratio, QStringLiteral("1,23"));
}

// A windowed program sets the C library's locale from the environment when the system has
// it; the texts must not follow it.
TEST(NumberText, DoesNotFollowTheCLibrarysNumericLocale)
{
    const QString folder = testing::germanGlibcLocaleFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
    }
    // A null pointer only asks for the current name. A later setlocale call may overwrite the
    // returned text, hence the copy in a std::string.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // glibc looks for its locales in LOCPATH, so the variable has to be set before the next call.
    qputenv("LOCPATH", folder.toLocal8Bit());
    // The outcome is only stored, because an ASSERT here would return with the C locale still
    // changed.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    char printed[16];
    // A control sample: only if printf writes a comma at this moment do the texts taken next prove
    // anything.
    std::snprintf(printed, sizeof printed, "%.1f", 8.66);
    const QString c = percentText(8.66, 1, QLocale::c());
    const QString english = fixedText(-1234.5, 1, unitedStates);
    const QString inGerman = percentText(8.66, 1, germany);
    std::setlocale(LC_NUMERIC, saved.c_str());
    qunsetenv("LOCPATH");
    ASSERT_TRUE(german);
    ASSERT_STREQ(printed, "8,7") << "the C library writes its own decimal comma";
    EXPECT_EQ(c, QStringLiteral("8.7%"));
    EXPECT_EQ(english, QStringLiteral("-1234.5"));
    EXPECT_EQ(inGerman, QStringLiteral("8,7%"));
}

TEST(DocumentLocale, IsEnglishWhateverTheUsersLanguage)
{
    // A day of 25 cannot be mistaken for a month, so the text shows which order the locale uses.
    const QDate christmas(2024, 12, 25);
    const struct
    {
        QLocale user;
        const char* shortDate;
        const char* money;
    } cases[] = {
        {germany, "12/25/24", "$300,000"},
        {QLocale(QLocale::French, QLocale::Canada), "12/25/24", "$300,000"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "12/25/24", "$300,000"},
        {unitedStates, "12/25/24", "$300,000"},
        // English users keep their country's conventions.
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "25/12/2024", "$300,000"},
        {QLocale::c(), "25 Dec 2024", "$300,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.name().toStdString());
        // English locales and the C locale keep their own conventions, while the other languages
        // get those of the United States: a German user sees 12/25/24.
        const QLocale english = documentLocale(c.user);
        EXPECT_EQ(english.toString(christmas, QLocale::ShortFormat).toStdString(), c.shortDate);
        EXPECT_EQ(wholeDollarText(300000, english).toStdString(), c.money);
        EXPECT_EQ(percentText(8.66, 1, english), QStringLiteral("8.7%"));
    }
}

} // namespace
} // namespace glimmox
