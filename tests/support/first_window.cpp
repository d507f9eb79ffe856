// torvex-first-window created|mapped destroy
// torvex-first-window created|mapped signal PID NUMBER
// Watches the display named by DISPLAY for the first window at its top level
// to be created, or mapped, and at that moment destroys it (as any other
// client may) or sends the process PID the signal NUMBER. Writes "watching"
// on a line of its own once no window can come unseen.
#include <X11/Xlib.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fputs("usage: torvex-first-window created|mapped destroy | signal PID NUMBER\n", stderr);
    return 2;
}

// A whole number of the command line, or -1.
long number_of(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0 ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const bool created = std::strcmp(argv[1], "created") == 0;
    const bool destroy = std::strcmp(argv[2], "destroy") == 0;
    const bool send_signal = argc == 5 && std::strcmp(argv[2], "signal") == 0;
    if ((!created && std::strcmp(argv[1], "mapped") != 0) || !(destroy ? argc == 3 : send_signal)) return usage();
    const long pid = send_signal ? number_of(argv[3]) : 0, number = send_signal ? number_of(argv[4]) : 0;
    if (pid < 0 || number < 0) return usage();

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("torvex-first-window: cannot open the display\n", stderr);
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::puts("watching");
    std::fflush(stdout);

    const int wanted = created ? CreateNotify : MapNotify;
    XEvent event{};
    do XNextEvent(display, &event);
    while (event.type != wanted);
    bool done = true;
    if (send_signal) {
        done = kill(static_cast<pid_t>(pid), static_cast<int>(number)) == 0;
    } else {
        XDestroyWindow(display, created ? event.xcreatewindow.window : event.xmap.window);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return done ? 0 : 1;
}
