// A listing that torvex-asm assembles back to the same bytes: an ORG line,
// then one line per instruction, "    TEXT    ; AAAA: BB BB ...".
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace disasm {

constexpr uint64_t WHOLE_MEMORY = std::numeric_limits<uint64_t>::max();

// COUNT instructions of a 64 KB image from ADDRESS, wrapping past $FFFF with
// a new ORG line. AVAILABLE is how many bytes from ADDRESS on hold data (a
// plain file's length): the listing ends there, an instruction cut short as
// data.
std::string listing(std::span<const uint8_t> memory, uint16_t address, long count, uint64_t available = WHOLE_MEMORY);

}  // namespace disasm
