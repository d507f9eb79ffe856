// torvex-window-icon-pixmap WINDOW_ID: prints the icon of the window's hints
// (WM_HINTS), on the display named by DISPLAY: a line "WIDTH HEIGHT", then a
// line per row with a word per pixel, "-" where the icon's mask hides it,
// else its colour as RRGGBB. Only a screen of 8-bit guns is read: a
// pixmap's pixels are those of the screen's visual.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned long RED_MASK = 0xFF0000, GREEN_MASK = 0x00FF00, BLUE_MASK = 0x0000FF;
constexpr unsigned long RGB_MASK = RED_MASK | GREEN_MASK | BLUE_MASK;

XImage* image_of(Display* display, Pixmap pixmap, unsigned& width, unsigned& height) {
    Window root;
    int x, y;
    unsigned border, depth;
    if (XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth) == 0) return nullptr;
    return XGetImage(display, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long window = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (window == 0 || *end != '\0') {
        std::fputs("usage: torvex-window-icon-pixmap WINDOW_ID\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("torvex-window-icon-pixmap: cannot open the display\n", stderr);
        return 1;
    }
    XWMHints* hints = XGetWMHints(display, window);
    const bool has_icon = hints != nullptr && (hints->flags & IconPixmapHint) != 0 && (hints->flags & IconMaskHint) != 0;
    unsigned width = 0, height = 0, mask_width = 0, mask_height = 0;
    XImage* picture = has_icon ? image_of(display, hints->icon_pixmap, width, height) : nullptr;
    XImage* mask = has_icon ? image_of(display, hints->icon_mask, mask_width, mask_height) : nullptr;
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const bool readable = picture != nullptr && mask != nullptr && width == mask_width && height == mask_height &&
                          visual->red_mask == RED_MASK && visual->green_mask == GREEN_MASK &&
                          visual->blue_mask == BLUE_MASK;
    if (readable) {
        std::printf("%u %u\n", width, height);
        for (unsigned y = 0; y < height; ++y) {
            for (unsigned x = 0; x < width; ++x) {
                if (x > 0) std::putchar(' ');
                if (XGetPixel(mask, x, y) == 0) {
                    std::putchar('-');
                } else {
                    std::printf("%06lX", XGetPixel(picture, x, y) & RGB_MASK);
                }
            }
            std::putchar('\n');
        }
    }
    if (picture != nullptr) XDestroyImage(picture);
    if (mask != nullptr) XDestroyImage(mask);
    if (hints != nullptr) XFree(hints);
    XCloseDisplay(display);
    if (!readable) std::fputs("torvex-window-icon-pixmap: the window's hints have no readable icon with a mask\n", stderr);
    return readable ? 0 : 1;
}
