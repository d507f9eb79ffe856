// The text form of the board-test graphics. A source holds blocks separated
// by blank lines and '#' comment lines; the rows of a block follow its header
// line directly, one per line:
//
//   tile <n>                      8 rows of 8 pens: tile n of the tile set
//   sprite <list> <code> <size>   size rows of size pens (size 16 or 32): a
//                                 sprite of list 1 (first sprite tile
//                                 8192 + 4 * code) or list 2 (4 * code)
//   font <first-tile> <pen>       starts a font: each following glyph goes
//                                 to tile first-tile + its character code
//   glyph <char>                  8 rows of 8, '#' the font's pen, '.' pen 0;
//                                 <char> is one character or 0xHH
//
// Pens are '.' for 0 and 1-9, A-F for 1-15; numbers are decimal or 0x hex.
// Everything is drawn upright, as it stands on the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/boardtest/graphics_set.hpp"

namespace boardtest {

// Reads one source into the set. Each mistake is appended to `errors` as
// "FILE:LINE: message"; a block with a mistake stores nothing.
void read_graphics_source(std::string_view text, const std::string& file_name, GraphicsSet& set,
                          std::vector<std::string>& errors);

}  // namespace boardtest
