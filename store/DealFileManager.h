#pragma once

#include "FileChooser.h"
#include "FileError.h"

#include "Deal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <expected>
#include <memory>
#include <utility>

namespace glimmox {

// The process-wide keeper of deal files: saving and opening one deal through the panels,
// the recent-files list, and the CSV and PDF exports. File locations are absolute paths.
// Every write is atomic: on any failure the previous file stays whole.
class DealFileManager
{
public:
    static DealFileManager& shared();

    DealFileManager(const DealFileManager&) = delete;
    DealFileManager& operator=(const DealFileManager&) = delete;

    // The QSettings key of the recent-files list: a list of absolute paths, most recent first.
    static constexpr char16_t recentFilesKey[] = u"RecentFiles";
    static constexpr int maximumRecentFiles = 10;

    static constexpr char16_t saveDealTitle[] = u"Save Deal";
    static constexpr char16_t openDealTitle[] = u"Open Deal";
    static constexpr char16_t exportCsvTitle[] = u"Export to CSV";
    static constexpr char16_t exportPdfTitle[] = u"Export to PDF";
    static constexpr char16_t csvFileName[] = u"Glimmox Starvel Deals.csv";
    static constexpr char16_t pdfFileName[] = u"Glimmox Starvel Deals.pdf";

    // The panels. Passing nullptr restores the QFileDialog chooser.
    void setFileChooser(std::shared_ptr<FileChooser> chooser);
    FileChooser& fileChooser() const;

    // Asks for a location (proposing `proposedFileName(deal)`), writes the deal file there and
    // registers it as recent. The deal is written unchanged. Returns the location.
    std::expected<QString, FileError> saveDealToFile(const Deal& deal);
    // Asks for one JSON file, reads its deal, sets the deal's filePath to the file's path and
    // registers it as recent. Returns the deal and the location.
    std::expected<std::pair<Deal, QString>, FileError> loadDealFromFile();

    // Asks for one or more deal files to open ("Open Deal"), or for a CSV file of deals to
    // import ("Import Deals from CSV"); absolute paths. Declining is "Open was cancelled".
    std::expected<QStringList, FileError> chooseDealFilesToOpen();
    std::expected<QString, FileError> chooseCsvToImport();
    static constexpr char16_t importCsvTitle[] = u"Import Deals from CSV";

    void saveRecentFile(const QString& path);
    // Most recent first; entries whose file is gone are left out.
    QStringList getRecentFiles() const;
    void clearRecentFiles();

    // Ask for a location, write every deal in the given order, return the location.
    // Exports are not registered as recent.
    std::expected<QString, FileError> exportToCSV(const QList<Deal>& deals);
    std::expected<QString, FileError> exportToPDF(const QList<Deal>& deals);

    // The name the save panel proposes: the deal's name (or "Untitled Deal" when it is empty)
    // with ".json" appended, path separators replaced so the name stays one file name.
    static QString proposedFileName(const Deal& deal);

private:
    DealFileManager();

    std::shared_ptr<FileChooser> m_chooser;
};

// Panel-free deal file access shared by the file manager, the store, the recent-file
// reopening and the command line.

// Reads and decodes the deal file at `path` and sets the deal's filePath to that path.
// Registers nothing.
std::expected<Deal, FileError> readDealFile(const QString& path);
// Encodes the deal and writes it to `path` atomically. Registers nothing.
std::expected<void, FileError> writeDealFile(const QString& path, const Deal& deal);
// Replaces the file at `path` by `bytes` through a temporary file; `path` is untouched on failure.
std::expected<void, FileError> writeFileAtomically(const QString& path, const QByteArray& bytes);

// One deal as a document in the deal file format.
struct DealDocument
{
    Deal deal;

    // MIME types the document reads and writes.
    static QStringList readableContentTypes();
    static QStringList writableContentTypes();

    // Reads the regular file at `path`; a folder or another non-regular file is a read error.
    static std::expected<DealDocument, FileError> read(const QString& path);
    // The bytes of the document's file.
    std::expected<QByteArray, FileError> fileWrapper() const;
};

} // namespace glimmox
