// The ROM set the page hands over: the files the player chose (a folder,
// several files, a dropped folder) or the members of a .zip the page read,
// each matched to its ROM by the program's own rule (at the top level or
// inside one folder, any case), then loaded with the program's reports.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/torvex.hpp"
#include "frontends/web/web_machine.hpp"
#include "frontends/web/web_messages.hpp"
#include "services/session/messages.hpp"
#include "services/session/rom_given.hpp"
#include "services/session/rom_names.hpp"
#include "services/session/start_up_codes.hpp"

namespace web {
namespace {

torvex::GivenRomSet given;

bool valid(int index) { return index >= 0 && static_cast<std::size_t>(index) < torvex::ROM_FILES; }

}  // namespace
}  // namespace web

// A new set: every ROM missing until handed over.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_new_set() { web::given = torvex::GivenRomSet{}; }

// The ROM a file's path (or a member's name) holds, or -1.
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_rom_index(const char* path) { return torvex::rom_index_in_set(path); }

// Where the page writes SIZE bytes of ROM INDEX (at most 64 KB of them, as
// a folder's file is read); nullptr for no such ROM.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* torvex_web_rom_bytes(int index, uint32_t size) {
    if (!web::valid(index)) return nullptr;
    torvex::GivenRom& rom = web::given[static_cast<std::size_t>(index)];
    rom.outcome = torvex::RomFileOutcome::Read;
    rom.bytes.assign(std::min<std::size_t>(size, torvex::ROM_BYTES_MOST), 0);
    return rom.bytes.data();
}

// A .zip's member refused before it was read: it declares SIZE bytes, more
// than a ROM holds.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_rom_too_large(int index, uint32_t size) {
    if (web::valid(index)) web::given[static_cast<std::size_t>(index)] = {torvex::RomFileOutcome::TooLarge, {}, size};
}

// A .zip's member whose data fail to inflate, inflate to another size than
// declared, or fail their CRC.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_rom_damaged(int index) {
    if (web::valid(index)) web::given[static_cast<std::size_t>(index)] = {torvex::RomFileOutcome::Damaged, {}, 0};
}

// Loads the set handed over and starts it: 0, or -1 with the program's
// message shown (the file at fault and why).
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_load_set() {
    if (web::start_machine_of(web::given)) return 0;
    web::show_message(torvex::failures_told().c_str());
    return -1;
}

// A file the page could not read as a .zip: the program's message for one.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_not_a_zip() {
    torvex::forget_failures();
    torvex::print_error(torvex::ROM_NOT_A_ZIP, stdout);
    web::show_message(torvex::failures_told().c_str());
}

// The names of the set's files, for the page to fetch its bundled set by.
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_rom_files() { return static_cast<int>(torvex::ROM_FILES); }
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvex_web_rom_name(int index) {
    return torvex::rom_name(static_cast<std::size_t>(index));
}
