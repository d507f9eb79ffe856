// torvex-headless [-dir DIR] [--frames N] [--screenshot FILE] [--dump-ram FILE]:
// loads and maps a ROM set as the program does, then runs the frame loop
// without a display for N passes (by default until a fatal stop ends the
// program). With --screenshot it draws the passes the program would draw
// into a stand-in screen and writes it, as PCX or PNG, after the last pass;
// --dump-ram writes the 65,536 bytes of the memory image then.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cpu/cpu.hpp"
#include "frontend/command_line.hpp"
#include "frontend/startup.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"
#include "video/frame.hpp"
#include "video/offscreen.hpp"
#include "video/readout.hpp"

namespace {

constexpr int USAGE_STATUS = 2;
constexpr int OUTPUT_FAILED_STATUS = 3;

const char* screenshot_path = nullptr;
const char* dump_path = nullptr;

void draw_nothing() {}
void show_nothing(const char*) {}

int usage() {
    std::fprintf(stderr,
                 "usage: torvex-headless [-dir DIR] [--frames N] [--screenshot FILE.pcx|FILE.png] [--dump-ram FILE]\n");
    return USAGE_STATUS;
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
            if (!take_value(argc, argv, i, count)) return usage();
            char* end = nullptr;
            errno = 0;
            frames = std::strtol(count, &end, 10);
            if (*end != '\0' || end == count || errno == ERANGE || frames < 0) return usage();
        } else if (std::strcmp(argv[i], "--screenshot") == 0) {
            if (!take_value(argc, argv, i, screenshot_path) || !names_picture_format(screenshot_path)) return usage();
        } else if (std::strcmp(argv[i], "--dump-ram") == 0) {
            if (!take_value(argc, argv, i, dump_path)) return usage();
        } else {
            args.push_back(argv[i]);
        }
    }
    parse_command_line(static_cast<int>(args.size()), args.data());

    if (load_machine() != 0) return -1;
    reset_machine();

    FrameLoopIo io{draw_nothing, show_nothing, poll_nothing_held};
    if (screenshot_path != nullptr) {
        if (!offscreen_video_init()) {
            std::fprintf(stderr, "torvex-headless: the graphics library cannot start\n");
            return OUTPUT_FAILED_STATUS;
        }
        io.draw_frame = draw_frame;
        io.show_readout = draw_speed_readout;
    }
    cpu_stop_routine = write_outputs_then_exit;
    if (frames < 0) {
        frame_loop(io);
    } else {
        for (long pass = 0; pass < frames; ++pass) frame_pass(io);
    }
    std::putchar('\n');
    std::fflush(stdout);
    const bool written = write_outputs();
    free_roms();
    return written ? 0 : OUTPUT_FAILED_STATUS;
}
