#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace glimmox {

namespace {

// The first words of every message, so that a stranger on the socket is not taken for a
// launch of ours.
constexpr quint32 messageMagic = 0x474c4d58; // "GLMX"
constexpr quint32 messageVersion = 1;
constexpr char acknowledgement = '\x06';
// A list of file paths is far smaller; anything larger is not one of our launches.
constexpr qint64 longestMessage = 1 << 20;

} // namespace

QString SingleInstance::defaultServerName()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        return QDir(runtime).filePath(QStringLiteral("glimmox-starvel-app.socket"));
    }
#endif
    // Without a private runtime folder the name carries the user's, hashed so that it is a
    // valid socket or pipe name whatever the user is called.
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
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs)) {
        return socket.error() == QLocalSocket::SocketTimeoutError ? HandOver::noAnswer
                                                                  : HandOver::nobodyListening;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    // The paths in UTF-8, each ended by a NUL, which no path contains.
    QByteArray paths;
    for (const QString& file : files) {
        paths += file.toUtf8() + '\0';
    }
    out << messageMagic << messageVersion << paths;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return HandOver::noAnswer;
    }
    // The instance answers once it has the files, so this process does not end before that.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs)) {
            return HandOver::noAnswer;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == acknowledgement ? HandOver::taken
                                                                : HandOver::noAnswer;
}

bool SingleInstance::listen()
{
    if (m_server) {
        return m_server->isListening();
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::receive);
    if (m_server->listen(m_serverName)) {
        return true;
    }
    // Nobody answered on the socket (handOver came first), so it is left over from an
    // instance that ended without removing it.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_serverName);
        return m_server->listen(m_serverName);
    }
    return false;
}

void SingleInstance::receive()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The message may come in pieces: it is read once it is whole.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.setVersion(QDataStream::Qt_6_4);
            in.startTransaction();
            quint32 magic = 0;
            quint32 version = 0;
            in >> magic >> version;
            // A stranger is turned away as soon as its first words are in.
            if (in.status() == QDataStream::Ok &&
                (magic != messageMagic || version != messageVersion)) {
                socket->abort();
                return;
            }
            QByteArray paths;
            in >> paths;
            if (!in.commitTransaction()) {
                if (socket->bytesAvailable() > longestMessage) {
                    socket->abort();
                }
                return;
            }
            QStringList files;
            for (const QByteArray& path : paths.split('\0')) {
                if (!path.isEmpty()) {
                    files.append(QString::fromUtf8(path));
                }
            }
            socket->putChar(acknowledgement);
            socket->flush();
            emit filesHandedOver(files);
        });
    }
}

} // namespace glimmox
