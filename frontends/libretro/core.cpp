// torvex_libretro.so: the emulator as a libretro core. The content is the
// path of a .zip of the set, which the core reads (RetroArch, told not to
// extract it, then names states and history after the set), or of any of
// the eighteen ROM files, and the core loads the folder that holds it. One
// retro_run is one frontend frame (core_machine.hpp), the picture 320 x 240
// XRGB8888 at 60 frames a second; the cheats of its cheat menu are written
// into memory after every pass (core_cheats.hpp); the pads are the board's keys and
// controls, named to the frontend (pad_input.hpp); the options are
// offered in the newest form the frontend takes, in its language
// (core_options.hpp); the state is the whole machine state. The
// core writes nothing on the host's standard output and never ends the
// host: what it has to say goes to the frontend's log, and why a load
// failed, or a fatal stop's report over the last picture, is also a
// message on the frontend's screen.
#include <libretro.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "common/console_texts.hpp"
#include "common/translation.hpp"
#include "common/version.hpp"
#include "core/torvex.hpp"
#include "frontends/libretro/captured_text.hpp"
#include "frontends/libretro/core_cheats.hpp"
#include "frontends/libretro/core_folder.hpp"
#include "frontends/libretro/core_machine.hpp"
#include "frontends/libretro/core_options.hpp"
#include "frontends/libretro/pad_input.hpp"
#include "services/session/rom_zip.hpp"
#include "services/state/state_file.hpp"

namespace libretro_core {
namespace {

using namespace torvex;

constexpr double FRAMES_PER_SECOND = 60.0;
// Silence at this rate keeps a frontend that waits for its sound at the
// board's 60 frames a second.
constexpr double SAMPLE_RATE = 48000.0;
constexpr int SAMPLES_PER_FRAME = static_cast<int>(SAMPLE_RATE / FRAMES_PER_SECOND);
constexpr unsigned PAD_BUTTONS = 16;
// A message stays on the frontend's screen for ten seconds, with the
// priority of the frontend's weightiest notifications.
constexpr unsigned MESSAGE_FRAMES = 600;
constexpr unsigned MESSAGE_MILLISECONDS = 10000;
constexpr unsigned MESSAGE_PRIORITY = 3;

retro_environment_t environment = nullptr;
retro_video_refresh_t show_frame = nullptr;
retro_audio_sample_batch_t play_samples = nullptr;
retro_input_poll_t poll_frontend_input = nullptr;
retro_input_state_t input_state = nullptr;
retro_log_printf_t log_printf = nullptr;

uint32_t frame[torvex::PICTURE_WIDTH * torvex::PICTURE_HEIGHT];
const int16_t silence[2 * SAMPLES_PER_FRAME] = {};

retro_memory_descriptor memory_descriptor{.flags = RETRO_MEMDESC_SYSTEM_RAM, .ptr = nullptr, .offset = 0,
                                          .start = 0, .select = 0, .disconnect = 0, .len = torvex::MEMORY_BYTES,
                                          .addrspace = nullptr};
retro_memory_map memory_map{&memory_descriptor, 1};

// Each line on its own: a frontend's log takes a line a call.
void log_text(retro_log_level level, const std::string& text) {
    if (log_printf == nullptr) return;
    for (const std::string& line : lines_of(text)) log_printf(level, "%s\n", line.c_str());
}

void log_formatted(retro_log_level level, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    log_text(level, text);
}

const char* variable_value(const char* key) {
    retro_variable variable{key, nullptr};
    return environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) ? variable.value : nullptr;
}

void read_options() { apply_core_options(read_core_options(variable_value)); }

PadButtons read_pad(unsigned port) {
    PadButtons buttons = 0;
    for (unsigned button = 0; button < PAD_BUTTONS; ++button) {
        if (input_state(port, RETRO_DEVICE_JOYPAD, 0, button) != 0) buttons |= pad_bit(button);
    }
    return buttons;
}

// What the player has to see, on the frontend's screen and in its log: the
// extended message puts it in both; a frontend without it has the log line
// by line and the plain message.
void show_message(const std::string& text) {
    const std::string message_text = text.substr(0, text.find_last_not_of('\n') + 1);
    unsigned version = 0;
    if (!environment(RETRO_ENVIRONMENT_GET_MESSAGE_INTERFACE_VERSION, &version)) version = 0;
    const retro_message_ext extended{.msg = message_text.c_str(), .duration = MESSAGE_MILLISECONDS,
                                     .priority = MESSAGE_PRIORITY, .level = RETRO_LOG_ERROR,
                                     .target = RETRO_MESSAGE_TARGET_ALL, .type = RETRO_MESSAGE_TYPE_NOTIFICATION,
                                     .progress = -1};
    if (version >= 1 && environment(RETRO_ENVIRONMENT_SET_MESSAGE_EXT, const_cast<retro_message_ext*>(&extended))) {
        return;
    }
    log_text(RETRO_LOG_ERROR, text);
    const retro_message message{message_text.c_str(), MESSAGE_FRAMES};
    environment(RETRO_ENVIRONMENT_SET_MESSAGE, const_cast<retro_message*>(&message));
}

// The options in the newest form the frontend takes, in its language.
void offer_options() {
    unsigned version = 0;
    if (!environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version)) version = 0;
    unsigned language = RETRO_LANGUAGE_ENGLISH;
    if (!environment(RETRO_ENVIRONMENT_GET_LANGUAGE, &language)) language = RETRO_LANGUAGE_ENGLISH;
    CoreOptionForms forms = core_option_forms(language);
    if (version >= 2 && environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, &forms.version_2)) return;
    if (version >= 1 && environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL, &forms.version_1)) return;
    environment(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(forms.variables));
}

}  // namespace
}  // namespace libretro_core

