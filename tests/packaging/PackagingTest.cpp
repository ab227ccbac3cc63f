// The desktop integration as a freedesktop desktop reads it: which files are deals, the
// icons the build renders, and the entries that point at both.
#include "store/DealFileManager.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <utility>

namespace glimmox {
namespace {

using namespace Qt::StringLiterals;

constexpr auto dealType = "application/x-glimmox-deal+json";

QString packagingFile(const QString& name)
{
    return QStringLiteral(GLIMMOX_PACKAGING_DIR "/") + name;
}

QString textOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// The MIME database of a system on which the package is installed: the system's own
// definitions and the deal type, merged by update-mime-database as a package's
// installation merges them, and the only data folder the process reads.
bool installDealTypeInto(const QTemporaryDir& system)
{
    const QString packages = system.filePath(u"mime/packages"_s);
    QDir().mkpath(packages);
    for (const QFileInfo& definition :
         QDir(u"/usr/share/mime/packages"_s).entryInfoList({u"*.xml"_s}, QDir::Files)) {
        QFile::copy(definition.filePath(), packages + u'/' + definition.fileName());
    }
    QFile::copy(packagingFile(u"org.glimmox.GlimmoxStarvelApp.mime.xml"_s),
                packages + u"/org.glimmox.GlimmoxStarvelApp.xml"_s);
    if (QProcess::execute(u"update-mime-database"_s, {system.filePath(u"mime"_s)}) != 0) {
        return false;
    }
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(system.filePath(u"home"_s)));
    return true;
}

TEST(Packaging, ADealFileIsADealAndOtherJsonStaysJson)
{
    if (QStandardPaths::findExecutable(u"update-mime-database"_s).isEmpty() ||
        !QFileInfo::exists(u"/usr/share/mime/packages/freedesktop.org.xml"_s)) {
        GTEST_SKIP() << "shared-mime-info is not installed";
    }
    QTemporaryDir system;
    ASSERT_TRUE(system.isValid());
    ASSERT_TRUE(installDealTypeInto(system));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString deal = folder.filePath(u"duplex.json"_s);
    ASSERT_TRUE(writeDealFile(deal, Deal{.name = u"Main St Duplex"_s, .purchasePrice = 300000})
                    .has_value());

    const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(deal);
    EXPECT_EQ(type.name(), QLatin1StringView(dealType));
    EXPECT_TRUE(type.inherits(u"application/json"_s));
    EXPECT_EQ(type.comment(), u"Glimmox Starvel deal"_s);

    const struct
    {
        const char* what;
        const char* bytes;
        const char* type;
    } cases[] = {
        {"plain JSON", R"({"name": "not a deal"})", "application/json"},
        {"only one of the two keys", R"({"purchasePrice": 1})", "application/json"},
        {"both keys in another order", R"({"holdPeriod": 5, "purchasePrice": 1})", dealType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mimes.mimeTypeForFile(writeFile(folder, u"file.json"_s, c.bytes)).name(),
                  QLatin1StringView(c.type));
    }
}

// What a GNOME desktop calls each file, through GIO (`gio info`, and `xdg-mime query
// filetype`, which asks GIO on GNOME), for the ways the deal type is installed: merged into
// the system's database as a package installs it, in a prefix of its own read before the
// system's (/usr/local/share before /usr/share), and in the user's own data folder. The
// last two are where a tie between two *.json globs goes the deal type's way.
class DesktopMimeTypes : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable(u"update-mime-database"_s).isEmpty() ||
            QStandardPaths::findExecutable(u"gio"_s).isEmpty() ||
            !QFileInfo::exists(u"/usr/share/mime/packages/freedesktop.org.xml"_s)) {
            return;
        }
        s_root = new QTemporaryDir;
        const auto build = [](const QString& data, bool system, bool deal) {
            const QString packages = s_root->filePath(data + u"/mime/packages"_s);
            QDir().mkpath(packages);
            if (system) {
                for (const QFileInfo& definition :
                     QDir(u"/usr/share/mime/packages"_s).entryInfoList({u"*.xml"_s}, QDir::Files)) {
                    QFile::copy(definition.filePath(), packages + u'/' + definition.fileName());
                }
            }
            if (deal) {
                QFile::copy(packagingFile(u"org.glimmox.GlimmoxStarvelApp.mime.xml"_s),
                            packages + u"/org.glimmox.GlimmoxStarvelApp.xml"_s);
            }
            return QProcess::execute(u"update-mime-database"_s,
                                     {s_root->filePath(data + u"/mime"_s)}) == 0;
        };
        s_ready = build(u"system"_s, true, false) && build(u"merged"_s, true, true) &&
                  build(u"own"_s, false, true);
    }
    static void TearDownTestSuite()
    {
        delete s_root;
        s_root = nullptr;
    }
    void SetUp() override
    {
        if (!s_ready) {
            GTEST_SKIP() << "shared-mime-info or GIO (libglib2.0-bin) is not installed";
        }
    }

    // The type `program` gives `file` when the desktop reads `dataDirs` and `dataHome`.
    static QString typeOf(const QString& program, const QString& file, const QString& dataDirs,
                          const QString& dataHome)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = s_root->filePath(u"home"_s);
        for (const auto& [name, value] :
             {std::pair(u"HOME"_s, home), std::pair(u"XDG_CONFIG_HOME"_s, home + u"/config"_s),
              std::pair(u"XDG_CACHE_HOME"_s, home + u"/cache"_s),
              std::pair(u"XDG_DATA_HOME"_s, dataHome), std::pair(u"XDG_DATA_DIRS"_s, dataDirs),
              std::pair(u"XDG_CURRENT_DESKTOP"_s, u"GNOME"_s),
              std::pair(u"GIO_USE_VFS"_s, u"local"_s)}) {
            environment.insert(name, value);
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        if (program == u"gio"_s) {
            process.start(u"gio"_s, {u"info"_s, u"-a"_s, u"standard::content-type"_s, file});
        } else {
            process.start(u"xdg-mime"_s, {u"query"_s, u"filetype"_s, file});
        }
        EXPECT_TRUE(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        const qsizetype colon = out.lastIndexOf(u"content-type: "_s);
        return colon < 0 ? out : out.mid(colon + 14).trimmed();
    }

    static inline QTemporaryDir* s_root = nullptr;
    static inline bool s_ready = false;
};

