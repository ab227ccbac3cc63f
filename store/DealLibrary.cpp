#include "store/DealLibrary.h"

#include "model/DealJsonObject.h"
#include "model/DealJsonQuick.h"
#include "model/WorkPool.h"

#include <nlohmann/json.hpp>
#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentMap>
#include <QVariant>
#include <sqlite3.h>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace glimmox {

namespace {

// Qt SQL names each connection of the process; every library has its own.
QString newConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("GlimmoxDealLibrary%1").arg(counter.fetchAndAddRelaxed(1));
}

QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString sqlProblem(const QSqlError& error)
{
    return error.text().isEmpty() ? QStringLiteral("unknown database error") : error.text();
}

// Why a write failed, in the user's words.
QString couldNotWrite(const QString& reason)
{
    return QCoreApplication::translate("glimmox::DealLibrary",
                                       "The deal library could not be written: %1")
        .arg(reason);
}

} // namespace

QString DealLibrary::writeProblem(const QSqlError& error)
{
    // SQLite's result code (the primary one, also when the driver reports an extended one);
    // a failed commit carries only the text.
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    const QString text = sqlProblem(error);
    constexpr int sqliteBusy = 5;
    constexpr int sqliteLocked = 6;
    constexpr int sqliteFull = 13;
    if ((numeric && (code == sqliteBusy || code == sqliteLocked)) ||
        text.contains(QLatin1StringView("database is locked"), Qt::CaseInsensitive) ||
        text.contains(QLatin1StringView("table is locked"), Qt::CaseInsensitive)) {
        return QCoreApplication::translate("glimmox::DealLibrary",
                                           "The deal library is locked by another program.");
    }
    if ((numeric && code == sqliteFull) ||
        text.contains(QLatin1StringView("disk is full"), Qt::CaseInsensitive)) {
        return QCoreApplication::translate("glimmox::DealLibrary", "The disk is full.");
    }
    return couldNotWrite(text);
}

