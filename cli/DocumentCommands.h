#pragma once

#include "model/Deal.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// The commands that write documents: export-pdf, report and statement (PDF), workbook (.xlsx).
// They need Qt Gui, libharu, fontconfig and libxlsxwriter (with its crypto library), which take
// glimmox longer to load than whole batches of deals take to analyse, so the glimmox program does
// not link them: it hands these commands to its document module (see DocumentModule.h), which
// links everything. Tests and fuzzers link the commands in-process.
namespace glimmox::cli {

// Writes the PDF export of `deals` to `out` ("-" for standard output); the exit status.
int exportPdf(const QString& out, const QList<Deal>& deals);

// What the report's options choose: who presents it and its paper. Empty text is left out;
// no page size is the locale's.
struct ReportChoices
{
    QString sponsorName;
    QString logoFile;
    QString disclaimer;
    // "letter" or "a4"; empty for the locale's paper.
    QString pageSize;
};

// Writes the investor report of the deal file `file` to `out` ("-" for standard output); the
// exit status. A logo file that is not a small PNG or SVG image writes nothing.
int writeReport(const QString& out, const QString& file, const ReportChoices& choices = {});

// Writes the workbook of the deal file `file` to `out` ("-" for standard output); the exit
// status.
int writeWorkbook(const QString& out, const QString& file);

// Writes the statement of the investor called `investor` of the deal file `file` to `out`
// ("-" for standard output); the exit status.
int writeStatement(const QString& out, const QString& file, const QString& investor);

// Why an export to `out` of the deal files `inputs` must not be written: `out` is one of them
// or already holds a deal. Nothing when it may be written.
std::optional<QString> refusedOutput(const QString& command, const QString& out,
                                     const QStringList& inputs);

} // namespace glimmox::cli
