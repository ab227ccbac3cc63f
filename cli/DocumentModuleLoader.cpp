// How the glimmox program finds and runs its document module: next to the program in a
// build tree, else where the installation puts it relative to the program. Only those two
// places are tried, both named from the program's own location (never from the working
// folder or the environment), so no other code can be made to load in its place.
#include "Commands.h"
#include "DocumentModule.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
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
    return argc > 1 &&
           (std::strcmp(argv[1], "export-pdf") == 0 || std::strcmp(argv[1], "report") == 0);
}

int runInDocumentModule(int argc, char** argv)
{
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path folder = failed ? std::filesystem::path() : program.parent_path();
    std::string problem = "the program's own location is unknown";
    if (!folder.empty()) {
        for (const std::filesystem::path& candidate :
             {folder / moduleName, folder / GLIMMOX_DOCUMENT_MODULE_FROM_PROGRAM}) {
            if (!std::filesystem::is_regular_file(candidate, failed)) {
                continue;
            }
            void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (module == nullptr) {
                problem = ::dlerror();
                break;
            }
            const auto main =
                reinterpret_cast<ModuleMain>(::dlsym(module, "glimmox_document_module_main"));
            if (main == nullptr) {
                problem = candidate.string() + " has no entry point";
                break;
            }
            return main(argc, argv);
        }
        if (problem == "the program's own location is unknown") {
            problem = "neither " + (folder / moduleName).string() + " nor " +
                      (folder / GLIMMOX_DOCUMENT_MODULE_FROM_PROGRAM).lexically_normal().string() +
                      " is there";
        }
    }
    std::fprintf(stderr, "glimmox: %s needs the document module, which could not be loaded: %s\n",
                 argv[1], problem.c_str());
    return exitUsageOrInput;
}

} // namespace glimmox::cli
