#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace glimmox {

// The detail column while no deal is shown: a welcome with the buttons that ask the root view
// for the new-deal form and for the bundled example deals; or, while the search hides every
// deal, a word that nothing matches and a button that clears the search.
class EmptyStateView : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyStateView(QWidget* parent = nullptr);

    QPushButton* createButton() const { return m_createButton; }
    QPushButton* examplesButton() const { return m_examplesButton; }
    QPushButton* clearSearchButton() const { return m_clearSearchButton; }

    // Shows that the search hides every deal instead of the welcome, or the welcome again.
    void setShowingNoMatches(bool noMatches);
    bool showingNoMatches() const { return m_showingNoMatches; }

signals:
    // "Create Your First Deal" was pressed.
    void newDealRequested();
    // "Open Example Deals" was pressed.
    void examplesRequested();
    // "Clear Search" was pressed.
    void clearSearchRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    QLabel* m_symbol = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_createButton = nullptr;
    QPushButton* m_examplesButton = nullptr;
    QPushButton* m_clearSearchButton = nullptr;
    bool m_showingNoMatches = false;
};

} // namespace glimmox
