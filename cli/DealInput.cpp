#include "DealInput.h"

#include "DealFileManager.h"
#include "DealJson.h"

#include <cstdio>
#include <exception>
#include <new>
#include <QFile>
#include <QFileInfo>

namespace glimmox::cli {

namespace {

std::expected<Deal, QString> readDeal(const QString& path)
{
    std::expected<QByteArray, QString> bytes;
    if (path == QStringLiteral("-")) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly)) {
            return std::unexpected(QStringLiteral("Cannot read standard input: ") +
                                   input.errorString());
        }
        bytes = readDealFileBytes(input);
    } else {
        bytes = readDealFileBytes(path);
    }
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    auto deal = decodeDealFile(*bytes);
    if (deal && path != QStringLiteral("-")) {
        // As when the application opens a file: the deal remembers where it was read from.
        deal->filePath = QFileInfo(path).absoluteFilePath();
    }
    return deal;
}

} // namespace

std::expected<Deal, QString> readDealInput(const QString& path)
{
    // Each file read is a boundary: whatever goes wrong with one file is that file's error.
    try {
        return readDeal(path);
    } catch (const std::bad_alloc&) {
        return std::unexpected(QStringLiteral("There is not enough memory to read the file"));
    } catch (const std::exception& error) {
        return std::unexpected(QStringLiteral("The file could not be read: ") +
                               QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return std::unexpected(QStringLiteral("The file could not be read"));
    }
}

} // namespace glimmox::cli
