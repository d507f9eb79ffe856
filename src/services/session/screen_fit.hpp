// Where the picture goes on a display of a given size: scaled by the
// largest whole number whose picture it holds, in its middle.
#pragma once

namespace torvex {

struct PictureFit {
    int scale;
    int x, y;  // the scaled picture's top-left corner
};

// The largest whole scale whose WIDTH x HEIGHT picture the display holds,
// placed in its middle; scale 1 at the top-left when it holds none (a
// display of unknown size, say).
PictureFit fit_picture(int display_width, int display_height, int width, int height);

}  // namespace torvex
