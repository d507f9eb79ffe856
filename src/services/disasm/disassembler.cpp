#include "services/disasm/disassembler.hpp"

#include <algorithm>

#include "cpu/opcodes.hpp"
#include "cpu/postbytes.hpp"
#include "services/disasm/hex.hpp"
#include "services/disasm/indexed_operand.hpp"
#include "services/disasm/names.hpp"
#include "services/disasm/reader.hpp"

namespace torvex {

namespace disasm {

namespace {

constexpr std::size_t MNEMONIC_COLUMNS = 6;

std::string layout(std::string mnemonic, const std::string& operand) {
    if (operand.empty()) return mnemonic;
    mnemonic.resize(std::max(mnemonic.size() + 1, MNEMONIC_COLUMNS), ' ');
    return mnemonic + operand;
}

// The assembler computes a branch offset from the absolute target without
// wrapping, so a short branch to a target across the end of the address
// space cannot be written; a 16-bit offset is kept to its low bits.
bool branch_target(const OpInfo& info, Reader& reader, std::string& operand, bool& placeable) {
    const bool is_long = info.kind == Kind::LongBranch || info.kind == Kind::Lbsr;
    const int32_t offset = is_long ? static_cast<int16_t>(reader.word()) : static_cast<int8_t>(reader.byte());
    const int64_t target = int64_t{reader.position()} + offset;
    if (!is_long && (target < 0 || target > 0xFFFF)) placeable = false;
    operand = hex_word(static_cast<uint16_t>(target));
    return true;
}

// TFR, EXG and the stacking instructions take a postbyte; the rest of the
// inherent forms nothing.
bool postbyte_operand(const OpInfo& info, Reader& reader, std::string& operand) {
    if (info.kind == Kind::Tfr || info.kind == Kind::Exg) {
        const uint8_t pair = reader.byte();
        if (!pair_implemented(pair)) return false;
        operand = std::string(transfer_register_name(pair >> 4)) + "," + std::string(transfer_register_name(pair & 0x0F));
    } else if (info.kind == Kind::Pshs || info.kind == Kind::Puls || info.kind == Kind::Pshu || info.kind == Kind::Pulu) {
        const uint8_t mask = reader.byte();
        if (!stack_mask_implemented(info.kind, mask)) return false;
        operand = register_list(info.kind, mask);
    }
    return true;
}

// False when the bytes after the opcode select no routine.
bool operand_of(const OpInfo& info, Reader& reader, std::string& operand, bool& placeable) {
    switch (info.mode) {
        case Mode::Immediate:
            operand = '#';
            operand += is_16bit(info.kind) ? hex_word(reader.word()) : hex_byte(reader.byte());
            return true;
        case Mode::Direct:
            operand = '<';
            operand += hex_byte(reader.byte());
            return true;
        case Mode::Extended: {
            // The assembler takes an address in the direct page (page 0 by
            // default) as direct.
            const uint16_t address = reader.word();
            operand = address <= 0xFF ? ">" : "";
            operand += hex_word(address);
            return true;
        }
        case Mode::Indexed: return indexed_operand(reader, operand);
        case Mode::Relative: return branch_target(info, reader, operand, placeable);
        default: return postbyte_operand(info, reader, operand);
    }
}

}  // namespace

std::string data_text(const uint8_t* bytes, std::size_t length) {
    std::string list;
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0) list += ',';
        list += hex_byte(bytes[i]);
    }
    return layout("FCB", list);
}

Instruction disassemble(std::span<const uint8_t> memory, uint16_t address) {
    Instruction out;
    Reader reader{memory, address, out};
    OpInfo info = describe(0, reader.byte());
    if (info.kind == Kind::Page2 || info.kind == Kind::Page3) {
        info = describe(info.kind == Kind::Page2 ? 2 : 3, reader.byte());
    }
    std::string operand;
    if (info.kind == Kind::None || !operand_of(info, reader, operand, out.placeable)) {
        // The bytes fetched when the interpreter stops.
        out.text = data_text(out.bytes, out.length);
        out.implemented = false;
    } else {
        out.text = layout(mnemonic_of(info), operand);
    }
    if (reader.position() > 0x10000) out.placeable = false;
    return out;
}

}  // namespace disasm

}  // namespace torvex
