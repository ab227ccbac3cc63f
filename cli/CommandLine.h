#pragma once

#include <expected>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// The arguments of a command split into options and file names, for every command alike.
namespace glimmox::cli {

struct Command;

// An option as given: "--irr=15", or "--irr" and the argument after it.
struct OptionArgument
{
    QString argument; // as given, for messages ("--json=1")
    QString name;     // what stands before an "=" ("--json")
    // After the "=", or, for an option that takes a value, the next argument whatever it is (a
    // negative target starts with "-"); none when no argument follows.
    std::optional<QString> value;
};

struct SplitArguments
{
    QList<OptionArgument> options; // in the order given
    QStringList files;
};

// "-" and any argument not starting with "-" is a file, and so is every argument after "--".
// An option that takes a value (see takesValue) takes the next argument unless it has "=VALUE".
// "--=VALUE" ends the options as "--" does, but stays among them for its command to refuse.
SplitArguments splitArguments(const QStringList& arguments);

// An option given with a value ("--irr 15" or "--irr=15").
struct OptionValue
{
    QString name;
    QString value;
};

// The command line of a command on deal files.
struct CommandLine
{
    bool json = false;
    bool wide = false;
    // The command's other flags (--jsonl, --merge, …), in the order given.
    QStringList flags;
    // The options that take a value, in the order given.
    QList<OptionValue> values;
    QStringList files;
};

// The command line of `command`, or the exit status when it ends before the command runs: a
// usage error (reported), or the command's help (written).
std::expected<CommandLine, int> readCommandLine(const Command& command,
                                                const QStringList& arguments);

} // namespace glimmox::cli
