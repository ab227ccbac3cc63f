#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace glimmox {

// Asks the user for one file location. Every panel of the file operations goes through this
// interface: the application answers it with its file dialog (app/DialogFileChooser), tests
// with scripted answers, and without a chooser every panel is declined. An absent answer
// means the user declined; a location is an absolute path.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // A save panel titled `title`, its name field preset to `proposedName` (a bare file name),
    // offering only files matching `nameFilter` ("JSON files (*.json)"); a name typed without
    // an extension gets `defaultSuffix`. Overwriting an existing file is confirmed first.
    virtual std::optional<QString> chooseSaveLocation(const QString& title,
                                                      const QString& proposedName,
                                                      const QString& nameFilter,
                                                      const QString& defaultSuffix) = 0;

    // An open panel titled `title` for one existing file matching `nameFilter`.
    virtual std::optional<QString> chooseOpenLocation(const QString& title,
                                                      const QString& nameFilter) = 0;

    // An open panel for one or more existing files; empty when the user declined. Choosers that
    // offer one file at a time answer through chooseOpenLocation.
    virtual QStringList chooseOpenLocations(const QString& title, const QString& nameFilter);

    // A panel for one existing folder, to write files into; absent when the user declined.
    // Choosers that offer no folders decline.
    virtual std::optional<QString> chooseFolder(const QString& title);
};

} // namespace glimmox
