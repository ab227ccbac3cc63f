#pragma once

#include <memory>
#include <QObject>
#include <QString>
#include <QStringList>

namespace glimmox {

// One full application per user. The first process listens on a local socket; a later
// launch hands its files to it over that socket and ends, and the running window opens them
// and comes to the front. On POSIX systems the socket is a Unix-domain socket in a folder of
// the user's own (0700, theirs), and either end checks that the other is the same user
// (SingleInstanceUnix.cpp); elsewhere it is Qt Network's local socket
// (SingleInstanceLocalServer.cpp). The message is the one of HandOverMessage.h. A connection
// that sends nothing for a second is dropped, and one held open by anybody keeps no launch
// out (SingleInstanceUnix.cpp).
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket of this user's instance: in the user's runtime folder where the platform has
    // one (so every user and every session has its own), otherwise in a folder or under a
    // name of the user's.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class HandOver
    {
        taken,           // a running instance has the files: this process can end
        nobodyListening, // no instance runs: this process becomes the instance
        noAnswer,        // an instance is there but did not take them in time
    };

    // Hands the files (absolute paths, possibly none) to a running instance and waits until it
    // has taken them, at most timeoutMs in all.
    HandOver handOver(const QStringList& files, int timeoutMs = 3000) const;

    // Listens for later launches. Call it only after handOver found nobody listening: a socket
    // left behind by an instance that died is then replaced (one that answers is not). A
    // launch is read as its bytes arrive, never waited on.
    bool listen();

signals:
    // A later launch handed these files over (none when it was started without files).
    void filesHandedOver(const QStringList& files);

private:
    struct Listener;

    QString m_serverName;
    std::unique_ptr<Listener> m_listener;
};

} // namespace glimmox
