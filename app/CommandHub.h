#pragma once

#include <QObject>

namespace glimmox {

// The named command notifications of the menu bar. A menu item emits one of these signals;
// the main window's content connects to the ones it answers. No sender, no payload.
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
    void printReportRequested();
    void toggleSidebarRequested();
    void switchToAnalysisTab();
    void switchToCashFlowTab();
    void switchToDetailsTab();
    void switchToEquityTab();
    void switchToSyndicationTab();
    void switchToSensitivityTab();
    void compareDealsRequested();
    void maxOfferRequested();
};

} // namespace glimmox
