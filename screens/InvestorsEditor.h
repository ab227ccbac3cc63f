#pragma once

#include "model/Syndication.h"
#include "model/SyndicationResult.h"

#include <expected>
#include <QFutureWatcher>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace glimmox {

class FileChooser;
class InvestorTableModel;

// The investors of a syndication structure in the Syndication tab: a table of their names and
// commitments, edited in place, with each one's share, IRR, multiple and profit from the
// waterfall; buttons to add one, remove the selected one and import the list from a CSV file
// (name, commitment). Each change is checked against the whole structure first: one the
// structure's rules refuse shows their message and changes nothing; one they accept is handed
// on (investorsCommitted), to go to the store as one change.
class InvestorsEditor : public QWidget
{
    Q_OBJECT

public:
    explicit InvestorsEditor(QWidget* parent = nullptr);
    ~InvestorsEditor() override;

    // Shows the investors of a structure, which every change is checked with; emits nothing.
    void setSyndication(const Syndication& syndication);
    // Shows the waterfall's accounts where they are of the investors shown.
    void setResults(const QList<InvestorResult>& results);
    // The chooser the import asks for its file; without one, the application's.
    void setFileChooser(FileChooser* chooser) { m_chooser = chooser; }

    QTableView* table() const { return m_table; }
    InvestorTableModel* model() const { return m_model; }
    QToolButton* addButton() const { return m_add; }
    QToolButton* removeButton() const { return m_remove; }
    QPushButton* importButton() const { return m_import; }
    QLabel* messageLabel() const { return m_message; }
    // Shown in the table's place while there are no investors.
    QLabel* emptyLabel() const { return m_empty; }
    // The message of the last change refused, or empty.
    QString message() const;
    // From the file chosen until its investors are taken or refused.
    bool isImporting() const { return m_importing; }

signals:
    void investorsCommitted(const QList<Investor>& investors);

private:
    void addInvestor();
    void removeSelected();
    void importInvestors();
    void applyImport();
    void applyEdit(int row, int column, const QString& text);
    // Hands the investors on when the structure with them is valid, else shows why not.
    void tryCommit(const QList<Investor>& investors);
    void showMessage(const QString& message);
    void updateButtons();

    Syndication m_structure;
    QList<InvestorResult> m_results;
    FileChooser* m_chooser = nullptr;
    bool m_importing = false;
    InvestorTableModel* m_model;
    QTableView* m_table;
    QToolButton* m_add;
    QToolButton* m_remove;
    QPushButton* m_import;
    QLabel* m_message;
    QLabel* m_empty;
    QFutureWatcher<std::expected<QList<Investor>, QString>> m_reading;
};

} // namespace glimmox
