/*
 * Does two separate jobs: backing up the library's SQLite file, and turning deals into JSON Lines
 * and back. A backup checks the target, pins a snapshot on a connection of its own, copies the
 * pages to a temporary file, then closes, syncs and renames it; that order keeps the target
 * untouched until the copy is complete. On the JSON side the writer gives up at the first deal it
 * cannot encode, while the reader goes through all lines to collect their problems. The functions
 * share no state, and failures come back as text for the user.
 */
#include "store/LibraryExchange.h"

#include "model/DealJson.h"
#include "model/DealJsonObject.h"
#include "model/PlatformFiles.h"
#include "store/DealFileManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>
#include <sqlite3.h>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace glimmox {

namespace {

// Pages copied per step of the backup: small enough for a steady progress bar and for the
// owner's writes to go on between steps, large enough that a step costs more than its call.
constexpr int pagesPerStep = 1024;
// How often a step that finds the library locked is tried again, 10 ms apart.
constexpr int busyRetries = 500;
// How long the backup's connection waits for a lock before a statement gives up.
constexpr int lockWaitMs = 5000;

// sqlite3_close_v2 also accepts a connection with unfinished work and frees it once that ends,
// which suits the early returns. Closing rolls back a transaction still open.
struct CloseDatabase
{
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

// SQLite leaves the handle null when it could not allocate one, so null is reported as lack of
// memory.
QString sqliteProblem(sqlite3* database)
{
    return database ? QString::fromUtf8(sqlite3_errmsg(database))
                    : QCoreApplication::translate("glimmox::LibraryExchange", "out of memory");
}

// Callers pass no SQLITE_OPEN_CREATE, so a missing file is a failure and not a new, empty
// database.
std::expected<Database, QString> openDatabase(const QString& path, int flags)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                       flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the result is checked: a failed open usually still yields a handle, which holds
    // the error message and has to be closed.
    Database database(raw);
    if (opened != SQLITE_OK) {
        return std::unexpected(sqliteProblem(raw));
    }
    sqlite3_busy_timeout(raw, lockWaitMs);
    return database;
}

// Takes several statements separated by semicolons and stops at the first that fails; rows are
// discarded.
std::expected<void, QString> execute(sqlite3* database, const char* statement)
{
    if (sqlite3_exec(database, statement, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::unexpected(sqliteProblem(database));
    }
    return {};
}

// Whether two paths name the same file (or would, for one that does not exist yet).
bool samePlace(const QString& a, const QString& b)
{
    const auto place = [](const QString& path) {
        const QFileInfo info(path);
        // Resolves links, so a link to the library counts as the library. It is empty for a
        // missing file, which is then compared by its absolute path.
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    return place(a) == place(b);
}

// What stands at `out`, refused when a backup cannot replace it.
std::expected<QString, QString> backupTarget(const QString& libraryPath, const QString& out)
{
    using platform::PathKind;
    const platform::PathStatus target = platform::pathStatus(out);
    switch (target.kind) {
    case PathKind::missing:
    case PathKind::regularFile:
        break;
    case PathKind::folder:
        return std::unexpected(
            QCoreApplication::translate("glimmox::LibraryExchange", "it is a folder"));
    case PathKind::inaccessible:
    case PathKind::symlinkLoop:
        return std::unexpected(target.reason);
    default:
        // A database is a file of pages written in any order: no pipe or device takes it.
        return std::unexpected(
            QCoreApplication::translate("glimmox::LibraryExchange", "it is not a regular file"));
    }
    // The empty suffix stands for the library itself. The names are refused even while no such
    // file exists: for "deals.db", a backup to "deals.db-wal" would sit where SQLite expects its
    // log.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
        if (samePlace(out, libraryPath + QLatin1StringView(suffix))) {
            return std::unexpected(QCoreApplication::translate(
                "glimmox::LibraryExchange", "it is a file of the deal library itself"));
        }
    }
    // A link is replaced where it leads, as the other writers do.
    const QFileInfo info(out);
    return info.isSymLink() && target.kind == PathKind::regularFile ? info.canonicalFilePath()
                                                                    : info.absoluteFilePath();
}

// Puts what was written to `path` on the disk.
bool syncFile(const QString& path)
{
#if defined(Q_OS_UNIX)
    // A new read-only descriptor is enough, as fsync flushes the file's data whichever descriptor
    // wrote it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    Q_UNUSED(path);
    return true;
#endif
}

// Steps through the backup until it is done, fails, or stays locked too long. The progress
// callback runs on the calling thread between steps, so a slow one slows the copy.
std::expected<void, QString> copyPages(sqlite3* source, sqlite3* copy,
                                       const BackupProgress& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup) {
        // sqlite3_backup_init leaves its error on the destination connection, not on the source.
        return std::unexpected(sqliteProblem(copy));
    }
    int step = SQLITE_OK;
    int retries = 0;
    while (true) {
        step = sqlite3_backup_step(backup, pagesPerStep);
        if (step == SQLITE_BUSY || step == SQLITE_LOCKED) {
            // Counts failures in a row, as each successful step resets it: the limit of 500 pauses
            // of 10 ms, about 5 s, applies to one stall and not to the whole copy.
            if (++retries > busyRetries) {
                break;
            }
            QThread::msleep(10);
            continue;
        }
        if (step != SQLITE_OK && step != SQLITE_DONE) {
            break;
        }
        retries = 0;
        if (progress) {
            // Both counts are as of the last step, so they are read after it. With 2500 pages the
            // calls report 1024, 2048 and 2500; the last comes before the loop ends, so a finished
            // copy has reported its total.
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
        if (step == SQLITE_DONE) {
            break;
        }
    }
    // Needed on success and failure alike: it frees the backup, and an unfinished one would keep
    // sqlite3_close from closing the copy. The outcome is already in step.
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) {
        if (step == SQLITE_BUSY || step == SQLITE_LOCKED) {
            return std::unexpected(QCoreApplication::translate(
                "glimmox::LibraryExchange", "The deal library is locked by another program."));
        }
        if (step == SQLITE_FULL) {
            return std::unexpected(
                QCoreApplication::translate("glimmox::LibraryExchange", "The disk is full."));
        }
        return std::unexpected(QString::fromUtf8(sqlite3_errstr(step)));
    }
    return {};
}

} // namespace

