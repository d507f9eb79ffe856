/*
 * Walks a source line by line with at most one block open. A header opens the block, rows append
 * pens to it, and the next line that is not a row closes it; only then do its tiles reach the
 * GraphicsSet. Mistakes become messages and reading goes on, so one pass can report several. The
 * current font is kept beside the block and serves the glyphs that follow it. The end of the text
 * closes the last block.
 */
#include "tools/boardtest/graphics_source.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "tools/boardtest/sprite_layout.hpp"

namespace boardtest {

namespace {

constexpr int SPRITE_CODE_LIMIT = 2048;
constexpr int LIST_1_FIRST_TILE = 8192;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// The words are views into `text` and last no longer than it does. At the last word `end` is npos:
// substr() clips the length, and `at` moves to the size, which ends the loop.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
        const std::size_t end = text.find_first_of(" \t", at);
        result.push_back(text.substr(at, end - at));
        at = end == std::string_view::npos ? text.size() : end;
    }
    return result;
}

// The whole word must be a number that fits an int: 0x1F gives 31, while 12a, a bare 0x and an
// overflowing value give nothing. A minus sign is accepted, so callers have to check the lower
// bound too.
std::optional<int> number(std::string_view word) {
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    int value = 0;
    const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (status != std::errc{} || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
}

// 'A' gives 10 and 'F' gives 15. '0' and lower-case letters are no pens; lower case has to stay
// free for the keywords that begin headers.
std::optional<uint8_t> pen_of(char c) {
    if (c == '.') return 0;
    if (c >= '1' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

// A line inside a block is one of its rows unless it is blank or starts
// like a header (every keyword is lower case, no pen is).
bool looks_like_row(std::string_view line) { return !line.empty() && !(line[0] >= 'a' && line[0] <= 'z'); }

std::string quoted(std::string_view text) {
    std::string result(1, '\'');
    result.append(text);
    result.push_back('\'');
    return result;
}

// The defaults describe a skipped block, which takes in its rows without checking or storing them.
// start_block() turns it into a usable one.
struct Block {
    SourceLine header;
    bool usable = false;  // the header was right: rows are checked and stored
    bool glyph = false;   // '#' and '.' rows instead of pens
    uint8_t glyph_pen = 0;
    TileSet set = TileSet::Tiles;
    int first_tile = 0;
    int rows_read = 0;
    // Cleared by a bad row and not set again, so later rows are still checked for mistakes but the
    // block is not stored.
    bool rows_right = true;
    PenArt art;
};

struct Font {
    bool usable = false;  // false after a font header with a mistake
    int first_tile = 0;
    uint8_t pen = 0;
};

class SourceReader {
public:
    SourceReader(const std::string& file, GraphicsSet& set, std::vector<std::string>& errors)
        : file_(file), set_(set), errors_(errors) {}

    // While a block is open, a line starting with '#' is a row, because glyph rows can begin that
    // way. It counts as a comment only when no block is open.
    void read_line(int number, std::string_view line) {
        if (block_ && looks_like_row(line)) {
            read_row(number, line);
            return;
        }
        end_block();
        if (line.empty() || line[0] == '#') return;
        if (pen_of(line[0])) {
            error(number, "row outside a block");
            return;
        }
        read_header(number, words(line));
    }

    // Does nothing when no block is open, so it can run before each header and at the end of the
    // text. A block with surplus rows has the right rows_read but a false rows_right, so it is
    // dropped here without a second error.
    void end_block() {
        if (!block_) return;
        Block& block = *block_;
        if (block.usable && block.rows_read != block.art.height) {
            error(block.header.line, "block has " + std::to_string(block.rows_read) + " rows, needs " +
                                         std::to_string(block.art.height));
        } else if (block.usable && block.rows_right) {
            store(block);
        }
        block_.reset();
    }

private:
    void error(int line, const std::string& message) {
        errors_.push_back(describe(SourceLine{file_, line}) + ": " + message);
    }

    void start_block(int line, int side, TileSet set, int first_tile) {
        block_ = Block{};
        block_->header = SourceLine{file_, line};
        block_->usable = true;
        block_->set = set;
        block_->first_tile = first_tile;
        // The pens start empty and grow row by row; the art can be read with at() only once height
        // full rows are in.
        block_->art = PenArt{side, side, {}};
    }

    // A header with a mistake still owns the rows that follow it, so that
    // they do not turn into errors of their own.
    void skip_block(int line, const std::string& message) {
        error(line, message);
        block_ = Block{};
    }

    // `w` has at least one word, since read_line() passes on no empty line. Every header but glyph
    // ends the current font, even an unknown one; blank lines and comments between glyphs do not.
    void read_header(int line, const std::vector<std::string_view>& w) {
        if (w[0] != "glyph") font_.reset();
        if (w[0] == "tile") return read_tile_header(line, w);
        if (w[0] == "sprite") return read_sprite_header(line, w);
        if (w[0] == "font") return read_font_header(line, w);
        if (w[0] == "glyph") return read_glyph_header(line, w);
        skip_block(line, "unknown block header " + quoted(w[0]));
    }

    void read_tile_header(int line, const std::vector<std::string_view>& w) {
        const auto n = w.size() == 2 ? number(w[1]) : std::nullopt;
        if (!n) return skip_block(line, "expected 'tile <n>'");
        if (*n < 0 || *n >= TILE_SET_COUNT) {
            return skip_block(line, "tile " + std::to_string(*n) + " is outside the tile set (0-14335)");
        }
        start_block(line, TILE_SIDE, TileSet::Tiles, *n);
    }

    void read_sprite_header(int line, const std::vector<std::string_view>& w) {
        const auto list = w.size() == 4 ? number(w[1]) : std::nullopt;
        const auto code = w.size() == 4 ? number(w[2]) : std::nullopt;
        const auto side = w.size() == 4 ? number(w[3]) : std::nullopt;
        if (!list || !code || !side) return skip_block(line, "expected 'sprite <list> <code> <size>'");
        if (*list != 1 && *list != 2) {
            return skip_block(line, "sprite list " + std::to_string(*list) + " is not 1 or 2");
        }
        if (*side != 16 && *side != 32) {
            return skip_block(line, "sprite size " + std::to_string(*side) + " is not 16 or 32");
        }
        if (*code < 0 || *code >= SPRITE_CODE_LIMIT) {
            return skip_block(line, "sprite code " + std::to_string(*code) + " is outside 0-2047");
        }
        // A code counts in steps of four tiles, the size of a 16 x 16 sprite: code 3 of list 1
        // starts at 8192 + 12 = 8204.
        const int first = (*list == 1 ? LIST_1_FIRST_TILE : 0) + 4 * *code;
        // Only list 1 can fail here. Its code 2047 ends at 16380 + 4 = 16384 with size 16 and just
        // fits, but would need 16396 with size 32. In list 2 the furthest end is 8188 + 16 = 8204.
        if (first + sprite_tile_count(*side) > SPRITE_SET_COUNT) {
            return skip_block(line, "sprite code " + std::to_string(*code) + " of list 1 runs past the sprite set");
        }
        start_block(line, *side, TileSet::Sprites, first);
    }

    // Sets the font without opening a block, so a row directly below a font line is reported as
    // outside a block.
    void read_font_header(int line, const std::vector<std::string_view>& w) {
        const auto first = w.size() == 3 ? number(w[1]) : std::nullopt;
        const auto pen = w.size() == 3 ? number(w[2]) : std::nullopt;
        // The glyphs of a font with a mistake are skipped without errors of their own.
        font_ = Font{};
        if (!first || !pen) return error(line, "expected 'font <first-tile> <pen>'");
        if (*first < 0 || *first >= TILE_SET_COUNT) {
            return error(line, "font tile " + std::to_string(*first) + " is outside the tile set (0-14335)");
        }
        if (*pen < 1 || *pen > 15) return error(line, "font pen " + std::to_string(*pen) + " is not 1-15");
        font_ = Font{true, *first, static_cast<uint8_t>(*pen)};
    }

    void read_glyph_header(int line, const std::vector<std::string_view>& w) {
        if (!font_) return skip_block(line, "glyph without a font before it");
        if (!font_->usable) {
            block_ = Block{};
            return;
        }
        // A single character stands for itself, so 'glyph 0' means code 0x30. The space has to be
        // written 0x20, because words() splits on it.
        const auto code = w.size() != 2 ? std::nullopt
                          : w[1].size() == 1 ? std::optional<int>(static_cast<unsigned char>(w[1][0]))
                          : w[1].starts_with("0x") ? number(w[1])
                                                   : std::nullopt;
        if (!code) return skip_block(line, "expected 'glyph <char>' or 'glyph 0xHH'");
        if (*code < 0x20 || *code > 0x7E) return skip_block(line, "glyph " + quoted(w[1]) + " is not printable ASCII");
        // first_tile belongs to code 0, not to the first printable character: with a font at 256,
        // 'A' (65) goes to tile 321. The font header checked only its own first tile, so each
        // glyph checks where it lands.
        const int n = font_->first_tile + *code;
        if (n >= TILE_SET_COUNT) return skip_block(line, "glyph " + quoted(w[1]) + " falls past the tile set");
        start_block(line, TILE_SIDE, TileSet::Tiles, n);
        block_->glyph = true;
        block_->glyph_pen = font_->pen;
    }

    void read_row(int line, std::string_view row) {
        Block& block = *block_;
        if (!block.usable) return;
        // rows_read stays at the height from here on, so each surplus row gets its own error.
        if (block.rows_read == block.art.height) {
            block.rows_right = false;
            return error(line, "block has more than " + std::to_string(block.art.height) + " rows");
        }
        // Counted before the row is checked, so that a row with a wrong length or a bad pen is not
        // also reported as missing.
        ++block.rows_read;
        if (static_cast<int>(row.size()) != block.art.width) {
            block.rows_right = false;
            return error(line, "row is " + std::to_string(row.size()) + " characters long, needs " +
                                   std::to_string(block.art.width));
        }
        for (char c : row) {
            const auto pen = block.glyph ? glyph_pen(c, block.glyph_pen) : pen_of(c);
            if (!pen) {
                block.rows_right = false;
                return error(line, "bad pen character " + quoted(std::string_view(&c, 1)) +
                                       (block.glyph ? " (glyph rows use '#' and '.')" : " (pens are '.', 1-9, A-F)"));
            }
            // Pens are appended in reading order, which puts row y at width * y, where
            // PenArt::at() looks for it. A rejected row can leave a few pens behind; rows_right
            // then keeps the art from being cut.
            block.art.pens.push_back(*pen);
        }
    }

    static std::optional<uint8_t> glyph_pen(char c, uint8_t pen) {
        if (c == '#') return pen;
        if (c == '.') return 0;
        return std::nullopt;
    }

    void store(const Block& block) {
        const std::vector<TilePixels> tiles =
            block.set == TileSet::Sprites ? sprite_tiles(block.art)
                                          : std::vector<TilePixels>{cut_tile(block.art, 0, 0)};
        const std::string kind = block.set == TileSet::Sprites ? "sprite tile " : "tile ";
        // Every target tile is checked before the first one is written, so a sprite that overlaps
        // an earlier block leaves no part of itself in the set. The earlier block may come from
        // another source read into the same set.
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const int n = block.first_tile + static_cast<int>(i);
            if (const auto& earlier = set_.written_by(block.set, n)) {
                return error(block.header.line,
                             kind + std::to_string(n) + " is already written by " + describe(*earlier));
            }
        }
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            set_.store(block.set, block.first_tile + static_cast<int>(i), tiles[i], block.header);
        }
    }

    // The reader borrows the file name, the set and the error list, and must not outlive them.
    const std::string& file_;
    GraphicsSet& set_;
    std::vector<std::string>& errors_;
    std::optional<Block> block_;
    std::optional<Font> font_;
};

}  // namespace

void read_graphics_source(std::string_view text, const std::string& file_name, GraphicsSet& set,
                          std::vector<std::string>& errors) {
    SourceReader reader(file_name, set, errors);
    int line_number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a newline ends at the size of the text; `at` then becomes size + 1
        // and the loop stops. Blank lines are passed on too, since they close blocks and count as
        // line numbers.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        reader.read_line(++line_number, trimmed(text.substr(at, end - at)));
        at = end + 1;
    }
    // No line follows the last block to close it, so it is checked and stored here.
    reader.end_block();
}

}  // namespace boardtest
