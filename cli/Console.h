#pragma once

#include <QByteArray>
#include <QString>

// Where the commands of glimmox write.
namespace glimmox::cli {

// The bytes to standard output, as they are. A write that fails is remembered for
// standardOutputStatus.
void writeOut(const QByteArray& bytes);
// Hands what writeOut buffered to the system.
void flushOut();
// A whole document to standard output, flushed: exitSuccess, or what standardOutputStatus
// gives when it did not all go out.
int writeDocumentOut(const QByteArray& bytes);
// Whether standard output took everything written so far: flushes (and, when `last`, closes)
// it, and returns `status`, or exitUsageOrInput after one line "standard output: REASON" on
// standard error when a write failed (a full disk, an I/O error). A reader that left (a
// closed pipe) is no error to report: the status stays. Every command's status passes through
// here once it is done.
int standardOutputStatus(int status, bool last);
// "glimmox: " and the line to standard error, control characters shown as escapes.
void writeError(const QString& line);
// The message as writeError writes it and a pointer to --help; returns exitUsageOrInput.
int usageError(const QString& message);

} // namespace glimmox::cli
