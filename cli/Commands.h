#pragma once

#include <QStringList>

namespace glimmox::cli {

// Exit statuses of glimmox.
enum ExitStatus
{
    exitSuccess = 0,      // every file read, every calculation succeeded
    exitCalculation = 1,  // a calculation gave an error result
    exitUsageOrInput = 2, // a usage error, or a file that could not be read
};

struct Command;

// Runs one command line (without the program name) and returns the exit status. Results go
// to standard output, one line per problem to standard error.
int run(const QStringList& arguments);

// The commands on deal files as the command table runs them: `command`'s arguments after its
// name. analyze hands a command line that reads streams to analyzeStreams.
int runAnalyze(const Command& command, const QStringList& arguments);
int runCashflows(const Command& command, const QStringList& arguments);
int runAmortization(const Command& command, const QStringList& arguments);
int runWaterfall(const Command& command, const QStringList& arguments);
// export-csv and export-pdf.
int runExport(const Command& command, const QStringList& arguments);
int runReport(const Command& command, const QStringList& arguments);
int runWorkbook(const Command& command, const QStringList& arguments);
int runStatement(const Command& command, const QStringList& arguments);

} // namespace glimmox::cli
