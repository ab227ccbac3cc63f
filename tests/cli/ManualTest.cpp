// glimmox's manual page and bash completion, as the build writes them from the command table:
// every command and option in the page, which roff sets without a warning, and the words
// bash offers where a user presses Tab.
#include "cli/CommandTable.h"
#include "cli/DecisionReport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace glimmox::cli {
namespace {

using namespace Qt::StringLiterals;

QByteArray built(const char* path)
{
    QFile file(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/") + QLatin1StringView(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

// How roff markup writes an option's name.
QByteArray roffName(QLatin1StringView name)
{
    return QByteArray(name.data(), name.size()).replace("-", "\\-");
}

TEST(Manual, ThePageHasASectionPerCommandWithEveryOption)
{
    const QByteArray page = built("glimmox.1");
    EXPECT_TRUE(page.startsWith(".TH GLIMMOX 1 \"\" \"glimmox " GLIMMOX_PROJECT_VERSION "\""));
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name.data());
        EXPECT_TRUE(page.contains("\n.SS " + roffName(command.name) + '\n'));
        for (const Option& option : command.options) {
            EXPECT_TRUE(page.contains("\n.TP\n\\fB" + roffName(option.name) + "\\fR"))
                << option.name.data();
        }
    }
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "FILES", "\"EXIT STATUS\""}) {
        EXPECT_TRUE(page.contains(QByteArray("\n.SH ") + section + '\n')) << section;
    }
    // No line of the help's text is taken for a request.
    for (const QByteArray& line : page.split('\n')) {
        if (line.startsWith('.')) {
            EXPECT_TRUE(line == ".nf" || line == ".fi" || line == ".PP" || line == ".TP" ||
                        line.startsWith(".TH ") || line.startsWith(".SH ") ||
                        line.startsWith(".SS "))
                << line.toStdString();
        }
    }
}

TEST(Manual, RoffSetsThePageWithoutAWarning)
{
    if (QStandardPaths::findExecutable(u"groff"_s).isEmpty()) {
        GTEST_SKIP() << "groff is not installed";
    }
    QProcess groff;
    groff.start(u"groff"_s, {u"-man"_s, u"-Tutf8"_s, u"-ww"_s, u"-z"_s,
                             QStringLiteral(GLIMMOX_BINARY_DIR "/cli/glimmox.1")});
    ASSERT_TRUE(groff.waitForFinished(60000));
    EXPECT_EQ(groff.exitCode(), 0);
    EXPECT_EQ(groff.readAllStandardError(), QByteArray());
}

// The words bash offers for the command line `line` with the cursor at its end, sorted.
QStringList completions(const QString& line)
{
    QString script =
        u"source '%1'\n"_s.arg(QStringLiteral(GLIMMOX_BINARY_DIR "/cli/completions/glimmox"));
    script += u"COMP_LINE='%1'\nread -r -a COMP_WORDS <<< \"$COMP_LINE\"\n"_s.arg(line);
    script += line.endsWith(u' ') ? u"COMP_WORDS+=('')\n"_s : QString();
    script += u"COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n_glimmox\n"
              u"printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n"_s;
    QProcess bash;
    bash.setWorkingDirectory(QStringLiteral(GLIMMOX_TEST_DATA_DIR "/deals"));
    bash.start(u"bash"_s, {u"--norc"_s, u"--noprofile"_s, u"-c"_s, script});
    EXPECT_TRUE(bash.waitForFinished(60000));
    EXPECT_EQ(bash.readAllStandardError(), QByteArray());
    return QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(Manual, BashCompletesCommandsOptionsAndNames)
{
    QStringList everyCommand;
    for (const Command& command : commands()) {
        everyCommand.append(command.name);
    }
    QStringList metrics = metricKeys();
    QStringList withHelp = everyCommand + QStringList{u"help"_s, u"--help"_s, u"--version"_s};
    metrics.sort();
    everyCommand.sort();
    withHelp.sort();
    const struct
    {
        const char* line;
        QStringList words;
    } cases[] = {
        {"glimmox ", withHelp},
        {"glimmox help ", everyCommand},
        {"glimmox s", {u"screen"_s, u"sensitivity"_s, u"size-loan"_s, u"statement"_s}},
        {"glimmox sensitivity --metric ", metrics},
        {"glimmox sensitivity --rows re", {u"rehab"_s, u"rent"_s, u"rentgrowth"_s}},
        {"glimmox screen --sort irr", {u"irr"_s, u"irr:desc"_s}},
        {"glimmox analyze --w", {u"--wide"_s}},
        {"glimmox max-offer --c", {u"--cash-flow"_s, u"--coc"_s}},
        // A value of its own kind: no word is offered.
        {"glimmox screen --where ", {}},
        // Files, also when the name starts with a dash after "--".
        {"glimmox analyze with-int", {u"with-interest.json"_s}},
        {"glimmox analyze -- with-int", {u"with-interest.json"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(completions(QString::fromLatin1(c.line)), c.words);
    }
}

} // namespace
} // namespace glimmox::cli
