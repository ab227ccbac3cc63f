#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QLatin1StringView>
#include <QStringList>
#include <QStringView>
#include <span>
#include <string_view>

// The commands of glimmox, one table: dispatch, `glimmox --help` and each command's own help
// read it, and the option tokenizer learns from it which options take a value.
namespace glimmox::cli {

// An option a command takes, as its help shows it.
struct Option
{
    QLatin1StringView name;  // "--irr"
    QLatin1StringView value; // what it takes ("X"); empty for a flag
    std::string_view help;   // its lines, wrapped to stand from column 16 in 80
};

// One way to call a command: what follows "glimmox " and what it does.
struct Usage
{
    std::string_view synopsis; // its lines; a further line is indented as under the first
    std::string_view summary;  // its lines, wrapped to stand from column 28 of --help
};

struct Command
{
    QLatin1StringView name;
    std::span<const Usage> usage;
    std::span<const Option> options;
    // Runs in the document module (see DocumentModule.h): it writes PDF documents.
    bool inDocumentModule;
    // Runs the command on the arguments after its name; the exit status.
    int (*run)(const Command& command, const QStringList& arguments);

    bool takes(QStringView option) const;
};

// Every command, in the order `glimmox --help` lists them.
std::span<const Command> commands();

// The command called `name`, or nullptr.
const Command* findCommand(QAnyStringView name);

// Whether some command's option `name` takes a value.
bool takesValue(QStringView name);

// What `glimmox --help` prints.
QByteArray generalHelp();

// What `glimmox help COMMAND` and `glimmox COMMAND --help` print.
QByteArray commandHelp(const Command& command);

// The parts of the help that no command owns, as `glimmox --help` shows them, for the manual
// page: what glimmox is for (one line), the notes on files, and the exit statuses.
std::string_view programPurpose();
std::string_view fileNotes();
std::string_view exitStatusNotes();

} // namespace glimmox::cli
