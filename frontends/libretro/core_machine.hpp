// The machine as the core runs it: the ROM set of the content's folder read
// with the program's own loader and checks, the video on a stand-in screen,
// a frontend frame of passes that ends with a drawn one, the whole machine
// state, and a fatal stop kept as the machine left it. It may be loaded and
// unloaded any number of times in one host process; an unload leaves
// nothing behind.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/torvex.hpp"
#include "frontends/libretro/core_options.hpp"

namespace libretro_core {

// Loads the ROM set of FOLDER, starts the video and resets the machine, with
// the options given last; false, nothing loaded, when any of it fails. SAID
// gets what the loader wrote, and why it failed.
bool load_core_machine(const std::string& folder, std::string& said);

void unload_core_machine();

bool core_machine_loaded();

// The frame skip and the background switch of the options, into the
// machine now and again after every state loaded.
void apply_core_options(const CoreOptions& options);

// One frontend frame: the passes up to and including the next drawn one,
// with the pads held as they are (with the options' N passes, N of them),
// the cheats written into memory after each.
// Nothing once the machine came to a fatal stop; the stop's report when it
// comes to one in this frame.
std::optional<std::string> run_core_frame();

// The screen's shown 320 x 240 pixels as XRGB8888, through the palette of
// the last drawn frame.
void core_picture(uint32_t* out);

// The R key's reset: the processor's, the memory as it is; a fatal stop is over.
void reset_core_machine();

// The whole machine state; false when the record is too small for it.
bool save_core_state(std::span<uint8_t> record);

// A refused state changes nothing; a loaded one ends a fatal stop and a
// pause, and runs with the options.
torvex::StateRefusal load_core_state(std::span<const uint8_t> record);

// The memory image's 64 KB.
uint8_t* core_memory();

}  // namespace libretro_core
