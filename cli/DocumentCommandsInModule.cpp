// The glimmox program itself does not link the document commands: main() hands export-pdf
// and report to the document module before any command runs, so these are never reached.
// Should a command line get here all the same, it is refused rather than half done.
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DocumentCommands.h"

namespace glimmox::cli {

int exportPdf(const QString& out, const QList<Deal>& deals)
{
    Q_UNUSED(deals);
    writeError(out + QStringLiteral(": not written: export-pdf runs in the document module"));
    return exitUsageOrInput;
}

int writeReport(const QString& out, const QString& file, const ReportChoices& choices)
{
    Q_UNUSED(file);
    Q_UNUSED(choices);
    writeError(out + QStringLiteral(": not written: report runs in the document module"));
    return exitUsageOrInput;
}

int writeWorkbook(const QString& out, const QString& file)
{
    Q_UNUSED(file);
    writeError(out + QStringLiteral(": not written: workbook runs in the document module"));
    return exitUsageOrInput;
}

int writeStatement(const QString& out, const QString& file, const QString& investor)
{
    Q_UNUSED(file);
    Q_UNUSED(investor);
    writeError(out + QStringLiteral(": not written: statement runs in the document module"));
    return exitUsageOrInput;
}

} // namespace glimmox::cli
