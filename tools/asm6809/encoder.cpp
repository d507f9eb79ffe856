/*
 * Turns a mnemonic and its operand text into machine code by sending the instruction's kind
 * through a table to one encoder. The encoders append to one shared Encoding, opcode first,
 * because indexed and branch operands measure addresses from the bytes already written. Errors go
 * into the same object and the first one stays. Several checks append their bytes even so, so an
 * error does not imply an empty result. A form the interpreter lacks is encoded like the others
 * and refused unless the context allows it.
 */
#include "encoder.hpp"

#include <array>

#include "indexed.hpp"
#include "operand.hpp"
#include "registers.hpp"
#include "text.hpp"

namespace asm6809 {

namespace {

// An opcode above $FF carries its prefix in the high byte, which goes out first: $108E becomes 10
// 8E, while $8E stays one byte.
void put_opcode(Encoding& out, uint16_t opcode) {
    if (opcode > 0xFF) out.bytes.push_back(static_cast<uint8_t>(opcode >> 8));
    out.bytes.push_back(static_cast<uint8_t>(opcode));
}

// High byte first, as the 6809 reads words. Only the low 16 bits are kept, so -2 becomes FF FE;
// range checks are up to the caller.
void put_word(Encoding& out, int64_t value) {
    out.bytes.push_back(static_cast<uint8_t>(value >> 8));
    out.bytes.push_back(static_cast<uint8_t>(value));
}

// Keeps the first error. An empty message changes nothing, so the result of check_range can be
// passed straight in.
void fail(Encoding& out, std::string message) {
    if (out.error.empty()) out.error = std::move(message);
}

// A published form the interpreter has no routine for is refused, so that
// a program cannot stop on it by accident.
void refuse_unimplemented(Encoding& out, const EncodeContext& context, const std::string& what) {
    if (!context.allow_unimplemented) {
        fail(out, "unimplemented form: " + what + " (the interpreter stops on it; --allow-unimplemented assembles it)");
    }
}

void encode_inherent(const Mnemonic& mnemonic, std::string_view operand, const EncodeContext& context, Encoding& out) {
    put_opcode(out, mnemonic.opcode);
    // The text arrives trimmed, so blanks alone count as no operand.
    if (!operand.empty()) fail(out, mnemonic.name + " takes no operand");
    if (!mnemonic.implemented) refuse_unimplemented(out, context, mnemonic.name);
}

// Settles on direct or extended, then adds that form's offset to the base opcode; a negative
// offset means the instruction lacks the form.
void encode_address(const Mnemonic& mnemonic, const MemoryOperand& operand, const FormOffsets& offsets,
                    const EncodeContext& context, Encoding& out) {
    const Value& value = operand.value;
    const bool in_page = value.number >= 0 && value.number <= 0xFFFF && (value.number >> 8) == context.direct_page;
    // Without a forced size, the direct form needs a value both passes know: an instruction that
    // changed size between passes would move the labels after it. With direct page $12, an early
    // $1234 becomes direct, but a label defined further down gets the extended form even if it
    // lands in that page.
    const bool direct = operand.force == SizeForce::Short ||
                        (operand.force == SizeForce::None && value.early && value.known && in_page);
    const int offset = direct ? offsets.direct : offsets.extended;
    if (offset < 0) {
        fail(out, "bad addressing form: " + mnemonic.name + " takes no " + (direct ? "direct" : "extended") + " operand");
        return;
    }
    put_opcode(out, static_cast<uint16_t>(mnemonic.opcode + offset));
    fail(out, check_range(value, 0, 0xFFFF, "an address"));
    if (direct) {
        // A direct operand names its page's address in full or by its low byte.
        if (value.known && !in_page && value.number > 0xFF) {
            fail(out, "address " + hex_word(static_cast<uint32_t>(value.number)) + " is not in the direct page " +
                          hex_byte(context.direct_page));
        }
        // Only the low byte is stored: with direct page $12, both $1234 and a forced $34 give 34.
        out.bytes.push_back(static_cast<uint8_t>(value.number));
    } else {
        put_word(out, value.number);
    }
}

void encode_memory(const Mnemonic& mnemonic, std::string_view text, const EncodeContext& context, Encoding& out) {
    const MemoryOperand operand = parse_memory_operand(text, context.eval);
    if (!operand.error.empty()) {
        out.error = operand.error;
        return;
    }
    const FormOffsets offsets = form_offsets(mnemonic.kind);
    switch (operand.mode) {
    case OperandMode::None:
        fail(out, mnemonic.name + " needs an operand");
        return;
    case OperandMode::Immediate: {
        if (offsets.immediate < 0 || mnemonic.immediate_bytes == 0) {
            fail(out, "bad addressing form: " + mnemonic.name + " has no immediate form");
            return;
        }
        put_opcode(out, static_cast<uint16_t>(mnemonic.opcode + offsets.immediate));
        if (mnemonic.immediate_bytes == 1) {
            // The range admits signed and unsigned readings: -1 and $FF both assemble to FF.
            fail(out, check_range(operand.value, -128, 0xFF, "an 8-bit immediate"));
            out.bytes.push_back(static_cast<uint8_t>(operand.value.number));
        } else {
            fail(out, check_range(operand.value, -32768, 0xFFFF, "a 16-bit immediate"));
            put_word(out, operand.value.number);
        }
        break;
    }
    case OperandMode::Address:
        // With neither form present, the message names what the instruction does take; a single
        // missing form is reported by encode_address.
        if (offsets.direct < 0 && offsets.extended < 0) {
            fail(out, "bad addressing form: " + mnemonic.name +
                          (offsets.indexed < 0 ? " takes an immediate operand (#value)" : " takes an indexed operand"));
            return;
        }
        encode_address(mnemonic, operand, offsets, context, out);
        break;
    case OperandMode::Indexed: {
        if (offsets.indexed < 0) {
            fail(out, "bad addressing form: " + mnemonic.name + " has no indexed form");
            return;
        }
        put_opcode(out, static_cast<uint16_t>(mnemonic.opcode + offsets.indexed));
        // The postbyte follows the opcode, so its address is counted from the bytes pushed so far:
        // a two-byte opcode at $1000 puts it at $1002. PC-relative offsets depend on this.
        const IndexedEncoding indexed = encode_indexed(operand, context.address + static_cast<int32_t>(out.bytes.size()));
        out.bytes.insert(out.bytes.end(), indexed.bytes.begin(), indexed.bytes.end());
        fail(out, indexed.error);
        if (!indexed.unimplemented.empty()) refuse_unimplemented(out, context, indexed.unimplemented);
        break;
    }
    }
    if (!mnemonic.implemented) refuse_unimplemented(out, context, mnemonic.name);
}

void encode_branch(const Mnemonic& mnemonic, std::string_view text, const EncodeContext& context, Encoding& out) {
    const EvalResult target = evaluate(text, context.eval);
    put_opcode(out, mnemonic.opcode);
    const bool is_short = mnemonic.kind == Kind::ShortBranch;
    // The offset counts from the end of the branch. A short branch with a one-byte opcode at $1000
    // ends at $1002, so target $1010 gives $0E.
    const int64_t next = int64_t{context.address} + static_cast<int64_t>(out.bytes.size()) + (is_short ? 1 : 2);
    // In 64 bits: a target anywhere in the 32-bit range yields an exact offset.
    const int64_t offset = target.value.number - next;
    // Pushed before the checks below, so a bad target leaves the instruction's length unchanged.
    if (is_short) {
        out.bytes.push_back(static_cast<uint8_t>(offset));
    } else {
        put_word(out, offset);
    }
    if (!target.ok()) {
        fail(out, target.error);
        return;
    }
    fail(out, check_range(target.value, 0, 0xFFFF, "a branch target"));
    // An unknown target has no real distance to judge yet. Long branches need no distance check,
    // since 16-bit addresses wrap and the offset reaches any target in $0000..$FFFF.
    if (is_short && target.value.known && (offset < -128 || offset > 127)) {
        fail(out, "branch out of range (offset " + std::to_string(offset) + ", a short branch reaches -128..127)");
    }
}

void encode_transfer(const Mnemonic& mnemonic, std::string_view text, const EncodeContext& context, Encoding& out) {
    const std::vector<std::string_view> names = split_commas(text);
    put_opcode(out, mnemonic.opcode);
    if (names.size() != 2) {
        fail(out, mnemonic.name + " needs two registers");
        return;
    }
    const std::optional<TransferRegister> first = transfer_register(names[0]);
    const std::optional<TransferRegister> second = transfer_register(names[1]);
    // Goes in written order, so the leftmost unknown register is the one reported.
    for (std::size_t i = 0; i < 2; ++i) {
        if (!(i == 0 ? first : second)) {
            fail(out, "unknown register '" + excerpt(names[i]) + "' for " + mnemonic.name);
            return;
        }
    }
    // The first register goes in the high nibble, the second in the low: codes 1 and 2 give $12.
    out.bytes.push_back(static_cast<uint8_t>(first->code << 4 | second->code));
    if (first->wide != second->wide) {
        refuse_unimplemented(out, context, mnemonic.name + " between an 8-bit and a 16-bit register");
    }
}

// Gathers the list into one mask byte, so the order of the names does not affect the result. A
// name whose bits overlap those already set counts as a repeat.
void encode_stack(const Mnemonic& mnemonic, std::string_view text, const EncodeContext& context, Encoding& out) {
    put_opcode(out, mnemonic.opcode);
    uint8_t mask = 0;
    for (std::string_view name : split_commas(text)) {
        const std::optional<StackRegister> entry = stack_register(name);
        if (!entry) {
            fail(out, "unknown register '" + excerpt(name) + "' in the register list");
        } else if (entry->stack_pointer == mnemonic.stack_pointer) {
            fail(out, mnemonic.name + " cannot stack " + std::string(1, mnemonic.stack_pointer) +
                          ", the stack pointer it moves");
        } else if ((mask & entry->mask) != 0) {
            fail(out, "register '" + excerpt(name) + "' named twice in the register list");
        }
        // An unknown name adds no bits, and the loop goes on, so the mask byte is pushed even
        // after an error.
        mask = static_cast<uint8_t>(mask | (entry ? entry->mask : 0));
    }
    out.bytes.push_back(mask);
    // A list of unknown names also ends with mask 0, but its earlier error stays in place.
    if (mask == 0 && !mnemonic.empty_list_implemented) {
        refuse_unimplemented(out, context, mnemonic.name + " with an empty register list");
    }
}

using KindEncoder = void (*)(const Mnemonic&, std::string_view, const EncodeContext&, Encoding&);

struct KindEntry {
    Kind kind;
    KindEncoder encode;
};

// Four kinds share encode_memory, where form_offsets receives the kind and supplies the opcode
// offsets. A kind needs an entry here, since one without would yield no bytes and no error.
constexpr std::array<KindEntry, 9> ENCODERS = {{
    {Kind::Inherent, encode_inherent},
    {Kind::Memory, encode_memory},
    {Kind::ReadModifyWrite, encode_memory},
    {Kind::LoadEffective, encode_memory},
    {Kind::ImmediateOnly, encode_memory},
    {Kind::ShortBranch, encode_branch},
    {Kind::LongBranch, encode_branch},
    {Kind::Transfer, encode_transfer},
    {Kind::Stack, encode_stack},
}};

}  // namespace

Encoding encode_instruction(const Mnemonic& mnemonic, std::string_view operand, const EncodeContext& context) {
    Encoding out;
    for (const KindEntry& entry : ENCODERS) {
        if (entry.kind == mnemonic.kind) entry.encode(mnemonic, trim(operand), context, out);
    }
    return out;
}

}  // namespace asm6809
