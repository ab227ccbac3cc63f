// Short forms of long texts: cut between characters, tooltips capped, and eliding that looks
// only at the start of a text of any length.
#include "model/DisplayText.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>

using namespace glimmox;
using namespace Qt::StringLiterals;

namespace {

const QChar ellipsis(0x2026);

TEST(DisplayText, LeadingTextCutsOnlyBetweenCharacters)
{
    const QString smile = u"\U0001F600"_s;           // one character, two UTF-16 units
    const QString accented = u"e\u0301"_s;           // e and a combining acute accent
    const QString flags = u"\U0001F1E9\U0001F1EA"_s; // a flag: two regional indicators
    const struct
    {
        const char* what;
        QString text;
        qsizetype maxLength;
        QString expected;
    } cases[] = {
        {"short text unchanged", u"Main St"_s, 7, u"Main St"_s},
        {"plain cut", u"Main St"_s, 4, u"Main"_s},
        {"nothing asked", u"Main St"_s, 0, QString()},
        {"surrogate pair kept whole", u"ab"_s + smile, 3, u"ab"_s},
        {"surrogate pair fits", u"ab"_s + smile + u"c"_s, 4, u"ab"_s + smile},
        {"combining mark stays with its base", u"ab"_s + accented + u"x"_s, 3, u"ab"_s},
        {"flag kept whole", u"a"_s + flags + flags, 4, u"a"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leadingText(c.text, c.maxLength), c.expected) << c.what;
    }

    // One cluster longer than the limit is cut between code points, never inside a pair.
    const QString marks = u"e"_s + QString(100, QChar(0x0301));
    EXPECT_EQ(leadingText(marks, 10).size(), 10);
    const QString pairs = u"e"_s + QString(u"\U0001D165"_s).repeated(50); // combining, astral
    const QString head = leadingText(pairs, 10);
    EXPECT_LE(head.size(), 10);
    EXPECT_FALSE(head.back().isHighSurrogate());
}

TEST(DisplayText, ToolTipIsTheTextOrItsStartEndingInAnEllipsis)
{
    const QString exact(toolTipTextLength, u'x');
    EXPECT_EQ(toolTipText(exact), exact);
    EXPECT_EQ(toolTipText(u"Main St"_s), u"Main St"_s);

    const QString huge = QString(u"Main Street "_s).repeated(1'300'000); // about 15 MB
    const QString tip = toolTipText(huge);
    EXPECT_EQ(tip.size(), toolTipTextLength);
    EXPECT_EQ(tip.back(), ellipsis);
    EXPECT_TRUE(huge.startsWith(tip.chopped(1)));
}

TEST(DisplayText, ElidesToTheWidthWhateverTheLength)
{
    const QFontMetrics metrics(QApplication::font());
    const int width = 200;
    const QString huge = QString(u"Main Street "_s).repeated(1'300'000);
    const QString shown = elidedToWidth(metrics, huge, width);
    EXPECT_EQ(shown.back(), ellipsis);
    EXPECT_LE(metrics.horizontalAdvance(shown), width);
    EXPECT_GT(shown.size(), 5) << "the start that fits is shown";
    EXPECT_TRUE(huge.startsWith(shown.chopped(1)));

    // A text that fits is shown as it is, and one that cannot show at all gives nothing.
    EXPECT_EQ(elidedToWidth(metrics, u"Main St"_s, width), u"Main St"_s);
    EXPECT_EQ(elidedToWidth(metrics, huge, 0), QString());

    // Zero-width characters make the measured start fit although the text goes on: the
    // "…" still says it was cut.
    const QString invisible = u"ab"_s + QString(5000, QChar(0x200B));
    const QString cut = elidedToWidth(metrics, invisible, width);
    EXPECT_EQ(cut.back(), ellipsis);
    EXPECT_LE(metrics.horizontalAdvance(cut), width);
}

} // namespace