TEST_F(DesktopMimeTypes, OnlyDealFilesAreDeals)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString deal = folder.filePath(u"duplex.json"_s);
    ASSERT_TRUE(writeDealFile(deal, Deal{.name = u"Main St Duplex"_s, .purchasePrice = 300000})
                    .has_value());
    const struct
    {
        const char* what;
        QString file;
        const char* type;
    } files[] = {
        {"a deal file", deal, dealType},
        {"an npm manifest",
         writeFile(folder, u"package.json"_s,
                   R"({"name": "left-pad", "version": "1.3.0", "dependencies": {}})"),
         "application/json"},
        {"the smallest object", writeFile(folder, u"a.json"_s, R"({"a":1})"), "application/json"},
        {"only one of the two keys", writeFile(folder, u"price.json"_s, R"({"purchasePrice": 1})"),
         "application/json"},
    };
    const QString system = s_root->filePath(u"system"_s);
    const QString emptyHome = s_root->filePath(u"home/data"_s);
    const struct
    {
        const char* layout;
        QString dataDirs;
        QString dataHome;
    } layouts[] = {
        {"merged into the system's database", s_root->filePath(u"merged"_s), emptyHome},
        {"a prefix of its own before the system's", s_root->filePath(u"own"_s) + u':' + system,
         emptyHome},
        {"the user's data folder", system, s_root->filePath(u"own"_s)},
    };
    const bool xdgMime = !QStandardPaths::findExecutable(u"xdg-mime"_s).isEmpty();
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.layout);
        for (const auto& file : files) {
            SCOPED_TRACE(file.what);
            EXPECT_EQ(typeOf(u"gio"_s, file.file, layout.dataDirs, layout.dataHome),
                      QLatin1StringView(file.type));
            if (xdgMime) {
                EXPECT_EQ(typeOf(u"xdg-mime"_s, file.file, layout.dataDirs, layout.dataHome),
                          QLatin1StringView(file.type));
            }
        }
    }
}

