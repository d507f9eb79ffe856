// A start-up that failed, told in the window as well when no one may see
// the console (standard error reaches no terminal, as in a start from a
// desktop's menu): the console's text of the failure over the whole window,
// until a key or the close button ends the program.
#pragma once

#include <string>

namespace window {

// Opens the window (scale as for the game) and shows TEXT until a key is
// pressed or the close button clicked, then closes it; nothing when the
// window cannot be opened, which open_display tells.
void show_failure_page(const std::string& text, int scale);

}  // namespace window
