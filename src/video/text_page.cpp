/*
 * Splits the text at its line ends, wraps each part with wrap_message and gathers all the pieces
 * before drawing them from the top row down.
 */
#include "video/text_page.hpp"

#include <string>
#include <utility>
#include <vector>

#include "video/message_strip.hpp"
#include "video/palette.hpp"
#include "video/text.hpp"

namespace torvex {

void draw_text_page(Surface* screen, const char* text) {
    fill_rectangle(screen, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 0);
    std::vector<std::string> lines;
    for (const char* at = text; *at != '\0';) {
        const char* end = at;
        while (*end != '\0' && *end != '\n') ++end;
        // An empty or all-space line yields no pieces, so it takes up no row on the page.
        for (std::string& piece : wrap_message(std::string(at, end).c_str(), PAGE_LINE_CHARACTERS)) {
            lines.push_back(std::move(piece));
        }
        at = *end == '\n' ? end + 1 : end;
    }
    for (std::size_t i = 0; i < lines.size() && i < PAGE_LINES; ++i) {
        draw_text(screen, lines[i].c_str(), 0, PAGE_LINE_HEIGHT * static_cast<int>(i), READOUT_COLOUR, 0);
    }
}

}  // namespace torvex
