// Standard input at the debugger's prompt, read as it comes with read(2):
// each wait for it ends at once for SIGINT, SIGTERM and SIGHUP (a handler's
// SA_RESTART restarts a read, never a poll), and a line is at most
// LONGEST_LINE bytes, the rest of a longer one skipped.
#pragma once

#include <cstddef>
#include <string>

namespace torvex {

namespace debugger {

constexpr std::size_t LONGEST_LINE = 4096;

// How the reading of a line ended: with the line; at the end of the input;
// with a Ctrl-C (SIGINT), which drops the line; past LONGEST_LINE, the rest
// of the line to be skipped; with SIGTERM or SIGHUP, which end the run.
enum class LineRead { Line, End, Cancelled, TooLong, Stopped };

enum class ByteRead { Byte, End, Interrupted, Stopped };

// What a front end with a window of its own does while the prompt waits for
// input, every PROMPT_LOOK_MS: it keeps its window drawn, and true ends the
// input there, as its end does (a quit).
using PromptLook = bool (*)();
constexpr long PROMPT_LOOK_MS = 20;

// The look of the waits to come; none (nullptr) waits for input alone.
void set_prompt_look(PromptLook look);

// The next byte of standard input, waited for.
ByteRead next_byte(char& byte);

// The bytes up to the next newline (or return) are skipped before another
// is read.
void skip_rest_of_line();

// A line of standard input, without its newline.
LineRead plain_line(std::string& line);

// Forgets the bytes read and not yet taken, and the look.
void prompt_input_reset();

}  // namespace debugger

}  // namespace torvex
