// torvex-window-pixels WINDOW_ID OUT.ppm: writes what the X server shows in
// the window (XGetImage of its whole area, on the display named by DISPLAY)
// as a binary PPM, one RGB triple per pixel, row by row. The PPM's size is
// the window's; WINDOW_ID "root" is the whole display's. Only a visual of
// 8-bit guns is read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The test servers' screens are 24 bits deep: one byte a gun.
constexpr unsigned long RED_MASK = 0xFF0000, GREEN_MASK = 0x00FF00, BLUE_MASK = 0x0000FF;

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const bool root = argc == 3 && std::strcmp(argv[1], "root") == 0;
    unsigned long window = argc == 3 && !root ? std::strtoul(argv[1], &end, 0) : 0;
    if (!root && (window == 0 || *end != '\0')) {
        std::fputs("usage: torvex-window-pixels WINDOW_ID|root OUT.ppm\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("torvex-window-pixels: cannot open the display\n", stderr);
        return 1;
    }
    if (root) window = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    }
    const bool rgb = image != nullptr && image->red_mask == RED_MASK && image->green_mask == GREEN_MASK &&
                     image->blue_mask == BLUE_MASK;
    std::FILE* out = rgb ? std::fopen(argv[2], "wb") : nullptr;
    bool written = false;
    if (out != nullptr) {
        std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                std::fputc(static_cast<int>((pixel & RED_MASK) >> 16), out);
                std::fputc(static_cast<int>((pixel & GREEN_MASK) >> 8), out);
                std::fputc(static_cast<int>(pixel & BLUE_MASK), out);
            }
        }
        written = std::fclose(out) == 0;
    }
    if (image != nullptr) XDestroyImage(image);
    XCloseDisplay(display);
    if (!written) std::fputs("torvex-window-pixels: no picture of the window written\n", stderr);
    return written ? 0 : 1;
}
