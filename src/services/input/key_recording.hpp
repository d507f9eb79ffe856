// A recording of a run's keys: a key script (key_script.hpp) with a line
// each time the keys of a poll differ from those of the poll before, behind
// a header that names the program and the CRC-32 of the ROM set. Read back,
// it holds at every poll the keys that poll saw, the polls of a wait for a
// release included, and its last line holds the quit key: a replay ends
// where the run ended.
#pragma once

#include <cstdio>
#include <string>

#include "services/input/key_script.hpp"

namespace torvex {

// The exit status of a run whose recording could not be written.
constexpr int RECORDING_NOT_WRITTEN_STATUS = 3;

// Opens a new file for PATH, which has its name only once finished, and
// writes the header, with the CRC-32 of the ROM set loaded. False, with the
// program's message on MESSAGES, when it cannot be made.
bool start_recording(const std::string& path, std::FILE* messages);

// The keys a poll saw, at polls that only go forward: a line when they
// differ from the last line's (nothing is held before the first line).
// Nothing without a recording.
void record_keys(long poll, const HeldKeys& held);

// The run ends at POLL, after any recorded, for something that is not one
// of its keys (a signal, the window's close button, Esc during a playback):
// a line holding the quit key, which ends a replay there too.
void record_end(long poll);

// Puts the recording in place, after a line holding the quit key past the
// last poll when its last line holds none (the run came to a fatal stop).
// False, with the program's message on MESSAGES, when any of it could not
// be written; true without a recording.
bool finish_recording(std::FILE* messages);

// No recording: one that was started is dropped with its temporary file.
void key_recording_reset();

}  // namespace torvex