TEST(Packaging, TheDesktopEntryAndTheAppStreamDataNameTheDealType)
{
    const QString mime = textOf(packagingFile(u"org.glimmox.GlimmoxStarvelApp.mime.xml"_s));
    EXPECT_TRUE(mime.contains(u"<mime-type type=\"%1\">"_s.arg(QLatin1StringView(dealType))));
    const QString entry = textOf(packagingFile(u"org.glimmox.GlimmoxStarvelApp.desktop"_s));
    EXPECT_TRUE(entry.contains(u"\nMimeType=%1;\n"_s.arg(QLatin1StringView(dealType))));
    const QString metainfo = textOf(packagingFile(u"org.glimmox.GlimmoxStarvelApp.metainfo.xml"_s));
    EXPECT_TRUE(metainfo.contains(u"<mediatype>%1</mediatype>"_s.arg(QLatin1StringView(dealType))));
    // Both programs' entries name the icon the build installs, and both AppStream files
    // the licence of LICENSE.
    for (const QString& program : {u"GlimmoxStarvelApp"_s, u"GlimmoxStarvel"_s}) {
        SCOPED_TRACE(program.toStdString());
        EXPECT_TRUE(textOf(packagingFile(u"org.glimmox.%1.desktop"_s.arg(program)))
                        .contains(u"\nIcon=org.glimmox.GlimmoxStarvelApp\n"_s));
        EXPECT_TRUE(textOf(packagingFile(u"org.glimmox.%1.metainfo.xml"_s.arg(program)))
                        .contains(u"<project_license>MIT</project_license>"_s));
    }
    EXPECT_TRUE(
        textOf(QStringLiteral(GLIMMOX_PACKAGING_DIR "/../LICENSE")).startsWith(u"MIT License"_s));
    // The newest release the AppStream data names is the version the build carries.
    for (const QString& program : {u"GlimmoxStarvelApp"_s, u"GlimmoxStarvel"_s}) {
        EXPECT_TRUE(
            textOf(packagingFile(u"org.glimmox.%1.metainfo.xml"_s.arg(program)))
                .contains(u"<releases>\n    <release version=\"" GLIMMOX_PROJECT_VERSION "\""_s))
            << program.toStdString();
    }
}

// A file manager hands the full application every selected deal at once (%F, not one
// process per file as %f asks for), and a software centre finds each program by the binary
// it installs, and shows no address that leads nowhere.
TEST(Packaging, TheEntriesOpenEveryFileAndTheAppStreamDataListTheBinaries)
{
    EXPECT_TRUE(textOf(packagingFile(u"org.glimmox.GlimmoxStarvelApp.desktop"_s))
                    .contains(u"\nExec=GlimmoxStarvelApp %F\n"_s));
    const struct
    {
        const char* program;
        QStringList binaries;
    } components[] = {
        {"GlimmoxStarvelApp", {u"GlimmoxStarvelApp"_s, u"glimmox"_s}},
        {"GlimmoxStarvel", {u"GlimmoxStarvel"_s}},
    };
    for (const auto& component : components) {
        SCOPED_TRACE(component.program);
        const QString metainfo = textOf(packagingFile(
            u"org.glimmox.%1.metainfo.xml"_s.arg(QLatin1StringView(component.program))));
        for (const QString& binary : component.binaries) {
            EXPECT_TRUE(metainfo.contains(u"<binary>%1</binary>"_s.arg(binary)))
                << binary.toStdString();
        }
        EXPECT_FALSE(metainfo.contains(u"example."_s));
        EXPECT_FALSE(metainfo.contains(u"localhost"_s));
    }
}

TEST(Packaging, TheBuildRendersTheIconInEveryHicolorSize)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const QImage icon(
            QStringLiteral(GLIMMOX_ICON_DIR "/%1x%1/apps/org.glimmox.GlimmoxStarvelApp.png")
                .arg(size));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        // The purple tile, opaque just inside its edge, transparent in the very corner.
        const QColor tile = icon.pixelColor(size / 8, size / 2);
        EXPECT_EQ(tile.alpha(), 255);
        EXPECT_GT(tile.red(), tile.green());
        EXPECT_GT(tile.blue(), tile.green());
        EXPECT_LT(icon.pixelColor(0, 0).alpha(), 128);
    }
}

