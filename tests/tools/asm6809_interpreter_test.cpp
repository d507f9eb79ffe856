// The assembler and the interpreter agree: every instruction in every form
// the assembler accepts selects routines in the interpreter's dispatch
// tables, every routine there is reachable from some source line, and the
// forms without a routine are refused unless explicitly allowed.
#include <gtest/gtest.h>

#include <set>

#include "asm6809_forms.hpp"
#include "asm6809_helpers.hpp"
#include "cpu/cpu.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/routines.hpp"
#include "instructions.hpp"

namespace asm6809_test {
namespace {

using namespace torvex;

using asm6809::Mnemonic;
using asm6809::mnemonics;

// Checks that the assembler's accepted forms and the interpreter's dispatch tables cover each
// other exactly. Sources are assembled in memory, their bytes are grouped by source line, and
// reach() looks up the opcode and any postbyte as table entries without executing them. The first
// test gathers the entries reached and compares them with the filled ones, so a gap on either side
// fails. The second takes forms that have no routine and checks that they are refused by default
// and encoded correctly when allowed. An entry equal to this handler counts as having no routine.
const OpHandler ILLEGAL = static_cast<OpHandler>(op_illegal);

struct PostbyteTable {
    uint8_t opcode;
    const OpTable* table;
};
// The opcodes whose postbyte selects a routine through a table of its own: EXG, TFR, PSHS, PULS,
// PSHU and PULU. Indexed postbytes are looked up in ea_routines instead.
const std::vector<PostbyteTable> POSTBYTE_TABLES = {
    {0x1E, &exg_table}, {0x1F, &tfr_table},   {0x34, &pshs_table},
    {0x35, &puls_table}, {0x36, &pshu_table}, {0x37, &pulu_table},
};

const OpTable* postbyte_table(uint8_t opcode) {
    for (const PostbyteTable& entry : POSTBYTE_TABLES) {
        if (entry.opcode == opcode) return entry.table;
    }
    // reach() counts a null table as a postbyte without a routine, so an unexpected opcode fails
    // the check.
    return nullptr;
}

// What the interpreter reaches for an instruction's bytes.
struct Reached {
    uint8_t page;  // 0, 0x10 or 0x11
    uint8_t opcode;
    bool opcode_implemented;
    bool postbyte_implemented;
    uint8_t postbyte;
};

// The caller has to say through selects whether a postbyte follows the opcode, as the bytes alone
// are not examined for it. Reads use at(), so an encoding that is too short throws rather than
// reading past its end.
Reached reach(const std::vector<uint8_t>& bytes, Selects selects) {
    Reached r{};
    std::size_t i = 0;
    const OpTable* page = &op_table;
    // A prefix byte picks the page and moves the opcode to index 1: 10 3F is looked up as entry 3F
    // of op_table_10.
    if (bytes.at(0) == 0x10 || bytes.at(0) == 0x11) {
        r.page = bytes[0];
        page = bytes[0] == 0x10 ? &op_table_10 : &op_table_11;
        i = 1;
    }
    r.opcode = bytes.at(i);
    r.opcode_implemented = (*page)[r.opcode] != ILLEGAL;
    // Stays true for forms without a postbyte, leaving the result to the opcode alone.
    r.postbyte_implemented = true;
    if (selects == Selects::Nothing) return r;
    r.postbyte = bytes.at(i + 1);
    if (selects == Selects::Indexed) {
        // An empty entry here is a null pointer, not op_illegal as in the other tables.
        r.postbyte_implemented = ea_routines[r.postbyte] != nullptr;
    } else {
        const OpTable* table = postbyte_table(r.opcode);
        r.postbyte_implemented = table != nullptr && (*table)[r.postbyte] != ILLEGAL;
    }
    return r;
}

// The bytes of each line, by line number.
std::map<int, std::vector<uint8_t>> bytes_by_line(const Program& program) {
    std::map<int, std::vector<uint8_t>> lines;
    // The counter is wider than 16 bits, as a uint16_t would wrap at $FFFF and never end the loop.
    // Going up through the addresses also puts each instruction's bytes in encoding order.
    for (uint32_t address = 0; address < 0x10000; ++address) {
        if (program.assembled(address)) lines[program.origin[address].line].push_back(program.memory[address]);
    }
    return lines;
}

std::set<int> implemented_entries(const OpTable& table) {
    std::set<int> entries;
    for (int i = 0; i < 256; ++i) {
        if (table[i] != ILLEGAL) entries.insert(i);
    }
    return entries;
}

// Reachability is compared as sets, in both directions: an entry reached but empty and an entry
// filled but not reached both make the sets differ.
TEST(AsmInterpreterCrossCheck, EveryAcceptedFormSelectsRoutinesAndEveryRoutineIsReachable) {
    cpu_init();
    std::map<int, std::set<int>> opcodes_seen;  // by page
    std::set<int> postbytes_seen;
    std::map<const OpTable*, std::set<int>> table_entries_seen;
    for (const Mnemonic& mnemonic : mnemonics()) {
        if (!mnemonic.implemented) continue;
        SCOPED_TRACE(mnemonic.name);
        const std::vector<FormCase> forms = forms_of(mnemonic);
        std::string source = "\tORG $1000\n";
        // One form to a line, so that a line number identifies the form its bytes came from.
        for (const FormCase& form : forms) source += "\t" + mnemonic.name + " " + form.operand + "\n";
        const Program program = assemble_text(source);
        ASSERT_EQ(error_text(program), "");
        const std::map<int, std::vector<uint8_t>> lines = bytes_by_line(program);
        // Each form must have produced bytes; otherwise lines.at() below would throw for the
        // missing line.
        ASSERT_EQ(lines.size(), forms.size());
        for (std::size_t i = 0; i < forms.size(); ++i) {
            SCOPED_TRACE(forms[i].operand);
            const Reached r = reach(lines.at(static_cast<int>(i) + 2), forms[i].selects);
            EXPECT_TRUE(r.opcode_implemented);
            EXPECT_TRUE(r.postbyte_implemented);
            opcodes_seen[r.page].insert(r.opcode);
            if (forms[i].selects == Selects::Indexed) postbytes_seen.insert(r.postbyte);
            if (forms[i].selects == Selects::Transfer || forms[i].selects == Selects::Stack) {
                table_entries_seen[postbyte_table(r.opcode)].insert(r.postbyte);
            }
        }
    }
    std::set<int> page0 = implemented_entries(op_table);
    // reach() consumes 10 and 11 as page prefixes and never records them as page 0 opcodes, so
    // they must not be expected there.
    page0.erase(0x10);
    page0.erase(0x11);
    EXPECT_EQ(opcodes_seen[0], page0);
    EXPECT_EQ(opcodes_seen[0x10], implemented_entries(op_table_10));
    EXPECT_EQ(opcodes_seen[0x11], implemented_entries(op_table_11));
    std::set<int> ea_entries;
    for (int i = 0; i < 256; ++i) {
        if (ea_routines[i] != nullptr) ea_entries.insert(i);
    }
    EXPECT_EQ(postbytes_seen, ea_entries);
    for (const PostbyteTable& entry : POSTBYTE_TABLES) {
        SCOPED_TRACE(entry.opcode);
        // If no form reached this table, operator[] supplies an empty set, which differs from a
        // table with entries.
        EXPECT_EQ(table_entries_seen[entry.table], implemented_entries(*entry.table));
    }
}

struct RefusedCase {
    const char* line;
    std::vector<uint8_t> bytes;  // the published encoding, at $2000
    Selects selects;
};

TEST(AsmInterpreterCrossCheck, FormsWithoutARoutineAreRefusedUnlessAllowed) {
    cpu_init();
    // The PCR offsets count from the end of the instruction. At $2000, [*,PCR] takes three bytes,
    // so its offset is $2000 - $2003 = -3, or FD; [$3000,PCR] takes four, giving $3000 - $2004 =
    // $0FFC. CWAI is marked Nothing because its second byte is an immediate value and selects no
    // routine.
    const std::vector<RefusedCase> cases = {
        {"SWI", {0x3F}, Selects::Nothing},
        {"SWI2", {0x10, 0x3F}, Selects::Nothing},
        {"SWI3", {0x11, 0x3F}, Selects::Nothing},
        {"CWAI #$EF", {0x3C, 0xEF}, Selects::Nothing},
        {"LDA [*,PCR]", {0xA6, 0x9C, 0xFD}, Selects::Indexed},
        {"LDA [$3000,PCR]", {0xA6, 0x9D, 0x0F, 0xFC}, Selects::Indexed},
        {"LDA [$1234]", {0xA6, 0x9F, 0x12, 0x34}, Selects::Indexed},
        {"JSR [$1234]", {0xAD, 0x9F, 0x12, 0x34}, Selects::Indexed},
        {"TFR A,X", {0x1F, 0x81}, Selects::Transfer},
        {"TFR X,A", {0x1F, 0x18}, Selects::Transfer},
        {"EXG D,A", {0x1E, 0x08}, Selects::Transfer},
        {"EXG CC,Y", {0x1E, 0xA2}, Selects::Transfer},
        {"PSHS", {0x34, 0x00}, Selects::Stack},
        {"PULS", {0x35, 0x00}, Selects::Stack},
        {"PSHU", {0x36, 0x00}, Selects::Stack},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string source = std::string("\tORG $2000\n\t") + c.line + "\n";
        const Program refused = assemble_text(source);
        ASSERT_EQ(refused.errors.size(), 1u);
        EXPECT_EQ(refused.errors[0].line, 2);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(refused.errors[0].message.rfind("unimplemented form: ", 0), 0u) << refused.errors[0].message;
        const Program allowed = assemble_text(source, true);
        EXPECT_EQ(error_text(allowed), "");
        EXPECT_EQ(image_of(allowed), c.bytes);
        const Reached r = reach(c.bytes, c.selects);
        // One missing routine is enough: SWI lacks its opcode entry, while LDA [$1234] has an
        // opcode whose postbyte leads nowhere.
        EXPECT_FALSE(r.opcode_implemented && r.postbyte_implemented);
    }
}

}  // namespace
}  // namespace asm6809_test
