#include "frontends/window/window_identity.hpp"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <unistd.h>

#include <iterator>
#include <vector>

#include "frontends/window/window_icon.hpp"

// The icon, as XPM lines, that the library gives every window it makes: its
// own unless the program sets another. The library does not declare it.
extern "C" void* allegro_icon;

namespace window {

namespace {

constexpr char WINDOW_NAME[] = "torvex";
constexpr char WINDOW_CLASS[] = "Torvex";

// Xlib takes the items of a 32-bit property as longs, whatever their width.
void set_cardinals(Display* display, Window window, const char* property, const std::vector<unsigned long>& items) {
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
}

// _NET_WM_PID counts only with the machine the process runs on.
void set_client_machine(Display* display, Window window) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return;
    char* names[] = {host};
    XTextProperty text;
    if (XStringListToTextProperty(names, 1, &text) == 0) return;
    XSetWMClientMachine(display, window, &text);
    XFree(text.value);
}

}  // namespace

void name_the_window() {
    xwin_set_window_name(WINDOW_NAME, WINDOW_CLASS);
    allegro_icon = const_cast<char**>(window_icon::XPM);
}

// The library's own thread reads the display too: it is locked meanwhile.
void mark_the_window() {
    XLOCK();
    Display* display = _xwin.display;
    const Window window = _xwin.wm_window;
    if (display != nullptr && window != None) {
        set_client_machine(display, window);
        set_cardinals(display, window, "_NET_WM_PID", {static_cast<unsigned long>(getpid())});
        set_cardinals(display, window, "_NET_WM_ICON",
                      {std::begin(window_icon::NET_WM_ICON), std::end(window_icon::NET_WM_ICON)});
        XFlush(display);
    }
    XUNLOCK();
}

}  // namespace window
