#include "frontends/window/failure_page.hpp"

#include <allegro.h>

#include <atomic>

#include "core/torvex.hpp"
#include "frontends/window/display.hpp"

namespace window {

using namespace torvex;

namespace {

// Set from the library's window thread.
std::atomic<bool> closed{false};

void close_the_page() { closed = true; }

constexpr unsigned char WHITE_GUN = 63;
constexpr int KEY_POLL_MILLISECONDS = 10;

}  // namespace

void show_failure_page(const std::string& text, int scale) {
    if (!open_display(scale, false)) return;
    closed = false;
    set_close_button_callback(close_the_page);
    // Short of memory for the page, the console's text is all there is.
    if (Surface* page = window_screen()) {
        PALETTE white_on_black{};
        white_on_black[WHITE_ENTRY] = RGB{WHITE_GUN, WHITE_GUN, WHITE_GUN, 0};
        set_palette(white_on_black);
        show_text_page(*page, text.c_str());
        copy_screen_to_window();
        clear_keybuf();
        while (!keypressed() && !closed) rest(KEY_POLL_MILLISECONDS);
    }
    close_display();
}

}  // namespace window
