/*
 * Shows the user guide from one HTML file, cut into pages that can be listed, linked and searched.
 * The constructor reads the file, pagesOf splits it, and three things then run in step by index:
 * m_pages, the plain texts in m_texts and the top-level items of the contents tree. Clicks in the
 * tree and links within the guide go through showAnchor to showPage; the search field hides items
 * without a match and moves on with findNext. The page list is never empty after construction,
 * which showPage(0) and findNext's modulo rely on.
 */
#include "app/HelpWindow.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace glimmox {

namespace {

// Lets Qt parse the HTML, which drops tags and decodes entities; simplified() then turns every run
// of white space, line breaks included, into one space, as search() and findNext() do with the
// typed words.
QString plainTextOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

// The guide's tables and code as the browser can draw them (it takes a subset of CSS).
const char* const pageStyle = "table { border-collapse: collapse; margin: 8px 0; }"
                              "th, td { border-bottom: 1px solid #999; padding: 3px 8px; }"
                              "th { font-weight: 600; }"
                              "pre { margin: 8px 0; }";

} // namespace

QString HelpWindow::anchorOf(const QString& heading)
{
    QString anchor;
    bool gap = false;
    for (const QChar c : plainTextOf(heading).toLower()) {
        if (c.isLetterOrNumber()) {
            // The dash is written only before the next kept character, so runs of spaces and
            // dashes give one dash and none ends the anchor: "Buy & Hold -" becomes "buy-hold".
            if (gap && !anchor.isEmpty()) {
                anchor += u'-';
            }
            anchor += c;
            gap = false;
        } else if (c.isSpace() || c == u'-') {
            gap = true;
        }
    }
    return anchor;
}

QList<HelpWindow::Page> HelpWindow::pagesOf(const QString& html)
{
    QString body = html;
    const qsizetype bodyStart = body.indexOf(QLatin1StringView("<body>"));
    if (bodyStart >= 0) {
        body = body.mid(bodyStart + 6);
    }
    body.remove(QRegularExpression(QStringLiteral("</body>[\\s\\S]*$")));

    // Matches only headings without attributes; the back reference makes the closing tag the same
    // level. Fourth-level headings and below stay plain page content.
    static const QRegularExpression heading(QStringLiteral("<h([1-3])>([\\s\\S]*?)</h\\1>"));
    QList<Page> pages{Page{}};
    qsizetype copied = 0;
    const auto append = [&](qsizetype upTo) {
        pages.last().html += body.mid(copied, upTo - copied);
        copied = upTo;
    };
    for (auto match = heading.globalMatch(body); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const int level = found.captured(1).toInt();
        const QString title = plainTextOf(found.captured(2));
        const QString anchor = anchorOf(found.captured(2));
        // Text before the heading belongs to the page open so far, so it is flushed before a
        // second-level heading opens a new one. With an h1 Guide, a paragraph, an h2 Deals and an
        // h3 Files, the result is page Guide with the paragraph and page Deals with the section
        // Files.
        append(found.capturedStart());
        if (level == 2) {
            pages.append(Page{title, anchor, {}, {}});
        } else if (level == 1 && pages.last().title.isEmpty()) {
            pages.last().title = title;
            pages.last().anchor = anchor;
        } else if (level == 3) {
            pages.last().sections.append({title, anchor});
        }
        // Each heading carries its anchor, so that a link can scroll to it.
        pages.last().html += QStringLiteral("<a name=\"%1\"></a>").arg(anchor) + found.captured(0);
        copied = found.capturedEnd();
    }
    append(body.size());
    // A guide that opens with a second-level heading leaves the starting page blank; it would be
    // an empty entry in the contents.
    if (pages.first().title.isEmpty() && plainTextOf(pages.first().html).isEmpty()) {
        pages.removeFirst();
    }
    return pages;
}

