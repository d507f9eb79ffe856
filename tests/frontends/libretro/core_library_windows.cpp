/*
 * Does the same work through the Windows loader: the HMODULE travels as a void pointer and is cast
 * back for each call, and a failed open reports the system's error number, not its text.
 */
#include "frontends/libretro/core_library.hpp"

#include <windows.h>

namespace libretro_test {

void* open_core_library(const std::string& path, std::string& error) {
    HMODULE library = LoadLibraryA(path.c_str());
    if (library == nullptr) error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(library);
}

void* core_library_symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close_core_library(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace libretro_test