namespace {

// Runs a statement of a write.
std::expected<void, QString> run(QSqlQuery& query)
{
    if (!query.exec()) {
        return std::unexpected(DealLibrary::writeProblem(query.lastError()));
    }
    return {};
}

// A write that must change a row: the row it names is not there otherwise.
std::expected<void, QString> runOnOneRow(QSqlQuery& query)
{
    if (auto written = run(query); !written) {
        return written;
    }
    if (query.numRowsAffected() < 1) {
        return std::unexpected(couldNotWrite(
            QCoreApplication::translate("glimmox::DealLibrary", "the deal is not in it")));
    }
    return {};
}

std::expected<void, QString> run(QSqlDatabase& database, const QString& statement)
{
    QSqlQuery query(database);
    if (!query.exec(statement)) {
        return std::unexpected(sqlProblem(query.lastError()));
    }
    return {};
}

// The first column of the first row of a statement without parameters.
std::expected<QVariant, QString> scalar(QSqlDatabase& database, const QString& statement)
{
    QSqlQuery query(database);
    if (!query.exec(statement)) {
        return std::unexpected(sqlProblem(query.lastError()));
    }
    if (!query.next()) {
        return QVariant();
    }
    return query.value(0);
}

// SQLite's own words for a file that is not a database, or is one no longer.
bool looksDamaged(const QString& problem)
{
    return problem.contains(QLatin1StringView("not a database"), Qt::CaseInsensitive) ||
           problem.contains(QLatin1StringView("malformed"), Qt::CaseInsensitive) ||
           problem.contains(QLatin1StringView("corrupt"), Qt::CaseInsensitive);
}

// Below this many rows the deals of the library are decoded on the calling thread. A row takes
// about a microsecond; waking the pool's threads at start takes milliseconds, which a library
// of a thousand deals would wait for three times over before its window is painted.
constexpr qsizetype parallelDecodeRows = 4096;

// One stored row on its way to a deal; decoded on the pool, many at a time.
struct StoredRow
{
    QByteArray json;
    std::expected<Deal, QString> deal = std::unexpected(QString());
};

// The deal-file JSON of a deal, compact: the one format of deals, so a field added to it is
// kept without a change of the schema.
// Bound as bytes, the UTF-8 text goes in and comes out without a detour through UTF-16.
std::expected<QByteArray, QString> storedJson(const Deal& deal)
{
    const std::expected<nlohmann::ordered_json, QString> object = dealToJson(deal);
    if (!object) {
        return std::unexpected(object.error());
    }
    const std::string text = object->dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::expected<Deal, QString> decodeRow(QByteArrayView json)
{
    // A row as the library writes it takes the deal reader's fast way, which yields exactly
    // what the full reading below yields for the same bytes, or nothing.
    if (json.size() <= maxDealFileSize) {
        if (std::optional<Deal> deal = detail::quickDealFromJson(json, DealForm::file)) {
            return std::move(*deal);
        }
    }
    const nlohmann::ordered_json object =
        nlohmann::ordered_json::parse(json.cbegin(), json.cend(), nullptr,
                                      /*allow_exceptions=*/false);
    if (object.is_discarded()) {
        return std::unexpected(QStringLiteral("a row is not JSON"));
    }
    return dealFromJson(object);
}

void decode(StoredRow& row)
{
    row.deal = decodeRow(row.json);
    row.json.clear();
}

#if defined(Q_OS_UNIX)
// SQLite's own connection under the Qt driver's, when the driver runs on the SQLite this
// program links (as Debian builds it, on the system's library): rows read through it come
// without the driver's copy and variants of every value. Nothing when the driver carries a
// copy of SQLite of its own, whose connections no other copy may touch: then its symbols are
// not the ones linked here.
sqlite3* nativeConnection(const QSqlDatabase& database)
{
    const QSqlDriver* driver = database.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    Dl_info place{};
    if (::dladdr(driver->metaObject(), &place) == 0 || place.dli_fname == nullptr) {
        return nullptr;
    }
    void* plugin = ::dlopen(place.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (plugin == nullptr) {
        return nullptr;
    }
    const bool shared = ::dlsym(plugin, "sqlite3_step") == reinterpret_cast<void*>(&sqlite3_step);
    ::dlclose(plugin);
    return shared ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
}
#else
sqlite3* nativeConnection(const QSqlDatabase&)
{
    return nullptr;
}
#endif

constexpr char readRowsStatement[] = "SELECT json, position FROM deals ORDER BY position";

// Calls take(json, position) for every stored row in list order, until it returns false; the
// bytes last while the call does.
template <typename Take> std::expected<void, QString> readRows(QSqlDatabase& database, Take take)
{
    if (sqlite3* native = nativeConnection(database)) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(native, readRowsStatement, -1, &statement, nullptr) != SQLITE_OK) {
            return std::unexpected(QString::fromUtf8(sqlite3_errmsg(native)));
        }
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            const QByteArrayView json(bytes, sqlite3_column_bytes(statement, 0));
            if (!take(json, sqlite3_column_int64(statement, 1))) {
                stepped = SQLITE_DONE;
                break;
            }
        }
        const bool failed = stepped != SQLITE_DONE;
        const QString problem = failed ? QString::fromUtf8(sqlite3_errmsg(native)) : QString();
        sqlite3_finalize(statement);
        if (failed) {
            return std::unexpected(problem.isEmpty() ? QStringLiteral("unknown database error")
                                                     : problem);
        }
        return {};
    }
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(readRowsStatement))) {
        return std::unexpected(sqlProblem(query.lastError()));
    }
    while (query.next()) {
        if (!take(query.value(0).toByteArray(), query.value(1).toLongLong())) {
            return {};
        }
    }
    if (query.lastError().isValid()) {
        return std::unexpected(sqlProblem(query.lastError()));
    }
    return {};
}

} // namespace

struct DealLibrary::Connection
{
    QString name;
    QSqlDatabase database;
};

