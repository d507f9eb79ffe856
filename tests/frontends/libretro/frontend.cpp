/*
 * Opens a libretro core as a shared library, plays the host's side of the API for it, and records
 * what the core sends back. The constructor binds the core's functions into Api, claims a slot in
 * open_frontends, registers that slot's callbacks and then initialises the core. Later calls go
 * out through api_, while the core calls back through plain C functions that use the slot to find
 * the right CoreFrontend. Environment requests are answered from answers_, and frames, options and
 * messages are kept in members. The calls to the core need a constructor that succeeded, and the
 * destructor undoes the set-up.
 */
#include "frontends/libretro/frontend.hpp"

#include <libretro.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "frontends/libretro/core_library.hpp"

namespace libretro_test {
namespace {

// Two frontends may be open at once, each on a copy of the core of its
// own, as a host that runs ahead holds a second instance; each has
// callbacks of its own.
constexpr std::size_t SLOTS = 2;
// A null entry is a free slot. The constructor fills an entry before the core gets its first
// callback, so the callbacks can follow the pointer without a check.
CoreFrontend* open_frontends[SLOTS] = {};

// The environment, video and input callbacks carry no user pointer, so nothing in a call says
// which core made it. Making SLOT a template argument gives each slot a function with its own
// address, and that address identifies the frontend.
template <std::size_t SLOT>
bool environment_callback(unsigned command, void* data) {
    return open_frontends[SLOT]->environment(command, data);
}

template <std::size_t SLOT>
void video_callback(const void* data, unsigned width, unsigned height, std::size_t pitch) {
    open_frontends[SLOT]->take_frame(data, width, height, pitch);
}

// Sound is discarded.
void audio_sample_callback(int16_t, int16_t) {}
// Returning the full count tells the core that all frames were consumed; a smaller number would
// mean that some are left over.
std::size_t audio_batch_callback(const int16_t*, std::size_t frames) { return frames; }
void input_poll_callback() {}

template <std::size_t SLOT>
int16_t input_state_callback(unsigned port, unsigned device, unsigned index, unsigned id) {
    // Only index 0 carries joypad buttons, so other indexes read as not pressed. button() checks
    // the port, device and id.
    return index == 0 ? open_frontends[SLOT]->button(port, device, id) : 0;
}

template <std::size_t SLOT>
void log_callback(retro_log_level, const char* format, ...) {
    // Text beyond 1023 characters is cut off, because vsnprintf keeps the last byte for the
    // terminator. The log level is dropped.
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    open_frontends[SLOT]->add_log(text);
}

struct Callbacks {
    retro_environment_t environment;
    retro_video_refresh_t video;
    retro_input_state_t input_state;
    retro_log_printf_t log;
};

template <std::size_t SLOT>
constexpr Callbacks CALLBACKS_OF{environment_callback<SLOT>, video_callback<SLOT>, input_state_callback<SLOT>,
                                 log_callback<SLOT>};

// Indexed by slot_. Raising SLOTS needs a further entry here, since array elements without an
// initialiser would hold null function pointers.
constexpr Callbacks CALLBACKS[SLOTS] = {CALLBACKS_OF<0>, CALLBACKS_OF<1>};

// "Label; first|second|...": the label, and the values with the default first.
OfferedOption option_of_variable(const std::string& variable) {
    OfferedOption option;
    const std::size_t start = variable.find("; ");
    // Without the separator the option stays empty, with no label and no values.
    if (start == std::string::npos) return option;
    option.label = variable.substr(0, start);
    // For "Region; auto|ntsc|pal", start is 6 and the values begin at 8. The bars at 12 and 17 end
    // "auto" and "ntsc"; after that find gives npos, which min turns into the size, 21, so "pal"
    // is taken and at becomes 22, ending the loop. The test is <= so that an empty last value
    // still counts, which also means there is at least one value for front() below.
    for (std::size_t at = start + 2, end; at <= variable.size(); at = end + 1) {
        end = std::min(variable.find('|', at), variable.size());
        option.values.push_back(variable.substr(at, end - at));
    }
    option.default_value = option.values.front();
    return option;
}

// The definitions of either version, as a menu shows them: the English
// ones, with the words of the translation where it has them. A default that
// is not among the values is the first value.
template <typename Definition>
std::map<std::string, OfferedOption> options_of_definitions(const Definition* english, const Definition* local) {
    std::map<std::string, OfferedOption> options;
    // The array ends at an entry with a null key, and each list of values at a null value. If a
    // key occurs twice, the later definition replaces the earlier one.
    for (const Definition* definition = english; definition->key != nullptr; ++definition) {
        OfferedOption option{definition->desc, definition->info != nullptr ? definition->info : "", {}, {}};
        for (const retro_core_option_value* value = definition->values; value->value != nullptr; ++value) {
            option.values.emplace_back(value->value);
        }
        const bool offered = definition->default_value != nullptr &&
                             std::ranges::find(option.values, definition->default_value) != option.values.end();
        // front() needs at least one value, so a definition whose default isn't offered must not
        // have an empty list.
        option.default_value = offered ? definition->default_value : option.values.front();
        options[definition->key] = option;
    }
    // Only the label and info are taken from the translation; values and default stay English. A
    // null local skips the loop, and keys that the English list lacks are ignored.
    for (const Definition* definition = local; definition != nullptr && definition->key != nullptr; ++definition) {
        const auto found = options.find(definition->key);
        if (found == options.end()) continue;
        if (definition->desc != nullptr) found->second.label = definition->desc;
        if (definition->info != nullptr) found->second.info = definition->info;
    }
    return options;
}

}  // namespace

// The signatures must match those in libretro.h, because bind() casts untyped symbols to them and
// the compiler can't catch a difference.
struct CoreFrontend::Api {
    void (*set_environment)(retro_environment_t);
    void (*set_video_refresh)(retro_video_refresh_t);
    void (*set_audio_sample)(retro_audio_sample_t);
    void (*set_audio_sample_batch)(retro_audio_sample_batch_t);
    void (*set_input_poll)(retro_input_poll_t);
    void (*set_input_state)(retro_input_state_t);
    void (*init)();
    void (*deinit)();
    unsigned (*api_version)();
    void (*get_system_info)(retro_system_info*);
    void (*get_system_av_info)(retro_system_av_info*);
    bool (*load_game)(const retro_game_info*);
    void (*unload_game)();
    void (*run)();
    void (*reset)();
    void (*cheat_set)(unsigned, bool, const char*);
    void (*cheat_reset)();
    std::size_t (*serialize_size)();
    bool (*serialize)(void*, std::size_t);
    bool (*unserialize)(const void*, std::size_t);
    void* (*get_memory_data)(unsigned);
    std::size_t (*get_memory_size)(unsigned);
};

namespace {

// Looks up one core function and stores it in slot, which becomes null if the symbol is missing.
// Each missing name adds a line to error, so the text can list several.
template <typename Function>
bool bind(void* core, const char* name, Function& slot, std::string& error) {
    void* symbol = core_library_symbol(core, name);
    if (symbol == nullptr) error += std::string("no ") + name + "\n";
    slot = reinterpret_cast<Function>(symbol);
    return symbol != nullptr;
}

}  // namespace

CoreFrontend::CoreFrontend(const std::string& core_path, const FrontendAnswers& answers)
    : api_(std::make_unique<Api>()), answers_(answers) {
    void* core = open_core_library(core_path, open_error_);
    if (core == nullptr) return;
    Api& api = *api_;
    // Joined with & rather than &&, so a failed lookup doesn't stop the others and open_error_
    // names every missing function.
    const bool bound =
        bind(core, "retro_set_environment", api.set_environment, open_error_) &
        bind(core, "retro_set_video_refresh", api.set_video_refresh, open_error_) &
        bind(core, "retro_set_audio_sample", api.set_audio_sample, open_error_) &
        bind(core, "retro_set_audio_sample_batch", api.set_audio_sample_batch, open_error_) &
        bind(core, "retro_set_input_poll", api.set_input_poll, open_error_) &
        bind(core, "retro_set_input_state", api.set_input_state, open_error_) &
        bind(core, "retro_init", api.init, open_error_) & bind(core, "retro_deinit", api.deinit, open_error_) &
        bind(core, "retro_api_version", api.api_version, open_error_) &
        bind(core, "retro_get_system_info", api.get_system_info, open_error_) &
        bind(core, "retro_get_system_av_info", api.get_system_av_info, open_error_) &
        bind(core, "retro_load_game", api.load_game, open_error_) &
        bind(core, "retro_unload_game", api.unload_game, open_error_) & bind(core, "retro_run", api.run, open_error_) &
        bind(core, "retro_reset", api.reset, open_error_) &
        bind(core, "retro_cheat_set", api.cheat_set, open_error_) &
        bind(core, "retro_cheat_reset", api.cheat_reset, open_error_) &
        bind(core, "retro_serialize_size", api.serialize_size, open_error_) &
        bind(core, "retro_serialize", api.serialize, open_error_) &
        bind(core, "retro_unserialize", api.unserialize, open_error_) &
        bind(core, "retro_get_memory_data", api.get_memory_data, open_error_) &
        bind(core, "retro_get_memory_size", api.get_memory_size, open_error_);
    // The version can be asked only when everything is bound, as api_version could be null
    // otherwise. On this and the other early returns core_ isn't set, so the destructor won't
    // close the library a second time.
    if (!bound || api.api_version() != RETRO_API_VERSION) {
        if (bound) open_error_ = "another libretro API version";
        close_core_library(core);
        return;
    }
    while (slot_ < SLOTS && open_frontends[slot_] != nullptr) ++slot_;
    // The search stops at the first free slot, or at SLOTS when both are taken.
    if (slot_ == SLOTS) {
        open_error_ = "two frontends are open already";
        close_core_library(core);
        return;
    }
    core_ = core;
    // Must come before set_environment, since a core may call its environment callback from inside
    // that function, and the callback goes through this entry.
    open_frontends[slot_] = this;
    api.set_environment(CALLBACKS[slot_].environment);
    api.set_video_refresh(CALLBACKS[slot_].video);
    api.set_audio_sample(audio_sample_callback);
    api.set_audio_sample_batch(audio_batch_callback);
    api.set_input_poll(input_poll_callback);
    api.set_input_state(CALLBACKS[slot_].input_state);
    // Runs last, because a core may use its callbacks while it initialises.
    api.init();
}

CoreFrontend::~CoreFrontend() {
    if (core_ != nullptr) {
        // The game goes before deinit, and deinit before the library is closed. The slot is
        // released last, so that callbacks made during these steps still find this object.
        unload();
        api_->deinit();
        close_core_library(core_);
        open_frontends[slot_] = nullptr;
    }
}

bool CoreFrontend::load(const std::string& content_path) {
    unload();
    return load_over(content_path);
}

// Hands the core a game without unloading the one it may already hold, unlike load().
bool CoreFrontend::load_over(const std::string& content_path) {
    // Only the path is given, with null data and size 0, so the core has to read the file itself.
    const retro_game_info game{content_path.c_str(), nullptr, 0, nullptr};
    loaded_ = api_->load_game(&game);
    return loaded_;
}

// Does nothing when no game is marked as loaded, so load() and the destructor can call it at any
// time.
void CoreFrontend::unload() {
    if (loaded_) api_->unload_game();
    loaded_ = false;
}

void CoreFrontend::run(int frames) {
    for (int i = 0; i < frames; ++i) api_->run();
}

void CoreFrontend::reset() { api_->reset(); }

void CoreFrontend::set_cheat(unsigned index, bool enabled, const char* code) { api_->cheat_set(index, enabled, code); }

void CoreFrontend::reset_cheats() { api_->cheat_reset(); }

void CoreFrontend::system_info(retro_system_info& info) const { api_->get_system_info(&info); }

void CoreFrontend::av_info(retro_system_av_info& info) const { api_->get_system_av_info(&info); }

// An empty vector means that the core refused to save. The size is asked anew on each call.
std::vector<uint8_t> CoreFrontend::serialize() {
    std::vector<uint8_t> state(serialize_size());
    if (!serialize_into(state.data(), state.size())) state.clear();
    return state;
}

bool CoreFrontend::unserialize(const std::vector<uint8_t>& state) {
    return unserialize_from(state.data(), state.size());
}

std::size_t CoreFrontend::serialize_size() const { return api_->serialize_size(); }

bool CoreFrontend::serialize_into(void* data, std::size_t size) { return api_->serialize(data, size); }

bool CoreFrontend::unserialize_from(const void* data, std::size_t size) { return api_->unserialize(data, size); }

// The value isn't checked against the offered ones and may be set before the core offers any. The
// core learns of it through GET_VARIABLE_UPDATE and then reads it with GET_VARIABLE.
void CoreFrontend::set_option(const std::string& key, const std::string& value) {
    values_[key] = value;
    options_changed_ = true;
}

// The memory belongs to the core, so the pointer must not be freed or used after the core is
// closed.
uint8_t* CoreFrontend::system_ram() const {
    return static_cast<uint8_t*>(api_->get_memory_data(RETRO_MEMORY_SYSTEM_RAM));
}

std::size_t CoreFrontend::system_ram_size() const { return api_->get_memory_size(RETRO_MEMORY_SYSTEM_RAM); }

// Called by the core through its slot's callback. True means that the command was handled; data
// points to whatever type the command defines.
bool CoreFrontend::environment(unsigned command, void* data) {
    switch (command) {
        case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
            static_cast<retro_log_callback*>(data)->log = CALLBACKS[slot_].log;
            return true;
        case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
            // The only format this frontend shows.
            return *static_cast<const retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
        case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
            *static_cast<unsigned*>(data) = answers_.options_version;
            return true;
        case RETRO_ENVIRONMENT_GET_LANGUAGE:
            *static_cast<unsigned*>(data) = answers_.language;
            return true;
        case RETRO_ENVIRONMENT_SET_VARIABLES:
            // A new set of options replaces the old one entirely, while values chosen in values_
            // are kept.
            offered_.clear();
            for (auto* v = static_cast<const retro_variable*>(data); v->key != nullptr; ++v) {
                offered_[v->key] = option_of_variable(v->value);
            }
            options_command_ = command;
            return true;
        case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL: {
            // Refused when the answers name a version below 1, so a frontend set to version 0
            // takes options only through SET_VARIABLES.
            if (answers_.options_version < 1) return false;
            const auto* options = static_cast<const retro_core_options_intl*>(data);
            offered_ = options_of_definitions(options->us, options->local);
            options_command_ = command;
            return true;
        }
        case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL: {
            if (answers_.options_version < 2) return false;
            const auto* options = static_cast<const retro_core_options_v2_intl*>(data);
            offered_ = options_of_definitions(options->us->definitions,
                                              options->local != nullptr ? options->local->definitions : nullptr);
            options_command_ = command;
            return true;
        }
        case RETRO_ENVIRONMENT_GET_VARIABLE: {
            auto* variable = static_cast<retro_variable*>(data);
            const auto offered = offered_.find(variable->key);
            // An option must have been offered first; a value given to set_option alone isn't
            // enough.
            if (offered == offered_.end()) return false;
            const auto chosen = values_.find(variable->key);
            // The value lives as long as the frontend's own copy of it.
            values_[variable->key] = chosen != values_.end() ? chosen->second : offered->second.default_value;
            // The first query stores the default in values_, so from then on it counts as chosen,
            // even if options are offered again with another default. The pointer must not be
            // relied on after set_option changes the same key.
            variable->value = values_[variable->key].c_str();
            return true;
        }
        case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
            descriptors_.clear();
            for (auto* d = static_cast<const retro_input_descriptor*>(data); d->description != nullptr; ++d) {
                descriptors_.push_back({d->port, d->device, d->index, d->id, d->description});
            }
            return true;
        case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
            *static_cast<bool*>(data) = options_changed_;
            // Each change is reported once: several set_option calls before the core asks give a
            // single true, and the next query gives false.
            options_changed_ = false;
            return true;
        case RETRO_ENVIRONMENT_SET_MESSAGE:
            messages_.emplace_back(static_cast<const retro_message*>(data)->msg);
            return true;
        case RETRO_ENVIRONMENT_GET_MESSAGE_INTERFACE_VERSION:
            *static_cast<unsigned*>(data) = answers_.message_version;
            return true;
        case RETRO_ENVIRONMENT_SET_MESSAGE_EXT: {
            if (answers_.message_version < 1) return false;
            const auto* message = static_cast<const retro_message_ext*>(data);
            // The two tests overlap on purpose: a message for the screen goes to messages_, one
            // for the log goes to the log, and one aimed at both passes both tests.
            if (message->target != RETRO_MESSAGE_TARGET_LOG) messages_.emplace_back(message->msg);
            if (message->target != RETRO_MESSAGE_TARGET_OSD) add_log((std::string(message->msg) + "\n").c_str());
            return true;
        }
        case RETRO_ENVIRONMENT_SET_MEMORY_MAPS:
        case RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS:
            // Accepted, but nothing from the data is kept.
            return true;
        default:
            // Tells the core that the command isn't supported. The option commands without a
            // translation, SET_CORE_OPTIONS and SET_CORE_OPTIONS_V2, end here too.
            return false;
    }
}

void CoreFrontend::take_frame(const void* data, unsigned width, unsigned height, std::size_t pitch) {
    // No data: the frame before is shown again.
    if (data == nullptr) return;
    frame_.width = width;
    frame_.height = height;
    // The copy is packed, without padding between rows: at width 256, the pixel at x 3, y 2 is
    // number 2 * 256 + 3 = 515.
    frame_.pixels.resize(std::size_t{width} * height);
    for (unsigned y = 0; y < height; ++y) {
        // pitch counts bytes and may exceed width * 4, so the row is found on a byte pointer
        // before the cast. With width 256 and pitch 2048, row 1 starts at byte 2048, not 1024.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data) + y * pitch);
        // The mask clears the unused top byte of XRGB8888, so that frames compare equal whatever
        // the core leaves there.
        for (unsigned x = 0; x < width; ++x) frame_.pixels[y * width + x] = row[x] & 0xFFFFFF;
    }
}

int16_t CoreFrontend::button(unsigned port, unsigned device, unsigned id) const {
    // The limits keep the index within two pads and the shift below 32. Larger ids, such as the
    // joypad mask query, therefore read as 0.
    if (device != RETRO_DEVICE_JOYPAD || port >= 2 || id >= 32) return 0;
    // Bit id of the pad is the button: with pads_[port] at 0x101, ids 0 and 8 give 1 and the rest
    // give 0.
    return (pads_[port] >> id) & 1;
}

}  // namespace libretro_test
