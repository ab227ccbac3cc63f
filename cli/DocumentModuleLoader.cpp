// How the glimmox program finds and runs its document module: next to the program in a
// build tree, else where the installation puts it relative to the program. Only those two
// places are tried, both named from the program's own location (never from the working
// folder or the environment), so no other code can be made to load in its place.
#include "cli/Commands.h"
#include "cli/CommandTable.h"
#include "cli/DocumentModule.h"

#include <cstdio>
#include <dlfcn.h>
#include <expected>
#include <filesystem>
#include <string>
#include <system_error>

namespace glimmox::cli {

namespace {

constexpr char moduleName[] = "glimmox-documents.so";

using ModuleMain = int (*)(int, char**);

} // namespace

bool isDocumentCommand(int argc, char** argv)
{
    if (argc < 2) {
        return false;
    }
    const Command* command = findCommand(QLatin1StringView(argv[1]));
    return command && command->inDocumentModule;
}

namespace {

// The module's entry point, from the first of the two places that holds the module, or why
// there is none.
std::expected<ModuleMain, std::string> loadDocumentModule()
{
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        return std::unexpected("the program's own location is unknown");
    }
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path candidates[] = {
        folder / moduleName, (folder / GLIMMOX_DOCUMENT_MODULE_FROM_PROGRAM).lexically_normal()};
    for (const std::filesystem::path& candidate : candidates) {
        if (!std::filesystem::is_regular_file(candidate, failed)) {
            continue;
        }
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            return std::unexpected(std::string(::dlerror()));
        }
        const auto main =
            reinterpret_cast<ModuleMain>(::dlsym(module, "glimmox_document_module_main"));
        if (main == nullptr) {
            return std::unexpected(candidate.string() + " has no entry point");
        }
        return main;
    }
    return std::unexpected("neither " + candidates[0].string() + " nor " + candidates[1].string() +
                           " is there");
}

} // namespace

int runInDocumentModule(int argc, char** argv)
{
    const std::expected<ModuleMain, std::string> main = loadDocumentModule();
    if (!main) {
        std::fprintf(stderr,
                     "glimmox: %s needs the document module, which could not be loaded: %s\n",
                     argv[1], main.error().c_str());
        return exitUsageOrInput;
    }
    return (*main)(argc, argv);
}

} // namespace glimmox::cli
