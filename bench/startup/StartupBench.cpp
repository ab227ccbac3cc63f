// Start-up to the first painted window on the offscreen platform: the full application
// (GlimmoxStarvelApp) and the compact program (GlimmoxStarvel) against a bare QMainWindow,
// each a fresh process, measured in the same run with the programs taking turns.
//
// The bare window runs twice more: with the shared libraries of each program loaded into it
// ("bare_app_libs", "bare_compact_libs"), so that the "_same_libs" ratios compare what the
// program does with what a bare window does on the same libraries, and the plain ratios add
// the cost of loading the program's own.
//
// A round starts each once, in an order that rotates from round to round; a
// start is timed from just before the process is spawned to the moment the preloaded probe
// sees its main window painted and put on the screen. Every program runs with its home, its
// settings, its data (the deal library) and its runtime folder (the single-instance socket)
// in this run's temporary folder, so the user's own are never touched. The full application
// starts twice a round: with an empty deal library ("app") and with one of 1,000 deals
// ("app_1000", in a folder of its own that make_library fills first). The counters are the
// medians over the rounds and their ratios to the bare window; one untimed round first lets
// each program make its settings and its library. Limits: the full application within 1.3
// times the bare window with an empty library, within 1.5 times with 1,000 deals.
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Program
{
    const char* name;
    const char* path;
    // The program whose shared libraries are loaded into this one before it starts, if any.
    const char* librariesOf;
    // Whether it runs where the deal library holds 1,000 deals.
    bool filledLibrary = false;
};

constexpr int filledDeals = 1000;

constexpr std::array programs{
    Program{"bare", GLIMMOX_BARE_PROGRAM, nullptr},
    Program{"app", GLIMMOX_APP_PROGRAM, nullptr},
    Program{"app_1000", GLIMMOX_APP_PROGRAM, nullptr, true},
    Program{"compact", GLIMMOX_COMPACT_PROGRAM, nullptr},
    Program{"bare_app_libs", GLIMMOX_BARE_PROGRAM, GLIMMOX_APP_PROGRAM},
    Program{"bare_compact_libs", GLIMMOX_BARE_PROGRAM, GLIMMOX_COMPACT_PROGRAM}};

// One start, in milliseconds: from the spawn to the first paint, and the processor time used
// by then; and the same from the moment its libraries were loaded, before its main function.
struct Start
{
    double wallMs;
    double cpuMs;
    double afterLoadWallMs;
    double afterLoadCpuMs;
};

