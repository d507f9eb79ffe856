/*
 * Runs the headless program on the board test, has it save a PNG under a scratch name of its own,
 * and reads that back as the picture.
 */
#include "frontends/libretro/headless_picture.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/run_program.hpp"

namespace libretro_test {

RgbPicture headless_picture(long passes, const std::string& arguments) {
    const auto shot = scratch_file("headless.png");
    const ProgramResult run = run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR +
                                          "' --frames " + std::to_string(passes) + " --screenshot '" + shot.string() +
                                          "' " + arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    RgbPicture picture = read_rgb_png(shot.string());
    std::filesystem::remove(shot);
    EXPECT_TRUE(picture.loaded) << "no picture from the headless runner";
    return picture;
}

std::filesystem::path scratch_file(const std::string& name) {
    // The process id keeps apart test programs running at once, the counter calls within one: the
    // third call in process 812 gives torvex-libretro-812-3-name.
    static int made = 0;
    return std::filesystem::temp_directory_path() /
           ("torvex-libretro-" + std::to_string(getpid()) + "-" + std::to_string(++made) + "-" + name);
}

}  // namespace libretro_test
