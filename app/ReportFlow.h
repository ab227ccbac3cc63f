#pragma once

#include "model/Deal.h"

#include <functional>
#include <memory>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

class QPrinter;
class QProgressDialog;
class QWidget;

namespace glimmox {

// The investor report flows of the main window: "Export Deal Report..." asks for a PDF
// location through the file chooser, "Export Deal Workbook..." for an .xlsx location,
// "Print..." asks for a printer with QPrintDialog. The figures are computed and the pages
// painted (or the workbook written) on the thread pool while a busy indicator shows; the
// outcome goes to `alert`.
class ReportFlow : public QObject
{
    Q_OBJECT

public:
    // Asks for the printer; true to print. The default runs a QPrintDialog over `window`.
    using PrinterQuestion = std::function<bool(QPrinter&)>;

    ReportFlow(QWidget& window, std::function<void(const QString&)> alert);
    ~ReportFlow() override;

    void exportReport(const Deal& deal);
    void exportWorkbook(const Deal& deal);
    void printReport(const Deal& deal);
    bool isRunning() const;

    void setPrinterQuestion(PrinterQuestion question);

signals:
    void finished();

private:
    void start(std::function<QString()> work, const QString& label, const QString& title);

    QWidget& m_window;
    std::function<void(const QString&)> m_alert;
    PrinterQuestion m_printerQuestion;
    QFutureWatcher<QString> m_watcher;
    QPointer<QProgressDialog> m_progress;
};

} // namespace glimmox
