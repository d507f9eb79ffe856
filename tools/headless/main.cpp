// torvex-headless [-dir DIR] [--frames N]: loads and maps a ROM set as the
// program does, then runs the frame loop without a display for N passes
// (by default until a fatal stop ends the program).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/command_line.hpp"
#include "frontend/startup.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"

namespace {

void draw_nothing() {}
void show_nothing(const char*) {}

bool poll_nothing_held() {
    write_released_inputs();
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: torvex-headless [-dir DIR] [--frames N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            if (i + 1 >= argc) return usage();
            char* end = nullptr;
            errno = 0;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || end == argv[i] || errno == ERANGE || frames < 0) return usage();
        } else {
            args.push_back(argv[i]);
        }
    }
    parse_command_line(static_cast<int>(args.size()), args.data());

    if (load_machine() != 0) return -1;
    reset_machine();

    const FrameLoopIo io{draw_nothing, show_nothing, poll_nothing_held};
    if (frames < 0) {
        frame_loop(io);
    } else {
        for (long pass = 0; pass < frames; ++pass) frame_pass(io);
    }
    free_roms();
    std::putchar('\n');
    return 0;
}
