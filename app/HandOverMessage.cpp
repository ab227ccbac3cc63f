#include "app/HandOverMessage.h"

#include <algorithm>
#include <QtEndian>

namespace glimmox {

namespace {

// The first words of every message, so that a stranger on the socket is not taken for a
// launch of ours.
constexpr quint32 messageMagic = 0x474c4d58; // "GLMX"
constexpr quint32 messageVersion = 1;
constexpr qsizetype headerSize = 12;
// The length an earlier build writes for an empty list (QDataStream's null QByteArray).
constexpr quint32 noPaths = 0xffffffff;

void appendNumber(QByteArray& bytes, quint32 number)
{
    char big[4];
    qToBigEndian(number, big);
    bytes.append(big, sizeof big);
}

quint32 numberAt(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

} // namespace

QByteArray handOverMessage(const QStringList& files)
{
    QByteArray paths;
    for (const QString& file : files) {
        paths += file.toUtf8() + '\0';
    }
    QByteArray message;
    message.reserve(headerSize + paths.size());
    appendNumber(message, messageMagic);
    appendNumber(message, messageVersion);
    appendNumber(message, static_cast<quint32>(paths.size()));
    return message + paths;
}

HandOverReader::Status HandOverReader::take(QByteArrayView bytes)
{
    // The header first, then the paths it announces: never more than the message.
    while (m_status == Status::incomplete && !bytes.isEmpty()) {
        const qsizetype used = std::min(bytes.size(), missing());
        m_bytes.append(bytes.first(used));
        bytes = bytes.sliced(used);
        check();
    }
    return m_status;
}

void HandOverReader::check()
{
    if (m_bytes.size() >= 8 &&
        (numberAt(m_bytes, 0) != messageMagic || numberAt(m_bytes, 4) != messageVersion)) {
        m_status = Status::refused;
    } else if (m_bytes.size() >= headerSize) {
        const quint32 length = numberAt(m_bytes, 8);
        if (length != noPaths && length > longestHandOver) {
            m_status = Status::refused;
        } else if (missing() == 0) {
            m_status = Status::complete;
        }
    }
    if (m_status == Status::refused) {
        m_bytes.clear();
    }
}

qsizetype HandOverReader::missing() const
{
    if (m_status != Status::incomplete) {
        return 0;
    }
    if (m_bytes.size() < headerSize) {
        return headerSize - m_bytes.size();
    }
    const quint32 length = numberAt(m_bytes, 8);
    return headerSize + (length == noPaths ? 0 : qsizetype(length)) - m_bytes.size();
}

QStringList HandOverReader::files() const
{
    QStringList files;
    if (m_status != Status::complete) {
        return files;
    }
    for (const QByteArray& path : m_bytes.sliced(headerSize).split('\0')) {
        if (!path.isEmpty()) {
            files.append(QString::fromUtf8(path));
        }
    }
    return files;
}

} // namespace glimmox
