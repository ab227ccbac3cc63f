#pragma once

#include "model/Deal.h"

#include <nlohmann/json.hpp>
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// What the tests of glimmox share: running it (or another program) as a user would, the deal
// files of tests/cli/deals, and reading its JSON lines.
namespace glimmox::testing {

// A finished run of a program: its exit code, standard output and standard error.
struct ProgramRun
{
    int exitCode = -1;
    QByteArray out;
    QString errors;
    // The lines of standard error, empty ones left out.
    QStringList errorLines;
};

// This process's environment with HOME and the XDG folders pointing at `home`, or when none
// is given at a temporary folder of this test run, so that nothing a program run in it writes
// lands in the user's settings or data.
QProcessEnvironment sandboxedEnvironment(const QString& home = {});

// Runs `program` with `input` on its standard input, in `folder` when given, and waits for it
// to end (two minutes at the most), in sandboxedEnvironment(home).
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QByteArray& input = {}, const QString& folder = {},
                      const QString& home = {});

// runProgram of the glimmox this build made.
ProgramRun runGlimmox(const QStringList& arguments, const QByteArray& input = {},
                      const QString& folder = {}, const QString& home = {});

// The path of tests/cli/deals/NAME, its bytes, and the deal it holds.
QString fixture(const char* name);
QByteArray fixtureBytes(const char* name);
Deal fixtureDeal(const char* name);

// Each non-empty line of `out` parsed as JSON, and an object's keys in their order.
std::vector<nlohmann::ordered_json> jsonLines(const QByteArray& out);
std::vector<std::string> keysOf(const nlohmann::ordered_json& object);

} // namespace glimmox::testing
