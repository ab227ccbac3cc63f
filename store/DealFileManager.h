#pragma once

#include "model/Deal.h"
#include "store/FileChooser.h"
#include "store/FileError.h"

#include <expected>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QCoreApplication>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace glimmox {

// The process-wide keeper of deal files: saving and opening one deal through the panels
// (each entered in RecentFiles), and the CSV and PDF exports. File locations are absolute
// paths.
// Every write is atomic: on any failure the previous file stays whole.
class DealFileManager
{
    Q_DECLARE_TR_FUNCTIONS(glimmox::DealFileManager)

public:
    static DealFileManager& shared();

    DealFileManager(const DealFileManager&) = delete;
    DealFileManager& operator=(const DealFileManager&) = delete;

    static constexpr char16_t saveDealTitle[] = u"Save Deal";
    static constexpr char16_t openDealTitle[] = u"Open Deal";
    static constexpr char16_t exportCsvTitle[] = u"Export to CSV";
    static constexpr char16_t exportPdfTitle[] = u"Export to PDF";
    static constexpr char16_t csvFileName[] = u"Glimmox Starvel Deals.csv";
    static constexpr char16_t pdfFileName[] = u"Glimmox Starvel Deals.pdf";

    // The panels. Until a chooser is set, and after nullptr is passed, every panel is declined;
    // the application sets its file dialog at start.
    void setFileChooser(std::shared_ptr<FileChooser> chooser);
    FileChooser& fileChooser() const;

    // Asks for a location (proposing `proposedFileName(deal)`), writes the deal file there and
    // registers it as recent. The deal is written unchanged. Returns the location.
    std::expected<QString, FileError> saveDealToFile(const Deal& deal);
    // Asks for one JSON file, reads its deal, sets the deal's filePath to the file's path and
    // registers it as recent. Returns the deal and the location.
    std::expected<std::pair<Deal, QString>, FileError> loadDealFromFile();

    // Asks for one deal file to open ("Open Deal"), an absolute path; reads nothing.
    std::expected<QString, FileError> chooseDealToOpen();
    // Asks for one or more deal files (or JSON Lines files of deals) to open ("Open Deal"), or
    // for a CSV or JSON Lines file of deals to import ("Import Deals from CSV"); absolute
    // paths. Declining is "Open was cancelled".
    std::expected<QStringList, FileError> chooseDealFilesToOpen();
    std::expected<QString, FileError> chooseCsvToImport();
    static constexpr char16_t importCsvTitle[] = u"Import Deals from CSV";

    // Asks where to put a copy of the deal library ("Back Up Library", an .sqlite file) or
    // its deals as JSON Lines ("Export Library", a .jsonl file); absolute paths, nothing
    // written. Declining is "Export was cancelled".
    std::expected<QString, FileError> chooseLibraryBackupLocation();
    std::expected<QString, FileError> chooseLibraryExportLocation();
    static constexpr char16_t backUpLibraryTitle[] = u"Back Up Library";
    static constexpr char16_t exportLibraryTitle[] = u"Export Library";
    static constexpr char16_t libraryBackupFileName[] = u"Deal Library Backup.sqlite";
    static constexpr char16_t libraryExportFileName[] = u"Glimmox Starvel Deals.jsonl";

    // Ask for a location, write every deal in the given order, return the location.
    // Exports are not registered as recent.
    std::expected<QString, FileError> exportToCSV(const QList<Deal>& deals);
    std::expected<QString, FileError> exportToPDF(const QList<Deal>& deals);

    // The name the save panel proposes: the deal's name (or "Untitled Deal" when it is empty)
    // with ".json" appended, path separators replaced so the name stays one file name.
    static QString proposedFileName(const Deal& deal);

private:
    DealFileManager();

    enum class ExportFormat
    {
        csv,
        pdf,
    };
    // Asks where an export goes; the location made absolute, or nothing when cancelled.
    std::optional<QString> chooseExportLocation(ExportFormat format) const;

    std::shared_ptr<FileChooser> m_chooser;
};

// Panel-free deal file access shared by the file manager, the store, the recent-file
// reopening and the command line.

// Reads and decodes the deal file at `path` and sets the deal's filePath to that path.
// Registers nothing.
std::expected<Deal, FileError> readDealFile(const QString& path);
// Encodes the deal and writes it to `path` atomically. Registers nothing.
std::expected<void, FileError> writeDealFile(const QString& path, const Deal& deal);
// The one writer of every file this system writes (deal files, CSV, PDF). A regular file (or
// nothing) at `path`, symbolic links followed, is replaced through a temporary file and stays
// untouched on failure. A character device or a FIFO there is written to as a stream, in
// place. Anything else that stands there (a folder, a socket, a block device, a loop of
// symbolic links) is refused with a message naming it, and nothing is written.
std::expected<void, FileError> writeFileAtomically(const QString& path, const QByteArray& bytes);

// The bytes of a deal file, for every reader of deal files: only a regular file is read, its
// size is checked before anything is read, and no more than maxDealFileSize bytes are ever
// held. Fails with the reason in one sentence that does not name the file; never throws.
std::expected<QByteArray, QString> readDealFileBytes(const QString& path);
// The same read into `buffer`, whose storage is kept from one call to the next: a reader of
// thousands of files reads each with one file-information call, an open, a read and a close,
// and allocates nothing for the bytes.
std::expected<void, QString> readDealFileInto(const QString& path, QByteArray& buffer);
// The same limit for a stream that is already open, standard input for example.
std::expected<QByteArray, QString> readDealFileBytes(QFileDevice& device);

// One deal as a document in the deal file format.
struct DealFileDocument
{
    Deal deal;

    // MIME types the document reads and writes.
    static QStringList readableContentTypes();
    static QStringList writableContentTypes();

    // Reads the regular file at `path` (see readDealFileBytes); a folder or another non-regular
    // file is a read error.
    static std::expected<DealFileDocument, FileError> read(const QString& path);
    // The bytes of the document's file.
    std::expected<QByteArray, FileError> fileWrapper() const;

private:
    static std::expected<DealFileDocument, FileError> readDocument(const QString& path);
};

} // namespace glimmox
