#pragma once

// The glimmox program runs its document commands (export-pdf and report) in a module it
// loads for them alone, so that every other command starts without loading Qt Gui and the
// PDF libraries. The module holds a whole glimmox; the program hands it the command line.
namespace glimmox::cli {

// Whether the command line names a command that runs in the document module.
bool isDocumentCommand(int argc, char** argv);

// Loads the document module and runs the command line in it; the exit status. A module that
// cannot be loaded is a usage-or-input failure with one line on standard error.
int runInDocumentModule(int argc, char** argv);

// What both the program and the module run once their application object exists: the
// command line, its output flushed; the exit status.
int runCommandLine();

} // namespace glimmox::cli

// The module's entry point, looked up by this name.
extern "C" int glimmox_document_module_main(int argc, char** argv);
