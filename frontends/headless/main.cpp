// torvex-headless [-dir DIR] [-scale N] [--frames N] [--screenshot FILE]
//                 [--dump-ram FILE] [--keys FILE] [--strict] [--screenshot-every N DIR]
//                 [--trace FILE] [--trace-from PASS] [--load-state FILE]
//                 [--save-state FILE] [--cdl FILE] [--cheats FILE] [--video FILE]
//                 [--debug] [--debug-script FILE]
//                 | --verify SET:
// loads and maps a ROM set as the program does, then runs the frame loop
// without a display for N passes (by default until a fatal stop, or the
// script's ESC, ends the run; with --keys, N polls of the script, those of
// a wait for a key's release included). With --screenshot it draws the passes the
// program would draw into a stand-in screen and writes it, as PCX or PNG,
// after the last pass; --dump-ram writes the 65,536 bytes of the memory
// image then. --keys holds the keys of a script, hot keys included (a
// recording of another ROM set is warned of, and refused with --strict);
// --screenshot-every writes every N-th drawn frame as DIR/frame-NNNNNN.png;
// --video writes every drawn frame into a video, FILE.mkv lossless or
// FILE.webm small, each pixel a square of -scale's side.
// --trace writes a line per instruction executed from pass PASS on. --cdl
// writes the code/data map of the run, merged with the one FILE holds.
// --load-state starts the run from a saved machine state instead of the
// power-on one; --save-state writes the state after the last pass. --cheats
// writes the cheats of a file into memory after every pass. --debug
// runs the console debugger, stopped before the first pass; --debug-script
// runs its commands before those of standard input (and implies --debug);
// with --trace, both see the run through the machine's observers. --verify
// lists the files of a ROM set (a folder or a .zip) as the program's
// -verify does, and runs nothing. The
// program's own arguments (-dir, -scale) are read as the program reads them;
// any other argument, and a missing or bad value, is refused with the reason.
// SIGINT, SIGTERM and SIGHUP end the run after the pass (one that comes
// during the start-up, after its first pass): the outputs are written and
// the status is 128 + the signal's number.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/console_texts.hpp"
#include "common/whole_number.hpp"
#include "core/torvex.hpp"
#include "frontends/headless/code_map_output.hpp"
#include "frontends/headless/outputs.hpp"
#include "frontends/headless/scripted_input.hpp"
#include "frontends/headless/trace_output.hpp"
#include "services/debugger/commands.hpp"
#include "services/debugger/console.hpp"
#include "services/debugger/engine.hpp"
#include "services/debugger/line_editor.hpp"
#include "services/input/key_script.hpp"
#include "services/pictures/picture.hpp"
#include "services/pictures/video_capture.hpp"
#include "services/pictures/video_encoder.hpp"
#include "services/session/cheats_file.hpp"
#include "services/session/command_line.hpp"
#include "services/session/fatal_stop_report.hpp"
#include "services/session/rom_set_check.hpp"
#include "services/session/run.hpp"
#include "services/session/start_up.hpp"
#include "services/session/stop_signals.hpp"
#include "services/session/video_start.hpp"
#include "services/state/rewind.hpp"
#include "services/state/state_file.hpp"
#include "services/tools/excerpt.hpp"
#include "services/tools/help.hpp"

