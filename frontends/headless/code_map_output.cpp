/*
 * Starts the marking of the code map and, at the end of the run, stops it and saves the map; the
 * path kept between the two calls also tells whether a map was asked for.
 */
#include "frontends/headless/code_map_output.hpp"

#include <cstdio>

#include "frontends/headless/outputs.hpp"
#include "services/tools/excerpt.hpp"
#include "services/trace/code_map.hpp"

namespace headless {

using namespace torvex;

namespace {

const char* map_path = nullptr;

}  // namespace

void start_code_map_output(const char* path) {
    map_path = path;
    trace::start_code_map();
}

bool finish_code_map_output() {
    if (map_path == nullptr) return true;
    trace::stop_code_map();
    const char* path = map_path;
    // Cleared before the save, so that a second call returns true and writes nothing, however this
    // save turns out.
    map_path = nullptr;
    switch (trace::save_code_map(path)) {
        case trace::MapFile::Done: return true;
        case trace::MapFile::NotAMap:
            std::fprintf(stderr, "torvex-headless: %s: not a code/data map (65,536 bytes); left as it is\n",
                         tools::escaped(path).c_str());
            return false;
        case trace::MapFile::Unreadable:
        case trace::MapFile::Unwritable: break;
    }
    report_cannot_write(path);
    return false;
}

}  // namespace headless
