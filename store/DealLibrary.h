#pragma once

#include "model/Deal.h"

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <QUuid>

class QSqlError;

namespace glimmox {

// The deal library: every deal of the application's list kept in one SQLite file, so the
// list survives quitting, crashes and power loss. Each row holds a deal in the deal file's
// JSON form (so a field added to the format is kept without a schema change), its place in
// the list and its id as primary key. The journal is a write-ahead log and every commit is
// synced, so a commit that returned is on disk.
//
// One process owns the library: it holds an exclusive lock on "Deal Library.sqlite.lock"
// beside it as long as the library is open, and another process finds the library in use and
// writes nothing. The system releases the lock when its process ends in whatever way, so an
// owner that crashed locks nobody out. Another program that locks the database itself is
// waited for (lockWait) before a write gives up.
//
// A file that is not a library, is damaged, or comes from a newer version is never written:
// the library then stays closed and says why. Every statement binds its values.
class DealLibrary
{
public:
    // 1: the deals table. 2: an index on the position, so the list reads in order at once.
    static constexpr int schemaVersion = 2;
    static constexpr char16_t fileName[] = u"Deal Library.sqlite";

    enum class State
    {
        Open,
        // Not readable as a library: not SQLite, a broken page, a row that is not a deal.
        Damaged,
        // Written by a version of the program that knows a later schema.
        NewerVersion,
        // The file or its folder could not be opened or created.
        Unavailable,
        // Another process owns the library.
        InUse,
    };

    // How long a write waits for another program's lock on the database before it fails.
    static constexpr std::chrono::milliseconds defaultLockWait{5000};

    // The library's place: "Deal Library.sqlite" in the application's data folder.
    static QString defaultPath();

    // Opens the library at `path`, creating it (and its folder) when there is none, and
    // migrating an older schema in place. Reads every deal.
    explicit DealLibrary(const QString& path);
    ~DealLibrary();

    DealLibrary(const DealLibrary&) = delete;
    DealLibrary& operator=(const DealLibrary&) = delete;

    State state() const { return m_state; }
    bool isOpen() const { return m_state == State::Open; }
    const QString& path() const { return m_path; }
    // Why the library is not open, for the alert; empty while it is open.
    const QString& problem() const { return m_problem; }

    // How long a write waits for another program's lock (defaultLockWait unless set).
    std::chrono::milliseconds lockWait() const;
    void setLockWait(std::chrono::milliseconds wait);

    // Why a write failed, in the user's words: another program's lock, a full disk, or else
    // the driver's own text.
    static QString writeProblem(const QSqlError& error);

    // The deals read when the library was opened, in list order. Taken once: the store owns
    // the list from then on.
    QList<Deal> takeDeals();

    // Writes. Each runs in the current transaction, or in one of its own when none is open.
    // A failure leaves the file as it was before the transaction, and its message names the
    // cause for the user: another program's lock, a full disk, or the driver's own words.

    // Puts the deal before the one with id `before`, or last when `before` is absent or
    // not in the library. A deal with the same id is replaced.
    std::expected<void, QString> insertDeal(const Deal& deal,
                                            const std::optional<QUuid>& before = std::nullopt);
    // Replaces the stored deal with the deal's id, keeping its place. A deal the file does not
    // hold is a failure, as is the removal of one.
    std::expected<void, QString> updateDeal(const Deal& deal);
    std::expected<void, QString> removeDeal(const QUuid& id);
    // The whole list, in this order.
    std::expected<void, QString> replaceAll(const QList<Deal>& deals);

    // Whether a transaction is open, so a write now is part of it.
    bool transactionOpen() const { return m_depth > 0; }

    // Groups the writes made while it lives into one transaction, committed by commit() or
    // rolled back when it ends without. Transactions nest: only the outermost one commits.
    class Transaction
    {
    public:
        explicit Transaction(DealLibrary& library);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        std::expected<void, QString> commit();

    private:
        DealLibrary& m_library;
        bool m_began = false;
        bool m_done = false;
    };

    // The deals stored in the file now, in order; for checks and tests.
    std::expected<QList<Deal>, QString> readDeals() const;

private:
    struct Connection;
    struct Ownership;

    void open();
    bool claimOwnership();
    void close();
    std::expected<int, QString> readSchemaVersion();
    std::expected<void, QString> prepareSchema(int found);
    std::expected<void, QString> readAll();
    std::expected<void, QString> begin();
    std::expected<void, QString> commitOutermost();
    void rollbackOutermost();
    void readLastPosition();
    std::expected<void, QString>
    inTransaction(const std::function<std::expected<void, QString>()>& writes);
    std::expected<void, QString> writeDeal(const Deal& deal, std::int64_t position);
    void fail(State state, const QString& problem);

    QString m_path;
    State m_state = State::Unavailable;
    QString m_problem;
    QList<Deal> m_loaded;
    std::unique_ptr<Ownership> m_ownership;
    std::unique_ptr<Connection> m_connection;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    // Why the open transaction could not begin, when it could not.
    QString m_lostBecause;
    // The largest position in the file, so an appended deal needs no query to find its place.
    std::int64_t m_lastPosition = -1;
};

} // namespace glimmox
