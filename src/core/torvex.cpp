/*
 * Gives a front end its calls on the machine by passing them to the processor, the frame loop, the
 * video and the state code, keeping a few flags of its own between calls. A set is loaded before
 * the machine is started, since loading zeroes memory. A pass, run or only shown, goes from
 * start_pass to end_pass; in between, the hooks in PASS_IO note what was drawn and written, and
 * end_pass turns these notes and the observers' answer into the outcome. The video's flags decide
 * whether drawing calls do anything and which way the screen is given up.
 */
#include "core/torvex.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/crc32.hpp"
#include "core/machine_state.hpp"
#include "cpu/cpu.hpp"
#include "cpu/observers.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"
#include "video/bitmaps.hpp"
#include "video/frame.hpp"
#include "video/message_strip.hpp"
#include "video/offscreen.hpp"
#include "video/palette.hpp"
#include "video/readout.hpp"
#include "video/text_page.hpp"

namespace torvex {

// The public header gives these as plain numbers of its own; a change on one side alone stops the
// build here.
static_assert(ROM_FILES == ROM_COUNT && ROM_BYTES_MOST == ROM_IMAGE_LIMIT && STATE_BYTES == MACHINE_STATE_BYTES &&
              FRAME_SKIP_MOST == FRAME_SKIP_MAX && PICTURE_WIDTH == SCREEN_WIDTH && PICTURE_HEIGHT == SCREEN_HEIGHT &&
              LENT_SCREEN_ROWS == SCREEN_BITMAP_HEIGHT && TICK_MILLISECONDS == TICK_PERIOD_MS &&
              WHITE_ENTRY == READOUT_COLOUR && MEMORY_BYTES == ADDRESS_SPACE);

namespace {

bool video_running = false;
bool screen_lent = false;
bool readout_on = true;
// A pass ended at the observers' edge: the next one starts from it.
bool between_passes = false;
// What the pass being run drew.
bool pass_drew = false;
bool pass_wrote_readout = false;

void draw_if_running() {
    if (video_running) draw_frame();
    pass_drew = true;
}

// The early return leaves pass_wrote_readout false, so an outcome reports a readout only when its
// text was handed to the drawing.
void write_readout(const char* text) {
    if (!video_running || !readout_on) return;
    draw_speed_readout(text);
    pass_wrote_readout = true;
}

bool no_poll() { return true; }

constexpr FrameLoopIo PASS_IO{draw_if_running, write_readout, no_poll};

// Observers hear of a new start only if the last pass ended at their edge; after a fatal stop or
// an ended run the flag is still false.
void start_pass() {
    if (between_passes) observed_run_starting();
    between_passes = false;
    pass_drew = false;
    pass_wrote_readout = false;
}

// The fatal stop is tested first, so observers are not asked about a pass that ended in one.
// Nothing here clears fatal_stop: later passes report it too until something does, as
// forget_fatal_stop.
PassOutcome end_pass() {
    const bool readout = pass_wrote_readout;
    if (fatal_stop.stopped) return {PassEnd::FatalStop, readout};
    if (!observed_run_over()) return {PassEnd::Ended, readout};
    between_passes = true;
    return {pass_drew ? PassEnd::Drew : PassEnd::Ran, readout};
}

// Each image's result seeds the next, so the images' order counts.
uint32_t crc_of(const RomSetBytes& images) {
    uint32_t crc = 0;
    for (const std::span<const uint8_t> image : images) crc = crc32_update(crc, image.data(), image.size());
    return crc;
}

}  // namespace

const char* rom_name(std::size_t index) { return index < ROM_FILES ? rom_file_names[index] : ""; }

// 65,535 bytes are refused for the two full-size images and accepted for the others, which may
// even be empty; 65,537 are refused for all.
bool rom_size_usable(std::size_t index, std::size_t size) {
    if (size > ROM_BYTES_MOST) return false;
    return (index != PROGRAM_ROM && index != BANK_ROM) || size == ROM_BYTES_MOST;
}

// The old set goes first, so a refusal does not bring it back. Images are checked and copied in
// one loop: if image 5 is refused, 0 to 4 are already held, and unload_rom_set releases them.
RomSetOutcome load_rom_set(const RomSetBytes& images) {
    unload_rom_set();
    for (std::size_t i = 0; i < ROM_FILES; ++i) {
        if (!rom_size_usable(i, images[i].size())) {
            unload_rom_set();
            return {images[i].size() > ROM_BYTES_MOST ? RomSetLoad::TooLong : RomSetLoad::TooShort, i};
        }
        // An empty image keeps a buffer of one byte, as one read from an empty file.
        auto* copy = static_cast<uint8_t*>(std::malloc(std::max<std::size_t>(images[i].size(), 1)));
        // malloc(0) may return null, which this test would take for a lack of memory; hence the
        // size of at least one.
        if (copy == nullptr) {
            unload_rom_set();
            return {RomSetLoad::NoMemory, i};
        }
        // An empty span may have a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!images[i].empty()) std::memcpy(copy, images[i].data(), images[i].size());
        rom_images[i] = RomImage{copy, images[i].size()};
    }
    set_rom_set_crc(crc_of(images));
    // cpu_init zeroes the memory image, so it has to run before map_roms lays the ROMs there.
    cpu_init();
    map_roms();
    return {RomSetLoad::Loaded, 0};
}

void unload_rom_set() { free_roms(); }

uint32_t loaded_set_crc() { return rom_set_crc(); }

void start_machine() {
    cpu_reset();
    write_start_switches();
    frame_loop_reset();
    readout_on = Settings{}.readout;
    between_passes = false;
}

void reset_processor() { cpu_reset(); }

void set_board_input(const BoardInput& input) { write_board_input(input); }

bool start_video(Surface* lent_screen) {
    end_video();
    // Set after end_video, which needs the old screen's value, and before the start, so that a
    // failed start is undone by the right branch.
    screen_lent = lent_screen != nullptr;
    if (screen_lent) {
        video_screen = lent_screen;
        video_running = video_init();
    } else {
        video_running = offscreen_video_init() == VideoStart::Started;
    }
    if (!video_running) end_video();
    return video_running;
}

void end_video() {
    if (screen_lent) {
        video_end();
        // Dropped only after video_end, which thus still finds the screen.
        video_screen = nullptr;
    } else if (video_screen != nullptr) {
        offscreen_video_end();
    }
    screen_lent = false;
    video_running = false;
}

bool video_started() { return video_running; }

// The pixels are a pointer into the live screen, null with pitch 0 when there is none; the palette
// is a copy, filled either way.
Picture picture() {
    Picture shown{nullptr, PICTURE_WIDTH, PICTURE_HEIGHT, 0, {}};
    if (video_screen != nullptr) {
        shown.pixels = video_screen->pixels;
        shown.pitch = video_screen->pitch;
    }
    for (int i = 0; i < PALETTE_ENTRIES; ++i) {
        const PaletteEntry& entry = display_palette[i];
        shown.palette[i] = Rgb{eight_bit_gun(entry.r), eight_bit_gun(entry.g), eight_bit_gun(entry.b)};
    }
    return shown;
}

void draw_message_strip(const char* text) {
    if (video_running) draw_message(text);
}

void clear_message_strip() {
    if (video_running) clear_message();
}

void show_text_page(Surface& screen, const char* text) { draw_text_page(&screen, text); }

Settings settings() { return Settings{frame_skip, paused, layer_enabled, readout_on}; }

void change_settings(const Settings& chosen) {
    // 0 becomes 1 and 25 becomes 10; settings() then gives the value brought into range.
    frame_skip = std::clamp(chosen.frame_skip, 1, FRAME_SKIP_MOST);
    paused = chosen.paused;
    layer_enabled = chosen.background;
    readout_on = chosen.readout;
}

void tick() { timer_tick(); }

PassOutcome run_pass() {
    start_pass();
    frame_pass_run(PASS_IO);
    return end_pass();
}

// Draws without asking the frame skip, so the outcome is Drew unless a fatal stop or an observer
// ends it; nothing here writes the readout.
PassOutcome show_pass() {
    start_pass();
    draw_if_running();
    return end_pass();
}

FatalStopSeen fatal_stop_seen() { return {fatal_stop.stopped, fatal_stop.offending}; }

void forget_fatal_stop() { fatal_stop = FatalStop{}; }

void save_state(std::span<uint8_t, STATE_BYTES> record) { save_machine_state(record); }

StateRefusal load_state(std::span<const uint8_t> record) { return load_machine_state(record); }

// A view of the machine's own memory, not a copy: a write through it changes the machine at once.
std::span<uint8_t, MEMORY_BYTES> memory() { return std::span<uint8_t, MEMORY_BYTES>(mem, MEMORY_BYTES); }

}  // namespace torvex
