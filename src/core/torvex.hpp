// The machine as a front end sees it: the one header of the core a front
// end includes. It takes and gives values only: the ROM set as bytes, the
// board's input as the board names it, one pass at a time and how it ended,
// the picture with its palette in RGB, the settings, the whole machine
// state and the memory image. Finding and reading files, the keys of a PC,
// pacing and the rest are the services' and the front ends'.
//
// The machine's storage stays at fixed places for speed (every memory access
// is one absolute load or store), so there is one machine per process; no
// call here names that storage, so that one object per machine can come
// without changing a caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/state_refusal.hpp"
#include "machine/board_input.hpp"
#include "video/surface.hpp"

namespace torvex {

// The ROM set: eighteen images, T-1.ROM to T-18.ROM, each at most 64 KB.
inline constexpr std::size_t ROM_FILES = 18;
inline constexpr std::size_t ROM_BYTES_MOST = 65536;
using RomSetBytes = std::array<std::span<const uint8_t>, ROM_FILES>;

// The file name of image INDEX (0 to 17), as the board's set names it.
const char* rom_name(std::size_t index);

// Whether image INDEX may hold SIZE bytes: at most 64 KB, and all of them
// for T-2.ROM and T-3.ROM, out of which the memory map copies whole 64 KB.
bool rom_size_usable(std::size_t index, std::size_t size);

enum class RomSetLoad { Loaded, TooShort, TooLong, NoMemory };
struct RomSetOutcome {
    RomSetLoad load;
    std::size_t image;  // the image refused, for TooShort and TooLong
};

// Copies the images, lays them into the memory image (whose RAM is zeroed)
// and names the set for the states by its CRC-32; a refused set leaves no
// set loaded. start_machine follows.
RomSetOutcome load_rom_set(const RomSetBytes& images);
// Releases the set; nothing when none is loaded.
void unload_rom_set();
// The CRC-32 of the loaded set's eighteen images one after the other, by
// which the states and the recordings name it.
uint32_t loaded_set_crc();

// The machine as the board starts it: the processor reset, the switches
// set, the pass counter and the settings at their start values.
void start_machine();
// The board's reset line: the processor's reset alone, memory as it is.
void reset_processor();

// The board's input bytes, from now on, as INPUT holds them.
void set_board_input(const BoardInput& input);

// The picture: the video draws onto a screen of its own, or onto one the
// caller lends it (the window's), of PICTURE_WIDTH x LENT_SCREEN_ROWS
// one-byte pixels, of which the first PICTURE_HEIGHT rows are shown; false
// when memory is short for the graphics or the screen.
inline constexpr int PICTURE_WIDTH = 320, PICTURE_HEIGHT = 240, LENT_SCREEN_ROWS = 560;
bool start_video(Surface* lent_screen = nullptr);
// Ends the video; a lent screen is the caller's again.
void end_video();
bool video_started();

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
using Palette = std::array<Rgb, 256>;

// The readout's and the message strip's white.
inline constexpr int WHITE_ENTRY = 255;

struct Picture {
    const uint8_t* pixels;  // palette indices: pixel (x, y) at pixels[pitch * y + x]
    int width, height, pitch;
    Palette palette;  // of the last drawn frame, 8-bit guns; before the first, black but for 255
};
Picture picture();

// The message strip, below the speed readout at the screen's right edge: a
// text in lines of ten characters, white on black, or nothing; nothing
// without the video.
void draw_message_strip(const char* text);
void clear_message_strip();

// A page of text over the whole shown picture of a screen lent as the
// video's would be, white (WHITE_ENTRY) on colour 0, in lines of forty
// characters broken at the spaces, each line end starting a new line: what
// a front end shows where the machine draws nothing, as a start-up that
// failed. The video need not run.
void show_text_page(Surface& screen, const char* text);

// The settings a front end or a player chooses. The frame skip is how many
// passes a drawn one takes (1 to FRAME_SKIP_MOST); paused passes run no
// instruction; without the background the drawn frames leave its layer
// out; with the readout, the speed readout is written on the picture once
// a second of ticks.
inline constexpr int FRAME_SKIP_MOST = 10;
struct Settings {
    int frame_skip = 5;
    bool paused = false;
    bool background = true;
    bool readout = true;
    bool operator==(const Settings&) const = default;
};
Settings settings();
// Values out of range are brought into it.
void change_settings(const Settings& chosen);

// A tick of wall time, 1/60 s (TICK_MILLISECONDS, truncated), from the
// front end's clock (its timer may call it from a thread of its own): the
// readout is due after 60.
inline constexpr int TICK_MILLISECONDS = 16;
void tick();

// One pass: the frame's interrupt and the instruction budget (none while
// paused), then the drawing when the frame skip says so (when the video
// runs), the counters and the readout. Observers (a debugger, a trace) see
// the pass's edges: one may stop the machine after it, or end the run.
enum class PassEnd {
    Ran,        // the pass ran, and the frame skip drew nothing
    Drew,       // the pass ran and the frame skip drew it: the picture is new when the video runs
    FatalStop,  // the processor met a byte it has no routine for: the pass ended there
    Ended,      // an observer ended the run after the pass (the debugger's quit)
};
struct PassOutcome {
    PassEnd end;
    bool readout;  // the readout was written on the picture in this pass
};
PassOutcome run_pass();
// A pass that runs nothing and draws the machine as it is (a rewind's step
// back shows the state it stepped to), the observers' edges as a pass's.
PassOutcome show_pass();

// The last fatal stop since the processor's reset: whether there is one, and
// the byte the processor stopped at.
struct FatalStopSeen {
    bool stopped;
    uint8_t offending;
};
FatalStopSeen fatal_stop_seen();
// A state loaded or the processor reset is no longer stopped.
void forget_fatal_stop();

// The whole machine state, in the format of the state files.
inline constexpr std::size_t STATE_BYTES = 65'589;
void save_state(std::span<uint8_t, STATE_BYTES> record);
// Checks the whole record first; only a good one replaces the machine.
StateRefusal load_state(std::span<const uint8_t> record);

// The 64 KB memory image, to read and to change.
inline constexpr std::size_t MEMORY_BYTES = 0x10000;
std::span<uint8_t, MEMORY_BYTES> memory();

}  // namespace torvex