namespace headless {
namespace {

using namespace torvex;

constexpr int USAGE_STATUS = 2;
constexpr long NO_LIMIT = -1;
constexpr long MOST = 0x7FFFFFFF;

struct Request {
    long frames = NO_LIMIT;
    const char* screenshot = nullptr;
    const char* dump = nullptr;
    const char* key_script = nullptr;
    long frames_between_shots = 0;
    std::string shots_folder;
    const char* trace = nullptr;
    long trace_from = 1;
    const char* load_state = nullptr;
    const char* save_state = nullptr;
    const char* code_map = nullptr;
    const char* cheats = nullptr;
    const char* video = nullptr;
    bool debug = false;
    const char* debug_script = nullptr;
    bool strict = false;  // a recording of another ROM set is refused
    const char* verify = nullptr;
    // The program's own -scale, refused as the program refuses it.
    bool bad_scale = false;
};

constexpr char USAGE[] =
    "usage: torvex-headless [-dir DIR] [--frames N] [--screenshot FILE.pcx|FILE.png] [--dump-ram FILE]\n"
    "                       [--keys FILE] [--strict] [--screenshot-every N DIR]\n"
    "                       [--trace FILE] [--trace-from PASS]\n"
    "                       [--load-state FILE] [--save-state FILE] [--cdl FILE] [--cheats FILE]\n"
    "                       [--video FILE.mkv|FILE.webm]\n"
    "                       [--debug] [--debug-script FILE]\n"
    "       torvex-headless --verify SET\n";

constexpr tools::HelpLine HELP_LINES[] = {
    {"-dir DIR", "the ROM set's folder or .zip (default: the current folder)"},
    {"-scale N", "read as the program reads it, 1-4; no window, the video's scale"},
    {"--frames N", "runs N passes (default: to a fatal stop or ESC)"},
    {"--screenshot FILE", "writes the last drawn frame, FILE.pcx or FILE.png"},
    {"--dump-ram FILE", "writes the 65,536 bytes of memory at the end"},
    {"--keys FILE", "holds the keys of a script: lines POLL KEY KEY ..."},
    {"--strict", "refuses a recording (--keys) made with another ROM set; without it, a warning"},
    {"--screenshot-every N DIR", "writes every N-th drawn frame as DIR/frame-NNNNNN.png"},
    {"--trace FILE", "writes a line per instruction executed"},
    {"--trace-from PASS", "the first pass traced (default 1)"},
    {"--load-state FILE", "starts from a saved machine state"},
    {"--save-state FILE", "writes the machine state at the end"},
    {"--cdl FILE", "writes the code/data map of the run, merged with FILE's"},
    {"--cheats FILE", "writes the cheats of FILE (lines ADDR VALUE [IF ADDR OP VALUE]) after every pass"},
    {"--video FILE", "writes every drawn frame at 60 a second, FILE.mkv lossless or FILE.webm small"},
    {"--debug", "runs the console debugger (help lists its commands)"},
    {"--debug-script FILE", "runs the debugger's commands of FILE first"},
    {"--verify SET", "lists each file of SET (a folder or a .zip), its size and CRC-32, then the set's; runs nothing"},
};

constexpr tools::ToolHelp HELP{
    .name = "torvex-headless", .usage = USAGE, .lines = HELP_LINES, .unwritable_status = OUTPUT_FAILED_STATUS};

int usage() {
    std::fputs(USAGE, stderr);
    return USAGE_STATUS;
}

// What is wrong with the command line, before its usage.
bool refuse(const std::string& reason) {
    std::fprintf(stderr, "torvex-headless: %s\n", reason.c_str());
    return false;
}

// The value after the option at I, WHAT it is when missing.
bool take_value(int argc, char** argv, int& i, const char*& value, const char* what = "a file") {
    if (i + 1 >= argc) return refuse(std::string(argv[i]) + " needs " + what);
    value = argv[++i];
    return true;
}

bool take_count(int argc, char** argv, int& i, long least, long& count) {
    const char* option = argv[i];
    const char* text = nullptr;
    if (!take_value(argc, argv, i, text, "a number")) return false;
    const auto value = parse_whole_number(text, least, MOST);
    if (!value) {
        return refuse(std::string(option) + ": '" + tools::excerpt(text) + "' is not a whole number from " +
                      std::to_string(least) + " to " + std::to_string(MOST));
    }
    count = *value;
    return true;
}

// The runner's option the window's spelling of it stands for ("-debug" for
// "--debug"); empty for none.
std::string_view option_meant(std::string_view argument) {
    if (!argument.starts_with('-') || argument.starts_with("--")) return {};
    for (const tools::HelpLine& line : HELP_LINES) {
        const std::string_view option = line.what.substr(0, line.what.find(' '));
        if (option.starts_with("--") && option.substr(1) == argument) return option;
    }
    return {};
}

// An argument that is neither an option of the runner's nor of the
// program's, nor the value of one.
bool refuse_unknown(const std::string& argument) {
    const std::string quoted = "'" + tools::excerpt(argument) + "'";
    if (!argument.starts_with('-')) return refuse("unexpected argument " + quoted);
    const std::string_view meant = option_meant(argument);
    return refuse("unknown option " + quoted + (meant.empty() ? "" : "; did you mean " + std::string(meant) + "?"));
}

// False, with the reason, for an argument that is unknown, or for a value
// of the runner's that is missing or bad. The program's own arguments are
// read as the program reads them.
bool parse(int argc, char** argv, Request& request) {
    std::vector<char*> program_arguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            if (!take_count(argc, argv, i, 0, request.frames)) return false;
        } else if (std::strcmp(argv[i], "--screenshot") == 0) {
            if (!take_value(argc, argv, i, request.screenshot)) return false;
            if (!names_picture_format(request.screenshot)) {
                return refuse("--screenshot: '" + tools::excerpt(request.screenshot) +
                              "' ends neither in .pcx nor in .png");
            }
        } else if (std::strcmp(argv[i], "--dump-ram") == 0) {
            if (!take_value(argc, argv, i, request.dump)) return false;
        } else if (std::strcmp(argv[i], "--keys") == 0) {
            if (!take_value(argc, argv, i, request.key_script)) return false;
        } else if (std::strcmp(argv[i], "--screenshot-every") == 0) {
            if (!take_count(argc, argv, i, 1, request.frames_between_shots)) return false;
            if (i + 1 >= argc) return refuse("--screenshot-every needs a folder after its number");
            request.shots_folder = argv[++i];
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            if (!take_value(argc, argv, i, request.trace)) return false;
        } else if (std::strcmp(argv[i], "--trace-from") == 0) {
            if (!take_count(argc, argv, i, 1, request.trace_from)) return false;
        } else if (std::strcmp(argv[i], "--load-state") == 0) {
            if (!take_value(argc, argv, i, request.load_state)) return false;
        } else if (std::strcmp(argv[i], "--save-state") == 0) {
            if (!take_value(argc, argv, i, request.save_state)) return false;
        } else if (std::strcmp(argv[i], "--cdl") == 0) {
            if (!take_value(argc, argv, i, request.code_map)) return false;
        } else if (std::strcmp(argv[i], "--cheats") == 0) {
            if (!take_value(argc, argv, i, request.cheats)) return false;
        } else if (std::strcmp(argv[i], "--video") == 0) {
            if (!take_value(argc, argv, i, request.video)) return false;
            if (!names_video_format(request.video)) {
                return refuse("--video: '" + tools::excerpt(request.video) + "' ends neither in .mkv nor in .webm");
            }
        } else if (std::strcmp(argv[i], "--verify") == 0) {
            if (!take_value(argc, argv, i, request.verify, "a folder or a .zip")) return false;
        } else if (std::strcmp(argv[i], "--strict") == 0) {
            request.strict = true;
        } else if (std::strcmp(argv[i], "--debug") == 0) {
            request.debug = true;
        } else if (std::strcmp(argv[i], "--debug-script") == 0) {
            if (!take_value(argc, argv, i, request.debug_script)) return false;
            request.debug = true;
        } else {
            program_arguments.push_back(argv[i]);
        }
    }
    const ProgramCommandLine line =
        parse_command_line(static_cast<int>(program_arguments.size()), program_arguments.data());
    if (!line.ignored.empty()) return refuse_unknown(line.ignored.front());
    request.bad_scale = line.request != CommandLineRequest::Run;
    return true;
}

