#include "tools/disasm/listing.hpp"

#include <algorithm>
#include <cstdio>

#include "tools/disasm/disassembler.hpp"
#include "tools/disasm/hex.hpp"

namespace disasm {

namespace {

constexpr uint32_t ADDRESS_SPACE = 0x10000;
// "    LDA   <$12        ; 8003: 96 12": the comment starts in column 22.
constexpr std::size_t TEXT_COLUMNS = 18;

void add_line(std::string& out, std::string text, uint32_t address, const uint8_t* bytes, std::size_t length,
              const std::string& note = "") {
    text.resize(std::max(text.size() + 1, TEXT_COLUMNS), ' ');
    char where[8];
    std::snprintf(where, sizeof where, "%04X:", address & 0xFFFF);
    out += "    " + text + "; " + where;
    for (std::size_t i = 0; i < length; ++i) out.append(" ").append(hex_byte(bytes[i]), 1);
    if (!note.empty()) out += "  " + note;
    out += '\n';
}

void add_origin(std::string& out, uint32_t address) { out += "    ORG   " + hex_word(static_cast<uint16_t>(address)) + "\n"; }

// Bytes written as data; those past $FFFF go after an ORG $0000 of their
// own, as the assembler places nothing beyond the end of the address space.
void add_data(std::string& out, const uint8_t* bytes, std::size_t length, uint32_t address, const std::string& note) {
    const std::size_t before_end = std::min<std::size_t>(length, ADDRESS_SPACE - address);
    add_line(out, data_text(bytes, before_end), address, bytes, length, note);
    if (before_end == length) return;
    add_origin(out, 0);
    add_line(out, data_text(bytes + before_end, length - before_end), 0, bytes + before_end, length - before_end);
}

}  // namespace

std::string listing(std::span<const uint8_t> memory, uint16_t address, long count, uint64_t available) {
    std::string out;
    add_origin(out, address);
    uint32_t at = address;  // as the assembler counts: it wraps only with an ORG
    uint64_t used = 0;
    for (long n = 0; n < count && used < available; ++n) {
        if (at >= ADDRESS_SPACE) {
            at -= ADDRESS_SPACE;
            add_origin(out, at);
        }
        const Instruction instruction = disassemble(memory, static_cast<uint16_t>(at));
        if (instruction.length > available - used) {
            add_data(out, instruction.bytes, available - used, at, "cut short by the end of the file");
            break;
        }
        if (!instruction.placeable) {
            add_data(out, instruction.bytes, instruction.length, at, instruction.text + " (across $FFFF)");
        } else {
            add_line(out, instruction.text, at, instruction.bytes, instruction.length,
                     instruction.implemented ? "" : "not implemented");
        }
        at += instruction.length;
        used += instruction.length;
        // Bytes that ran past $FFFF followed an ORG $0000 of their own.
        if (at > ADDRESS_SPACE) at -= ADDRESS_SPACE;
    }
    return out;
}

}  // namespace disasm
