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
    EXPECT_EQ(exampleFiles.size(), 3);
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

} // namespace
} // namespace glimmox
