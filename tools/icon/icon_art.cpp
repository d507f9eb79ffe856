/*
 * Parses the icon's text source into square pixel pictures. Lines go one at a time to a reader
 * that is either between blocks, where it takes colour lines and art headers, or inside an open
 * art, where it takes each line as a row. The open art is the state that decides between the two,
 * and it closes once it has had as many rows as its side. Mistakes are collected and reading goes
 * on, so one run reports as many as it can. The final step must follow the last line, because it
 * reports an art left open and gives the finished pictures away.
 */
#include "tools/icon/icon_art.hpp"

#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "common/whole_number.hpp"
#include "services/tools/excerpt.hpp"

namespace icon_tool {

using namespace torvex;

namespace {

constexpr uint32_t OPAQUE = 0xFF000000;

// Drops the '\r' of a CRLF file along with trailing blanks, which would otherwise count as letters
// of a row. Leading blanks stay.
std::string_view without_line_end(std::string_view line) {
    const auto last = line.find_last_not_of(" \t\r");
    return last == std::string_view::npos ? std::string_view{} : line.substr(0, last + 1);
}

std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// '.' is not among these, so no colour can take over the transparent pixel.
bool is_colour_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string quoted(std::string_view text) {
    std::string result(1, '\'');
    result += tools::excerpt(text);
    result += '\'';
    return result;
}

class SourceReader {
public:
    SourceReader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void read_line(int number, std::string_view line) {
        // Inside an art nothing is skipped: a blank line or one starting with '#' counts as a row
        // and is reported as a bad one.
        if (art_) {
            read_row(number, line);
            return;
        }
        if (line.empty() || line[0] == '#') return;
        const std::vector<std::string> parts = words(line);
        if (parts[0] == "colour") {
            read_colour(number, parts);
        } else if (parts[0] == "art") {
            read_art_header(number, parts);
        } else if (line[0] == '.' || is_colour_letter(line[0])) {
            error(number, "row outside an art");
        } else {
            error(number, "unknown line " + quoted(line));
        }
    }

    std::vector<SquarePicture> finish() {
        if (art_) {
            // The error points at the art's header, since the place where rows are missing is the
            // end of the source.
            error(art_->header_line, "art has " + std::to_string(art_->rows_read) + " rows, needs " +
                                         std::to_string(art_->picture.side));
        }
        return std::move(arts_);
    }

private:
    struct OpenArt {
        int header_line = 0;
        SquarePicture picture;
        int rows_read = 0;
        // Goes false at the first mistake and stays so; the art is then read to its end but not
        // kept.
        bool rows_right = true;
    };

    void error(int line, const std::string& message) {
        errors_.push_back(file_ + ":" + std::to_string(line) + ": " + message);
    }

    void read_colour(int number, const std::vector<std::string>& parts) {
        if (parts.size() != 3 || parts[1].size() != 1 || !is_colour_letter(parts[1][0])) {
            error(number, "a colour is 'colour <letter> <RRGGBB>', its letter A-Z or 0-9");
            return;
        }
        // The length is checked first, so a short value such as FFF is refused and not read as
        // 000FFF. FF8000 is stored as 0xFFFF8000.
        const std::optional<uint32_t> rgb =
            parts[2].size() == 6 ? parse_whole_number<uint32_t>(parts[2], 0, 0xFFFFFF, 16) : std::nullopt;
        if (!rgb) {
            // A second naming is reported and the first colour stays in the map.
            error(number, "colour " + quoted(parts[2]) + " is not six hexadecimal digits");
        } else if (!colours_.emplace(parts[1][0], OPAQUE | *rgb).second) {
            error(number, "colour " + parts[1] + " is named twice");
        }
    }

    void read_art_header(int number, const std::vector<std::string>& parts) {
        const std::optional<int> side =
            parts.size() == 2 ? parse_whole_number<int>(parts[1], 1, LARGEST_SIDE) : std::nullopt;
        if (!side) {
            error(number, "an art is 'art <side>', the side 1-" + std::to_string(LARGEST_SIDE));
            return;
        }
        // The rows are read all the same, so that they are not taken for headers.
        art_ = OpenArt{number, SquarePicture{*side, {}}, 0, sides_.insert(*side).second};
        if (!art_->rows_right) error(number, "a second art of side " + std::to_string(*side));
    }

    void read_row(int number, std::string_view row) {
        OpenArt& art = *art_;
        const int side = art.picture.side;
        // Counted before the checks, so a wrong row still brings the art nearer its end and the
        // line after the last row is read as a header again.
        ++art.rows_read;
        if (static_cast<int>(row.size()) != side) {
            error(number, "row has " + std::to_string(row.size()) + " letters, needs " + std::to_string(side));
            art.rows_right = false;
        }
        // A row that is too long is looked at only up to the side; one that is too short ends
        // early.
        for (const char letter : row.substr(0, static_cast<std::size_t>(side))) {
            const auto colour = colours_.find(letter);
            if (letter == '.') {
                art.picture.pixels.push_back(TRANSPARENT);
            } else if (colour != colours_.end()) {
                art.picture.pixels.push_back(colour->second);
            } else {
                error(number, quoted(std::string_view(&letter, 1)) + " names no colour");
                art.rows_right = false;
                // One unknown letter is reported per row.
                break;
            }
        }
        if (art.rows_read < side) return;
        // An art kept here has exactly side * side pixels, since any row that added fewer has
        // cleared rows_right.
        if (art.rows_right) arts_.push_back(std::move(art.picture));
        art_.reset();
    }

    const std::string& file_;
    std::vector<std::string>& errors_;
    std::map<char, uint32_t> colours_;
    std::set<int> sides_;
    std::optional<OpenArt> art_;
    std::vector<SquarePicture> arts_;
};

}  // namespace

std::vector<SquarePicture> read_icon_source(std::string_view text, const std::string& file_name,
                                            std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so only those added by this call count below.
    const std::size_t errors_before = errors.size();
    SourceReader reader(file_name, errors);
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        reader.read_line(++number, without_line_end(text.substr(at, end - at)));
        // Steps over the '\n'. For "a\nb" the lines start at 0 and 2, and then 4 is past the end;
        // a closing '\n' gives no extra empty line.
        at = end + 1;
    }
    std::vector<SquarePicture> arts = reader.finish();
    // Said only when nothing else explains the empty result.
    if (arts.empty() && errors.size() == errors_before) errors.push_back(file_name + ": no art");
    return arts;
}

}  // namespace icon_tool
