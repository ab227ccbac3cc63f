#pragma once

#include <QByteArray>
#include <QString>

// Where the commands of glimmox write.
namespace glimmox::cli {

// The bytes to standard output, as they are.
void writeOut(const QByteArray& bytes);
// A whole document to standard output, flushed: exitSuccess, or exitUsageOrInput after
// "-: not written: standard output could not take the WHAT" when it did not all go out.
int writeDocumentOut(const QByteArray& bytes, const QString& what);
// "glimmox: " and the line to standard error, control characters shown as escapes.
void writeError(const QString& line);
// The message as writeError writes it and a pointer to --help; returns exitUsageOrInput.
int usageError(const QString& message);

} // namespace glimmox::cli
