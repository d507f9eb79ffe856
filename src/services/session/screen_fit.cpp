/*
 * Scales by the smaller of the two whole-number ratios, so WIDTH and HEIGHT must not be zero: 640
 * x 400 on 1920 x 1080 gives min(3, 2) = 2, at 320, 140.
 */
#include "services/session/screen_fit.hpp"

#include <algorithm>

namespace torvex {

PictureFit fit_picture(int display_width, int display_height, int width, int height) {
    const int scale = std::min(display_width / width, display_height / height);
    if (scale < 1) return {1, 0, 0};
    return {scale, (display_width - scale * width) / 2, (display_height - scale * height) / 2};
}

}  // namespace torvex
