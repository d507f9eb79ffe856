// A listing that torvex-asm assembles back to the same bytes: an ORG line,
// then one line per instruction, "    TEXT    ; AAAA: BB BB ...". With a
// code/data map, only the addresses fetched as an opcode start instructions
// and every other byte is listed as data; with symbols, each address that
// has a name is labelled where a line starts there, and an operand naming it
// takes its name (those the listing names but does not label are defined
// with EQU first).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string_view>

#include "services/debugger/symbols.hpp"
#include "services/trace/code_map.hpp"

namespace disasm {

constexpr uint64_t WHOLE_MEMORY = std::numeric_limits<uint64_t>::max();

// Takes each line, its newline included, as it is made; false when it could
// not be written, which ends the listing.
using LineWriter = std::function<bool(std::string_view line)>;

// What guides the listing besides the bytes; either may be null.
struct ListingGuide {
    const torvex::trace::CodeMap* map = nullptr;
    const torvex::debugger::SymbolTable* symbols = nullptr;
};

// COUNT lines of instructions (or of data) of a 64 KB image from ADDRESS,
// wrapping past $FFFF with a new ORG line as often as COUNT goes round the
// address space. AVAILABLE is how many bytes from ADDRESS on hold data (a
// plain file's length): the listing ends there, an instruction cut short as
// data. The lines go to WRITE one by one, so nothing grows with COUNT; false
// when WRITE failed.
bool write_listing(std::span<const uint8_t> memory, uint16_t address, long count, uint64_t available,
                   const LineWriter& write, const ListingGuide& guide = {});

}  // namespace disasm
