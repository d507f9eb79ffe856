#include "tools/disasm/listing.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "services/disasm/disassembler.hpp"
#include "services/disasm/hex.hpp"

namespace disasm {

using namespace torvex::disasm;

namespace {

constexpr uint32_t ADDRESS_SPACE = 0x10000;
// "    LDA   <$12        ; 8003: 96 12": the comment starts in column 22.
constexpr std::size_t TEXT_COLUMNS = 18;

bool write_line(const LineWriter& write, std::string text, uint32_t address, const uint8_t* bytes, std::size_t length,
                const std::string& note = "") {
    text.resize(std::max(text.size() + 1, TEXT_COLUMNS), ' ');
    char where[8];
    std::snprintf(where, sizeof where, "%04X:", address & 0xFFFF);
    std::string line = "    " + text + "; " + where;
    for (std::size_t i = 0; i < length; ++i) line.append(" ").append(hex_byte(bytes[i]), 1);
    if (!note.empty()) line += "  " + note;
    line += '\n';
    return write(line);
}

bool write_origin(const LineWriter& write, uint32_t address) {
    return write("    ORG   " + hex_word(static_cast<uint16_t>(address)) + "\n");
}

// Bytes written as data; those past $FFFF go after an ORG $0000 of their
// own, as the assembler places nothing beyond the end of the address space.
bool write_data(const LineWriter& write, const uint8_t* bytes, std::size_t length, uint32_t address,
                const std::string& note) {
    const std::size_t before_end = std::min<std::size_t>(length, ADDRESS_SPACE - address);
    if (!write_line(write, data_text(bytes, before_end), address, bytes, length, note)) return false;
    if (before_end == length) return true;
    return write_origin(write, 0) &&
           write_line(write, data_text(bytes + before_end, length - before_end), 0, bytes + before_end,
                      length - before_end);
}

}  // namespace

bool write_listing(std::span<const uint8_t> memory, uint16_t address, long count, uint64_t available,
                   const LineWriter& write) {
    if (!write_origin(write, address)) return false;
    uint32_t at = address;  // as the assembler counts: it wraps only with an ORG
    uint64_t used = 0;
    for (long n = 0; n < count && used < available; ++n) {
        if (at >= ADDRESS_SPACE) {
            at -= ADDRESS_SPACE;
            if (!write_origin(write, at)) return false;
        }
        const Instruction instruction = disassemble(memory, static_cast<uint16_t>(at));
        if (instruction.length > available - used) {
            return write_data(write, instruction.bytes, available - used, at, "cut short by the end of the file");
        }
        const bool written =
            instruction.placeable
                ? write_line(write, instruction.text, at, instruction.bytes, instruction.length,
                             instruction.implemented ? "" : "not implemented")
                : write_data(write, instruction.bytes, instruction.length, at, instruction.text + " (across $FFFF)");
        if (!written) return false;
        at += instruction.length;
        used += instruction.length;
        // Bytes that ran past $FFFF followed an ORG $0000 of their own.
        if (at > ADDRESS_SPACE) at -= ADDRESS_SPACE;
    }
    return true;
}

}  // namespace disasm
