/*
 * Expands compact opcode tables into one flat list of mnemonics and answers lookups in it. The
 * first call of mnemonics() runs build(), which joins name stems with suffixes or prefixes and
 * adds base opcodes; the list then stays unchanged. find_mnemonic() scans that list by upper-cased
 * name. A stored opcode is a base: adding the offset that form_offsets() gives for the mnemonic's
 * kind yields the opcode of one addressing form.
 */
#include "instructions.hpp"

#include <array>

#include "text.hpp"

namespace asm6809 {

namespace {

struct Row {
    std::string_view name;
    // A full opcode in some tables, but in ONE_OPERAND and ACCUMULATOR just the low nibble, to
    // which build() adds a base.
    uint16_t opcode;
    // Taken over by build() for the accumulator, word and immediate-only tables; for the others it
    // passes 0 itself.
    uint8_t immediate_bytes;
};

constexpr std::array<Row, 11> INHERENT = {{
    {"NOP", 0x12, 0}, {"SYNC", 0x13, 0}, {"DAA", 0x19, 0}, {"SEX", 0x1D, 0}, {"RTS", 0x39, 0}, {"ABX", 0x3A, 0},
    {"RTI", 0x3B, 0}, {"MUL", 0x3D, 0}, {"SWI", 0x3F, 0}, {"SWI2", 0x103F, 0}, {"SWI3", 0x113F, 0},
}};

// The one-operand group: NEGA at 0x40 + code, NEGB at 0x50 + code, NEG in
// memory at code, 0x60 + code, 0x70 + code.
constexpr std::array<Row, 12> ONE_OPERAND = {{
    {"NEG", 0x0, 0}, {"COM", 0x3, 0}, {"LSR", 0x4, 0}, {"ROR", 0x6, 0}, {"ASR", 0x7, 0}, {"ASL", 0x8, 0},
    {"LSL", 0x8, 0}, {"ROL", 0x9, 0}, {"DEC", 0xA, 0}, {"INC", 0xC, 0}, {"TST", 0xD, 0}, {"CLR", 0xF, 0},
}};

// The 8-bit accumulator group: the A form at 0x80 + code, the B form at
// 0xC0 + code.
constexpr std::array<Row, 11> ACCUMULATOR = {{
    {"SUB", 0x0, 1}, {"CMP", 0x1, 1}, {"SBC", 0x2, 1}, {"AND", 0x4, 1}, {"BIT", 0x5, 1}, {"LD", 0x6, 1},
    {"ST", 0x7, 0}, {"EOR", 0x8, 1}, {"ADC", 0x9, 1}, {"OR", 0xA, 1}, {"ADD", 0xB, 1},
}};

// The opcode is that of the immediate form even where there is none, which immediate_bytes 0
// marks. STX is stored as 0x8F and its direct form is 0x8F + 0x10 = 0x9F. A page prefix survives
// the addition: CMPY indexed is 0x108C + 0x20 = 0x10AC.
constexpr std::array<Row, 18> WORD_MEMORY = {{
    {"SUBD", 0x83, 2}, {"CMPX", 0x8C, 2}, {"JSR", 0x8D, 0}, {"LDX", 0x8E, 2}, {"STX", 0x8F, 0},
    {"ADDD", 0xC3, 2}, {"LDD", 0xCC, 2}, {"STD", 0xCD, 0}, {"LDU", 0xCE, 2}, {"STU", 0xCF, 0},
    {"CMPD", 0x1083, 2}, {"CMPY", 0x108C, 2}, {"LDY", 0x108E, 2}, {"STY", 0x108F, 0}, {"LDS", 0x10CE, 2},
    {"STS", 0x10CF, 0}, {"CMPU", 0x1183, 2}, {"CMPS", 0x118C, 2},
}};

constexpr std::array<Row, 4> LOAD_EFFECTIVE = {{{"LEAX", 0x30, 0}, {"LEAY", 0x31, 0}, {"LEAS", 0x32, 0}, {"LEAU", 0x33, 0}}};

constexpr std::array<Row, 3> IMMEDIATE_ONLY = {{{"ORCC", 0x1A, 1}, {"ANDCC", 0x1C, 1}, {"CWAI", 0x3C, 1}}};

// The published instructions the interpreter has no routine for.
constexpr std::array<uint16_t, 4> UNIMPLEMENTED = {0x3C, 0x3F, 0x103F, 0x113F};  // CWAI, SWI, SWI2, SWI3

// Branch conditions: Bcc at the code, LBcc after prefix 0x10 (LBRA at 0x16).
constexpr std::array<Row, 18> CONDITIONS = {{
    {"RA", 0x20, 0}, {"RN", 0x21, 0}, {"HI", 0x22, 0}, {"LS", 0x23, 0}, {"CC", 0x24, 0}, {"HS", 0x24, 0},
    {"CS", 0x25, 0}, {"LO", 0x25, 0}, {"NE", 0x26, 0}, {"EQ", 0x27, 0}, {"VC", 0x28, 0}, {"VS", 0x29, 0},
    {"PL", 0x2A, 0}, {"MI", 0x2B, 0}, {"GE", 0x2C, 0}, {"LT", 0x2D, 0}, {"GT", 0x2E, 0}, {"LE", 0x2F, 0},
}};

struct StackRow {
    std::string_view name;
    uint16_t opcode;
    char stack_pointer;
    bool empty_list_implemented;
};
constexpr std::array<StackRow, 4> STACK = {{
    {"PSHS", 0x34, 'S', false}, {"PULS", 0x35, 'S', false}, {"PSHU", 0x36, 'U', false}, {"PULU", 0x37, 'U', true}}};

std::string join(std::string_view first, std::string_view second) {
    std::string name(first);
    name.append(second);
    return name;
}

// Aliases such as ASL and LSL become separate entries with the same opcode, so a lookup works for
// either name, but an opcode does not identify one name.
std::vector<Mnemonic> build() {
    std::vector<Mnemonic> table;
    // The fields not listed here keep their defaults (implemented, no stack pointer); later steps
    // of build() change them where needed.
    const auto add = [&table](std::string name, Kind kind, uint16_t opcode, uint8_t immediate_bytes) {
        table.push_back({std::move(name), kind, opcode, immediate_bytes});
    };
    for (const Row& row : INHERENT) add(std::string(row.name), Kind::Inherent, row.opcode, 0);
    for (const Row& row : ONE_OPERAND) {
        // CLR has code 0xF, so CLRA is 0x4F and CLRB 0x5F. The memory entry keeps the bare code,
        // because the read-modify-write offsets supply the rest: CLR extended is 0x0F + 0x70 =
        // 0x7F.
        add(join(row.name, "A"), Kind::Inherent, static_cast<uint16_t>(0x40 + row.opcode), 0);
        add(join(row.name, "B"), Kind::Inherent, static_cast<uint16_t>(0x50 + row.opcode), 0);
        add(std::string(row.name), Kind::ReadModifyWrite, row.opcode, 0);
    }
    // JMP shares the memory offsets of the group above (0x0E, 0x6E, 0x7E) but has no A or B form,
    // so it cannot be a row of ONE_OPERAND.
    add("JMP", Kind::ReadModifyWrite, 0x0E, 0);
    for (const Row& row : ACCUMULATOR) {
        add(join(row.name, "A"), Kind::Memory, static_cast<uint16_t>(0x80 + row.opcode), row.immediate_bytes);
        add(join(row.name, "B"), Kind::Memory, static_cast<uint16_t>(0xC0 + row.opcode), row.immediate_bytes);
    }
    for (const Row& row : WORD_MEMORY) add(std::string(row.name), Kind::Memory, row.opcode, row.immediate_bytes);
    for (const Row& row : LOAD_EFFECTIVE) add(std::string(row.name), Kind::LoadEffective, row.opcode, 0);
    for (const Row& row : IMMEDIATE_ONLY) add(std::string(row.name), Kind::ImmediateOnly, row.opcode, row.immediate_bytes);
    for (const Row& row : CONDITIONS) {
        add(join("B", row.name), Kind::ShortBranch, row.opcode, 0);
        // LBRA has a one-byte opcode of its own; the other conditions get the prefix, so LBEQ is
        // 0x1000 | 0x27 = 0x1027.
        add(join("LB", row.name), Kind::LongBranch, row.opcode == 0x20 ? 0x16 : 0x1000 | row.opcode, 0);
    }
    add("BSR", Kind::ShortBranch, 0x8D, 0);
    add("LBSR", Kind::LongBranch, 0x17, 0);
    add("EXG", Kind::Transfer, 0x1E, 0);
    add("TFR", Kind::Transfer, 0x1F, 0);
    for (const StackRow& row : STACK) {
        add(std::string(row.name), Kind::Stack, row.opcode, 0);
        // back() is the entry just added, so these two lines must directly follow add().
        table.back().stack_pointer = row.stack_pointer;
        table.back().empty_list_implemented = row.empty_list_implemented;
    }
    // Runs once all entries are present and compares whole 16-bit opcodes, so 0x103F marks SWI2
    // and leaves SWI to its own value 0x3F.
    for (Mnemonic& mnemonic : table) {
        for (uint16_t opcode : UNIMPLEMENTED) {
            if (mnemonic.opcode == opcode) mnemonic.implemented = false;
        }
    }
    return table;
}

}  // namespace

// Built on first use and never changed afterwards, so references to the list and pointers from
// find_mnemonic() stay valid until the program's static objects are destroyed.
const std::vector<Mnemonic>& mnemonics() {
    static const std::vector<Mnemonic> table = build();
    return table;
}

// The whole name must match: "lda" finds LDA, while the stem "LD" gives nullptr because only the
// joined names are in the list.
const Mnemonic* find_mnemonic(std::string_view name) {
    const std::string upper = to_upper(name);
    for (const Mnemonic& mnemonic : mnemonics()) {
        if (mnemonic.name == upper) return &mnemonic;
    }
    return nullptr;
}

// Test for -1 before adding an offset to an opcode. For Kind::Memory the immediate offset is 0
// even for stores and JSR, so immediate_bytes must be checked as well.
FormOffsets form_offsets(Kind kind) {
    struct Entry {
        Kind kind;
        FormOffsets offsets;
    };
    static constexpr std::array<Entry, 4> TABLE = {{
        {Kind::Memory, {0x00, 0x10, 0x20, 0x30}},
        {Kind::ReadModifyWrite, {-1, 0x00, 0x60, 0x70}},
        {Kind::LoadEffective, {-1, -1, 0x00, -1}},
        {Kind::ImmediateOnly, {0x00, -1, -1, -1}},
    }};
    for (const Entry& entry : TABLE) {
        if (entry.kind == kind) return entry.offsets;
    }
    // Inherent, branch, transfer and stack kinds end here: they have none of the four forms.
    return {-1, -1, -1, -1};
}

}  // namespace asm6809