// The progress line of the ROM load is ended once, before what follows it.
bool progress_line_open = true;

void end_progress_line() {
    if (progress_line_open) std::putchar('\n');
    progress_line_open = false;
    std::fflush(stdout);
}

// A recording made with another ROM set may not replay as it was made: a
// warning, or with --strict a refusal. False for the refusal.
bool recording_of_the_set_taken(const Request& request, const KeyScript& script) {
    if (!script.rom_set_crc || *script.rom_set_crc == torvex::loaded_set_crc()) return true;
    end_progress_line();
    const char* format = request.strict
                             ? "torvex-headless: %s: recorded with another ROM set (CRC-32 %08X, not %08X)\n"
                             : "torvex-headless: warning: %s was recorded with another ROM set (CRC-32 %08X, not "
                               "%08X); the replay may differ\n";
    std::fprintf(stderr, format, tools::escaped(request.key_script).c_str(), unsigned{*script.rom_set_crc},
                 unsigned{torvex::loaded_set_crc()});
    return !request.strict;
}

std::string shots_folder;
long frames_between_shots = 0;
long frames_drawn_in_all = 0;
// The first picture that cannot be written is reported, and the run ends
// with OUTPUT_FAILED_STATUS.
bool shot_failed = false;

void show_nothing() {}

