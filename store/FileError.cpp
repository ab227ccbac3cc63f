/*
 * Builds the errors for declined panels; all share code 1, so only the domain and the description
 * tell them apart.
 */
#include "store/FileError.h"

namespace glimmox {

FileError saveCancelledError()
{
    return {QStringLiteral("SaveError"), 1, QStringLiteral("Save was cancelled")};
}

FileError openCancelledError()
{
    return {QStringLiteral("OpenError"), 1, QStringLiteral("Open was cancelled")};
}

FileError exportCancelledError()
{
    return {QStringLiteral("ExportError"), 1, QStringLiteral("Export was cancelled")};
}

} // namespace glimmox