// glimmox loads its PDF commands from a module it finds relative to itself: once installed,
// in the library folder, not next to the program as in the build tree.
TEST(Packaging, TheInstalledGlimmoxWritesItsPdfsThroughItsDocumentModule)
{
    const QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(
        QStringLiteral(GLIMMOX_CMAKE_COMMAND),
        {u"--install"_s, QStringLiteral(GLIMMOX_BINARY_DIR), u"--prefix"_s, prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString glimmox = prefix.filePath(u"bin/glimmox"_s);
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, prefix.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, prefix.path());
        process.setProcessEnvironment(environment);
        process.start(glimmox, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::pair(process.exitCode(), process.readAllStandardError());
    };
    // The example deals are installed in the data folder, each a deal that analyses.
    const QFileInfoList examples = QDir(prefix.filePath(u"share/glimmox-starvel/examples"_s))
                                       .entryInfoList({u"*.json"_s}, QDir::Files, QDir::Name);
    QStringList exampleFiles;
    for (const QFileInfo& example : examples) {
        exampleFiles.append(example.absoluteFilePath());
    }
    EXPECT_EQ(exampleFiles.size(), QDir(QStringLiteral(GLIMMOX_PACKAGING_DIR "/../assets/examples"))
                                       .entryList({u"*.json"_s}, QDir::Files)
                                       .size());
    EXPECT_FALSE(exampleFiles.isEmpty());
    {
        const auto [status, errors] = run(QStringList{u"analyze"_s} + exampleFiles);
        EXPECT_EQ(status, 0) << errors.toStdString();
    }

    const QString deal = QStringLiteral(GLIMMOX_DEAL_FIXTURE);
    for (const QString& command : {u"export-pdf"_s, u"report"_s}) {
        SCOPED_TRACE(command.toStdString());
        const QString out = prefix.filePath(command + u".pdf"_s);
        const auto [status, errors] = run({command, out, deal});
        EXPECT_EQ(status, 0) << errors.toStdString();
        EXPECT_TRUE(textOf(out).startsWith(u"%PDF-"_s));
    }

    // Without the module the command fails with one line that says so, and writes nothing.
    const QString module = [&] {
        for (const QString& folder : {u"lib"_s, u"lib64"_s, u"lib/x86_64-linux-gnu"_s}) {
            const QString path = prefix.filePath(folder + u"/glimmox/glimmox-documents.so"_s);
            if (QFileInfo::exists(path)) {
                return path;
            }
        }
        return QString();
    }();
    ASSERT_FALSE(module.isEmpty()) << "the module is not installed in a library folder";
    ASSERT_TRUE(QFile::remove(module));
    const QString out = prefix.filePath(u"missing.pdf"_s);
    const auto [status, errors] = run({u"export-pdf"_s, out, deal});
    EXPECT_EQ(status, 2);
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("document module")) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    // Every other command runs without it.
    EXPECT_EQ(run({u"analyze"_s, deal}).first, 0);
}

// The workbook writer and the OpenSSL library it brings are loaded by the first workbook: a
// window program that links them pays for their relocations at every start.
TEST(Packaging, TheWindowProgramsStartWithoutTheWorkbookWriter)
{
    const QString ldd = QStandardPaths::findExecutable(u"ldd"_s);
    if (ldd.isEmpty()) {
        GTEST_SKIP() << "no ldd on this system";
    }
    for (const char* program : {"/app/GlimmoxStarvelApp", "/compact/GlimmoxStarvel"}) {
        SCOPED_TRACE(program);
        QProcess listing;
        listing.start(ldd, {QStringLiteral(GLIMMOX_BINARY_DIR) + QLatin1StringView(program)});
        ASSERT_TRUE(listing.waitForFinished(60000));
        const QString libraries = QString::fromLocal8Bit(listing.readAllStandardOutput());
        ASSERT_TRUE(libraries.contains(u"libQt6Widgets"_s)) << libraries.toStdString();
        for (const char* name : {"libxlsxwriter", "libcrypto", "libminizip"}) {
            EXPECT_FALSE(libraries.contains(QLatin1StringView(name))) << name;
        }
    }
}

