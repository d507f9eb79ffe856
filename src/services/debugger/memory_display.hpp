// What memory looked like at the stops: the dump's rows mark each byte that
// differs from the memory at the stop before this one (at the first stop,
// from the memory then), whether the machine or a command changed it; and
// the displays, shown after every stop.
#pragma once

#include <cstdint>
#include <cstdio>

#include "services/debugger/commands.hpp"

namespace torvex {

namespace debugger {

// Keeps the memory of the stop, the last one's becoming the one before.
void note_stop();
// Whether the byte at ADDRESS differs from its value at the stop before;
// false before any stop.
bool changed_since_last_stop(uint16_t address);

// The rows of COUNT bytes from START: sixteen a row, in hexadecimal and as
// text, a changed byte followed by '*' instead of a space.
void dump_rows(uint16_t start, long count, std::FILE* out);

// display [EXPR | dump ADDR,LEN]: sets a display, or lists them.
CommandOutcome display_command(const Arguments& arguments, std::FILE* out);
// undisplay [N]: clears display N, or all.
CommandOutcome undisplay_command(const Arguments& arguments, std::FILE* out);
// Shows every display, as after a stop.
void show_displays(std::FILE* out);

// Forgets the displays and the memory of the stops.
void reset_memory_display();

}  // namespace debugger

}  // namespace torvex
