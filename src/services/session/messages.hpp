// The start-up's console messages.
#pragma once

#include <cstdio>

namespace torvex {

// Prints the message of a start-up error code.
void print_error(int code, std::FILE* out);

}  // namespace torvex