using namespace libretro_core;

RETRO_API unsigned retro_api_version() { return RETRO_API_VERSION; }

RETRO_API void retro_set_environment(retro_environment_t callback) {
    environment = callback;
    retro_log_callback logging{};
    log_printf = environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &logging) ? logging.log : nullptr;
    offer_options();
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t callback) { show_frame = callback; }
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t callback) { play_samples = callback; }
RETRO_API void retro_set_input_poll(retro_input_poll_t callback) { poll_frontend_input = callback; }
RETRO_API void retro_set_input_state(retro_input_state_t callback) { input_state = callback; }
RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

// The loader's and the fatal stop's texts in the language of the host's
// locale, which the host chose (the core sets no locale of a process it
// shares), from the catalogues beside the core's own file.
RETRO_API void retro_init() {
    const std::optional<std::filesystem::path> folder = core_folder();
    if (folder) use_catalogues(catalogue_folder(*folder, TORVEX_INSTALLED_CATALOGUES));
}

RETRO_API void retro_deinit() {
    unload_core_machine();
    reset_core_cheats();
    log_printf = nullptr;
}

RETRO_API void retro_get_system_info(retro_system_info* info) {
    *info = retro_system_info{.library_name = "Torvex", .library_version = TORVEX_VERSION,
                              .valid_extensions = "rom|ROM|zip|ZIP", .need_fullpath = true, .block_extract = true};
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
    info->geometry = retro_game_geometry{.base_width = torvex::PICTURE_WIDTH, .base_height = torvex::PICTURE_HEIGHT,
                                         .max_width = torvex::PICTURE_WIDTH, .max_height = torvex::PICTURE_HEIGHT,
                                         .aspect_ratio = 4.0f / 3.0f};
    info->timing = retro_system_timing{.fps = FRAMES_PER_SECOND, .sample_rate = SAMPLE_RATE};
}

RETRO_API unsigned retro_get_region() { return RETRO_REGION_NTSC; }

RETRO_API bool retro_load_game(const retro_game_info* game) {
    // A load without the unload of the one before replaces it; one that
    // fails leaves nothing loaded.
    unload_core_machine();
    if (game == nullptr || game->path == nullptr) {
        show_message(TEXT_CORE_NO_CONTENT);
        return false;
    }
    retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
    if (!environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
        show_message(TEXT_CORE_NO_PIXEL_FORMAT);
        return false;
    }
    environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, const_cast<retro_input_descriptor*>(pad_descriptors()));
    std::filesystem::path set = std::filesystem::path(game->path);
    if (!is_rom_zip(set.string())) set = set.parent_path();
    if (set.empty()) set = ".";
    read_options();
    std::string said;
    if (!load_core_machine(set.string(), said)) {
        show_message(said);
        return false;
    }
    log_text(RETRO_LOG_INFO, said);
    memory_descriptor.ptr = core_memory();
    environment(RETRO_ENVIRONMENT_SET_MEMORY_MAPS, &memory_map);
    bool achievements = true;
    environment(RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS, &achievements);
    return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }

RETRO_API void retro_unload_game() { unload_core_machine(); }

RETRO_API void retro_reset() {
    if (core_machine_loaded()) reset_core_machine();
}

// Before a load nothing runs and nothing is shown: there is no machine, and
// the frontend's callbacks may not be set yet.
RETRO_API void retro_run() {
    if (!core_machine_loaded()) return;
    bool updated = false;
    if (environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated) && updated) read_options();
    poll_frontend_input();
    hold_pads(read_pad(0), read_pad(1));
    if (const auto report = run_core_frame()) show_message(*report);
    core_picture(frame);
    show_frame(frame, torvex::PICTURE_WIDTH, torvex::PICTURE_HEIGHT, torvex::PICTURE_WIDTH * sizeof frame[0]);
    play_samples(silence, SAMPLES_PER_FRAME);
}

RETRO_API size_t retro_serialize_size() { return torvex::STATE_BYTES; }

RETRO_API bool retro_serialize(void* data, size_t size) {
    return core_machine_loaded() && data != nullptr && save_core_state({static_cast<uint8_t*>(data), size});
}

RETRO_API bool retro_unserialize(const void* data, size_t size) {
    if (!core_machine_loaded()) return false;
    // No buffer holds no bytes, whatever size comes with it.
    const StateRefusal refusal =
        data == nullptr ? StateRefusal::Truncated : load_core_state({static_cast<const uint8_t*>(data), size});
    if (refusal == StateRefusal::None) return true;
    log_formatted(RETRO_LOG_WARN, TEXT_CORE_STATE_REFUSED,
                  tool_state_file_text({.outcome = StateFileOutcome::Refused, .refusal = refusal}));
    return false;
}

RETRO_API void retro_cheat_reset() { reset_core_cheats(); }

RETRO_API void retro_cheat_set(unsigned index, bool enabled, const char* code) {
    if (const auto refusal = set_core_cheat(index, enabled, code)) log_text(RETRO_LOG_WARN, *refusal);
}

RETRO_API void* retro_get_memory_data(unsigned id) {
    return id == RETRO_MEMORY_SYSTEM_RAM && core_machine_loaded() ? core_memory() : nullptr;
}

RETRO_API size_t retro_get_memory_size(unsigned id) {
    return id == RETRO_MEMORY_SYSTEM_RAM && core_machine_loaded() ? torvex::MEMORY_BYTES : 0;
}
