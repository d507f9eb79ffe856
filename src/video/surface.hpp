// A bitmap of one-byte pixels, as the video draws it and a front end lends it.
#pragma once

#include <cstdint>

namespace torvex {

// A bitmap of one byte per pixel: pixel (x, y) at pixels[pitch * y + x].
// The record may also be a view of pixels another owns, as the window's.
struct Surface {
    uint8_t* pixels;
    int width, height, pitch;
};

}  // namespace torvex