// Every N-th drawn frame is kept as a numbered picture, and every one goes
// into the video (whose failure write_outputs reports).
void keep_drawn_frame() {
    capture_shown_frame();
    if (frames_between_shots == 0) return;
    ++frames_drawn_in_all;
    if (frames_drawn_in_all % frames_between_shots != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06ld.png", frames_drawn_in_all);
    const std::string path = shots_folder + name;
    if (save_screen_picture(path.c_str()) || shot_failed) return;
    report_cannot_write(path.c_str());
    shot_failed = true;
}

int run(const Request& request) {
    if (request.verify != nullptr) return check_rom_set(request.verify, stdout);
    if (request.bad_scale) {
        std::puts(TEXT_BAD_SCALE);
        return START_UP_FAILED;
    }
    // A bad script, or cheats file, is reported before anything runs or is made.
    if (request.cheats != nullptr && !read_cheats_file(request.cheats, stderr)) return USAGE_STATUS;
    KeyScript script;
    if (request.key_script != nullptr) {
        std::string error;
        if (!read_key_script(request.key_script, script, error)) {
            std::fprintf(stderr, "torvex-headless: %s\n", error.c_str());
            return USAGE_STATUS;
        }
    }
    switch (request.debug ? debugger::start_console(request.debug_script, stdout, debugger::edited_line)
                          : BoundedRead::Read) {
        case BoundedRead::Read: break;
        case BoundedRead::Unreadable:
            std::fprintf(stderr, "torvex-headless: %s: cannot be read\n", tools::escaped(request.debug_script).c_str());
            return USAGE_STATUS;
        case BoundedRead::TooLarge:
            std::fprintf(stderr,
                         "torvex-headless: %s: larger than %zu MB (%zu bytes), the most a debugger's script may be\n",
                         tools::escaped(request.debug_script).c_str(), debugger::LARGEST_DEBUGGER_FILE >> 20,
                         debugger::LARGEST_DEBUGGER_FILE);
            return USAGE_STATUS;
    }
    if (request.frames_between_shots > 0) {
        shots_folder = request.shots_folder;
        frames_between_shots = request.frames_between_shots;
        std::error_code error;
        std::filesystem::create_directories(shots_folder, error);
        if (error || !std::filesystem::is_directory(shots_folder, error)) {
            report_cannot_write(shots_folder.c_str());
            return OUTPUT_FAILED_STATUS;
        }
    }

    if (load_machine(rom_dir, stdout) != 0) return START_UP_FAILED;
    reset_machine();
    if (request.load_state != nullptr) {
        const StateFileLoad load = read_state_file(request.load_state);
        if (load.outcome != StateFileOutcome::Loaded) {
            end_progress_line();
            std::fprintf(stderr, "torvex-headless: %s: %s\n", tools::escaped(request.load_state).c_str(),
                         tool_state_file_text(load));
            end_machine();
            return USAGE_STATUS;
        }
    }
    if (!recording_of_the_set_taken(request, script)) {
        end_machine();
        return USAGE_STATUS;
    }

    PassHooks hooks{show_nothing, show_nothing, poll_released_input};
    // Drawing is needed for a picture, and for the screenshot key of a script.
    if (request.screenshot != nullptr || request.key_script != nullptr || request.frames_between_shots > 0 ||
        request.video != nullptr) {
        if (!start_own_video(stdout)) return VIDEO_OUT_OF_MEMORY_STATUS;
        if (request.frames_between_shots > 0 || request.video != nullptr) hooks.shown = keep_drawn_frame;
    }
    if (request.video != nullptr &&
        !start_video_capture(request.video, window_scale == AUTO_WINDOW_SCALE ? MIN_WINDOW_SCALE : window_scale)) {
        end_progress_line();
        report_cannot_write(request.video);
        end_machine();
        return OUTPUT_FAILED_STATUS;
    }
    if (request.key_script != nullptr) {
        start_scripted_input(std::move(script), request.frames);
        hooks.poll = poll_scripted_input;
    }
    if (request.trace != nullptr && !start_trace_output(request.trace, request.trace_from)) {
        return OUTPUT_FAILED_STATUS;
    }
    if (request.code_map != nullptr) start_code_map_output(request.code_map);
    // Only a script can hold the rewind key.
    rewind_reset(request.key_script != nullptr);
    install_stop_signals();
    const Outputs outputs{request.screenshot, request.dump, request.save_state, request.video};
    if (request.debug) {
        end_progress_line();
        debugger::start_engine(debugger::console_stop, debugger::known_symbols());
        debugger::stop_at_start();
    }
    const RunEnd end = debugger::quit_requested() ? quit_end() : run_passes(hooks, request.frames);
    // A trace the debugger started that could not be written is one output
    // that failed: the others are written all the same.
    const bool traced = debugger::finish_engine();
    if (!traced) std::fprintf(stderr, "torvex-headless: the debugger's trace could not be written\n");
    // A fatal stop still leaves the picture and the memory of the moment it stopped.
    if (end == RunEnd::FatalStop) {
        const int status = report_fatal_stop(stdout);
        write_outputs(outputs);
        return status;
    }
    end_progress_line();
    const bool written = write_outputs(outputs) && !shot_failed && traced;
    end_machine();
    if (end == RunEnd::Signalled) return signal_exit_status(stop_signal());
    return written ? 0 : OUTPUT_FAILED_STATUS;
}

}  // namespace
}  // namespace headless

int main(int argc, char** argv) {
    torvex::hold_stop_signals();
    if (const std::optional<int> answered = tools::answer_help_or_version(argc, argv, headless::HELP)) return *answered;
    headless::Request request;
    if (!headless::parse(argc, argv, request)) return headless::usage();
    return headless::run(request);
}
