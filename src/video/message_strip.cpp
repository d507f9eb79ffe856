/*
 * Lays a message out as lines and writes them down the strip. wrap_message counts characters, not
 * bytes, through characters_in and after_characters, so a UTF-8 letter is never split.
 * draw_message clears the strip before it writes, since the text's cells cover only their own
 * area.
 */
#include "video/message_strip.hpp"

#include <cstring>

#include "video/bitmaps.hpp"
#include "video/palette.hpp"
#include "video/text.hpp"

namespace torvex {

namespace {

constexpr int CHARACTER_WIDTH = 8;
static_assert(MESSAGE_STRIP_X + CHARACTER_WIDTH * MESSAGE_LINE_CHARACTERS == SCREEN_WIDTH, "ten characters reach the right edge");
static_assert(MESSAGE_STRIP_Y + MESSAGE_LINE_HEIGHT * MESSAGE_LINES == SCREEN_HEIGHT, "the lines reach the bottom");

// The first byte of each UTF-8 character: every byte but 10xxxxxx.
bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

int characters_in(const std::string& text) {
    int count = 0;
    for (char byte : text) count += starts_character(byte);
    return count;
}

// Where the part of `word` after its first `count` characters starts.
std::size_t after_characters(const std::string& word, int count) {
    // Stops at the character numbered count from 0, so the continuation bytes of the one before
    // stay with the first part; a shorter word gives its size.
    std::size_t at = 0;
    for (int seen = 0; at < word.size(); ++at) {
        if (starts_character(word[at]) && seen++ == count) break;
    }
    return at;
}

}  // namespace

std::vector<std::string> wrap_message(const char* text, int line_characters) {
    std::vector<std::string> lines;
    std::string line;
    const auto end_line = [&] {
        if (!line.empty()) lines.push_back(line);
        line.clear();
    };
    for (const char* at = text; *at != '\0';) {
        const std::size_t length = std::strcspn(at, " ");
        std::string word(at, length);
        at += length + std::strspn(at + length, " ");
        if (word.empty()) continue;
        // The 1 is the joining space: with ten to a line, 4 + 1 + 5 fits, 4 + 1 + 6 starts a new
        // line.
        if (!line.empty() && characters_in(line) + 1 + characters_in(word) > line_characters) end_line();
        // A 23-character word gives lines of 10 and 10 and leaves 3, which later words may join.
        // line_characters must be at least 1, or the cut removes nothing and the loop never ends.
        while (characters_in(word) > line_characters) {
            end_line();
            const std::size_t cut = after_characters(word, line_characters);
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line += (line.empty() ? "" : " ") + word;
    }
    end_line();
    return lines;
}

// The font has the accented letters of the Spanish texts.
void draw_message(const char* text) {
    clear_message();
    const std::vector<std::string> lines = wrap_message(text);
    for (std::size_t i = 0; i < lines.size() && i < MESSAGE_LINES; ++i) {
        draw_text(video_screen, lines[i].c_str(), MESSAGE_STRIP_X,
                  MESSAGE_STRIP_Y + MESSAGE_LINE_HEIGHT * static_cast<int>(i), READOUT_COLOUR, 0);
    }
}

void clear_message() {
    fill_rectangle(video_screen, MESSAGE_STRIP_X, MESSAGE_STRIP_Y, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 0);
}

}  // namespace torvex
