/*
 * Connects the file panels with the reading and writing of deal files. The choosing methods ask
 * the installed FileChooser for a location and return it as an absolute path, with a cancelled
 * panel reported as an error of its own. Opening goes from readDealFile through
 * DealFileDocument::read to the bounded byte readers and the JSON decoder, and the failures on the
 * way become FileErrors under the read or decode domain. Saving encodes the deal first and then
 * hands the bytes to writeFileAtomically, which the CSV export uses too. The manager's only state
 * is the chooser, which is never null.
 */
#include "store/DealFileManager.h"

#include "model/DealJson.h"
#include "model/PlatformFiles.h"
#include "store/DealExports.h"
#include "store/RecentFiles.h"

#include <algorithm>
#include <exception>
#include <new>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace glimmox {

namespace {

QString jsonFilter()
{
    return DealFileManager::tr("JSON files (*.json)");
}

QString csvFilter()
{
    return DealFileManager::tr("CSV files (*.csv)");
}

// The Open command's panel: deal files, and JSON Lines files holding many.
QString dealFilesFilter()
{
    return DealFileManager::tr("Deal files (*.json *.jsonl)");
}

QString importFilter()
{
    return DealFileManager::tr("CSV or JSON Lines files (*.csv *.jsonl)");
}

QString jsonLinesFilter()
{
    return DealFileManager::tr("JSON Lines files (*.jsonl)");
}

QString libraryFilter()
{
    return DealFileManager::tr("SQLite databases (*.sqlite)");
}

QString pdfFilter()
{
    return DealFileManager::tr("PDF files (*.pdf)");
}

// The panels' titles are English in the header; these marks put them in the catalog.
[[maybe_unused]] constexpr const char* panelTitles[] = {
    QT_TRANSLATE_NOOP("glimmox::DealFileManager", "Save Deal"),
    QT_TRANSLATE_NOOP("glimmox::DealFileManager", "Open Deal"),
    QT_TRANSLATE_NOOP("glimmox::DealFileManager", "Export to CSV"),
    QT_TRANSLATE_NOOP("glimmox::DealFileManager", "Export to PDF"),
    QT_TRANSLATE_NOOP("glimmox::DealFileManager", "Import Deals from CSV"),
    QT_TRANSLATE_NOOP("glimmox::DealFileManager", "Back Up Library"),
    QT_TRANSLATE_NOOP("glimmox::DealFileManager", "Export Library"),
};

// The title is looked up by its text, so it must match an entry of panelTitles exactly; one that
// is not in the catalog is shown in English. The UTF-8 buffer is a temporary that lives until tr()
// has returned.
QString panelTitle(const char16_t* title)
{
    return DealFileManager::tr(QString::fromUtf16(title).toUtf8().constData());
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

FileError fileError(const char16_t* domain, int code, const QString& description)
{
    return {QString::fromUtf16(domain), code, description};
}

// Reads the error the file holds at this moment, so it has to be called before any further
// operation on the file replaces that error.
FileError writeError(const QString& path, const QFileDevice& file)
{
    return fileError(
        writeErrorDomain, static_cast<int>(file.error()),
        DealFileManager::tr("Could not write \"%1\": %2").arg(shownPath(path), file.errorString()));
}

// For targets turned down before a file is opened, so there is no device to ask; the code is fixed
// at OpenError and the reason comes from the caller.
FileError refusedTarget(const QString& path, const QString& why)
{
    return fileError(writeErrorDomain, QFileDevice::OpenError,
                     DealFileManager::tr("Could not write \"%1\": %2").arg(shownPath(path), why));
}

QString tooLarge(qint64 size)
{
    return DealFileManager::tr("The file is too large to be a deal file (%1 bytes; at most %2)")
        .arg(size)
        .arg(maxDealFileSize);
}

// A deal name for a message: a name of megabytes must not end up in an alert.
QString shownName(const Deal& deal)
{
    // Counted in UTF-16 units: a name of 60 is shown whole, one of 61 as its first 60 and an
    // ellipsis.
    constexpr qsizetype limit = 60;
    const QString name = deal.name.isEmpty() ? DealFileManager::tr("Untitled Deal") : deal.name;
    return name.size() > limit ? name.left(limit) + QStringLiteral("\u2026") : name;
}

// A relative path is resolved against the working directory at the time of the call, so later
// changes of that directory do not matter. "." and ".." are removed from the text alone, symbolic
// links are not followed, and the file need not exist.
QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The chooser until the application installs its own: a program without panels (the
// command line, a test) declines every one, as a user who cancels would.
class DecliningFileChooser final : public FileChooser
{
public:
    std::optional<QString> chooseSaveLocation(const QString&, const QString&, const QString&,
                                              const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseOpenLocation(const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

} // namespace

DealFileManager& DealFileManager::shared()
{
    // The instance is created on first use, which C++ makes safe between threads, and never
    // deleted, so it can still be used while other static objects are destroyed at exit.
    static DealFileManager* const instance = new DealFileManager;
    return *instance;
}

DealFileManager::DealFileManager()
    : m_chooser(std::make_shared<DecliningFileChooser>())
{
}

void DealFileManager::setFileChooser(std::shared_ptr<FileChooser> chooser)
{
    // A null chooser brings back the declining one. This keeps m_chooser non-null, which the
    // methods that dereference it without a check rely on.
    m_chooser = chooser ? std::move(chooser) : std::make_shared<DecliningFileChooser>();
}

FileChooser& DealFileManager::fileChooser() const
{
    // The manager shares ownership, so the reference may dangle once setFileChooser has put in
    // another chooser, unless the caller keeps the old one alive.
    return *m_chooser;
}

QString DealFileManager::proposedFileName(const Deal& deal)
{
    QString name = deal.name.isEmpty() ? DealFileManager::tr("Untitled Deal") : deal.name;
    // Both separators are replaced on every platform, or the name would point into a folder: "5/8
    // Main" is proposed as "5-8 Main.json".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return name + QStringLiteral(".json");
}

// On success the result is the absolute path written. Cancelling and a failed write both come back
// as errors, told apart by the FileError.
std::expected<QString, FileError> DealFileManager::saveDealToFile(const Deal& deal)
{
    const std::optional<QString> location = m_chooser->chooseSaveLocation(
        panelTitle(saveDealTitle), proposedFileName(deal), jsonFilter(), QStringLiteral("json"));
    if (!location) {
        return std::unexpected(saveCancelledError());
    }
    const QString path = absolutePath(*location);
    if (auto written = writeDealFile(path, deal); !written) {
        return std::unexpected(written.error());
    }
    // Added only after the write succeeded, so a failed save does not enter the recent files.
    RecentFiles::add(path);
    return path;
}

// Joins chooseDealToOpen and readDealFile for callers that want the deal at once. The path is
// returned as well, so that the caller can make it the current file.
std::expected<std::pair<Deal, QString>, FileError> DealFileManager::loadDealFromFile()
{
    const std::expected<QString, FileError> path = chooseDealToOpen();
    if (!path) {
        return std::unexpected(path.error());
    }
    std::expected<Deal, FileError> deal = readDealFile(*path);
    if (!deal) {
        return std::unexpected(deal.error());
    }
    // As when saving, a file is remembered only once it has proved to be a readable deal file.
    RecentFiles::add(*path);
    return std::pair{std::move(*deal), *path};
}

// Only asks for the path: the file is neither read nor added to the recent files, which is left to
// the caller.
std::expected<QString, FileError> DealFileManager::chooseDealToOpen()
{
    const std::optional<QString> location =
        m_chooser->chooseOpenLocation(panelTitle(openDealTitle), jsonFilter());
    if (!location) {
        return std::unexpected(openCancelledError());
    }
    return absolutePath(*location);
}

std::expected<QStringList, FileError> DealFileManager::chooseDealFilesToOpen()
{
    QStringList chosen =
        m_chooser->chooseOpenLocations(panelTitle(openDealTitle), dealFilesFilter());
    // With several files there is no optional to test, so an empty list stands for a cancelled
    // panel.
    if (chosen.isEmpty()) {
        return std::unexpected(openCancelledError());
    }
    for (QString& path : chosen) {
        path = absolutePath(path);
    }
    return chosen;
}

std::expected<QString, FileError> DealFileManager::chooseCsvToImport()
{
    const std::optional<QString> location =
        m_chooser->chooseOpenLocation(panelTitle(importCsvTitle), importFilter());
    if (!location) {
        return std::unexpected(openCancelledError());
    }
    return absolutePath(*location);
}

// Returns the place only and writes nothing there. A cancelled panel gives the export's error, as
// in chooseLibraryExportLocation, because the user was saving and not opening.
std::expected<QString, FileError> DealFileManager::chooseLibraryBackupLocation()
{
    const std::optional<QString> location = m_chooser->chooseSaveLocation(
        panelTitle(backUpLibraryTitle), QString::fromUtf16(libraryBackupFileName), libraryFilter(),
        QStringLiteral("sqlite"));
    if (!location) {
        return std::unexpected(exportCancelledError());
    }
    return absolutePath(*location);
}

std::expected<QString, FileError> DealFileManager::chooseLibraryExportLocation()
{
    const std::optional<QString> location = m_chooser->chooseSaveLocation(
        panelTitle(exportLibraryTitle), QString::fromUtf16(libraryExportFileName),
        jsonLinesFilter(), QStringLiteral("jsonl"));
    if (!location) {
        return std::unexpected(exportCancelledError());
    }
    return absolutePath(*location);
}

// A cancelled panel is an empty optional here and not an error; exportToCSV turns it into
// exportCancelledError.
std::optional<QString> DealFileManager::chooseExportLocation(ExportFormat format) const
{
    const bool pdf = format == ExportFormat::pdf;
    const std::optional<QString> location = m_chooser->chooseSaveLocation(
        panelTitle(pdf ? exportPdfTitle : exportCsvTitle),
        QString::fromUtf16(pdf ? pdfFileName : csvFileName), pdf ? pdfFilter() : csvFilter(),
        pdf ? QStringLiteral("pdf") : QStringLiteral("csv"));
    if (!location) {
        return std::nullopt;
    }
    return absolutePath(*location);
}

std::expected<QString, FileError> DealFileManager::exportToCSV(const QList<Deal>& deals)
{
    const std::optional<QString> path = chooseExportLocation(ExportFormat::csv);
    if (!path) {
        return std::unexpected(exportCancelledError());
    }
    // Uses the default locale and time zone of writeCsvFile, so the created dates follow the
    // system's zone. The exported file is not added to the recent files.
    if (auto written = writeCsvFile(*path, deals); !written) {
        return std::unexpected(written.error());
    }
    return *path;
}

// exportToPDF is with the PDF export, so that programs that never write a PDF do not load
// the PDF libraries.

std::expected<Deal, FileError> readDealFile(const QString& path)
{
    std::expected<DealFileDocument, FileError> document = DealFileDocument::read(path);
    if (!document) {
        return std::unexpected(document.error());
    }
    Deal deal = std::move(document->deal);
    // Set after decoding, so the path the deal was read from replaces whatever filePath the
    // decoder left.
    deal.filePath = absolutePath(path);
    return deal;
}

std::expected<void, FileError> writeDealFile(const QString& path, const Deal& deal)
{
    // Encoding comes before the target is touched, so a deal that cannot be encoded leaves the
    // existing file as it was.
    const std::expected<QByteArray, FileError> bytes = DealFileDocument{deal}.fileWrapper();
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return writeFileAtomically(path, *bytes);
}

// The kind of the target decides the way: a missing or regular file goes through a temporary file
// that replaces it on commit, a character device or FIFO gets the bytes as a stream, and the other
// kinds are refused. Only the first way is atomic; a stream that fails halfway may already have
// passed on some bytes.
std::expected<void, FileError> writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    using platform::PathKind;
    const platform::PathStatus target = platform::pathStatus(path);
    switch (target.kind) {
    case PathKind::missing:
    case PathKind::regularFile:
    case PathKind::inaccessible: // the temporary file's creation says why
        break;
    case PathKind::folder:
        return std::unexpected(refusedTarget(path, DealFileManager::tr("it is a folder")));
    case PathKind::symlinkLoop:
        return std::unexpected(refusedTarget(path, target.reason));
    case PathKind::characterDevice:
    case PathKind::fifo:
        // A device or a pipe takes the bytes as a stream: replacing it by a regular file
        // would lose what it is (and, for /dev/null, break the whole machine).
        if (auto written = platform::writeToStream(path, bytes); !written) {
            return std::unexpected(fileError(writeErrorDomain, QFileDevice::WriteError,
                                             DealFileManager::tr("Could not write \"%1\": %2")
                                                 .arg(shownPath(path), written.error())));
        }
        // Returns before the QSaveFile below, which would put a regular file in place of the
        // device or pipe.
        return {};
    case PathKind::blockDevice:
    case PathKind::socket:
    case PathKind::otherKind:
        return std::unexpected(refusedTarget(
            path, DealFileManager::tr("it is %1, not a regular file, and is left as it is")
                      .arg(platform::kindName(target.kind))));
    }
    // Unbuffered, so a short write (a full disk, a file-size limit) is seen here: through
    // QSaveFile's buffer it would be lost at commit and a truncated file would replace the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return std::unexpected(writeError(path, file));
    }
    // A negative count is an error the file can describe. A smaller count than asked for may come
    // without one, so the message gives the numbers itself: 4096 written of 10000 is reported as
    // "only 4096 of 10000 bytes".
    if (const qint64 written = file.write(bytes); written != bytes.size()) {
        // Built before cancelWriting(), which sets an error of its own on the file and would hide
        // the real reason.
        const FileError error =
            written < 0
                ? writeError(path, file)
                : fileError(writeErrorDomain, QFileDevice::WriteError,
                            DealFileManager::tr(
                                "Could not write \"%1\": only %2 of %3 bytes could be written "
                                "(the disk may be full)")
                                .arg(shownPath(path))
                                .arg(written)
                                .arg(bytes.size()));
        file.cancelWriting();
        return std::unexpected(error);
    }
    // Until this succeeds the old file is untouched. On each earlier return the destructor of
    // QSaveFile discards the temporary file.
    if (!file.commit()) {
        return std::unexpected(writeError(path, file));
    }
    return {};
}

// Reads from the device's current position to its end and needs the device to be open already. The
// limit is checked on the bytes received and not on the reported size, so it also holds for pipes
// and for files that grow while they are read.
std::expected<QByteArray, QString> readDealFileBytes(QFileDevice& device)
{
    try {
        QByteArray bytes;
        constexpr qsizetype chunk = 64 * 1024;
        // The loop may collect one byte more than the limit, which is how an input that is too
        // large shows itself. An input of exactly maxDealFileSize bytes asks for one more, gets
        // none and is accepted.
        while (bytes.size() <= maxDealFileSize) {
            // QIODevice::read allocates what it is asked for: a file is asked for what is left
            // of it (and one byte more, to see the end), a pipe for a chunk.
            const qsizetype wanted = maxDealFileSize + 1 - bytes.size();
            // For a file of 10 bytes at position 0 this is 11: the first read returns the 10
            // bytes, the next asks for 1, gets nothing and ends the loop. The max() keeps the
            // request at 1 or more if the file has shrunk below the position.
            const qsizetype left = device.isSequential()
                                       ? chunk
                                       : std::max<qint64>(device.size() - device.pos(), 0) + 1;
            const QByteArray part = device.read(std::min(left, wanted));
            // An empty read means either the end or a failure, and only the device's error tells
            // which. Without the check, a file that failed halfway would pass as a complete
            // shorter one.
            if (part.isEmpty()) {
                if (device.error() != QFileDevice::NoError) {
                    return std::unexpected(DealFileManager::tr("Cannot read the file: ") +
                                           device.errorString());
                }
                break;
            }
            bytes += part;
        }
        if (bytes.size() > maxDealFileSize) {
            return std::unexpected(
                DealFileManager::tr("The input is too large to be a deal file (more than %1 bytes)")
                    .arg(maxDealFileSize));
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::unexpected(DealFileManager::tr("There is not enough memory to read the file"));
    }
}

// Fills the caller's buffer and returns the bare reason, without the path; readDocument puts the
// path around it. Callers should use the buffer only after a success.
std::expected<void, QString> readDealFileInto(const QString& path, QByteArray& buffer)
{
    using platform::PathKind;
    using Outcome = platform::SmallFileRead::Outcome;
    try {
        const platform::SmallFileRead read = platform::readSmallFile(path, maxDealFileSize, buffer);
        switch (read.outcome) {
        case Outcome::read:
            return {};
        case Outcome::tooLarge:
            return std::unexpected(tooLarge(read.status.size));
        case Outcome::openFailed:
            return std::unexpected(DealFileManager::tr("Cannot open the file: ") + read.reason);
        case Outcome::readFailed:
            return std::unexpected(DealFileManager::tr("Cannot read the file: ") + read.reason);
        case Outcome::grew:
            return std::unexpected(
                DealFileManager::tr("The input is too large to be a deal file (more than %1 bytes)")
                    .arg(maxDealFileSize));
        // Nothing was read because of what the path is, so the switch on its kind below gives the
        // reason.
        case Outcome::notRead:
            break;
        }
        const platform::PathStatus& status = read.status;
        switch (status.kind) {
        case PathKind::missing:
            return std::unexpected(DealFileManager::tr("No such file"));
        case PathKind::inaccessible:
            return std::unexpected(DealFileManager::tr("Cannot open the file: ") + status.reason);
        case PathKind::symlinkLoop:
            return std::unexpected(DealFileManager::tr("Cannot follow the path: ") + status.reason);
        case PathKind::folder:
            return std::unexpected(DealFileManager::tr("This is a folder, not a deal file"));
        default:
            // Reading a FIFO or a device could wait for ever or never end.
            return std::unexpected(DealFileManager::tr("This is %1, not a deal file")
                                       .arg(platform::kindName(status.kind)));
        }
    } catch (const std::bad_alloc&) {
        // Releases what the failed attempt may have left in the buffer before the message, which
        // itself needs memory, is built.
        buffer.clear();
        return std::unexpected(DealFileManager::tr("There is not enough memory to read the file"));
    }
}

// The same read with a buffer of its own for callers that need the bytes only once; the reason for
// a failure is passed on unchanged.
std::expected<QByteArray, QString> readDealFileBytes(const QString& path)
{
    QByteArray bytes;
    if (auto read = readDealFileInto(path, bytes); !read) {
        return std::unexpected(read.error());
    }
    return bytes;
}

QStringList DealFileDocument::readableContentTypes()
{
    return {QStringLiteral("application/json")};
}

QStringList DealFileDocument::writableContentTypes()
{
    // A deal file is written in the same type it is read in, so a type added to the readable ones
    // is also offered for writing.
    return readableContentTypes();
}

std::expected<DealFileDocument, FileError> DealFileDocument::read(const QString& path)
{
    // The boundary of every deal file the application opens: nothing thrown below gets past it.
    try {
        // bad_alloc is itself a std::exception, so its handler has to come first; behind the
        // general one it would never be reached.
        return readDocument(path);
    } catch (const std::bad_alloc&) {
        return std::unexpected(
            fileError(readErrorDomain, QFileDevice::ReadError,
                      DealFileManager::tr("Could not read \"%1\": there is not enough memory")
                          .arg(shownPath(path))));
    } catch (const std::exception& error) {
        return std::unexpected(
            fileError(readErrorDomain, QFileDevice::ReadError,
                      DealFileManager::tr("Could not read \"%1\": %2")
                          .arg(shownPath(path), QString::fromLocal8Bit(error.what()))));
    }
}

// Two stages with separate error domains, so a caller can tell a file that could not be read from
// one that was read but holds no deal. May throw, so it is called through read().
std::expected<DealFileDocument, FileError> DealFileDocument::readDocument(const QString& path)
{
    const std::expected<QByteArray, QString> bytes = readDealFileBytes(path);
    if (!bytes) {
        return std::unexpected(fileError(
            readErrorDomain, QFileDevice::ReadError,
            DealFileManager::tr("Could not read \"%1\": %2").arg(shownPath(path), bytes.error())));
    }
    std::expected<Deal, QString> deal = decodeDealFile(*bytes);
    if (!deal) {
        // Names the file without its folder, while the read error above shows the whole path. The
        // decoder's reason follows.
        return std::unexpected(fileError(decodeErrorDomain, 1,
                                         DealFileManager::tr("\"%1\" is not a deal file: %2")
                                             .arg(QFileInfo(path).fileName(), deal.error())));
    }
    return DealFileDocument{std::move(*deal)};
}

// Gives the bytes of the file without writing them. The message on failure names the deal and not
// a path, since no path is known here.
std::expected<QByteArray, FileError> DealFileDocument::fileWrapper() const
{
    std::expected<QByteArray, QString> bytes = encodeDealFile(deal);
    if (!bytes) {
        return std::unexpected(fileError(
            encodeErrorDomain, 1,
            DealFileManager::tr("Could not save \"%1\". %2").arg(shownName(deal), bytes.error())));
    }
    // The local result has another error type than the return type, so the bytes are moved out
    // explicitly; returning `*bytes` would copy the QByteArray handle.
    return std::move(*bytes);
}

} // namespace glimmox
