/*
 * Feeds the input poll from a key script. Starting a playback puts the script in one file-wide
 * cursor and keeps beside it the ROM set CRC that a recording's header gave; each poll then asks
 * the cursor for its keys. The ROM set comparison needs both the script started and the ROM set
 * loaded.
 */
#include "services/input/key_playback.hpp"

#include <optional>
#include <utility>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "core/machine_state.hpp"
#include "services/input/keys.hpp"

namespace torvex {

namespace {

ScriptCursor cursor;
std::optional<uint32_t> recorded_rom_set;

// The program's words for what is wrong.
void report(const std::string& path, const KeyScriptError& error, std::FILE* messages) {
    // Kept in a local because `file` points into it until the message is printed.
    const std::string shown_path = escaped(path);
    const char* file = shown_path.c_str();
    const char* word = error.word.c_str();
    switch (error.fault) {
        case KeyScriptFault::Unreadable: std::fprintf(messages, TEXT_PLAYBACK_UNREADABLE, file); break;
        case KeyScriptFault::TooLarge: std::fprintf(messages, TEXT_PLAYBACK_TOO_LARGE, file, LARGEST_KEY_SCRIPT); break;
        case KeyScriptFault::BadPoll: std::fprintf(messages, TEXT_PLAYBACK_BAD_POLL, file, error.line, word); break;
        case KeyScriptFault::PollNotAfter:
            std::fprintf(messages, TEXT_PLAYBACK_POLL_NOT_AFTER, file, error.line, word, long{error.previous_poll});
            break;
        case KeyScriptFault::UnknownKey:
            std::fprintf(messages, TEXT_PLAYBACK_UNKNOWN_KEY, file, error.line, word);
            break;
        case KeyScriptFault::LastLineWaits:
            std::fprintf(messages, TEXT_PLAYBACK_LAST_LINE_WAITS, file, error.line, word);
            break;
        case KeyScriptFault::None: break;
    }
}

}  // namespace

void start_playback(KeyScript script) {
    // Taken before the script is moved into the cursor, and overwritten on each start so that an
    // earlier recording's CRC does not linger.
    recorded_rom_set = script.rom_set_crc;
    cursor = ScriptCursor(std::move(script));
}

// Polls must not go back: with steps at 5 and 9, poll 7 gets the keys of step 5, but asking for 7
// after 9 still gives those of step 9.
HeldKeys played_keys(long poll) { return cursor.held_at(poll); }

bool start_playback_file(const std::string& path, std::FILE* messages) {
    KeyScript script;
    KeyScriptError error;
    // A refused script returns before start_playback, so whatever was playing stays in place.
    if (!read_key_script(path, script, error)) {
        report(path, error, messages);
        return false;
    }
    start_playback(std::move(script));
    return true;
}

void tell_of_another_rom_set(const std::string& path, std::FILE* messages) {
    if (!recorded_rom_set || *recorded_rom_set == rom_set_crc()) return;
    std::fprintf(messages, TEXT_PLAYBACK_ANOTHER_ROM_SET, escaped(path).c_str(), unsigned{*recorded_rom_set},
                 unsigned{rom_set_crc()});
}

bool keyboard_quits(const HeldKeys& keyboard) {
    // Esc is tested on its own so that it still quits when settings give the quit input another
    // key.
    return keyboard.scan_codes.test(SCAN_ESC) || holds_chord(keyboard, key_map[index_of(MappedInput::Quit)]);
}

}  // namespace torvex
