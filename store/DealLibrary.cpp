#include "DealLibrary.h"

#include "DealJson.h"
#include "WorkPool.h"

#include <nlohmann/json.hpp>
#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentMap>
#include <QVariant>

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

std::expected<void, QString> run(QSqlQuery& query)
{
    if (!query.exec()) {
        return std::unexpected(sqlProblem(query.lastError()));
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

// Below this many rows the deals of the library are decoded on the calling thread.
constexpr qsizetype parallelDecodeRows = 64;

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

void decode(StoredRow& row)
{
    const nlohmann::ordered_json object =
        nlohmann::ordered_json::parse(row.json.cbegin(), row.json.cend(), nullptr,
                                      /*allow_exceptions=*/false);
    if (object.is_discarded()) {
        row.deal = std::unexpected(QStringLiteral("a row is not JSON"));
        return;
    }
    row.deal = dealFromJson(object);
    row.json.clear();
}

} // namespace

struct DealLibrary::Connection
{
    QString name;
    QSqlDatabase database;
};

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
    if (!m_connection) {
        return;
    }
    const QString name = m_connection->name;
    m_connection->database.close();
    m_connection.reset();
    QSqlDatabase::removeDatabase(name);
}

void DealLibrary::fail(State state, const QString& problem)
{
    m_state = state;
    m_problem = problem;
    m_loaded.clear();
    if (m_connection) {
        const QString name = m_connection->name;
        m_connection->database.close();
        m_connection.reset();
        QSqlDatabase::removeDatabase(name);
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
    QSqlQuery query(m_connection->database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT json, position FROM deals ORDER BY position"))) {
        return std::unexpected(sqlProblem(query.lastError()));
    }
    QList<StoredRow> rows;
    while (query.next()) {
        rows.append(StoredRow{.json = query.value(0).toByteArray()});
        m_lastPosition = query.value(1).toLongLong();
    }
    if (query.lastError().isValid()) {
        return std::unexpected(sqlProblem(query.lastError()));
    }
    // A hundred thousand deals decode in a fraction of a second on several cores; a few decode
    // here sooner than the pool's threads would start.
    if (rows.size() < parallelDecodeRows) {
        for (StoredRow& row : rows) {
            decode(row);
        }
    } else {
        QtConcurrent::blockingMap(workPool(), rows, decode);
    }
    m_loaded.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows[i].deal) {
            return std::unexpected(
                QStringLiteral("deal %1: %2").arg(i + 1).arg(rows[i].deal.error()));
        }
        m_loaded.append(std::move(*rows[i].deal));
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
        if (!m_connection->database.transaction()) {
            m_depth = 0;
            return std::unexpected(sqlProblem(m_connection->database.lastError()));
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
        return std::unexpected(QStringLiteral("an earlier write of this action failed"));
    }
    if (!m_connection->database.commit()) {
        const QString problem = sqlProblem(m_connection->database.lastError());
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
        return std::unexpected(json.error());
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
        return std::unexpected(json.error());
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
        return std::unexpected(json.error());
    }
    return inTransaction([&]() -> std::expected<void, QString> {
        QSqlQuery query(m_connection->database);
        query.prepare(QStringLiteral("UPDATE deals SET json = ? WHERE id = ?"));
        query.addBindValue(*json);
        query.addBindValue(idText(deal.id));
        return run(query);
    });
}

std::expected<void, QString> DealLibrary::removeDeal(const QUuid& id)
{
    return inTransaction([&]() -> std::expected<void, QString> {
        QSqlQuery query(m_connection->database);
        query.prepare(QStringLiteral("DELETE FROM deals WHERE id = ?"));
        query.addBindValue(idText(id));
        return run(query);
    });
}

std::expected<void, QString> DealLibrary::replaceAll(const QList<Deal>& deals)
{
    return inTransaction([&]() -> std::expected<void, QString> {
        if (auto cleared = run(m_connection->database, QStringLiteral("DELETE FROM deals"));
            !cleared) {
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
