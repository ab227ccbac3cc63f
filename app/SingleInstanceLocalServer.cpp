// The single instance where there are no Unix-domain sockets of ours (Windows): Qt Network's
// local socket, a named pipe open to this user only. The POSIX systems use
// SingleInstanceUnix.cpp instead and do not link Qt Network.
#include "app/HandOverMessage.h"
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

namespace glimmox {

struct SingleInstance::Listener
{
    QLocalServer server;
};

QString SingleInstance::defaultServerName()
{
    // The name carries the user's, hashed so that it is a valid pipe name whatever the user
    // is called.
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    const QByteArray hash =
        QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("glimmox-starvel-app-") + QString::fromLatin1(hash);
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::HandOver SingleInstance::handOver(const QStringList& files, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        return socket.error() == QLocalSocket::SocketTimeoutError ? HandOver::noAnswer
                                                                  : HandOver::nobodyListening;
    }
    socket.write(handOverMessage(files));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) {
            return HandOver::noAnswer;
        }
    }
    // The instance answers once it has the files, so this process does not end before that.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) {
            return HandOver::noAnswer;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == handOverAcknowledgement ? HandOver::taken
                                                                        : HandOver::noAnswer;
}

bool SingleInstance::listen()
{
    if (m_listener) {
        return m_listener->server.isListening();
    }
    m_listener = std::make_unique<Listener>();
    QLocalServer& server = m_listener->server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, [this, &server] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto reader = std::make_shared<HandOverReader>();
            // The message may come in pieces: it is read once it is whole.
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
                while (reader->status() == HandOverReader::Status::incomplete &&
                       socket->bytesAvailable() > 0) {
                    reader->take(socket->read(reader->missing()));
                }
                if (reader->status() == HandOverReader::Status::refused) {
                    socket->abort();
                } else if (reader->status() == HandOverReader::Status::complete) {
                    socket->putChar(handOverAcknowledgement);
                    socket->flush();
                    emit filesHandedOver(reader->files());
                }
            });
        }
    });
    if (server.listen(m_serverName)) {
        return true;
    }
    // Nobody answered on the socket (handOver came first), so it is left over from an
    // instance that ended without removing it.
    if (server.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_serverName);
        return server.listen(m_serverName);
    }
    return false;
}

} // namespace glimmox
