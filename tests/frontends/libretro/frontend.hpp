// A libretro frontend of the tests' own: it loads a core as the system
// loads a shared library (core_library.hpp) and
// drives its entry points as a host does, keeping what the core hands it
// (the last frame, the log, the messages, the options as its menu would
// show them, the pads' descriptors) and answering its questions (the
// interfaces it takes, its language, the options' values, the pads'
// buttons). The core's callbacks carry no
// context: two frontends at most are open at once, each with callbacks of
// its own, and each on a core of a path of its own (the system loads one
// path once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct retro_system_info;
struct retro_system_av_info;

namespace libretro_test {

// The frame the core showed last, 0x00RRGGBB pixels row after row.
struct Frame {
    unsigned width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Frame&) const = default;
};

// What the frontend says of itself: the newest core options interface it
// takes (0 the variables alone, 1 the definitions, 2 those with
// categories), its language (a retro_language) and its message interface
// (0 the plain message, 1 the extended one too).
struct FrontendAnswers {
    unsigned options_version = 2;
    unsigned language = 0;
    unsigned message_version = 1;
};

// An option as the frontend's menu shows it: its label and line of help in
// the frontend's language (the core's English where it has no words in
// it), its values and its default.
struct OfferedOption {
    std::string label, info;
    std::vector<std::string> values;
    std::string default_value;
};

// A pad button as the frontend names it.
struct PadDescriptor {
    unsigned port, device, index, id;
    std::string description;
};

class CoreFrontend {
public:
    // Opens the core and starts it (retro_set_environment ... retro_init);
    // opened() says whether it could.
    explicit CoreFrontend(const std::string& core_path, const FrontendAnswers& answers = {});
    // retro_deinit, then the library closed.
    ~CoreFrontend();
    CoreFrontend(const CoreFrontend&) = delete;
    CoreFrontend& operator=(const CoreFrontend&) = delete;

    bool opened() const { return core_ != nullptr; }
    const std::string& open_error() const { return open_error_; }

    bool load(const std::string& content_path);
    // retro_load_game with the content before still loaded, as a frontend
    // that forgets retro_unload_game does.
    bool load_over(const std::string& content_path);
    void unload();

    // N frontend frames (retro_run), the pads held as set.
    void run(int frames = 1);
    // retro_reset.
    void reset();
    // retro_cheat_set and retro_cheat_reset, as the frontend's cheat menu calls them.
    void set_cheat(unsigned index, bool enabled, const char* code);
    void reset_cheats();

    void system_info(retro_system_info& info) const;
    void av_info(retro_system_av_info& info) const;

    std::vector<uint8_t> serialize();
    bool unserialize(const std::vector<uint8_t>& state);
    // The entry points as they are, with any buffer and size.
    std::size_t serialize_size() const;
    bool serialize_into(void* data, std::size_t size);
    bool unserialize_from(const void* data, std::size_t size);

    // Bit N held for RETRO_DEVICE_ID_JOYPAD_N.
    void hold(unsigned port, uint32_t buttons) { pads_[port] = buttons; }
    void set_option(const std::string& key, const std::string& value);

    // The 64 KB image as retro_get_memory_data gives it, null when none.
    uint8_t* system_ram() const;
    std::size_t system_ram_size() const;

    const Frame& frame() const { return frame_; }
    const std::string& log() const { return log_; }
    // The messages for the screen, whichever interface brought them.
    const std::vector<std::string>& messages() const { return messages_; }
    // The options the core offered, by key, and the environment command it
    // offered them with (0 before it did).
    const std::map<std::string, OfferedOption>& offered_options() const { return offered_; }
    unsigned options_command() const { return options_command_; }
    // The pads' descriptors the core set last.
    const std::vector<PadDescriptor>& descriptors() const { return descriptors_; }

    // What the callbacks reach.
    bool environment(unsigned command, void* data);
    void take_frame(const void* data, unsigned width, unsigned height, std::size_t pitch);
    int16_t button(unsigned port, unsigned device, unsigned id) const;
    void add_log(const char* text) { log_ += text; }

private:
    struct Api;
    void* core_ = nullptr;
    std::unique_ptr<Api> api_;
    std::size_t slot_ = 0;
    std::string open_error_;
    FrontendAnswers answers_;
    bool loaded_ = false;
    bool options_changed_ = false;
    uint32_t pads_[2] = {0, 0};
    Frame frame_;
    std::string log_;
    std::vector<std::string> messages_;
    std::map<std::string, OfferedOption> offered_;
    unsigned options_command_ = 0;
    std::vector<PadDescriptor> descriptors_;
    std::map<std::string, std::string> values_;
};

}  // namespace libretro_test
