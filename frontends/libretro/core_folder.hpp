// The folder of the core's own file, as the system loaded it: where the
// catalogues beside it are found.
#pragma once

#include <filesystem>
#include <optional>

namespace libretro_core {

// None when the system does not say.
std::optional<std::filesystem::path> core_folder();

}  // namespace libretro_core
