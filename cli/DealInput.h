#pragma once

#include "Deal.h"

#include <expected>
#include <QString>

namespace glimmox::cli {

// Reads one deal file named on the command line, "-" meaning standard input. Fails with a
// one-line reason: a missing file, a folder, an unreadable or oversized file, or bytes that
// are not a deal. Never reads more than the largest deal file plus one byte. A deal read
// from a file carries that file's absolute path in filePath.
std::expected<Deal, QString> readDealInput(const QString& path);

} // namespace glimmox::cli
