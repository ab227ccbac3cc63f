#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The one message a later launch sends to the running instance, and the instance's answer.
//   "GLMX" | version 1 | length | the paths in UTF-8, each ended by a NUL
// with the version and the length as 32-bit big-endian numbers (the form QDataStream gives a
// quint32 and a QByteArray, so launches of earlier builds are understood; a length of
// 0xFFFFFFFF is their way of sending no paths). The instance answers with one byte,
// handOverAcknowledgement, once it has the files.
namespace glimmox {

inline constexpr char handOverAcknowledgement = '\x06';
// A list of file paths is far smaller; a message that announces more is not one of ours.
inline constexpr qsizetype longestHandOver = 1 << 20;

QByteArray handOverMessage(const QStringList& files);

// Reads one message as its bytes arrive, holding no more than the message: a stranger is
// refused as soon as its first words are in, an announced length beyond longestHandOver at
// once, so a peer can neither make it grow without end nor wait for bytes that never fit.
class HandOverReader
{
public:
    enum class Status
    {
        incomplete,
        complete,
        refused,
    };

    // Takes the next bytes; those beyond the end of the message are ignored.
    Status take(QByteArrayView bytes);
    // The most bytes the message still needs (0 once it is complete or refused).
    qsizetype missing() const;
    Status status() const { return m_status; }
    // The paths of a complete message.
    QStringList files() const;

private:
    void check();

    QByteArray m_bytes;
    Status m_status = Status::incomplete;
};

} // namespace glimmox
