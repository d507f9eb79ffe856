/*
 * Wraps dlopen so that RTLD_NOW makes an unresolved function fail the open, not a later call, and
 * RTLD_LOCAL keeps the library's symbols from libraries loaded later.
 */
#include "frontends/libretro/core_library.hpp"

#include <dlfcn.h>

namespace libretro_test {

void* open_core_library(const std::string& path, std::string& error) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) error = dlerror();
    return library;
}

void* core_library_symbol(void* library, const char* name) { return dlsym(library, name); }

void close_core_library(void* library) { dlclose(library); }

}  // namespace libretro_test
