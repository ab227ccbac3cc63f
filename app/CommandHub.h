#pragma once

#include "screens/AppState.h"

#include <QObject>

namespace glimmox {

// The named command notifications of the menu bar. A menu item emits one of these signals;
// the main window's content connects to the ones it answers. No sender; the one payload is
// the tab a "show tab" item names.
class CommandHub : public QObject
{
    Q_OBJECT

public:
    explicit CommandHub(QObject* parent = nullptr);

signals:
    void newDealRequested();
    void openFileRequested();
    void importCSVRequested();
    void saveFileRequested();
    void saveAsFileRequested();
    void exportRequested();
    void exportPDFRequested();
    void exportReportRequested();
    void exportWorkbookRequested();
    void investorStatementsRequested();
    void printReportRequested();
    void backUpLibraryRequested();
    void exportLibraryRequested();
    void toggleSidebarRequested();
    void showTabRequested(glimmox::Tab tab);
    void compareDealsRequested();
    void maxOfferRequested();
    void sizeLoanRequested();
    void preferencesRequested();
    void exampleDealsRequested();
};

} // namespace glimmox