// This run's folder: home, settings, data and runtime folders of every program started.
class Sandbox
{
public:
    Sandbox()
    {
        std::string pattern = (fs::temp_directory_path() / "glimmox-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_root = pattern;
        for (const char* folder : {"config", "data", "cache", "runtime"}) {
            fs::create_directory(m_root / folder);
        }
        fs::permissions(m_root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        const std::map<std::string, std::string> overrides{
            {"HOME", m_root.string()},
            {"XDG_CONFIG_HOME", (m_root / "config").string()},
            {"XDG_DATA_HOME", (m_root / "data").string()},
            {"XDG_CACHE_HOME", (m_root / "cache").string()},
            {"XDG_RUNTIME_DIR", (m_root / "runtime").string()},
            {"LD_PRELOAD", ""},
            {"LD_TRACE_LOADED_OBJECTS", ""},
        };
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable(*entry);
            const std::string key = variable.substr(0, variable.find('='));
            if (!overrides.contains(key)) {
                m_environment.push_back(variable);
            }
        }
        for (const auto& [key, value] : overrides) {
            if (!value.empty()) {
                m_environment.push_back(key + '=' + value);
            }
        }
        if (!std::getenv("QT_QPA_PLATFORM")) {
            m_environment.emplace_back("QT_QPA_PLATFORM=offscreen");
        }
    }

    ~Sandbox()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const fs::path& root() const { return m_root; }

    // Runs `path` with `arguments` in this folder's environment; whether it succeeded.
    bool runToEnd(const char* path, const std::vector<std::string>& arguments) const
    {
        return run(path, {}, arguments).succeeded;
    }

    // The shared libraries the program loads, as the dynamic loader lists them: every one
    // with a path, the loader itself aside.
    std::string librariesOf(const char* path) const
    {
        const Run listed = run(path, {"LD_TRACE_LOADED_OBJECTS=1"});
        std::string libraries;
        size_t line = 0;
        while (line < listed.output.size()) {
            const size_t end = std::min(listed.output.find('\n', line), listed.output.size());
            const std::string entry = listed.output.substr(line, end - line);
            line = end + 1;
            const size_t arrow = entry.find("=> /");
            if (arrow == std::string::npos) {
                continue;
            }
            const std::string library =
                entry.substr(arrow + 3, entry.find(" (", arrow) - arrow - 3);
            if (library.find("/ld-linux") == std::string::npos) {
                libraries += ' ' + library;
            }
        }
        return libraries;
    }

    // Runs the program to its first painted window and back, with the probe and `preloaded`
    // libraries loaded into it: the times from its spawn and from its main function to that
    // paint; nothing when it reported none.
    std::optional<Start> startToFirstPaint(const char* path,
                                           const std::string& preloaded = {}) const
    {
        const Run started = run(path, {std::string("LD_PRELOAD=") + GLIMMOX_PROBE + preloaded});
        const std::string& text = started.output;
        const std::string marker = "first-paint ";
        const size_t at = text.rfind(marker);
        if (!started.succeeded || at == std::string::npos) {
            return std::nullopt;
        }
        std::array<long long, 4> figures{};
        const char* next = text.c_str() + at + marker.size();
        for (long long& figure : figures) {
            char* end = nullptr;
            figure = std::strtoll(next, &end, 10);
            next = end;
        }
        const auto [painted, used, loaded, usedWhenLoaded] = figures;
        return Start{.wallMs = static_cast<double>(painted - started.spawnedNs) / 1e6,
                     .cpuMs = static_cast<double>(used) / 1e6,
                     .afterLoadWallMs = static_cast<double>(painted - loaded) / 1e6,
                     .afterLoadCpuMs = static_cast<double>(used - usedWhenLoaded) / 1e6};
    }

private:
    struct Run
    {
        bool succeeded = false;
        long long spawnedNs = 0;
        std::string output;
    };

    // Runs the program to its end with `extra` in its environment: its standard output, and
    // the monotonic clock just before it was spawned.
    Run run(const char* path, const std::vector<std::string>& extra,
            const std::vector<std::string>& arguments = {}) const
    {
        std::vector<char*> argv{const_cast<char*>(path)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& variable : m_environment) {
            envp.push_back(const_cast<char*>(variable.c_str()));
        }
        for (const std::string& variable : extra) {
            envp.push_back(const_cast<char*>(variable.c_str()));
        }
        envp.push_back(nullptr);

        int output[2];
        if (pipe(output) != 0) {
            return {};
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addclose(&actions, output[1]);

        pid_t child = 0;
        const auto spawned = std::chrono::steady_clock::now().time_since_epoch();
        const int failed = posix_spawn(&child, path, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        Run result;
        result.spawnedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(spawned).count();
        if (!failed) {
            std::array<char, 4096> buffer{};
            ssize_t got = 0;
            while ((got = read(output[0], buffer.data(), buffer.size())) > 0) {
                result.output.append(buffer.data(), static_cast<size_t>(got));
            }
        }
        close(output[0]);
        if (failed) {
            return result;
        }
        int status = 0;
        waitpid(child, &status, 0);
        result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return result;
    }

    fs::path m_root;
    std::vector<std::string> m_environment;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    const Sandbox sandbox;
    const Sandbox filled;
    if (!filled.runToEnd(GLIMMOX_LIBRARY_MAKER, {std::to_string(filledDeals)})) {
        state.SkipWithError("make_library could not fill the deal library");
        return;
    }
    const auto sandboxOf = [&](const Program& program) -> const Sandbox& {
        return program.filledLibrary ? filled : sandbox;
    };
    std::map<std::string, std::string> preloaded;
    for (const Program& program : programs) {
        if (program.librariesOf) {
            preloaded[program.name] = sandbox.librariesOf(program.librariesOf);
        }
    }
    // The first start of each makes its settings and its deal library.
    for (const Program& program : programs) {
        if (!sandboxOf(program).startToFirstPaint(program.path, preloaded[program.name])) {
            state.SkipWithError((std::string(program.name) + " did not paint its window").c_str());
            return;
        }
    }
    // Every figure of every start, by program and by figure.
    std::map<std::string, std::array<std::vector<double>, 4>> figures;
    size_t round = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        for (size_t turn = 0; turn < programs.size(); ++turn) {
            const Program& program = programs[(round + turn) % programs.size()];
            const std::optional<Start> start =
                sandboxOf(program).startToFirstPaint(program.path, preloaded[program.name]);
            if (!start) {
                state.SkipWithError(
                    (std::string(program.name) + " did not paint its window").c_str());
                return;
            }
            auto& mine = figures[program.name];
            mine[0].push_back(start->wallMs);
            mine[1].push_back(start->cpuMs);
            mine[2].push_back(start->afterLoadWallMs);
            mine[3].push_back(start->afterLoadCpuMs);
        }
        ++round;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    // Whole process (spawn to paint) and from main on (loaded libraries to paint); the time
    // that passed and the processor time used. Each program's ratios are to the bare window,
    // and to the bare window on the program's libraries.
    constexpr std::array<const char*, 4> figureNames{"ms", "cpu_ms", "main_ms", "main_cpu_ms"};
    std::fprintf(stderr, "%-18s %26s %12s %26s %12s   (medians of %zu starts)\n", "",
                 "spawn to paint (min-max)", "processor", "main to paint (min-max)", "processor",
                 round);
    for (const Program& program : programs) {
        const std::string name = program.name;
        std::array<double, 4> middle{};
        for (size_t figure = 0; figure < figureNames.size(); ++figure) {
            middle[figure] = median(figures[name][figure]);
            state.counters[name + "_" + figureNames[figure]] = middle[figure];
            if (name == "app" || name == "app_1000" || name == "compact") {
                const std::string figureName = name + "_" + figureNames[figure];
                const std::string libraries = name == "compact" ? "compact" : "app";
                state.counters[figureName + "_ratio"] =
                    middle[figure] / median(figures["bare"][figure]);
                state.counters[figureName + "_ratio_same_libs"] =
                    middle[figure] / median(figures["bare_" + libraries + "_libs"][figure]);
            }
        }
        const auto [least, most] =
            std::minmax_element(figures[name][0].begin(), figures[name][0].end());
        const auto [leastMain, mostMain] =
            std::minmax_element(figures[name][2].begin(), figures[name][2].end());
        std::fprintf(stderr,
                     "%-18s %8.2f (%6.2f-%6.2f) ms %9.2f ms %8.2f (%6.2f-%6.2f) ms %9.2f ms\n",
                     program.name, middle[0], *least, *most, middle[1], middle[2], *leastMain,
                     *mostMain, middle[3]);
    }
    for (const char* name : {"app", "app_1000", "compact"}) {
        const std::string key = name;
        std::fprintf(stderr,
                     "%-18s spawn to paint %.2f times the bare window, %.2f times it on the same "
                     "libraries\n",
                     name, state.counters[key + "_ms_ratio"].value,
                     state.counters[key + "_ms_ratio_same_libs"].value);
    }
    std::fprintf(stderr,
                 "start-up ratios of the full application to the bare window: %.2f with an empty "
                 "library (limit 1.3), %.2f with %d deals (limit 1.5)\n",
                 state.counters["app_ms_ratio"].value, state.counters["app_1000_ms_ratio"].value,
                 filledDeals);
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

BENCHMARK_MAIN();
