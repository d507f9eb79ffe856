// The core's file opened as the system loads a shared library, and its
// entry points found by name: dlopen on POSIX systems (core_library.cpp),
// LoadLibrary on Windows (core_library_windows.cpp).
#pragma once

#include <string>

namespace libretro_test {

// The open library, or null with ERROR saying why.
void* open_core_library(const std::string& path, std::string& error);
// The entry point, or null when the library has none of that name.
void* core_library_symbol(void* library, const char* name);
void close_core_library(void* library);

}  // namespace libretro_test
