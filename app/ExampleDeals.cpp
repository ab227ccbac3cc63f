/*
 * Finds the folder of bundled deal files and loads them as new deals. read() asks folder() for the
 * place, then parses the files one after another and gives back either the full list or one
 * message. folder() settles for the first candidate that is a directory, whatever it holds.
 */
#include "app/ExampleDeals.h"

#include "store/DealFileManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace glimmox::exampleDeals {

QString folder()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    QStringList candidates{programs.filePath(QStringLiteral(GLIMMOX_EXAMPLES_RELATIVE_DATA))};
    // Qt lists the user's own data folder before the system-wide ones, so examples placed there
    // win over the system's.
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        candidates.append(QDir(data).filePath(QStringLiteral("glimmox-starvel/examples")));
    }
    candidates.append(QStringLiteral(GLIMMOX_SOURCE_EXAMPLES));
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir()) {
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
        }
    }
    return {};
}

std::expected<QList<Deal>, QString> read()
{
    const QString found = folder();
    if (found.isEmpty()) {
        return std::unexpected(
            QCoreApplication::translate("ExampleDeals", "The example deals are not installed."));
    }
    const QFileInfoList files =
        QDir(found).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        return std::unexpected(
            QCoreApplication::translate("ExampleDeals", "The example deals are not installed."));
    }
    QList<Deal> deals;
    for (const QFileInfo& file : files) {
        std::expected<Deal, FileError> deal = readDealFile(file.absoluteFilePath());
        // One unreadable file fails the whole read: deals already parsed are dropped, so a caller
        // never gets a partial list.
        if (!deal) {
            return std::unexpected(deal.error().localizedDescription);
        }
        deal->id = QUuid::createUuid();
        deal->filePath.reset();
        deals.append(*deal);
    }
    return deals;
}

} // namespace glimmox::exampleDeals
