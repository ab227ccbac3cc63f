#pragma once

#include "model/Deal.h"

#include <expected>
#include <QString>

namespace glimmox::cli {

// Reads one deal file named on the command line, "-" meaning standard input. Fails with a
// one-line reason: a missing file, a folder, a FIFO, a device or another file that is not a
// regular file, a loop of symbolic links, an unreadable or oversized file (its size checked
// before reading), or bytes that are not a deal. Never reads more than the largest deal file
// plus one byte and never throws. A deal read from a file carries that file's absolute path
// in filePath.
std::expected<Deal, QString> readDealInput(const QString& path);

// What the deal read is for: all of it, or its analysis, which needs neither the deal's id,
// its dates nor its file path (see decodeDealForAnalysis; filePath stays empty).
enum class DealUse
{
    whole,
    analysis,
};

// The same, a relative path taken as relative to `workingFolder` (the current folder, asked
// for once by a reader of many files).
std::expected<Deal, QString> readDealInput(const QString& path, const QString& workingFolder,
                                           DealUse use = DealUse::whole);

} // namespace glimmox::cli
