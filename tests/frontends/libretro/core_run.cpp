// torvex-core-run: the tests' frontend on a core, driven by a plan on the
// command line, so that two builds of the core (the Linux one and the
// Windows one under wine) can be set side by side:
//
//   torvex-core-run CORE CONTENT STEP...
//
// each STEP one of `run N` (N frontend frames), `crc` (prints the CRC-32 of
// the last frame's 0x00RRGGBB pixels, row after row, as 8 hex digits),
// `save FILE` (the core's state into FILE) and `load FILE` (FILE's state
// into the core). It ends with 0 when every step did what it says, 1
// otherwise, saying why on the standard error.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/libretro/frontend.hpp"

namespace {

using libretro_test::CoreFrontend;

bool fail(const std::string& why) {
    std::fprintf(stderr, "torvex-core-run: %s\n", why.c_str());
    return false;
}

uint32_t frame_crc(const libretro_test::Frame& frame) {
    uLong crc = crc32(0, nullptr, 0);
    for (const uint32_t pixel : frame.pixels) {
        const Bytef bytes[4] = {static_cast<Bytef>(pixel), static_cast<Bytef>(pixel >> 8),
                                static_cast<Bytef>(pixel >> 16), static_cast<Bytef>(pixel >> 24)};
        crc = crc32(crc, bytes, sizeof bytes);
    }
    return static_cast<uint32_t>(crc);
}

bool save_state(CoreFrontend& core, const std::string& path) {
    const std::vector<uint8_t> state = core.serialize();
    if (state.empty()) return fail("the core gave no state");
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(state.data()), static_cast<std::streamsize>(state.size()));
    return file.flush() ? true : fail("cannot write " + path);
}

bool load_state(CoreFrontend& core, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return fail("cannot read " + path);
    const std::vector<uint8_t> state{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return core.unserialize(state) ? true : fail("the core refused the state of " + path);
}

bool run_step(CoreFrontend& core, const std::string& step, const char* argument) {
    if (step == "crc") {
        if (core.frame().pixels.empty()) return fail("no frame yet");
        std::printf("%08x\n", frame_crc(core.frame()));
        return true;
    }
    if (argument == nullptr) return fail(step + " needs an argument");
    if (step == "run") {
        char* end = nullptr;
        const long frames = std::strtol(argument, &end, 10);
        if (*end != '\0' || frames < 0) return fail(std::string("not a count of frames: ") + argument);
        core.run(static_cast<int>(frames));
        return true;
    }
    if (step == "save") return save_state(core, argument);
    if (step == "load") return load_state(core, argument);
    return fail("no step " + step);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: torvex-core-run CORE CONTENT [run N | crc | save FILE | load FILE]...\n");
        return 1;
    }
    CoreFrontend core(argv[1]);
    if (!core.opened()) {
        fail(std::string("cannot open the core: ") + core.open_error());
        return 1;
    }
    if (!core.load(argv[2])) {
        fail(std::string("the core refused ") + argv[2] + ":\n" + core.log());
        return 1;
    }
    for (int at = 3; at < argc; ++at) {
        const std::string step = argv[at];
        const char* argument = step == "crc" || at + 1 >= argc ? nullptr : argv[++at];
        if (!run_step(core, step, argument)) return 1;
    }
    return 0;
}
