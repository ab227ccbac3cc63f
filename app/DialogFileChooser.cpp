/*
 * Runs Qt's file dialogs for saving, for opening one or several files and for picking a folder,
 * and returns absolute paths. Each call builds its own dialog, blocks in exec until the user
 * answers, and gives nullopt or an empty list on cancel. The calls share m_lastFolder: startFolder
 * reads it to place the next dialog, and only an accepted choice changes it.
 */
#include "app/DialogFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace glimmox {

namespace {

// Parented to the active window and window-modal, the dialog behaves as a sheet of that window.
void presentOverActiveWindow(QFileDialog& dialog, const QString& title, const QString& nameFilter)
{
    dialog.setWindowTitle(title);
    dialog.setNameFilter(nameFilter);
    // Without an active window there is no parent to block, so the dialog blocks the whole
    // application instead.
    dialog.setWindowModality(QApplication::activeWindow() ? Qt::WindowModal : Qt::ApplicationModal);
}

// Turns an empty selection or an empty name into nullopt, so callers get either a usable path or
// none.
std::optional<QString> singleChosenFile(const QFileDialog& dialog)
{
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.constFirst().isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(files.constFirst()).absoluteFilePath();
}

} // namespace

std::optional<QString> DialogFileChooser::chooseSaveLocation(const QString& title,
                                                             const QString& proposedName,
                                                             const QString& nameFilter,
                                                             const QString& defaultSuffix)
{
    QFileDialog dialog(QApplication::activeWindow());
    presentOverActiveWindow(dialog, title, nameFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added only when the typed name has no suffix: with "csv", "deals" becomes "deals.csv".
    dialog.setDefaultSuffix(defaultSuffix);
    // The folder is set before the name, so the proposed file is placed in that folder.
    dialog.setDirectory(startFolder());
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const std::optional<QString> chosen = singleChosenFile(dialog);
    if (chosen) {
        rememberFolder(*chosen);
    }
    return chosen;
}

std::optional<QString> DialogFileChooser::chooseOpenLocation(const QString& title,
                                                             const QString& nameFilter)
{
    QFileDialog dialog(QApplication::activeWindow());
    presentOverActiveWindow(dialog, title, nameFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const std::optional<QString> chosen = singleChosenFile(dialog);
    if (chosen) {
        rememberFolder(*chosen);
    }
    return chosen;
}

QStringList DialogFileChooser::chooseOpenLocations(const QString& title, const QString& nameFilter)
{
    QFileDialog dialog(QApplication::activeWindow());
    presentOverActiveWindow(dialog, title, nameFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    QStringList chosen;
    for (const QString& file : dialog.selectedFiles()) {
        chosen.append(QFileInfo(file).absoluteFilePath());
    }
    // The first file stands for all of them when the folder is remembered.
    if (!chosen.isEmpty()) {
        rememberFolder(chosen.constFirst());
    }
    return chosen;
}

std::optional<QString> DialogFileChooser::chooseFolder(const QString& title)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setWindowModality(QApplication::activeWindow() ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    // Directory mode alone may still list files; this option shows folders only.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const std::optional<QString> chosen = singleChosenFile(dialog);
    if (chosen) {
        // The next panel starts in the folder chosen, not in the one above it.
        m_lastFolder = *chosen;
    }
    return chosen;
}

// The remembered folder may have been removed since, so it is checked on each call. After it come
// the documents folder and, if that does not exist, the home folder.
QString DialogFileChooser::startFolder() const
{
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir()) {
        return m_lastFolder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void DialogFileChooser::rememberFolder(const QString& chosenFile)
{
    // Keeps the folder part only: "/deals/a.csv" gives "/deals".
    m_lastFolder = QFileInfo(chosenFile).absolutePath();
}

} // namespace glimmox
