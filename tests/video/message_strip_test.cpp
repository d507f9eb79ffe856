// The message strip below the readout: the texts wrapped at word boundaries
// to ten characters a line, counted as characters and not bytes; white on
// colour 0 in the strip, cleared first, and nothing drawn outside it; the
// accented letters of the Spanish texts drawn as themselves.
#include "video/message_strip.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "support/catalogue.hpp"
#include "support/case_names.hpp"
#include "video/palette.hpp"
#include "video_fixture.hpp"


namespace message_strip_test {
namespace {

using namespace torvex;

using test_support::PrintTo;
using Lines = std::vector<std::string>;

constexpr int CELL = 8;
constexpr int BACKDROP = 0x33;  // what the screen holds before a message

struct WrapCase {
    const char* name;
    const char* text;
    Lines lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksAtSpacesIntoLinesOfTenCharactersAtMost) {
    EXPECT_EQ(wrap_message(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    ::testing::Values(WrapCase{"ShortTextIsOneLine", "Ranura 1", {"Ranura 1"}},
                      WrapCase{"EmptyTextHasNoLine", "", {}},
                      WrapCase{"TwoWordsThatDoNotFitTogether", "Estado 0 guardado", {"Estado 0", "guardado"}},
                      WrapCase{"LinesOfExactlyTenCharacters", "El estado 2 no es de este juego",
                               {"El estado", "2 no es de", "este juego"}},
                      WrapCase{"WordOfExactlyTenCharacters", "desbordado", {"desbordado"}},
                      WrapCase{"WordLongerThanALineIsCutIntoLinesOfItsOwn", "no abcdefghijklmnopqrstuvwxy z",
                               {"no", "abcdefghij", "klmnopqrst", "uvwxy z"}},
                      WrapCase{"RunsOfSpacesSeparateLikeOne", "  Ranura    7 ", {"Ranura 7"}},
                      WrapCase{"AccentedLettersCountAsOneCharacter", "ñáéíóúñá ñ", {"ñáéíóúñá ñ"}},
                      WrapCase{"LongAccentedWordIsCutBetweenCharacters", "áéíóúáéíóúñ", {"áéíóúáéíóú", "ñ"}},
                      WrapCase{"AccentedText", "El estado 3 es de una versión más nueva",
                               {"El estado", "3 es de", "una", "versión", "más nueva"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The longest of the texts, with a slot number, still fits the strip, in
// Spanish and in English.
TEST(MessageTexts, EveryMessageFitsTheStrip) {
    for (const PlayerText message :
         {TEXT_STATE_SAVED, TEXT_STATE_NOT_SAVED, TEXT_STATE_LOADED, TEXT_SLOT_CHOSEN, TEXT_SLOT_EMPTY,
          TEXT_STATE_UNREADABLE, TEXT_STATE_NOT_PERMITTED, TEXT_STATE_EMPTY, TEXT_STATE_TRUNCATED, TEXT_STATE_TOO_LONG,
          TEXT_STATE_NOT_A_STATE, TEXT_STATE_NEWER, TEXT_STATE_CORRUPT, TEXT_STATE_FOREIGN, TEXT_SNAPSHOT_SAVED,
          TEXT_SNAPSHOT_NOT_SAVED, TEXT_SNAPSHOT_LOADED, TEXT_SNAPSHOT_NOT_LOADED, TEXT_SCREENSHOT_SAVED,
          TEXT_SCREENSHOT_NOT_SAVED, TEXT_RESET_DONE, TEXT_REWINDING, TEXT_FAST_FORWARD, TEXT_PAUSED}) {
        for (const std::string& format : {std::string(message.spanish), test_support::english(message.spanish)}) {
            char text[128];
            std::snprintf(text, sizeof text, format.c_str(), 9);
            EXPECT_LE(wrap_message(text).size(), static_cast<std::size_t>(MESSAGE_LINES)) << text;
        }
    }
}

bool in_strip(int x, int y) { return x >= MESSAGE_STRIP_X && y >= MESSAGE_STRIP_Y && y < SCREEN_HEIGHT; }

// The 64 pixels of a character cell of the strip.
using Cell = std::array<int, CELL * CELL>;

Cell cell(int column, int row) {
    Cell pixels{};
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x)
            pixels[CELL * y + x] = video_test::pixel(video_screen, MESSAGE_STRIP_X + CELL * column + x,
                                            MESSAGE_STRIP_Y + CELL * row + y);
    return pixels;
}

bool inked(const Cell& pixels) {
    for (int p : pixels)
        if (p == READOUT_COLOUR) return true;
    return false;
}

class MessageStripTest : public video_test::VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        clear_bitmap(video_screen, BACKDROP);
    }

    // Every pixel of the screen bitmap outside the strip still holds the
    // backdrop, below the shown rows too; inside it only white and colour 0.
    static void expect_strip_alone() {
        int wrong = 0;
        for (int y = 0; y < SCREEN_BITMAP_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                const int p = video_test::pixel(video_screen, x, y);
                const bool right = in_strip(x, y) ? p == 0 || p == READOUT_COLOUR : p == BACKDROP;
                if (!right && wrong++ < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << p;
            }
        }
    }

    // The strip shows these lines: ink in each cell of a character that is
    // not a space, none elsewhere.
    static void expect_lines(const Lines& lines) {
        for (int row = 0; row < MESSAGE_LINES; ++row) {
            for (int column = 0; column < MESSAGE_LINE_CHARACTERS; ++column) {
                const std::string& line = row < static_cast<int>(lines.size()) ? lines[row] : std::string();
                const bool character = column < static_cast<int>(line.size()) && line[column] != ' ';
                EXPECT_EQ(inked(cell(column, row)), character) << "row " << row << ", column " << column;
            }
        }
    }
};

TEST_F(MessageStripTest, MessageIsWhiteOnColourZeroInItsLinesAndNothingElseChanges) {
    draw_message("Estado 0 guardado");
    expect_lines({"Estado 0", "guardado"});
    expect_strip_alone();
}

TEST_F(MessageStripTest, NewMessageLeavesNothingOfTheOldOne) {
    draw_message("No hay estado en la ranura 5");
    ASSERT_TRUE(inked(cell(0, 3)));  // the 5
    draw_message("Ranura 6");
    expect_lines({"Ranura 6"});
    expect_strip_alone();
}

TEST_F(MessageStripTest, ClearedStripIsColourZeroAndNothingElseChanges) {
    draw_message("Estado 0 cargado");
    clear_message();
    expect_lines({});
    expect_strip_alone();
}

TEST_F(MessageStripTest, LinesPastTheStripAreLeftOut) {
    std::string text;
    for (int line = 0; line < MESSAGE_LINES + 4; ++line) text += "abcdefghij ";
    draw_message(text.c_str());
    expect_lines(Lines(MESSAGE_LINES, "abcdefghij"));
    expect_strip_alone();
}

struct LetterCase {
    const char* name;
    const char* accented;
    const char* plain;
};

class AccentedLetterTest : public MessageStripTest, public ::testing::WithParamInterface<LetterCase> {};

// Garbage would be two glyphs (the two bytes read apart) or the library's
// glyph of a character its font lacks.
TEST_P(AccentedLetterTest, IsDrawnAsAGlyphOfItsOwnInOneCell) {
    draw_message("\xE4\xB8\x80");  // U+4E00, which the font lacks
    const Cell missing = cell(0, 0);
    draw_message(GetParam().plain);
    const Cell plain = cell(0, 0);
    draw_message(GetParam().accented);
    const Cell accented = cell(0, 0);
    EXPECT_TRUE(inked(accented));
    EXPECT_NE(accented, plain);
    EXPECT_NE(accented, missing);
    EXPECT_FALSE(inked(cell(1, 0)));
    expect_strip_alone();
}

INSTANTIATE_TEST_SUITE_P(Letters, AccentedLetterTest,
                         ::testing::Values(LetterCase{"A", "á", "a"}, LetterCase{"E", "é", "e"},
                                           LetterCase{"I", "í", "i"}, LetterCase{"O", "ó", "o"},
                                           LetterCase{"U", "ú", "u"}, LetterCase{"N", "ñ", "n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace message_strip_test
