// The PCX and PNG encoders, checked against the graphics library's own
// readers: every picture they write reads back as the same pixels and palette.
#include "services/pictures/picture_encoding.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/picture.hpp"
#include "support/x_session.hpp"

namespace picture_encoding_test {
namespace {

using namespace torvex;

using Palette = std::array<std::array<uint8_t, 3>, 256>;

// Pixels of a kind: long runs (longer than a PCX run holds), values that
// read as a PCX run's count, and noise.
enum class Fill { Runs, HighValues, Noise };

struct EncodingCase {
    const char* name;
    int width, height;
    Fill fill;
};

// GoogleTest finds this by the type's namespace, so it must stay beside EncodingCase; without it a
// failure would show the raw bytes of the case.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint8_t> pixels_for(const EncodingCase& c, std::mt19937& random) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        switch (c.fill) {
            // Pixels 0 to 99 are 0, 100 to 199 are 1, 200 to 299 are 2 and 300 to 399 are 0 again.
            // A run of 100 is over the 63 that one PCX count holds, so it must be split.
            case Fill::Runs: pixels[i] = static_cast<uint8_t>(i / 100 % 3 == 0 ? 0 : i / 100); break;
            // Gives 0xC0 to 0xFF. PCX takes a byte with both top bits set as a count, so even a
            // single such pixel must be written as a run of one.
            case Fill::HighValues: pixels[i] = static_cast<uint8_t>(0xC0 + random() % 64); break;
            case Fill::Noise: pixels[i] = static_cast<uint8_t>(random()); break;
        }
    }
    return pixels;
}

class PictureEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PictureEncoding, ReadsBackAsTheSamePixelsAndPalette) {
    const EncodingCase& c = GetParam();
    // Seeded from the size, so a failing case gives the same pixels and colours on each run.
    std::mt19937 random(c.width * 1000 + c.height);
    const std::vector<uint8_t> pixels = pixels_for(c, random);
    std::vector<const uint8_t*> rows;
    // The rows point into pixels, which must therefore stay unchanged until both pictures are
    // encoded.
    for (int y = 0; y < c.height; ++y) rows.push_back(pixels.data() + static_cast<std::size_t>(y) * c.width);
    Palette palette;
    for (auto& colour : palette) colour = {static_cast<uint8_t>(random() % 64), static_cast<uint8_t>(random() % 64),
                                           static_cast<uint8_t>(random() % 64)};
    // Sets both ends of the 0 to 63 range, which the random colours might miss.
    palette[1] = {63, 63, 63};
    palette[2] = {0, 0, 0};
    const PictureSource source{rows.data(), c.width, c.height, &palette};

    program_e2e::TempFolder folder;
    for (const auto& [extension, bytes] : {std::pair{".pcx", encode_pcx(source)}, std::pair{".png", encode_png(source)}}) {
        const std::string path = (folder.path() / (std::string("picture") + extension)).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        const test_support::Picture read = test_support::load_picture(path);
        // Stops the test here, since the checks below mean nothing for a picture that did not
        // load.
        ASSERT_TRUE(read.loaded) << extension;
        EXPECT_EQ(read.depth, 8) << extension;
        EXPECT_EQ(read.width, c.width) << extension;
        EXPECT_EQ(read.height, c.height) << extension;
        EXPECT_EQ(read.pixels, pixels) << extension;
        EXPECT_EQ(read.palette, palette) << extension;
    }
}

// PCX rows take an even number of bytes, so the width of 37 needs a padding byte that must not
// come back as a pixel.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureEncoding,
                         ::testing::Values(EncodingCase{"TheScreenWithLongRuns", 320, 240, Fill::Runs},
                                           EncodingCase{"TheScreenshotOfNoise", 240, 280, Fill::Noise},
                                           EncodingCase{"OddWidthOfHighValues", 37, 11, Fill::HighValues},
                                           EncodingCase{"OnePixel", 1, 1, Fill::Noise}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace picture_encoding_test
