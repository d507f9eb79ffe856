// torvex-bench --cpu N | --cpu-mixed N | --cpu-breakpoint N | --cpu-watchpoint N | --watchpoints N |
// --frames N [-dir DIR] | --frames-redrawn N [-dir DIR] |
// --palette-wait N | --soak N [-dir DIR] | --state N [-dir DIR] | --rewind N [-dir DIR]: the
// benchmarks, each printing its figure as its last line.
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/whole_number.hpp"
#include "services/tools/help.hpp"
#include "tools/bench/benches.hpp"

namespace {

using namespace torvex;

// Turns the command line into a call of one benchmark, whose return value becomes the exit status.
// main lets the help answer first, then reads the count, then matches the option: the benchmarks
// without a ROM set by direct comparison, the others through a table that also settles the ROM
// directory. A command line that matches nothing ends in the usage text and status 2. The usage
// text, the help lines and the matching are separate lists, so a new option has to be added to
// each.
constexpr char USAGE[] =
    "usage: torvex-bench --cpu N | --cpu-mixed N | --cpu-breakpoint N | --cpu-watchpoint N |\n"
    "                    --watchpoints N | --frames N [-dir DIR] | --frames-redrawn N [-dir DIR] |\n"
    "                    --palette-wait N | --soak N [-dir DIR] | --state N [-dir DIR] |\n"
    "                    --rewind N [-dir DIR]\n";

constexpr tools::HelpLine HELP_LINES[] = {
    {"--cpu N", "N instructions of a small loop; instructions per second"},
    {"--cpu-mixed N", "N instructions of a mixed loop (indexed, 16-bit, stacking, calls); the same"},
    {"--cpu-breakpoint N", "the same under the debugger, a breakpoint set; instructions per second"},
    {"--cpu-watchpoint N", "the same under the debugger, a watchpoint set; instructions per second"},
    {"--watchpoints N", "N overlapping watchpoints of 4,096 bytes set, then cleared one by one; us each"},
    {"--frames N", "N passes of a ROM set, each drawn; frames per second"},
    {"--frames-redrawn N", "the same, every cell of the tile layers drawn again each pass"},
    {"--soak N", "N passes with random keys; passes per second, peak memory"},
    {"--palette-wait N", "N palette loads in a window (needs a display); ms per load"},
    {"--state N", "N saves and loads of the whole machine state; us each"},
    {"--rewind N", "N passes kept by the rewind, then stepped back; us each, bytes a minute"},
    {"-dir DIR", "the ROM set (default: the board-test set beside the tool)"},
};

constexpr tools::ToolHelp HELP{.name = "torvex-bench", .usage = USAGE, .lines = HELP_LINES};

int usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

// Zero is refused along with malformed text, because benchmarks divide their elapsed time by this
// count. The count is left untouched on failure.
bool parse_count(const char* text, uint32_t& count) {
    const auto n = parse_whole_number<uint32_t>(text, 1, UINT32_MAX);
    if (n) count = *n;
    return n.has_value();
}

// The board-test ROM set that the build writes beside the executable.
std::string default_rom_directory() {
    std::error_code error;
    // The link gives the executable's own path, so the result doesn't depend on the working
    // directory: /opt/t/torvex-bench gives /opt/t/roms. The error_code form reports a failure
    // without throwing, and the fallback is then relative to the working directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("roms") : (self.parent_path() / "roms").string();
}

// The benchmarks of a ROM set, which take -dir.
struct RomSetBench {
    std::string_view option;
    int (*run)(uint32_t count, const std::string& rom_directory);
};

constexpr RomSetBench ROM_SET_BENCHES[] = {{"--frames", bench::run_drawn_frames},
                                           {"--frames-redrawn", bench::run_redrawn_frames},
                                           {"--soak", bench::run_soak},
                                           {"--state", bench::run_machine_states},
                                           {"--rewind", bench::run_rewind}};

}  // namespace

int main(int argc, char** argv) {
    // Comes before the count check, since a request for help carries no count and would otherwise
    // end as a usage error.
    if (const std::optional<int> answered = tools::answer_help_or_version(argc, argv, HELP)) return *answered;
    uint32_t count = 0;
    // The argc test has to come first: with fewer arguments argv[2] is not a string to parse.
    if (argc < 3 || !parse_count(argv[2], count)) return usage();
    // The variable shares its name with the namespace; bench:: below still finds the namespace,
    // since lookup before :: ignores variables.
    const std::string_view bench = argv[1];
    using bench::CpuLoop, bench::Debugged;
    // The exact argc turns a stray argument into a usage error: "--cpu 1000 -dir x" matches
    // nothing here or in the table.
    if (bench == "--cpu" && argc == 3) return bench::run_cpu_loop(count, Debugged::No, CpuLoop::Small);
    if (bench == "--cpu-mixed" && argc == 3) return bench::run_cpu_loop(count, Debugged::No, CpuLoop::Mixed);
    if (bench == "--cpu-breakpoint" && argc == 3) {
        return bench::run_cpu_loop(count, Debugged::Breakpoint, CpuLoop::Small);
    }
    if (bench == "--cpu-watchpoint" && argc == 3) {
        return bench::run_cpu_loop(count, Debugged::Watchpoint, CpuLoop::Small);
    }
    if (bench == "--watchpoints" && argc == 3) return bench::run_watchpoints(count);
    if (bench == "--palette-wait" && argc == 3) return bench::run_palette_wait(count);
    for (const RomSetBench& b : ROM_SET_BENCHES) {
        if (bench != b.option) continue;
        if (argc == 3) return b.run(count, default_rom_directory());
        // "--frames 600 -dir" has four arguments, so neither return is taken and the loop runs out
        // into usage().
        if (argc == 5 && std::string_view(argv[3]) == "-dir") return b.run(count, argv[4]);
    }
    return usage();
}
