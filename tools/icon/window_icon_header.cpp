/*
 * Builds the text of a generated C++ header from a set of square pictures. The text grows in one
 * string that is passed by reference from step to step: the opening lines, an array with the
 * pixels of the pictures in their given order, then the largest picture as XPM strings. The XPM
 * part first maps colours to letters, and this can fail; the unfinished text is then dropped and
 * the caller gets nothing.
 */
#include "tools/icon/window_icon_header.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace icon_tool {

namespace {

// The letters of the XPM's colours; '.' is the transparent pixel's.
constexpr std::string_view XPM_LETTERS = ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int VALUES_PER_LINE = 8;

// Upper-case hexadecimal padded with zeros to DIGITS, so 0xFF with 6 digits gives 0000FF. The
// width is a minimum: a longer value is not cut, so callers mask off what they don't want.
std::string hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

void append_property(std::string& out, const std::vector<SquarePicture>& pictures) {
    out += "// For each size its width, its height, then its pixels row by row, 0xAARRGGBB.\n";
    out += "inline constexpr uint32_t NET_WM_ICON[] = {\n";
    for (const SquarePicture& picture : pictures) {
        out += "    " + std::to_string(picture.side) + ", " + std::to_string(picture.side) + ",\n";
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            out += i % VALUES_PER_LINE == 0 ? "    " : " ";
            out += "0x" + hex(picture.pixels[i], 8) + ",";
            // A line ends after its eighth value and after the picture's last one, so the next
            // picture's side starts on a fresh line. A picture of side 3 has 9 pixels: eight on
            // one line, one on the next.
            if (i % VALUES_PER_LINE == VALUES_PER_LINE - 1 || i + 1 == picture.pixels.size()) out += '\n';
        }
    }
    out += "};\n";
}

// Colours in the order of their first pixel, the transparent one '.'.
std::optional<std::map<uint32_t, char>> xpm_letters(const SquarePicture& picture) {
    // The transparent colour has its letter from the start, even if no pixel uses it, so '.' can't
    // go to another colour and the letters handed out begin at index 1.
    std::map<uint32_t, char> letters{{TRANSPARENT, '.'}};
    std::size_t next = 1;
    for (const uint32_t pixel : picture.pixels) {
        if (letters.count(pixel) != 0) continue;
        // There are 63 letters with '.', so 62 other colours fit and the 63rd gives up here.
        if (next == XPM_LETTERS.size()) return std::nullopt;
        letters.emplace(pixel, XPM_LETTERS[next++]);
    }
    return letters;
}

bool append_xpm(std::string& out, const SquarePicture& picture) {
    const std::optional<std::map<uint32_t, char>> letters = xpm_letters(picture);
    if (!letters) return false;
    const std::string side = std::to_string(picture.side);
    out += "// The largest size, " + side + " x " + side + ", as XPM.\n";
    out += "inline const char* const XPM[] = {\n";
    // XPM's header string: width, height, number of colours, characters per pixel. The number must
    // match the colour lines that follow, so both come from the same map; side 16 with three
    // colours beside the transparent one gives "16 16 4 1".
    out += "    \"" + side + " " + side + " " + std::to_string(letters->size()) + " 1\",\n";
    for (const auto& [colour, letter] : *letters) {
        out += "    \"";
        out += letter;
        out += " c ";
        if (colour == TRANSPARENT) {
            out += "None";
        } else {
            // XPM colours have no alpha, so the top byte is masked off: 0xFF102030 becomes
            // #102030.
            out += '#';
            out += hex(colour & 0xFFFFFF, 6);
        }
        out += "\",\n";
    }
    for (int y = 0; y < picture.side; ++y) {
        out += "    \"";
        for (int x = 0; x < picture.side; ++x) out += letters->at(picture.at(x, y));
        out += "\",\n";
    }
    out += "};\n";
    return true;
}

}  // namespace

std::optional<std::string> window_icon_header(const std::vector<SquarePicture>& pictures,
                                              std::string_view source_name) {
    // Must come before the search below, whose result is dereferenced and would be the end
    // iterator for an empty list.
    if (pictures.empty()) return std::nullopt;
    const auto largest = std::max_element(pictures.begin(), pictures.end(),
                                          [](const auto& a, const auto& b) { return a.side < b.side; });
    std::string out = "// Written by torvex-icon from " + std::string(source_name) +
                      "; the build writes it again\n// whenever the art changes.\n#pragma once\n\n"
                      "#include <cstdint>\n\nnamespace window_icon {\n\n";
    append_property(out, pictures);
    out += '\n';
    if (!append_xpm(out, *largest)) return std::nullopt;
    out += "\n}  // namespace window_icon\n";
    return out;
}

}  // namespace icon_tool
