/*
 * Turns a command's arguments into checked settings in two steps. splitArguments sorts them into
 * options and file names without knowing the command; it asks the command table only which options
 * take a value. readCommandLine then reads the options in order, writes the help when asked, and
 * refuses what the command does not take. Its error side carries an exit status, so success there
 * means that the help was written.
 */
#include "cli/CommandLine.h"

#include "cli/Commands.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"

namespace glimmox::cli {

SplitArguments splitArguments(const QStringList& arguments)
{
    SplitArguments split;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == QStringLiteral("-") ||
            !argument.startsWith(QLatin1Char('-'))) {
            // The common case by far, with a hundred thousand file names: nothing to cut.
            split.files.append(argument);
            continue;
        }
        if (argument == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        OptionArgument option{argument, argument, std::nullopt};
        // The cut is at the first "=", so "--swing=rent=5%" gives the name "--swing" and the value
        // "rent=5%". "--json=" gives an empty value, which still counts as a value.
        if (const qsizetype equals = argument.indexOf(QLatin1Char('=')); equals > 0) {
            option.name = argument.left(equals);
            option.value = argument.mid(equals + 1);
        } else if (takesValue(option.name) && i + 1 < arguments.size()) {
            option.value = arguments[++i];
        }
        // A plain "--" was handled above, so this is true only for "--=VALUE".
        optionsEnded = option.name == QStringLiteral("--");
        split.options.append(std::move(option));
    }
    return split;
}

namespace {

// The options with a value of the commands on deal files: every such option but the stream
// commands', which screen takes all of and reads itself.
bool isDealFileValueOption(QStringView name)
{
    // Looked up once, on the first call. The table has to keep a row named screen, because the
    // next line relies on finding it.
    static const Command* const screen = findCommand(QLatin1StringView("screen"));
    return takesValue(name) && !screen->takes(name);
}

} // namespace

std::expected<CommandLine, int> readCommandLine(const Command& command,
                                                const QStringList& arguments)
{
    SplitArguments split = splitArguments(arguments);
    CommandLine line;
    line.files = std::move(split.files);
    bool help = false;
    for (OptionArgument& option : split.options) {
        const QString& name = option.name;
        if (isDealFileValueOption(name)) {
            if (!option.value) {
                return std::unexpected(
                    usageError(QStringLiteral("option '%1' needs a value").arg(name)));
            }
            line.values.append({name, std::move(*option.value)});
        } else if (option.value || name == QStringLiteral("--")) {
            // A flag given a value, or "--=VALUE".
            return std::unexpected(
                usageError(QStringLiteral("unknown option '%1'").arg(option.argument)));
        } else if (name == QStringLiteral("--json")) {
            line.json = true;
        } else if (name == QStringLiteral("--wide")) {
            line.wide = true;
        } else if (name == QStringLiteral("--help") || name == QStringLiteral("-h")) {
            help = true;
        } else if (command.takes(name)) {
            line.flags.append(name);
        } else {
            return std::unexpected(
                usageError(QStringLiteral("unknown option '%1'").arg(option.argument)));
        }
    }
    // Help waits until all options are read but comes before the refusals below: "cashflows --wide
    // --help" writes the help, while "cashflows --bogus --help" is a usage error.
    if (help) {
        writeOut(commandHelp(command));
        return std::unexpected(exitSuccess);
    }
    // Refused in this order: --wide, the options with a value as given, --json.
    if (line.wide && !command.takes(QStringLiteral("--wide"))) {
        return std::unexpected(usageError(QStringLiteral("%1 takes no --wide").arg(command.name)));
    }
    for (const OptionValue& option : line.values) {
        if (!command.takes(option.name)) {
            return std::unexpected(
                usageError(QStringLiteral("%1 takes no %2").arg(command.name, option.name)));
        }
    }
    if (line.json && !command.takes(QStringLiteral("--json"))) {
        return std::unexpected(usageError(QStringLiteral("%1 takes no --json").arg(command.name)));
    }
    return line;
}

} // namespace glimmox::cli
