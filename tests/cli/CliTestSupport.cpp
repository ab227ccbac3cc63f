/*
 * Runs programs as child processes whose home and XDG folders point away from the user's, and
 * loads deal files and JSON output for tests to compare. runGlimmox supplies the path of the built
 * binary and hands over to runProgram, which takes its environment from sandboxedEnvironment;
 * fixtureDeal goes through fixtureBytes, and that through fixture. Problems are recorded with
 * EXPECT macros, which don't stop a helper, so it still returns a value and the calling test goes
 * on.
 */
#include "tests/cli/CliTestSupport.h"

#include "model/DealJson.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace glimmox::testing {

namespace {

// The folder of this test run that stands for the user's home and XDG folders.
// (A temporary folder is the user's alone, as a runtime folder must be.)
const QString& sandboxHome()
{
    // Function-local statics are built on the first call and destroyed at exit, so runs given no
    // home of their own share this folder, files left by earlier runs included.
    static const QTemporaryDir home;
    static const QString path = home.path();
    return path;
}

} // namespace

QProcessEnvironment sandboxedEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sandbox = home.isEmpty() ? sandboxHome() : home;
    for (const char* name :
         {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        environment.insert(QString::fromUtf8(name), sandbox);
    }
    return environment;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
                      const QString& folder, const QString& home)
{
    QProcess process;
    process.setProcessEnvironment(sandboxedEnvironment(home));
    if (!folder.isEmpty()) {
        process.setWorkingDirectory(folder);
    }
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
    process.write(input);
    // Closing the channel gives the child end of file; without it a program that reads standard
    // input to its end would hang until the timeout below.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed";
    ProgramRun run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.errorLines = run.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

ProgramRun runGlimmox(const QStringList& arguments, const QByteArray& input, const QString& folder,
                      const QString& home)
{
    return runProgram(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox"), arguments, input, folder,
                      home);
}

QString fixture(const char* name)
{
    return QStringLiteral(GLIMMOX_TEST_DATA_DIR "/deals/") + QString::fromUtf8(name);
}

QByteArray fixtureBytes(const char* name)
{
    QFile file(fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

Deal fixtureDeal(const char* name)
{
    const auto deal = decodeDealFile(fixtureBytes(name));
    EXPECT_TRUE(deal.has_value()) << name;
    // After a failed decode the failure is already recorded, and a default Deal lets the test
    // carry on.
    return deal.value_or(Deal{});
}

std::vector<nlohmann::ordered_json> jsonLines(const QByteArray& out)
{
    std::vector<nlohmann::ordered_json> lines;
    for (const QByteArray& line : out.split('\n')) {
        // Output that ends in a newline splits into a last empty piece, which the parser would
        // reject with an exception.
        if (!line.isEmpty()) {
            lines.push_back(nlohmann::ordered_json::parse(line.toStdString()));
        }
    }
    return lines;
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

} // namespace glimmox::testing
