/*
 * Encodes an indexed operand as a postbyte plus up to two offset bytes. Forms without an offset
 * come from a table; register and PC offsets first settle on a size, then share put_offset. Errors
 * and forms the interpreter lacks are returned beside the bytes, for the caller to act on.
 */
#include "indexed.hpp"

#include <array>

namespace asm6809 {

namespace {

// ORed into the postbyte to select the indirect variant.
constexpr uint8_t INDIRECT = 0x10;

// The forms without an offset: their postbyte for X, and whether an
// indirect variant exists.
struct FixedForm {
    IndexForm form;
    uint8_t postbyte;
    bool indirect;
    const char* name;
};
// The operand's register bits are ORed in later, so these values must leave those bits clear.
constexpr std::array<FixedForm, 8> FIXED_FORMS = {{
    {IndexForm::PostIncrement1, 0x80, false, ",R+"},
    {IndexForm::PostIncrement2, 0x81, true, ",R++"},
    {IndexForm::PreDecrement1, 0x82, false, ",-R"},
    {IndexForm::PreDecrement2, 0x83, true, ",--R"},
    {IndexForm::NoOffset, 0x84, true, ",R"},
    {IndexForm::AccumulatorB, 0x85, true, "B,R"},
    {IndexForm::AccumulatorA, 0x86, true, "A,R"},
    {IndexForm::AccumulatorD, 0x8B, true, "D,R"},
}};

enum class OffsetSize { Five, Eight, Sixteen };

bool fits(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// The size an offset takes: forced by '<' or '>', else the smallest that
// holds a value both passes know here, else 16 bits.
OffsetSize choose_size(const MemoryOperand& operand, int64_t offset, bool five_allowed) {
    if (operand.force == SizeForce::Short) return OffsetSize::Eight;
    // A value the first pass cannot rely on gets 16 bits, so the instruction keeps one length in
    // both passes.
    if (operand.force == SizeForce::Long || !operand.value.early || !operand.value.known) return OffsetSize::Sixteen;
    if (five_allowed && fits(offset, -16, 15)) return OffsetSize::Five;
    return fits(offset, -128, 127) ? OffsetSize::Eight : OffsetSize::Sixteen;
}

void put_offset(IndexedEncoding& out, OffsetSize size, int64_t offset, bool known) {
    if (size == OffsetSize::Eight) {
        // Fails only for an offset forced short with '<', since an unforced choice of eight bits
        // already fits.
        if (known && !fits(offset, -128, 127)) out.error = "offset " + std::to_string(offset) + " out of 8-bit range (-128..127)";
        out.bytes.push_back(static_cast<uint8_t>(offset));
    } else {
        out.bytes.push_back(static_cast<uint8_t>(offset >> 8));
        out.bytes.push_back(static_cast<uint8_t>(offset));
    }
}

IndexedEncoding register_offset(const MemoryOperand& operand, uint8_t indirect) {
    IndexedEncoding out;
    const int64_t offset = operand.value.number;
    // The five-bit form is ruled out for indirect operands: bit 4 of its postbyte holds the
    // offset's sign, leaving no place for the indirect flag.
    const OffsetSize size = choose_size(operand, offset, indirect == 0);
    if (size == OffsetSize::Five) {
        // Offset and register share the postbyte: -3 is stored as $1D in the low five bits.
        out.bytes.push_back(static_cast<uint8_t>(operand.register_bits | (offset & 0x1F)));
        return out;
    }
    out.bytes.push_back(static_cast<uint8_t>((size == OffsetSize::Eight ? 0x88 : 0x89) | operand.register_bits | indirect));
    if (size == OffsetSize::Sixteen && operand.value.known && !fits(offset, -32768, 65535)) {
        out.error = "offset " + std::to_string(offset) + " out of 16-bit range";
    }
    put_offset(out, size, offset, operand.value.known);
    return out;
}

IndexedEncoding pc_offset(const MemoryOperand& operand, uint8_t indirect, int32_t postbyte_address) {
    IndexedEncoding out;
    const bool relative = operand.form == IndexForm::PcRelative;
    // In 64 bits, so that a target anywhere in the 32-bit range yields an
    // exact offset for the range checks.
    const int64_t target = operand.value.number;
    // The offset counts from the end of the instruction, which is two bytes past the postbyte's
    // address here and three with a 16-bit offset. For a postbyte at $1001 and target $1010 they
    // are $0D and $0C. The short distance decides the size.
    const int64_t short_offset = relative ? target - (int64_t{postbyte_address} + 2) : target;
    const OffsetSize size = choose_size(operand, short_offset, false);
    const int64_t long_offset = relative ? target - (int64_t{postbyte_address} + 3) : target;
    const int64_t offset = size == OffsetSize::Eight ? short_offset : long_offset;
    out.bytes.push_back(static_cast<uint8_t>((size == OffsetSize::Eight ? 0x8C : 0x8D) | indirect));
    // Checks the target as written, not the distance: a 16-bit distance wraps and can reach any
    // address.
    if (operand.value.known && !fits(target, relative ? 0 : -32768, 65535)) {
        out.error = "value " + std::to_string(target) + " out of 16-bit range";
    }
    put_offset(out, size, offset, operand.value.known);
    if (indirect != 0) out.unimplemented = "PC-relative indirect [n,PCR]";
    return out;
}

}  // namespace

IndexedEncoding encode_indexed(const MemoryOperand& operand, int32_t postbyte_address) {
    const uint8_t indirect = operand.indirect ? INDIRECT : 0;
    for (const FixedForm& fixed : FIXED_FORMS) {
        if (fixed.form != operand.form) continue;
        IndexedEncoding out;
        // The postbyte is pushed despite the error, so the length stays the same.
        if (operand.indirect && !fixed.indirect) {
            out.error = std::string("bad addressing form: [") + fixed.name + "] does not exist";
        }
        out.bytes.push_back(static_cast<uint8_t>(fixed.postbyte | operand.register_bits | indirect));
        return out;
    }
    if (operand.form == IndexForm::Offset) return register_offset(operand, indirect);
    if (operand.form == IndexForm::PcRelative || operand.form == IndexForm::PcOffset) {
        return pc_offset(operand, indirect, postbyte_address);
    }
    IndexedEncoding out;
    // What remains is an address in brackets: a fixed postbyte, then the address high byte first.
    // No index register takes part, so no register bits are added.
    out.bytes = {0x9F, static_cast<uint8_t>(operand.value.number >> 8), static_cast<uint8_t>(operand.value.number)};
    out.error = check_range(operand.value, 0, 0xFFFF, "an address");
    out.unimplemented = "extended indirect [address]";
    return out;
}

}  // namespace asm6809
