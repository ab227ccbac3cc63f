#include "cli/DealInput.h"

#include "model/DealJson.h"
#include "store/DealFileManager.h"

#include <cstdio>
#include <exception>
#include <new>
#include <QDir>
#include <QFile>

namespace glimmox::cli {

namespace {

std::expected<Deal, QString> decode(QByteArrayView bytes, DealUse use)
{
    return use == DealUse::analysis ? decodeDealForAnalysis(bytes, DealForm::file)
                                    : decodeDealFile(bytes);
}

std::expected<Deal, QString> readStandardInput(DealUse use)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return std::unexpected(QStringLiteral("Cannot read standard input: ") +
                               input.errorString());
    }
    const std::expected<QByteArray, QString> bytes = readDealFileBytes(input);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return decode(*bytes, use);
}

// What QFileInfo::absoluteFilePath gives, without asking the system for the working folder
// once per file.
QString absolutePath(const QString& path, const QString& folder)
{
    if (QDir::isAbsolutePath(path)) {
        return QDir::cleanPath(path);
    }
    return QDir::cleanPath(folder + QLatin1Char('/') + path);
}

std::expected<Deal, QString> readDeal(const QString& path, const QString& folder, DealUse use)
{
    if (path == QStringLiteral("-")) {
        return readStandardInput(use);
    }
    // Each thread reads its files into one buffer of its own.
    thread_local QByteArray buffer;
    if (const auto read = readDealFileInto(path, buffer); !read) {
        return std::unexpected(read.error());
    }
    auto deal = decode(buffer, use);
    if (deal && use == DealUse::whole) {
        // As when the application opens a file: the deal remembers where it was read from.
        deal->filePath = absolutePath(path, folder);
    }
    return deal;
}

} // namespace

std::expected<Deal, QString> readDealInput(const QString& path)
{
    return readDealInput(path, QDir::currentPath());
}

std::expected<Deal, QString> readDealInput(const QString& path, const QString& workingFolder,
                                           DealUse use)
{
    // Each file read is a boundary: whatever goes wrong with one file is that file's error.
    try {
        return readDeal(path, workingFolder, use);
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
