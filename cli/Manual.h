#pragma once

#include <QByteArray>

// glimmox's manual page and its bash completion, both written from the command table (and
// the names the sensitivity grid and the screen take), so a command added to the table
// appears in them with its usage, summary and options.
namespace glimmox::cli {

// glimmox(1) in man(7) markup: one section per command, then the notes on files and the exit
// statuses that every command shares.
QByteArray manPage();

// A bash completion script: the commands, each command's options, and the values of
// --metric, --rows, --cols and --sort; files elsewhere.
QByteArray bashCompletion();

} // namespace glimmox::cli
