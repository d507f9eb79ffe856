// torvex-headless [-dir DIR] [--frames N] [--screenshot FILE] [--dump-ram FILE]
//                 [--keys FILE] [--screenshot-every N DIR]
//                 [--trace FILE] [--trace-from PASS]:
// loads and maps a ROM set as the program does, then runs the frame loop
// without a display for N passes (by default until a fatal stop, or the
// script's ESC, ends the run). With --screenshot it draws the passes the
// program would draw into a stand-in screen and writes it, as PCX or PNG,
// after the last pass; --dump-ram writes the 65,536 bytes of the memory
// image then. --keys holds the keys of a script, hot keys included;
// --screenshot-every writes every N-th drawn frame as DIR/frame-NNNNNN.png.
// --trace writes a line per instruction executed from pass PASS on.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cpu/cpu.hpp"
#include "frontend/command_line.hpp"
#include "frontend/startup.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"
#include "tools/headless/key_script.hpp"
#include "tools/headless/scripted_input.hpp"
#include "tools/headless/trace_output.hpp"
#include "video/frame.hpp"
#include "video/offscreen.hpp"
#include "video/readout.hpp"

namespace {

constexpr int USAGE_STATUS = 2;
constexpr int OUTPUT_FAILED_STATUS = 3;

const char* screenshot_path = nullptr;
const char* dump_path = nullptr;
const char* key_script_path = nullptr;
long frames_between_shots = 0;
std::string shots_folder;
long frames_drawn_in_all = 0;
const char* trace_path = nullptr;
long trace_from = 1;

void draw_nothing() {}
void show_nothing(const char*) {}

int usage() {
    std::fprintf(stderr,
                 "usage: torvex-headless [-dir DIR] [--frames N] [--screenshot FILE.pcx|FILE.png] [--dump-ram FILE]\n"
                 "                       [--keys FILE] [--screenshot-every N DIR]\n"
                 "                       [--trace FILE] [--trace-from PASS]\n");
    return USAGE_STATUS;
}

bool parse_count(const char* text, long& count) {
    char* end = nullptr;
    errno = 0;
    count = std::strtol(text, &end, 10);
    return *end == '\0' && end != text && errno != ERANGE && count >= 0;
}

// Every N-th drawn frame is kept as a numbered picture.
void draw_frame_and_keep_shots() {
    draw_frame();
    ++frames_drawn_in_all;
    if (frames_drawn_in_all % frames_between_shots != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06ld.png", frames_drawn_in_all);
    const std::string path = shots_folder + name;
    if (!save_screen_picture(path.c_str())) std::fprintf(stderr, "torvex-headless: cannot write %s\n", path.c_str());
}

bool dump_ram(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(mem, 1, ADDRESS_SPACE, file) == ADDRESS_SPACE;
    return std::fclose(file) == 0 && written;
}

// False, with the reason on standard error, when an output cannot be written.
bool write_outputs() {
    bool ok = true;
    if (screenshot_path != nullptr && !save_screen_picture(screenshot_path)) {
        std::fprintf(stderr, "torvex-headless: cannot write %s\n", screenshot_path);
        ok = false;
    }
    if (dump_path != nullptr && !dump_ram(dump_path)) {
        std::fprintf(stderr, "torvex-headless: cannot write %s\n", dump_path);
        ok = false;
    }
    if (!headless::finish_trace_output()) ok = false;
    return ok;
}

// A fatal stop still leaves the picture and the memory of the moment it stopped.
void write_outputs_then_exit(int offending) {
    std::fflush(stdout);
    write_outputs();
    std::exit(fatal_stop_exit_status(offending));
}

bool take_value(int argc, char** argv, int& i, const char*& value) {
    if (i + 1 >= argc) return false;
    value = argv[++i];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            const char* count = nullptr;
            if (!take_value(argc, argv, i, count) || !parse_count(count, frames)) return usage();
        } else if (std::strcmp(argv[i], "--screenshot") == 0) {
            if (!take_value(argc, argv, i, screenshot_path) || !names_picture_format(screenshot_path)) return usage();
        } else if (std::strcmp(argv[i], "--dump-ram") == 0) {
            if (!take_value(argc, argv, i, dump_path)) return usage();
        } else if (std::strcmp(argv[i], "--keys") == 0) {
            if (!take_value(argc, argv, i, key_script_path)) return usage();
        } else if (std::strcmp(argv[i], "--screenshot-every") == 0) {
            const char* count = nullptr;
            const char* folder = nullptr;
            if (!take_value(argc, argv, i, count) || !parse_count(count, frames_between_shots) ||
                frames_between_shots == 0 || !take_value(argc, argv, i, folder)) {
                return usage();
            }
            shots_folder = folder;
            std::error_code ignored;
            std::filesystem::create_directories(shots_folder, ignored);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            if (!take_value(argc, argv, i, trace_path)) return usage();
        } else if (std::strcmp(argv[i], "--trace-from") == 0) {
            const char* pass = nullptr;
            if (!take_value(argc, argv, i, pass) || !parse_count(pass, trace_from) || trace_from == 0) return usage();
        } else {
            args.push_back(argv[i]);
        }
    }
    parse_command_line(static_cast<int>(args.size()), args.data());

    // A bad script is reported before anything runs.
    headless::KeyScript script;
    if (key_script_path != nullptr) {
        std::string error;
        if (!headless::read_key_script(key_script_path, script, error)) {
            std::fprintf(stderr, "torvex-headless: %s\n", error.c_str());
            return USAGE_STATUS;
        }
    }

    if (load_machine() != 0) return -1;
    reset_machine();

    FrameLoopIo io{draw_nothing, show_nothing, poll_nothing_held};
    // Drawing is needed for a picture, and for the screenshot key of a script.
    if (screenshot_path != nullptr || key_script_path != nullptr || frames_between_shots > 0) {
        if (!offscreen_video_init()) {
            std::fprintf(stderr, "torvex-headless: the graphics library cannot start\n");
            return OUTPUT_FAILED_STATUS;
        }
        io.draw_frame = frames_between_shots > 0 ? draw_frame_and_keep_shots : draw_frame;
        io.show_readout = draw_speed_readout;
    }
    if (key_script_path != nullptr) {
        headless::start_scripted_input(std::move(script));
        io.poll_input = headless::poll_scripted_input;
    }
    cpu_stop_routine = write_outputs_then_exit;
    if (trace_path != nullptr && !headless::start_trace_output(trace_path, trace_from, io)) return OUTPUT_FAILED_STATUS;
    if (frames < 0) {
        frame_loop(io);
    } else {
        for (long pass = 0; pass < frames && frame_pass(io); ++pass) {
        }
    }
    std::putchar('\n');
    std::fflush(stdout);
    const bool written = write_outputs();
    free_roms();
    return written ? 0 : OUTPUT_FAILED_STATUS;
}
