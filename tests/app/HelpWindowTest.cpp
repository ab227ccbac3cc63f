// The help window's reading of the guide: headings cut it into pages and give the anchors its
// links use; a guide that cannot be read says so in the window.
#include "app/HelpWindow.h"

#include "tests/app/AppFixture.h"

#include <QTextBrowser>
#include <QTreeWidget>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

TEST(HelpWindowAnchors, AreTheHeadingsWordsInLowerCaseJoinedByDashes)
{
    // Tags are dropped, and a run of spaces, punctuation or entities becomes one dash: "Income
    // &amp; Expenses" gives "income-expenses", not three dashes. Nothing trails at the end, as the
    // closing bracket after ".json" shows, and a dash inside a word stays.
    const struct
    {
        const char* heading;
        const char* anchor;
    } cases[] = {
        {"The projection", "the-projection"},
        {"Deal files (<code>.json</code>)", "deal-files-json"},
        {"The command line: <code>glimmox</code>", "the-command-line-glimmox"},
        {"Compare Deals", "compare-deals"},
        {"Income &amp; Expenses", "income-expenses"},
        {"Cash-on-cash", "cash-on-cash"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(HelpWindow::anchorOf(QString::fromUtf8(each.heading)),
                  QString::fromUtf8(each.anchor))
            << each.heading;
    }
}

TEST(HelpWindowPages, StartAtEverySecondLevelHeadingWithTheirSections)
{
    const QString html = uR"(<!DOCTYPE html><html><head><title>x</title></head><body>
<h1>The Guide</h1>
<p>Intro, see <a href="#b-page">B</a>.</p>
<h2>A page</h2>
<p>Alpha.</p>
<h3>A section</h3>
<p>More alpha.</p>
<h2>B page</h2>
<p>Beta.</p>
</body>
</html>
)"_s;
    // Two second-level headings give three pages, because the text before the first of them forms
    // a page titled by the top heading.
    const QList<HelpWindow::Page> pages = HelpWindow::pagesOf(html);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.at(0).title, u"The Guide"_s);
    EXPECT_TRUE(pages.at(0).html.contains(u"Intro"_s));
    EXPECT_FALSE(pages.at(0).html.contains(u"Alpha"_s));
    EXPECT_EQ(pages.at(1).title, u"A page"_s);
    EXPECT_EQ(pages.at(1).anchor, u"a-page"_s);
    ASSERT_EQ(pages.at(1).sections.size(), 1);
    EXPECT_EQ(pages.at(1).sections.at(0).second, u"a-section"_s);
    // The anchor goes directly before its heading, so a link to it lands on the heading itself.
    EXPECT_TRUE(pages.at(1).html.contains(u"<a name=\"a-section\"></a><h3>"_s));
    EXPECT_TRUE(pages.at(1).html.contains(u"More alpha"_s));
    EXPECT_EQ(pages.at(2).title, u"B page"_s);
    // The last page runs to the end of the guide, so the closing body tag has to be cut off.
    EXPECT_FALSE(pages.at(2).html.contains(u"</body>"_s));
}

TEST(HelpWindowPages, AGuideThatCannotBeReadShowsWhy)
{
    QTemporaryDir folder;
    // The temporary folder exists but has no "help" folder in it, so reading must fail. The window
    // still needs one page and one contents row to carry the message, which names the path.
    const QString missing = folder.filePath(u"help/index.html"_s);
    HelpWindow help(missing);
    ASSERT_EQ(help.pages().size(), 1);
    EXPECT_TRUE(help.browser()->toPlainText().contains(missing));
    EXPECT_EQ(help.contents()->topLevelItemCount(), 1);
}

} // namespace
} // namespace glimmox::testing
