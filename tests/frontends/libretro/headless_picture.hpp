// The headless runner's picture of the board test after a number of passes:
// what every frame the core shows is held to.
#pragma once

#include <filesystem>
#include <string>

#include "frontends/libretro/rgb_png.hpp"

namespace libretro_test {

// ARGUMENTS are more of the runner's own, after the ROM folder, the passes
// and the screenshot. Not loaded (and the failure reported) when the run
// fails.
RgbPicture headless_picture(long passes, const std::string& arguments = "");

// A new name for a file of this process in the system's temporary folder.
std::filesystem::path scratch_file(const std::string& name);

}  // namespace libretro_test
