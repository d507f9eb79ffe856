// The folder of the core's own file, as the system loaded it: where the
// catalogues beside it are found.
#pragma once

#include <filesystem>

namespace libretro_core {

// Empty when the system does not say.
std::filesystem::path core_folder();

}  // namespace libretro_core
