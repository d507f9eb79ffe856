/*
 * Finds the module that contains this very function and answers with its file's parent folder; the
 * handle is taken without raising the module's reference count, so nothing has to be freed.
 */
#include "frontends/libretro/core_folder.hpp"

#include <windows.h>

#include <string>

namespace libretro_core {

std::optional<std::filesystem::path> core_folder() {
    HMODULE core = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&core_folder), &core) == 0) {
        return std::nullopt;
    }
    std::wstring name(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(core, name.data(), static_cast<DWORD>(name.size()));
    // A path too long for the buffer is cut and gives its full size as length, so it counts as
    // none.
    if (length == 0 || length >= name.size()) return std::nullopt;
    name.resize(length);
    return std::filesystem::path(name).parent_path();
}

}  // namespace libretro_core