std::expected<void, QString> backUpLibrary(const QString& libraryPath, const QString& out,
                                           const BackupProgress& progress)
{
    // Both values are filled in by a single arg call, so a "%2" in the path is not mistaken for
    // the place of the reason.
    const auto failed = [&](const QString& why) {
        return std::unexpected(
            QCoreApplication::translate("glimmox::LibraryExchange",
                                        "Could not back up the deal library to \"%1\": %2")
                .arg(QDir::toNativeSeparators(out), why));
    };
    const std::expected<QString, QString> target = backupTarget(libraryPath, out);
    if (!target) {
        return failed(target.error());
    }
    if (platform::pathStatus(libraryPath).kind != platform::PathKind::regularFile) {
        return failed(QCoreApplication::translate("glimmox::LibraryExchange",
                                                  "the deal library %1 is not there")
                          .arg(libraryPath));
    }
    // Opened for writing although its content is just read: reading a library with a write-ahead
    // log can require writing the shared-memory file beside it.
    std::expected<Database, QString> source = openDatabase(libraryPath, SQLITE_OPEN_READWRITE);
    if (!source) {
        return failed(source.error());
    }
    // One read transaction over the whole copy: every step reads the same snapshot, and the
    // owner's commits meanwhile go to the log without restarting the backup.
    if (auto began = execute(source->get(), "BEGIN; SELECT count(*) FROM sqlite_schema;"); !began) {
        return failed(began.error());
    }

    // Placed in the target's own folder, because a rename cannot cross file systems. For
    // "deals.db" the name is ".deals.db." and six characters put in for the X's.
    QTemporaryFile temporary(QFileInfo(*target).absolutePath() + QStringLiteral("/.") +
                             QFileInfo(*target).fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        return failed(temporary.errorString());
    }
    temporary.close();
    // The file is still empty, which SQLite opens as a database without pages. The temporary
    // object must outlive the copy: its destructor removes the file on each failure below.
    const QString copyPath = temporary.fileName();
    {
        std::expected<Database, QString> copy = openDatabase(copyPath, SQLITE_OPEN_READWRITE);
        if (!copy) {
            return failed(copy.error());
        }
        if (auto copied = copyPages(source->get(), copy->get(), progress); !copied) {
            return failed(copied.error());
        }
        // The copy as a file of its own: a rollback journal instead of the library's log, so
        // nothing beside it is needed to read it.
        if (auto single = execute(copy->get(), "PRAGMA journal_mode = DELETE"); !single) {
            return failed(single.error());
        }
        // sqlite3_close, unlike the deleter's sqlite3_close_v2, reports unfinished work instead of
        // postponing the close, and the file has to be complete before it is synced. release()
        // keeps the deleter from closing it a second time.
        if (sqlite3_close(copy->release()) != SQLITE_OK) {
            return failed(QCoreApplication::translate("glimmox::LibraryExchange",
                                                      "the copy could not be closed"));
        }
    }
    // Ends the read transaction. Nothing was written through this connection, so a failure here
    // takes nothing from the copy.
    static_cast<void>(execute(source->get(), "COMMIT"));
    // Must come before the rename, or a power cut could leave the target's name on content that
    // never reached the disk.
    if (!syncFile(copyPath)) {
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (std::rename(QFile::encodeName(copyPath).constData(),
                    QFile::encodeName(*target).constData()) != 0) {
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    }
    // The temporary name is gone after the rename, so the destructor has nothing left to remove.
    temporary.setAutoRemove(false);
    return {};
}

std::expected<QByteArray, QString> dealJsonLines(const QList<Deal>& deals)
{
    QByteArray text;
    for (const Deal& deal : deals) {
        const std::expected<nlohmann::ordered_json, QString> object = dealToJson(deal);
        if (!object) {
            return std::unexpected(object.error());
        }
        // Without an indent dump() writes a single line, and line feeds inside strings are
        // escaped, so the feed added below is the one that ends the deal.
        const std::string line = object->dump();
        text.append(line.data(), qsizetype(line.size()));
        text.append('\n');
    }
    return text;
}

// The text is built whole before the path is touched, so a deal that cannot be encoded leaves an
// existing file as it was. The price is memory for all deals at once, hence the bad_alloc handler.
std::expected<void, FileError> writeJsonLinesFile(const QString& path, const QList<Deal>& deals)
{
    std::expected<QByteArray, QString> text;
    try {
        text = dealJsonLines(deals);
    } catch (const std::bad_alloc&) {
        text = std::unexpected(QCoreApplication::translate(
            "glimmox::LibraryExchange", "There is not enough memory to write the file"));
    }
    if (!text) {
        return std::unexpected(FileError{
            QString::fromUtf16(encodeErrorDomain), 1,
            QCoreApplication::translate("glimmox::LibraryExchange", "Could not write \"%1\": %2")
                .arg(QDir::toNativeSeparators(path), text.error())});
    }
    return writeFileAtomically(path, *text);
}

bool isJsonLinesPath(const QString& path)
{
    return path.endsWith(QStringLiteral(".jsonl"), Qt::CaseInsensitive);
}

std::expected<QList<Deal>, QStringList> readDealJsonLines(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    QList<Deal> deals;
    QStringList problems;
    // Taken once, so all undated deals of a text share one moment, and a deal lacking both dates
    // gets equal ones.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    qsizetype lineNumber = 0;
    while (!text.isEmpty()) {
        ++lineNumber;
        const qsizetype end = text.indexOf('\n');
        QByteArrayView line = end < 0 ? text : text.first(end);
        // Moves past the line feed. A last line without one leaves an empty view, which ends the
        // loop; a feed at the very end adds no further line.
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.trimmed().isEmpty()) {
            continue;
        }
        std::expected<Deal, QString> deal = decodeDealListing(line);
        if (!deal) {
            problems.append(QCoreApplication::translate("glimmox::LibraryExchange", "Line %1: %2")
                                .arg(lineNumber)
                                .arg(deal.error()));
            // Goes on after a bad line to report the later ones too; the deals gathered meanwhile
            // are dropped at the end.
            continue;
        }
        if (deal->id.isNull()) {
            deal->id = QUuid::createUuid();
        }
        if (!deal->createdDate.isValid()) {
            deal->createdDate = now;
        }
        if (!deal->modifiedDate.isValid()) {
            deal->modifiedDate = now;
        }
        deals.append(std::move(*deal));
    }
    if (!problems.isEmpty()) {
        return std::unexpected(problems);
    }
    return deals;
}

} // namespace glimmox
