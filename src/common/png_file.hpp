// The PNG file around a picture's rows: the signature, the header, the
// palette when there is one, the rows compressed into one data chunk, the end.
#pragma once

#include <cstdint>
#include <vector>

namespace torvex {

constexpr uint8_t PNG_PALETTE = 3;  // colour types
constexpr uint8_t PNG_RGBA = 6;

// FILTERED_ROWS holds each row with its filter byte first; PALETTE the red,
// green and blue of each colour, or nothing. 8 bits a sample, no interlace.
// Empty when memory is short for the compression.
std::vector<uint8_t> png_file(int width, int height, uint8_t colour_type, const std::vector<uint8_t>& palette,
                              const std::vector<uint8_t>& filtered_rows, int compression_level);

}  // namespace torvex