// The Debian package as `cpack -G DEB` makes it from this build: unpacked into a temporary
// root, as dpkg would install it under /usr, its glimmox reports the project's version and
// writes a PDF through its module, and its application starts on the offscreen platform,
// opens a deal into a library of its own (which needs the SQLite driver the package
// depends on) and ends on SIGTERM as Quit does.
TEST(DebianPackage, InstallsUnderUsrAndItsProgramsRun)
{
    if (QStandardPaths::findExecutable(u"dpkg-deb"_s).isEmpty() ||
        QStandardPaths::findExecutable(u"dpkg-shlibdeps"_s).isEmpty()) {
        GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed";
    }
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const auto run = [&](const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment =
                             QProcessEnvironment::systemEnvironment()) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work.path());
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(300000)) << program.toStdString();
        return std::pair(process.exitCode(),
                         process.readAllStandardOutput() + process.readAllStandardError());
    };
    const auto [packed, packing] = run(QStringLiteral(GLIMMOX_CPACK_COMMAND),
                                       {u"-G"_s, u"DEB"_s, u"--config"_s,
                                        QStringLiteral(GLIMMOX_BINARY_DIR "/CPackConfig.cmake"),
                                        u"-B"_s, work.filePath(u"out"_s)});
    ASSERT_EQ(packed, 0) << packing.toStdString();
    const QString package = work.filePath(u"out/glimmox-starvel_" GLIMMOX_PROJECT_VERSION "_"_s);
    const QStringList debs =
        QDir(work.filePath(u"out"_s)).entryList({u"glimmox-starvel_*.deb"_s}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << packing.toStdString();
    const QString deb = work.filePath(u"out/"_s + debs.first());
    EXPECT_TRUE(deb.startsWith(package)) << deb.toStdString();

    // What dpkg-shlibdeps cannot see: the Qt plugin that reads the library and the workbook
    // writer, which the programs load when they first need them.
    const auto [fielded, depends] = run(u"dpkg-deb"_s, {u"-f"_s, deb, u"Depends"_s});
    ASSERT_EQ(fielded, 0);
    for (const char* dependency :
         {"libqt6sql6-sqlite", "libxlsxwriter4", "libqt6widgets6", "libc6"}) {
        EXPECT_TRUE(depends.contains(dependency)) << depends.toStdString();
    }

    const QString root = work.filePath(u"root"_s);
    ASSERT_EQ(run(u"dpkg-deb"_s, {u"-x"_s, deb, root}).first, 0);
    for (const char* file :
         {"usr/bin/GlimmoxStarvelApp", "usr/bin/GlimmoxStarvel", "usr/bin/glimmox",
          "usr/share/man/man1/glimmox.1.gz", "usr/share/bash-completion/completions/glimmox",
          "usr/share/doc/glimmox-starvel/copyright", "usr/share/doc/glimmox-starvel/guide.md",
          "usr/share/mime/packages/org.glimmox.GlimmoxStarvelApp.xml",
          "usr/share/applications/org.glimmox.GlimmoxStarvelApp.desktop"}) {
        EXPECT_TRUE(QFileInfo(root + u'/' + QLatin1StringView(file)).isFile()) << file;
    }
    EXPECT_TRUE(
        textOf(root + u"/usr/share/doc/glimmox-starvel/copyright"_s).startsWith(u"MIT License"_s));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = work.filePath(u"home"_s);
    QDir().mkpath(home + u"/run"_s);
    QFile::setPermissions(home + u"/run"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const auto& [name, value] :
         {std::pair(u"HOME"_s, home), std::pair(u"XDG_DATA_HOME"_s, home + u"/data"_s),
          std::pair(u"XDG_CONFIG_HOME"_s, home + u"/config"_s),
          std::pair(u"XDG_CACHE_HOME"_s, home + u"/cache"_s),
          std::pair(u"XDG_RUNTIME_DIR"_s, home + u"/run"_s),
          std::pair(u"QT_QPA_PLATFORM"_s, u"offscreen"_s)}) {
        environment.insert(name, value);
    }
    const auto [versioned, version] =
        run(root + u"/usr/bin/glimmox"_s, {u"--version"_s}, environment);
    EXPECT_EQ(versioned, 0);
    EXPECT_EQ(version, QByteArrayLiteral("glimmox " GLIMMOX_PROJECT_VERSION "\n"));
    const QString pdf = work.filePath(u"deal.pdf"_s);
    EXPECT_EQ(run(root + u"/usr/bin/glimmox"_s,
                  {u"report"_s, pdf, QStringLiteral(GLIMMOX_DEAL_FIXTURE)}, environment)
                  .first,
              0);
    EXPECT_TRUE(textOf(pdf).startsWith(u"%PDF-"_s));

    QProcess application;
    application.setProcessEnvironment(environment);
    application.setProcessChannelMode(QProcess::MergedChannels);
    application.start(root + u"/usr/bin/GlimmoxStarvelApp"_s,
                      {QStringLiteral(GLIMMOX_DEAL_FIXTURE)});
    ASSERT_TRUE(application.waitForStarted(60000));
    // The deal reaches the library once the window has opened it: first into its log.
    const QString library = home + u"/data/Glimmox/GlimmoxStarvelApp/Deal Library.sqlite"_s;
    const auto libraryHolds = [&](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("Oak Street Duplex");
    };
    for (int wait = 0; wait < 600 && !libraryHolds(library) && !libraryHolds(library + u"-wal"_s) &&
                       application.state() == QProcess::Running;
         ++wait) {
        application.waitForFinished(100);
    }
    ASSERT_EQ(application.state(), QProcess::Running) << application.readAll().toStdString();
    application.terminate();
    ASSERT_TRUE(application.waitForFinished(60000));
    EXPECT_EQ(application.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(application.exitCode(), 0) << application.readAll().toStdString();
    EXPECT_TRUE(libraryHolds(library));
}

} // namespace
} // namespace glimmox
