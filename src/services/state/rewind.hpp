// Rewind: the machine state at the start of every pass, kept delta-encoded
// against the pass after it and compressed, within a byte budget (the oldest
// passes go first). While its key is held, each pass of the run loads the
// state one pass back instead of running, and draws it.
#pragma once

#include <cstddef>

namespace torvex {

// At the defaults, more than 60 seconds of the board's 60 passes a second.
constexpr std::size_t REWIND_BUDGET_BYTES = 64u << 20;

// Empties the buffer, frees its memory and releases the key; ON says whether
// passes are kept at all (a run that cannot rewind pays nothing for it). The
// budget counts the newest state, every delta and its entry in the index; one
// too small for a single state keeps nothing.
void rewind_reset(bool on, std::size_t budget = REWIND_BUDGET_BYTES);

bool rewind_on();

// The input poll's routine: whether the rewind key is held.
void hold_rewind(bool held);
bool rewind_held();

// Keeps the machine state as it is now, at the start of a pass; nothing when
// the rewind is off.
void rewind_record();

// Loads the state kept last and forgets it; the oldest one is loaded and
// kept. False when nothing is kept, or when the state was refused.
bool rewind_step_back();

// What the buffer holds: its passes and the bytes they take.
std::size_t rewind_passes();
std::size_t rewind_bytes();

}  // namespace torvex
