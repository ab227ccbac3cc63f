#pragma once

#include "store/FileChooser.h"

namespace glimmox {

// The chooser of the application: a QFileDialog, window-modal over the active window, that
// starts in the folder last used (the documents folder at first).
class DialogFileChooser final : public FileChooser
{
public:
    std::optional<QString> chooseSaveLocation(const QString& title, const QString& proposedName,
                                              const QString& nameFilter,
                                              const QString& defaultSuffix) override;
    std::optional<QString> chooseOpenLocation(const QString& title,
                                              const QString& nameFilter) override;
    QStringList chooseOpenLocations(const QString& title, const QString& nameFilter) override;
    std::optional<QString> chooseFolder(const QString& title) override;

private:
    QString startFolder() const;
    void rememberFolder(const QString& chosenFile);

    QString m_lastFolder;
};

} // namespace glimmox
