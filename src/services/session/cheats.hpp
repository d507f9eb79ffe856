// Cheats: bytes written into the memory image after every pass, so that a
// game's variable (its lives, its timer) holds the value given. A code is
// one or more cheats, each `ADDR VALUE` or `ADDR VALUE IF ADDR OP VALUE`,
// separated by '+' or by line ends; the words are separated by blanks, the
// numbers are hexadecimal (with `$` or `0x` before them, or without), an
// address of $0000-$FFFF and a value of $00-$FF, and IF is read in any
// case. OP is one of == != < > <= >=: the cheat writes only while the byte
// at the compared address, read as it stands when the cheat comes, compares
// so with the value (both read as unsigned). ';' or '#' starts a comment,
// up to the line's end. The cheats are applied in their order, so a later
// one sees what an earlier one wrote. A write is the memory's alone, as the
// debugger's poke: no bank is switched by one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvex {

enum class CheatTest { Always, Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

struct Cheat {
    uint16_t address;
    uint8_t value;
    CheatTest test = CheatTest::Always;
    uint16_t tested_address = 0;
    uint8_t tested_value = 0;
    bool operator==(const Cheat&) const = default;
};

// What is wrong with a code, if anything: a cheat of an address alone, an
// address or a value that is no number in range, a word after the value
// that is not IF, an IF without the whole comparison, an operator that is
// none of the six, a word after the comparison, an empty cheat beside a '+'.
enum class CheatFault { None, NoValue, BadAddress, BadValue, NotIf, NoComparison, BadOperator, ExtraWord, Empty };

struct CheatReading {
    CheatFault fault = CheatFault::None;
    std::string_view word;     // the word at fault, within the code
    std::vector<Cheat> cheats;  // of a good code, in its order; none for one of comments alone
};

// The cheats of CODE; a code with a fault gives none.
CheatReading read_cheat_code(std::string_view code);

// What is wrong with the code READING read, in English: the fault and its
// word, shown as a message shows what a user brings.
std::string cheat_fault_said(const CheatReading& reading);

// CHEAT as a code reads it: "$0041 $12" or "$0041 $12 IF $0046 == $00".
std::string cheat_text(const Cheat& cheat);

// The cheats applied after every pass, in their order; none at start.
void cheats_reset();
void add_cheats(std::span<const Cheat> added);
std::span<const Cheat> cheats();

// Writes every cheat whose comparison holds into the memory image.
void apply_cheats();

}  // namespace torvex
