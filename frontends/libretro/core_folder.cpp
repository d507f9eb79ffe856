/*
 * Asks the dynamic linker which loaded file holds this very function, and answers with that file's
 * parent folder.
 */
#include "frontends/libretro/core_folder.hpp"

#include <dlfcn.h>

namespace libretro_core {

std::optional<std::filesystem::path> core_folder() {
    Dl_info core{};
    if (dladdr(reinterpret_cast<void*>(&core_folder), &core) == 0 || core.dli_fname == nullptr) return std::nullopt;
    return std::filesystem::path(core.dli_fname).parent_path();
}

}  // namespace libretro_core
