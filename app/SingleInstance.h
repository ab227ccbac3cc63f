#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <utility>

class QLocalServer;

namespace glimmox {

// One full application per user. The first process listens on a local socket; a later
// launch hands its files to it over that socket and ends, and the running window opens them
// and comes to the front.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket of this user's instance: in the user's runtime folder where the platform has
    // one (so every user and every session has its own), otherwise a name with the user's.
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
    // has taken them.
    HandOver handOver(const QStringList& files, int timeoutMs = 3000) const;

    // Listens for later launches. Call it only after handOver found nobody listening: a socket
    // left behind by an instance that died is then replaced.
    bool listen();

signals:
    // A later launch handed these files over (none when it was started without files).
    void filesHandedOver(const QStringList& files);

private:
    void receive();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};

} // namespace glimmox
