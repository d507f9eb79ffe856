#include "frontends/web/web_frames.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>

#include "core/torvex.hpp"
#include "frontends/web/web_input.hpp"
#include "services/pictures/screenshot_handed.hpp"

namespace web {
namespace {

using namespace torvex;

constexpr std::size_t RGBA_BYTES = std::size_t{PICTURE_WIDTH} * PICTURE_HEIGHT * 4;
std::array<uint8_t, RGBA_BYTES> rgba;

// The page's routines (page.js): the bytes on the canvas; the canvas
// downloaded as a PNG (the screenshot key), true once the download is asked.
EM_JS(void, draw_on_canvas, (const uint8_t* bytes), { Module.torvexDraw(bytes); });
EM_JS(bool, download_canvas, (), { return Module.torvexScreenshot(); });

void to_rgba(const Picture& picture) {
    uint8_t* out = rgba.data();
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.pixels + picture.pitch * y;
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& colour = picture.palette[row[x]];
            *out++ = colour.r;
            *out++ = colour.g;
            *out++ = colour.b;
            *out++ = 255;
        }
    }
}

}  // namespace

void show_picture() {
    to_rgba(torvex::picture());
    draw_on_canvas(rgba.data());
}

const PassHooks PAGE_PASSES{show_picture, show_picture, poll_page_input};

void take_screenshots_on_page() { screenshot_routine = download_canvas; }

}  // namespace web
