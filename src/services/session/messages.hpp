// The start-up's console messages, and what a failed start-up told: a front
// end whose console no one may see (the window started from a desktop's
// menu) shows that elsewhere.
#pragma once

#include <cstdio>
#include <string>

namespace torvex {

// Prints the message of a start-up error code.
void print_error(int code, std::FILE* out);

// Writes a line of a start-up's failure (FORMAT with its values, its line
// end included) to OUT, and keeps it.
[[gnu::format(printf, 2, 3)]] void tell_failure(std::FILE* out, const char* format, ...);

// What the failures told since the last forget_failures, a line each, as
// they were written: the file at fault, the message, the folders searched.
const std::string& failures_told();
void forget_failures();

}  // namespace torvex