HelpWindow::HelpWindow(const QString& guidePath, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_search(new QLineEdit(this))
    , m_status(new QLabel(this))
    , m_contents(new QTreeWidget(this))
    , m_browser(new QTextBrowser(this))
{
    setWindowTitle(tr("Glimmox Starvel Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 700);

    m_search->setPlaceholderText(tr("Search the Guide"));
    m_search->setAccessibleName(tr("Search the Guide"));
    m_search->setClearButtonEnabled(true);
    m_status->setAccessibleName(tr("Search Result"));
    m_contents->setHeaderHidden(true);
    m_contents->setAccessibleName(tr("Contents"));
    m_browser->setAccessibleName(tr("Guide Page"));
    // The browser would otherwise load a clicked link itself; now it only emits anchorClicked, and
    // followLink decides.
    m_browser->setOpenLinks(false);
    // Set before any page, since a default style sheet applies only to HTML set after it.
    m_browser->document()->setDefaultStyleSheet(QString::fromLatin1(pageStyle));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_status);
    sideLayout->addWidget(m_contents, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 740});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    QFile guide(guidePath);
    if (guide.open(QIODevice::ReadOnly)) {
        m_pages = pagesOf(QString::fromUtf8(guide.readAll()));
    }
    // Also reached with an empty guide, for which pagesOf gives no pages.
    if (m_pages.isEmpty()) {
        m_pages.append(
            Page{tr("Glimmox Starvel Help"),
                 {},
                 tr("<p>The user guide could not be read: %1</p>").arg(guidePath.toHtmlEscaped()),
                 {}});
    }
    for (const Page& page : m_pages) {
        m_texts.append(plainTextOf(page.html));
    }
    m_status->hide();
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_contents, {m_pages.at(i).title});
        item->setData(0, Qt::UserRole, m_pages.at(i).anchor);
        for (const auto& [title, anchor] : m_pages.at(i).sections) {
            (new QTreeWidgetItem(item, {title}))->setData(0, Qt::UserRole, anchor);
        }
    }
    m_contents->expandAll();

    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showAnchor(item->data(0, Qt::UserRole).toString()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showAnchor(item->data(0, Qt::UserRole).toString()); });
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::search);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    showPage(0);
}

void HelpWindow::showPage(qsizetype page)
{
    // Showing the page again would reload the HTML and lose the reading position. m_current starts
    // at -1, so the constructor's showPage(0) gets past this.
    if (page == m_current) {
        return;
    }
    m_current = page;
    m_browser->setHtml(m_pages.at(page).html);
    QTreeWidgetItem* item = m_contents->topLevelItem(static_cast<int>(page));
    // The selection stays on a section of this page: after a click on a section, selecting the
    // page's item would take the highlight away from it.
    if (item && m_contents->currentItem() != item &&
        (!m_contents->currentItem() || m_contents->currentItem()->parent() != item)) {
        m_contents->setCurrentItem(item);
    }
}

bool HelpWindow::showAnchor(const QString& anchor)
{
    for (qsizetype page = 0; page < m_pages.size(); ++page) {
        const Page& each = m_pages.at(page);
        bool held = each.anchor == anchor;
        for (const auto& section : each.sections) {
            held = held || section.second == anchor;
        }
        if (held) {
            showPage(page);
            if (anchor != each.anchor) {
                m_browser->scrollToAnchor(anchor);
            } else {
                m_browser->moveCursor(QTextCursor::Start);
            }
            return true;
        }
    }
    return false;
}

void HelpWindow::followLink(const QUrl& url)
{
    // Only a bare fragment such as #deal-files stays in the window; a link with a path or a scheme
    // goes to the desktop.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        showAnchor(url.fragment());
        return;
    }
    QDesktopServices::openUrl(url);
}

void HelpWindow::search(const QString& words)
{
    const QString wanted = words.simplified();
    int found = 0;
    for (qsizetype page = 0; page < m_pages.size(); ++page) {
        const bool holds =
            wanted.isEmpty() || m_texts.at(page).contains(wanted, Qt::CaseInsensitive);
        m_contents->topLevelItem(static_cast<int>(page))->setHidden(!holds);
        found += holds ? 1 : 0;
    }
    if (wanted.isEmpty()) {
        m_status->clear();
        m_status->hide();
        return;
    }
    if (found == 0) {
        m_status->setText(tr("No page holds \"%1\"").arg(wanted));
    } else if (found == 1) {
        m_status->setText(tr("1 page holds \"%1\"").arg(wanted));
    } else {
        m_status->setText(tr("%1 pages hold \"%2\"").arg(found).arg(wanted));
    }
    m_status->show();
    // Back to the top of the page at each change of the words, so that typing more letters does
    // not skip past the match just marked.
    m_browser->moveCursor(QTextCursor::Start);
    findNext();
}

void HelpWindow::findNext()
{
    const QString wanted = m_search->text().simplified();
    if (wanted.isEmpty()) {
        return;
    }
    // find() goes on from the cursor, so pressing Return again walks through the matches of this
    // page before the next page is tried.
    if (m_browser->find(wanted)) {
        return;
    }
    // On to the next page that holds the words, round to the first.
    for (qsizetype step = 1; step <= m_pages.size(); ++step) {
        // With 3 pages and index 2 shown, the steps give 0, 1 and 2: the last step is the shown
        // page itself, searched again from its top.
        const qsizetype page = (m_current + step) % m_pages.size();
        if (m_texts.at(page).contains(wanted, Qt::CaseInsensitive)) {
            showPage(page);
            m_browser->moveCursor(QTextCursor::Start);
            m_browser->find(wanted);
            return;
        }
    }
}

} // namespace glimmox
