/*
 * Logs a run's keys to a streamed file and keeps just enough state to tell when a new line is due.
 * A run starts the recording, passes each poll's keys in rising order and then finishes it. A
 * failed write does not stop the run but is remembered in one flag, which helps decide at the end
 * whether the file is put in place.
 */
#include "services/input/key_recording.hpp"

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/replace_file.hpp"
#include "core/machine_state.hpp"

namespace torvex {

namespace {

StreamedFile recording;
std::string recording_path;  // as the user gave it
// False once a line could not be written.
bool lines_written = true;
// The keys last written, while `last_poll` moves on even at polls that write nothing.
ScriptNames last_line;
long last_poll = 0;

const KeyChord& quit_chord() { return key_map[index_of(MappedInput::Quit)]; }

void write_line(long poll, const ScriptNames& names) {
    // No keys gives a line with the number alone, which on playback releases everything.
    const std::string keys = names_text(names);
    const int written = keys.empty() ? std::fprintf(recording.file, "%ld\n", poll)
                                     : std::fprintf(recording.file, "%ld %s\n", poll, keys.c_str());
    if (written < 0) lines_written = false;
    last_line = names;
    last_poll = poll;
}

bool cannot_write(const std::string& path, std::FILE* messages) {
    std::fprintf(messages, TEXT_RECORDING_NOT_WRITTEN, escaped(path).c_str());
    return false;
}

}  // namespace

bool start_recording(const std::string& path, std::FILE* messages) {
    // Drops a recording still open and clears the last line, so the new one starts from nothing
    // held.
    key_recording_reset();
    if (!open_streamed_file(path, recording)) return cannot_write(path, messages);
    recording_path = path;
    if (std::fprintf(recording.file, "%s\n%s%08X\n", RECORDING_FIRST_LINE, RECORDING_ROM_SET_LINE,
                     unsigned{rom_set_crc()}) < 0) {
        lines_written = false;
    }
    return true;
}

void record_keys(long poll, const HeldKeys& held) {
    if (recording.file == nullptr) return;
    const ScriptNames names = names_held(held);
    if (names == last_line) {
        // Kept up to date so that an end line added later falls after the polls seen: keys
        // unchanged from poll 10 to 50 put it at 51, not 11.
        last_poll = poll;
        return;
    }
    write_line(poll, names);
}

void record_end(long poll) {
    if (recording.file != nullptr) write_line(poll, names_held(chord_keys(quit_chord())));
}

bool finish_recording(std::FILE* messages) {
    if (recording.file == nullptr) return true;
    // A run ended by the quit key already has it in its last line, so nothing is added then.
    if (!holds_chord(held_keys(last_line), quit_chord())) record_end(last_poll + 1);
    // Copied because the reset below clears it before the message is printed.
    const std::string path = recording_path;
    // Put in place only with every line there.
    const bool finished = lines_written && close_streamed_file(recording);
    key_recording_reset();
    return finished || cannot_write(path, messages);
}

void key_recording_reset() {
    discard_streamed_file(recording);
    recording_path.clear();
    lines_written = true;
    last_line = ScriptNames{};
    last_poll = 0;
}

}  // namespace torvex
