#include "services/disasm/indexed_operand.hpp"

#include "cpu/postbytes.hpp"
#include "services/disasm/hex.hpp"
#include "services/disasm/names.hpp"

namespace torvex {

namespace disasm {

namespace {

bool fits(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// The assembler takes a 5-bit offset where the value fits (not when
// indirect), else an 8-bit one where it fits: '<' keeps an 8-bit offset that
// would fit in five bits, '>' a 16-bit one that would fit in eight.
std::string register_offset(Reader& reader, uint8_t form, bool indirect, std::string_view name) {
    if (form == 0x8) {
        const int8_t offset = static_cast<int8_t>(reader.byte());
        std::string text = !indirect && fits(offset, -16, 15) ? "<" : "";
        return text.append(std::to_string(offset)).append(",").append(name);
    }
    const uint16_t offset = reader.word();
    std::string text = offset <= 0x7F ? ">" : "";
    return text.append(hex_word(offset)).append(",").append(name);
}

// The assembler counts a PC-relative target from the address after the
// offset, without wrapping past $FFFF. An 8-bit offset whose target lies
// across the end of the address space is written as the offset itself.
std::string pc_offset(Reader& reader, uint8_t form, uint32_t postbyte_at) {
    if (form == 0xC) {
        const int8_t offset = static_cast<int8_t>(reader.byte());
        const int64_t target = int64_t{reader.position()} + offset;
        if (!fits(target, 0, 0xFFFF)) return std::to_string(offset) + ",PC";
        return hex_word(static_cast<uint16_t>(target)) + ",PCR";
    }
    const uint16_t offset = reader.word();
    const uint16_t target = static_cast<uint16_t>(reader.position() + offset);
    const bool would_be_short = fits(int64_t{target} - (int64_t{postbyte_at} + 2), -128, 127);
    std::string text = would_be_short ? ">" : "";
    return text.append(hex_word(target)).append(",PCR");
}

}  // namespace

bool indexed_operand(Reader& reader, std::string& operand) {
    const uint32_t postbyte_at = reader.position();
    const uint8_t postbyte = reader.byte();
    if (!ea_implemented(postbyte)) return false;
    const std::string name(register_name(index_register_of(postbyte)));
    if (!(postbyte & 0x80)) {
        const int offset = (postbyte & 0x10) ? int(postbyte & 0x1F) - 32 : int(postbyte & 0x1F);
        operand = std::to_string(offset) + "," + name;
        return true;
    }
    const uint8_t form = postbyte & 0x0F;
    const bool indirect = (postbyte & 0x10) != 0;
    switch (form) {
        case 0x0: operand = "," + name + "+"; break;
        case 0x1: operand = "," + name + "++"; break;
        case 0x2: operand = ",-" + name; break;
        case 0x3: operand = ",--" + name; break;
        case 0x4: operand = "," + name; break;
        case 0x5: operand = "B," + name; break;
        case 0x6: operand = "A," + name; break;
        case 0xB: operand = "D," + name; break;
        case 0x8: case 0x9: operand = register_offset(reader, form, indirect, name); break;
        default: operand = pc_offset(reader, form, postbyte_at); break;
    }
    if (indirect) operand = "[" + operand + "]";
    return true;
}

}  // namespace disasm

}  // namespace torvex
