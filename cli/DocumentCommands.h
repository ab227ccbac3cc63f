#pragma once

#include "model/Deal.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// The commands that write PDF documents, export-pdf, report and statement. They need Qt Gui,
// libharu and fontconfig, which take glimmox longer to load than whole batches of deals take
// to analyse, so the glimmox program does not link them: it hands these two commands to its
// document module (see DocumentModule.h), which links everything. Tests and fuzzers link
// the commands in-process.
namespace glimmox::cli {

// Writes the PDF export of `deals` to `out` ("-" for standard output); the exit status.
int exportPdf(const QString& out, const QList<Deal>& deals);

// Writes the investor report of the deal file `file` to `out` ("-" for standard output); the
// exit status.
int writeReport(const QString& out, const QString& file);

// Writes the statement of the investor called `investor` of the deal file `file` to `out`
// ("-" for standard output); the exit status.
int writeStatement(const QString& out, const QString& file, const QString& investor);

// Why an export to `out` of the deal files `inputs` must not be written: `out` is one of them
// or already holds a deal. Nothing when it may be written.
std::optional<QString> refusedOutput(const QString& command, const QString& out,
                                     const QStringList& inputs);

} // namespace glimmox::cli
