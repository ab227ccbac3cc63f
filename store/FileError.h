#pragma once

#include <QString>

namespace glimmox {

// The failure of a file operation, as the main window's alert shows it: a domain, a code and
// a description meant for the user. Cancelling a panel gives code 1 in "SaveError",
// "OpenError" or "ExportError"; the other domains name what went wrong with the file.
struct FileError
{
    QString domain;
    int code = 0;
    QString localizedDescription;

    friend bool operator==(const FileError&, const FileError&) = default;
};

// Domains of the failures that are not a cancelled panel.
inline constexpr char16_t readErrorDomain[] = u"ReadError";
inline constexpr char16_t writeErrorDomain[] = u"WriteError";
inline constexpr char16_t decodeErrorDomain[] = u"DecodeError";
inline constexpr char16_t encodeErrorDomain[] = u"EncodeError";

FileError saveCancelledError();   // "SaveError", 1, "Save was cancelled"
FileError openCancelledError();   // "OpenError", 1, "Open was cancelled"
FileError exportCancelledError(); // "ExportError", 1, "Export was cancelled"

} // namespace glimmox
