#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace glimmox {

// The user guide in a window of the application, so that help needs no web browser: the
// guide's HTML page cut into pages at its second-level headings, a contents list of the pages
// and their sections, a search field that keeps the pages holding the words and marks them,
// and the guide's links between pages followed inside the window (a link that leaves the
// guide goes to the desktop's handler).
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // One page of the guide: its title, the anchor its heading is linked by, its HTML, and the
    // sections under it.
    struct Page
    {
        QString title;
        QString anchor;
        QString html;
        QList<std::pair<QString, QString>> sections; // title, anchor
    };

    // Cuts a guide's HTML page (as cmark-gfm writes it) into pages; the text before the first
    // second-level heading is the first page, titled by the first-level heading.
    static QList<Page> pagesOf(const QString& html);
    // The anchor a heading is linked by in the guide: lower case, words joined by "-", other
    // characters dropped ("Deal files (.json)" gives "deal-files-json").
    static QString anchorOf(const QString& heading);

    // Reads the guide at `guidePath`; a guide that cannot be read shows the reason instead.
    explicit HelpWindow(const QString& guidePath, QWidget* parent = nullptr);

    const QList<Page>& pages() const { return m_pages; }
    qsizetype currentPage() const { return m_current; }
    QLineEdit* searchField() const { return m_search; }
    QTreeWidget* contents() const { return m_contents; }
    QTextBrowser* browser() const { return m_browser; }
    QLabel* searchStatus() const { return m_status; }

    // Shows the page that holds `anchor` (a page's or a section's) and scrolls to it; false
    // when no page holds it.
    bool showAnchor(const QString& anchor);

private:
    void showPage(qsizetype page);
    void followLink(const QUrl& url);
    void search(const QString& words);
    void findNext();

    QList<Page> m_pages;
    // Each page's text, searched.
    QStringList m_texts;
    qsizetype m_current = -1;
    QLineEdit* m_search;
    QLabel* m_status;
    QTreeWidget* m_contents;
    QTextBrowser* m_browser;
};

} // namespace glimmox
