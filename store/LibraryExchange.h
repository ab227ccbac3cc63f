#pragma once

#include "model/Deal.h"
#include "store/FileError.h"

#include <expected>
#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The deal library beyond the application: a consistent copy of its SQLite file taken while
// the program writes to it, and the deals as JSON Lines (one deal-file object per line), the
// form glimmox reads as a stream and Open and Import read back. Each function is safe on any
// thread: none touches the application's own connection to the library.
namespace glimmox {

// How far a backup is: `copied` of `total` database pages.
using BackupProgress = std::function<void(int copied, int total)>;

// Copies the library at `libraryPath` to `out` through SQLite's online backup, from a
// connection of its own inside one read transaction: the copy is the library as it was when
// the backup began, also while the owner goes on writing (the write-ahead log lets both run).
// The copy is a single file, without a log beside it, written to a temporary file beside `out`
// and renamed over it when complete and on disk, so `out` is either the old file or the whole
// copy. `out` must be a regular file or nothing; the library's own files are refused. The
// message names the cause for the user.
std::expected<void, QString> backUpLibrary(const QString& libraryPath, const QString& out,
                                           const BackupProgress& progress = {});

// The deals as JSON Lines: each deal's deal-file object, compact, on a line of its own ended
// by a line feed. Fails when a deal has a number JSON cannot hold.
std::expected<QByteArray, QString> dealJsonLines(const QList<Deal>& deals);
// Writes `dealJsonLines` to `path` as every writer of files does (atomically, or in place to
// a device or FIFO).
std::expected<void, FileError> writeJsonLinesFile(const QString& path, const QList<Deal>& deals);

// Whether `path` names a JSON Lines file by its suffix (.jsonl, any case).
bool isJsonLinesPath(const QString& path);

// The deals of JSON Lines text, in order. A line is a deal as a deal file holds it or a
// listing (without id, name or dates, as glimmox's streams take them): a deal without an id
// gets a new one, without dates the current time. Blank lines are skipped, a byte-order mark
// at the start and a carriage return before each line feed are dropped. When any line is not
// a deal, nothing is read: the failure lists every bad line as "Line N: reason", so the file
// can be mended and read again whole rather than leaving a part of it behind.
std::expected<QList<Deal>, QStringList> readDealJsonLines(QByteArrayView text);

} // namespace glimmox
