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

// Runs one command line (without the program name) and returns the exit status. Results go
// to standard output, one line per problem to standard error.
int run(const QStringList& arguments);

} // namespace glimmox::cli
