// The start-up's console messages.
#pragma once

#include <cstdio>

// Prints the message of a start-up error code.
void print_error(int code, std::FILE* out);
