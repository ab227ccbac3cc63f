#include "DealInput.h"

#include "DealJson.h"

#include <algorithm>
#include <cstdio>
#include <QFile>
#include <QFileInfo>

namespace glimmox::cli {

namespace {

// Reads to the end or to one byte past the deal file limit, whichever comes first, so a
// pipe or a device without end cannot make the reader grow without bound.
std::expected<QByteArray, QString> readCapped(QFile& file)
{
    QByteArray bytes;
    constexpr qsizetype chunk = 64 * 1024;
    while (bytes.size() <= maxDealFileSize) {
        // QIODevice::read allocates what it is asked for: a file on disk is asked for what is
        // left of it (and one byte more, to see the end), a pipe for a chunk.
        const qsizetype wanted = maxDealFileSize + 1 - bytes.size();
        const qsizetype left =
            file.isSequential() ? chunk : std::max<qint64>(file.size() - file.pos(), 0) + 1;
        const QByteArray part = file.read(std::min(left, wanted));
        if (part.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                return std::unexpected(QStringLiteral("Cannot read the file: ") +
                                       file.errorString());
            }
            break;
        }
        bytes += part;
    }
    return bytes;
}

QString tooLarge(qint64 size)
{
    return QStringLiteral("The file is too large to be a deal file (%1 bytes; at most %2)")
        .arg(size)
        .arg(maxDealFileSize);
}

} // namespace

std::expected<Deal, QString> readDealInput(const QString& path)
{
    QFile file;
    if (path == QStringLiteral("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly)) {
            return std::unexpected(QStringLiteral("Cannot read standard input: ") +
                                   file.errorString());
        }
    } else {
        const QFileInfo info(path);
        if (!info.exists()) {
            return std::unexpected(QStringLiteral("No such file"));
        }
        if (info.isDir()) {
            return std::unexpected(QStringLiteral("This is a folder, not a deal file"));
        }
        if (info.isFile() && info.size() > maxDealFileSize) {
            return std::unexpected(tooLarge(info.size()));
        }
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::unexpected(QStringLiteral("Cannot open the file: ") + file.errorString());
        }
    }
    const auto bytes = readCapped(file);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    if (bytes->size() > maxDealFileSize) {
        return std::unexpected(
            QStringLiteral("The input is too large to be a deal file (more than %1 bytes)")
                .arg(maxDealFileSize));
    }
    auto deal = decodeDealFile(*bytes);
    if (deal && path != QStringLiteral("-")) {
        // As when the application opens a file: the deal remembers where it was read from.
        deal->filePath = QFileInfo(path).absoluteFilePath();
    }
    return deal;
}

} // namespace glimmox::cli