// The lock that makes this process the library's owner, held while the object lives.
#if defined(Q_OS_UNIX)
// An flock on the lock file: the system drops it with the last descriptor, also when the
// process is killed, so no lock outlives its owner. The file stays: removing it would let two
// processes lock two different files of the same name.
struct DealLibrary::Ownership
{
    int fd = -1;
    ~Ownership()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

bool DealLibrary::claimOwnership()
{
    const QByteArray lockPath = QFile::encodeName(m_path + QStringLiteral(".lock"));
    auto ownership = std::make_unique<Ownership>();
    ownership->fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (ownership->fd < 0) {
        fail(State::Unavailable,
             QCoreApplication::translate("glimmox::DealLibrary",
                                         "The deal library %1 cannot be opened: %2")
                 .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    while (::flock(ownership->fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno == EWOULDBLOCK) {
            char owner[32] = {};
            const ssize_t got = ::pread(ownership->fd, owner, sizeof owner - 1, 0);
            const QString process = QString::fromLatin1(owner, got > 0 ? got : 0).trimmed();
            fail(State::InUse, process.isEmpty()
                                   ? QCoreApplication::translate(
                                         "glimmox::DealLibrary",
                                         "The deal library %1 is in use by another program.")
                                         .arg(m_path)
                                   : QCoreApplication::translate(
                                         "glimmox::DealLibrary",
                                         "The deal library %1 is in use by another program "
                                         "(process %2).")
                                         .arg(m_path, process));
        } else {
            fail(State::Unavailable,
                 QCoreApplication::translate("glimmox::DealLibrary",
                                             "The deal library %1 cannot be opened: %2")
                     .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
        }
        return false;
    }
    // For whoever finds the library in use: which process owns it.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(ownership->fd, 0) == 0) {
        static_cast<void>(::pwrite(ownership->fd, pid.constData(), size_t(pid.size()), 0));
    }
    m_ownership = std::move(ownership);
    return true;
}
#else
// QLockFile: a lock whose process no longer runs is taken over.
struct DealLibrary::Ownership
{
    explicit Ownership(const QString& path)
        : lock(path)
    {
        lock.setStaleLockTime(0);
    }
    QLockFile lock;
};

bool DealLibrary::claimOwnership()
{
    auto ownership = std::make_unique<Ownership>(m_path + QStringLiteral(".lock"));
    if (ownership->lock.tryLock(0)) {
        m_ownership = std::move(ownership);
        return true;
    }
    if (ownership->lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        ownership->lock.getLockInfo(&pid, &host, &application);
        fail(State::InUse, QCoreApplication::translate(
                               "glimmox::DealLibrary",
                               "The deal library %1 is in use by another program (process %2).")
                               .arg(m_path)
                               .arg(pid));
    } else {
        fail(State::Unavailable,
             QCoreApplication::translate("glimmox::DealLibrary",
                                         "The deal library %1 cannot be opened: %2")
                 .arg(m_path, QCoreApplication::translate("glimmox::DealLibrary",
                                                          "its lock file cannot be written")));
    }
    return false;
}
#endif

QString DealLibrary::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
           QString::fromUtf16(fileName);
}

DealLibrary::DealLibrary(const QString& path)
    : m_path(QFileInfo(path).absoluteFilePath())
{
    open();
}

DealLibrary::~DealLibrary()
{
    if (m_connection && m_state == State::Open) {
        // Everything into the database file itself, so it alone holds every deal once the
        // program has ended (the write-ahead log goes with the last connection anyway).
        static_cast<void>(
            scalar(m_connection->database, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    }
    close();
}

void DealLibrary::close()
{
    if (m_connection) {
        const QString name = m_connection->name;
        m_connection->database.close();
        m_connection.reset();
        QSqlDatabase::removeDatabase(name);
    }
    m_ownership.reset();
}

void DealLibrary::fail(State state, const QString& problem)
{
    m_state = state;
    m_problem = problem;
    m_loaded.clear();
    close();
}

std::chrono::milliseconds DealLibrary::lockWait() const
{
    if (!m_connection) {
        return std::chrono::milliseconds(0);
    }
    const auto wait = scalar(m_connection->database, QStringLiteral("PRAGMA busy_timeout"));
    return std::chrono::milliseconds(wait ? wait->toLongLong() : 0);
}

void DealLibrary::setLockWait(std::chrono::milliseconds wait)
{
    if (m_connection) {
        static_cast<void>(run(m_connection->database,
                              QStringLiteral("PRAGMA busy_timeout = %1").arg(wait.count())));
    }
}

void DealLibrary::open()
{
    const QFileInfo file(m_path);
    if (file.exists() && !file.isFile()) {
        fail(State::Unavailable, QCoreApplication::translate("glimmox::DealLibrary",
                                                             "The deal library %1 is not a file.")
                                     .arg(m_path));
        return;
    }
    if (!QDir().mkpath(file.absolutePath())) {
        fail(State::Unavailable,
             QCoreApplication::translate("glimmox::DealLibrary",
                                         "The folder of the deal library %1 cannot be created.")
                 .arg(m_path));
        return;
    }
    if (!claimOwnership()) {
        return;
    }
    m_connection = std::make_unique<Connection>();
    m_connection->name = newConnectionName();
    m_connection->database =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection->name);
    if (!m_connection->database.isValid()) {
        fail(State::Unavailable,
             QCoreApplication::translate("glimmox::DealLibrary",
                                         "The SQLite driver of Qt SQL is not installed."));
        return;
    }
    m_connection->database.setDatabaseName(m_path);
    m_connection->database.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(defaultLockWait.count()));
    if (!m_connection->database.open()) {
        fail(State::Unavailable,
             QCoreApplication::translate("glimmox::DealLibrary",
                                         "The deal library %1 cannot be opened: %2")
                 .arg(m_path, sqlProblem(m_connection->database.lastError())));
        return;
    }
    m_state = State::Open;
    // Everything is read before anything is written: a file that is not ours, comes from a
    // newer version or holds a row that is not a deal is left exactly as it was found, also
    // when it is of an older schema that would otherwise be migrated first.
    const auto found = readSchemaVersion();
    if (!found) {
        if (m_state == State::Open) {
            fail(looksDamaged(found.error()) ? State::Damaged : State::Unavailable,
                 QCoreApplication::translate("glimmox::DealLibrary",
                                             "The deal library %1 cannot be read: %2")
                     .arg(m_path, found.error()));
        }
        return;
    }
    if (*found > 0) {
        if (auto read = readAll(); !read) {
            fail(State::Damaged, QCoreApplication::translate("glimmox::DealLibrary",
                                                             "The deal library %1 is damaged: %2")
                                     .arg(m_path, read.error()));
            return;
        }
    }
    if (auto prepared = prepareSchema(*found); !prepared) {
        fail(looksDamaged(prepared.error()) ? State::Damaged : State::Unavailable,
             QCoreApplication::translate("glimmox::DealLibrary",
                                         "The deal library %1 cannot be read: %2")
                 .arg(m_path, prepared.error()));
    }
}

// The schema version of the file, without writing anything; a file that is not a library
// or is from a newer version fails here.
std::expected<int, QString> DealLibrary::readSchemaVersion()
{
    QSqlDatabase& db = m_connection->database;
    const auto version = scalar(db, QStringLiteral("PRAGMA user_version"));
    if (!version) {
        return std::unexpected(version.error());
    }
    const int found = version->toInt();
    if (found > schemaVersion) {
        fail(State::NewerVersion,
             QCoreApplication::translate("glimmox::DealLibrary",
                                         "The deal library %1 was written by a newer "
                                         "version of Glimmox Starvel (schema %2; this "
                                         "version reads up to %3).")
                 .arg(m_path)
                 .arg(found)
                 .arg(schemaVersion));
        return std::unexpected(m_problem);
    }
    if (found == 0) {
        const auto tables = scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!tables) {
            return std::unexpected(tables.error());
        }
        if (tables->toInt() != 0) {
            fail(State::Damaged, QCoreApplication::translate(
                                     "glimmox::DealLibrary",
                                     "The file %1 is an SQLite database, but not a deal library.")
                                     .arg(m_path));
            return std::unexpected(m_problem);
        }
    }
    return found;
}

// The journal, the syncing and the schema of this version, migrating an older one in place.
std::expected<void, QString> DealLibrary::prepareSchema(int found)
{
    QSqlDatabase& db = m_connection->database;
    if (auto wal = scalar(db, QStringLiteral("PRAGMA journal_mode=WAL")); !wal) {
        return std::unexpected(wal.error());
    }
    // A commit waits for the disk, so a power loss keeps every committed action.
    if (auto synced = run(db, QStringLiteral("PRAGMA synchronous=FULL")); !synced) {
        return synced;
    }

    if (found == schemaVersion) {
        return {};
    }
    if (!db.transaction()) {
        return std::unexpected(sqlProblem(db.lastError()));
    }
    const auto migrate = [&]() -> std::expected<void, QString> {
        if (found < 1) {
            if (auto made =
                    run(db, QStringLiteral("CREATE TABLE deals (id TEXT PRIMARY KEY NOT NULL, "
                                           "position INTEGER NOT NULL, json TEXT NOT NULL)"));
                !made) {
                return made;
            }
        }
        if (found < 2) {
            if (auto indexed =
                    run(db, QStringLiteral("CREATE INDEX deals_by_position ON deals (position)"));
                !indexed) {
                return indexed;
            }
        }
        return run(db, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
    };
    if (auto migrated = migrate(); !migrated) {
        db.rollback();
        return migrated;
    }
    if (!db.commit()) {
        return std::unexpected(sqlProblem(db.lastError()));
    }
    return {};
}

std::expected<void, QString> DealLibrary::readAll()
{
    // A hundred thousand deals decode in a fraction of a second on several cores; a few
    // thousand decode here, as they are read, sooner than the pool's threads would start.
    // The rows after those wait for the pool.
    QString badRow;
    QList<StoredRow> rest;
    const auto read =
        readRows(m_connection->database, [&](QByteArrayView json, std::int64_t position) {
            m_lastPosition = position;
            if (!rest.isEmpty() || m_loaded.size() >= parallelDecodeRows) {
                rest.append(StoredRow{.json = json.toByteArray()});
                return true;
            }
            std::expected<Deal, QString> deal = decodeRow(json);
            if (!deal) {
                badRow = QStringLiteral("deal %1: %2").arg(m_loaded.size() + 1).arg(deal.error());
                return false;
            }
            m_loaded.append(std::move(*deal));
            return true;
        });
    if (!read) {
        return read;
    }
    if (!badRow.isEmpty()) {
        return std::unexpected(badRow);
    }
    if (!rest.isEmpty()) {
        QtConcurrent::blockingMap(workPool(), rest, decode);
    }
    m_loaded.reserve(m_loaded.size() + rest.size());
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (!rest[i].deal) {
            return std::unexpected(
                QStringLiteral("deal %1: %2").arg(m_loaded.size() + 1).arg(rest[i].deal.error()));
        }
        m_loaded.append(std::move(*rest[i].deal));
    }
    return {};
}

QList<Deal> DealLibrary::takeDeals()
{
    return std::exchange(m_loaded, {});
}

std::expected<QList<Deal>, QString> DealLibrary::readDeals() const
{
    if (!m_connection) {
        return std::unexpected(m_problem);
    }
    QSqlQuery query(m_connection->database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT json FROM deals ORDER BY position"))) {
        return std::unexpected(sqlProblem(query.lastError()));
    }
    QList<Deal> deals;
    while (query.next()) {
        StoredRow row{.json = query.value(0).toByteArray()};
        decode(row);
        if (!row.deal) {
            return std::unexpected(row.deal.error());
        }
        deals.append(*row.deal);
    }
    return deals;
}

std::expected<void, QString> DealLibrary::begin()
{
    if (!m_connection) {
        return std::unexpected(m_problem);
    }
    if (m_depth++ == 0) {
        m_rollbackOnly = false;
        m_lostBecause.clear();
        // A transaction that did not begin is lost from the start: its writes are refused
        // rather than each committed on its own, and its commit says why.
        if (!m_connection->database.transaction()) {
            m_rollbackOnly = true;
            m_lostBecause = writeProblem(m_connection->database.lastError());
        }
    }
    return {};
}

std::expected<void, QString> DealLibrary::commitOutermost()
{
    if (--m_depth > 0) {
        return {};
    }
    if (m_rollbackOnly) {
        m_connection->database.rollback();
        readLastPosition();
        return std::unexpected(m_lostBecause.isEmpty()
                                   ? QStringLiteral("an earlier write of this action failed")
                                   : m_lostBecause);
    }
    if (!m_connection->database.commit()) {
        const QString problem = writeProblem(m_connection->database.lastError());
        m_connection->database.rollback();
        readLastPosition();
        return std::unexpected(problem);
    }
    return {};
}

void DealLibrary::rollbackOutermost()
{
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    m_connection->database.rollback();
    readLastPosition();
}

void DealLibrary::readLastPosition()
{
    if (const auto last =
            scalar(m_connection->database, QStringLiteral("SELECT max(position) FROM deals"))) {
        m_lastPosition = last->isNull() ? -1 : last->toLongLong();
    }
}

std::expected<void, QString>
DealLibrary::inTransaction(const std::function<std::expected<void, QString>()>& writes)
{
    // A library that is not open writes nothing.
    if (!m_connection) {
        return std::unexpected(m_problem);
    }
    // The transaction is lost already: nothing more is tried, and nothing waits for a lock.
    if (m_depth > 0 && m_rollbackOnly) {
        return std::unexpected(m_lostBecause.isEmpty()
                                   ? QStringLiteral("an earlier write of this action failed")
                                   : m_lostBecause);
    }
    Transaction transaction(*this);
    if (auto written = writes(); !written) {
        return written;
    }
    return transaction.commit();
}

DealLibrary::Transaction::Transaction(DealLibrary& library)
    : m_library(library)
{
    m_began = m_library.begin().has_value();
}

DealLibrary::Transaction::~Transaction()
{
    if (m_began && !m_done) {
        m_library.rollbackOutermost();
    }
}

std::expected<void, QString> DealLibrary::Transaction::commit()
{
    if (!m_began) {
        return std::unexpected(m_library.isOpen() ? QStringLiteral("the transaction did not start")
                                                  : m_library.problem());
    }
    m_done = true;
    return m_library.commitOutermost();
}

std::expected<void, QString> DealLibrary::writeDeal(const Deal& deal, std::int64_t position)
{
    const std::expected<QByteArray, QString> json = storedJson(deal);
    if (!json) {
        return std::unexpected(couldNotWrite(json.error()));
    }
    QSqlQuery query(m_connection->database);
    query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO deals (id, position, json) VALUES (?, ?, ?)"));
    query.addBindValue(idText(deal.id));
    query.addBindValue(static_cast<qlonglong>(position));
    query.addBindValue(*json);
    if (auto written = run(query); !written) {
        return written;
    }
    m_lastPosition = std::max(m_lastPosition, position);
    return {};
}

std::expected<void, QString> DealLibrary::insertDeal(const Deal& deal,
                                                     const std::optional<QUuid>& before)
{
    // A deal JSON cannot carry is refused before anything is written.
    if (const auto json = storedJson(deal); !json) {
        return std::unexpected(couldNotWrite(json.error()));
    }
    return inTransaction([&]() -> std::expected<void, QString> {
        QSqlQuery remove(m_connection->database);
        remove.prepare(QStringLiteral("DELETE FROM deals WHERE id = ?"));
        remove.addBindValue(idText(deal.id));
        if (auto removed = run(remove); !removed) {
            return removed;
        }
        std::optional<std::int64_t> place;
        if (before && *before != deal.id) {
            QSqlQuery find(m_connection->database);
            find.prepare(QStringLiteral("SELECT position FROM deals WHERE id = ?"));
            find.addBindValue(idText(*before));
            if (auto found = run(find); !found) {
                return found;
            }
            if (find.next()) {
                place = find.value(0).toLongLong();
            }
        }
        if (!place) {
            return writeDeal(deal, m_lastPosition + 1);
        }
        QSqlQuery shift(m_connection->database);
        shift.prepare(
            QStringLiteral("UPDATE deals SET position = position + 1 WHERE position >= ?"));
        shift.addBindValue(static_cast<qlonglong>(*place));
        if (auto shifted = run(shift); !shifted) {
            return shifted;
        }
        ++m_lastPosition;
        return writeDeal(deal, *place);
    });
}

std::expected<void, QString> DealLibrary::updateDeal(const Deal& deal)
{
    const std::expected<QByteArray, QString> json = storedJson(deal);
    if (!json) {
        return std::unexpected(couldNotWrite(json.error()));
    }
    return inTransaction([&]() -> std::expected<void, QString> {
        QSqlQuery query(m_connection->database);
        query.prepare(QStringLiteral("UPDATE deals SET json = ? WHERE id = ?"));
        query.addBindValue(*json);
        query.addBindValue(idText(deal.id));
        return runOnOneRow(query);
    });
}

std::expected<void, QString> DealLibrary::removeDeal(const QUuid& id)
{
    return inTransaction([&]() -> std::expected<void, QString> {
        QSqlQuery query(m_connection->database);
        query.prepare(QStringLiteral("DELETE FROM deals WHERE id = ?"));
        query.addBindValue(idText(id));
        return runOnOneRow(query);
    });
}

std::expected<void, QString> DealLibrary::replaceAll(const QList<Deal>& deals)
{
    return inTransaction([&]() -> std::expected<void, QString> {
        QSqlQuery clear(m_connection->database);
        clear.prepare(QStringLiteral("DELETE FROM deals"));
        if (auto cleared = run(clear); !cleared) {
            return cleared;
        }
        m_lastPosition = -1;
        for (qsizetype i = 0; i < deals.size(); ++i) {
            if (auto written = writeDeal(deals.at(i), i); !written) {
                return written;
            }
        }
        return {};
    });
}

} // namespace glimmox
