#include "frontends/window/display_lost.hpp"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

#include "common/console_texts.hpp"
#include "common/replace_file.hpp"

namespace window {

using namespace torvex;

namespace {

constexpr int DISPLAY_LOST_STATUS = 255;

// Looked up in the catalogue before the display can be lost: the thread
// that meets the error may be in the middle of anything.
const char* display_lost_text = nullptr;

int on_x_error(Display*, XErrorEvent*) { end_with_the_display_lost(); }

int on_x_io_error(Display*) { end_with_the_display_lost(); }

}  // namespace

// From whichever thread met the error: the message in one write, and an end
// that runs no exit routine, with no temporary file left behind.
void end_with_the_display_lost() {
    remove_temporaries();
    const ssize_t ignored = write(STDOUT_FILENO, display_lost_text, std::strlen(display_lost_text));
    (void)ignored;
    _exit(DISPLAY_LOST_STATUS);
}

void watch_for_a_lost_display() {
    display_lost_text = TEXT_DISPLAY_LOST;
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_io_error);
}

}  // namespace window
