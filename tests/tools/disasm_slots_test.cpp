// Every slot of the interpreter's dispatch tables, as the interpreter has
// filled them: the disassembler shows an instruction exactly where there is
// a routine and FCB where the interpreter stops, and either way its text
// assembles back to the bytes it read.
#include <gtest/gtest.h>

#include <functional>

#include "cpu/cpu.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/routines.hpp"
#include "disasm_helpers.hpp"
#include "services/disasm/disassembler.hpp"
#include "support/case_names.hpp"

namespace disasm_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// Each slot's instruction is placed this far from the previous one.
constexpr uint32_t STRIDE = 8;
constexpr uint32_t FIRST = 0x2000;

struct SlotCase {
    const char* name;
    std::vector<uint8_t> before;  // the bytes before the slot's byte
    std::vector<uint8_t> after;   // the offset and operand bytes after it
    std::function<bool(uint8_t)> has_routine;
    // Page 0's prefix slots start the other pages' instructions.
    std::vector<uint8_t> skipped = {};
};

template <typename Table>
std::function<bool(uint8_t)> routine_in(const Table& table) {
    using Entry = typename Table::value_type;
    return [&table](uint8_t slot) { return table[slot] != static_cast<Entry>(op_illegal); };
}

// The postbytes with an effective-address rule, from which every indexed
// instruction's own table is built.
bool indexed_rule(uint8_t postbyte) { return ea_routines[postbyte] != nullptr; }

const std::vector<uint8_t> OPERAND_BYTES = {0x12, 0x34, 0x56, 0x78};

const SlotCase slot_cases[] = {
    {"Page0", {}, OPERAND_BYTES, routine_in(op_table), {0x10, 0x11}},
    {"Page2", {0x10}, OPERAND_BYTES, routine_in(op_table_10)},
    {"Page3", {0x11}, OPERAND_BYTES, routine_in(op_table_11)},
    // LDA with every postbyte, and offsets that do and do not fit a shorter form.
    {"IndexedOffset0005", {0xA6}, {0x00, 0x05}, indexed_rule},
    {"IndexedOffset0500", {0xA6}, {0x05, 0x00}, indexed_rule},
    {"IndexedOffset8000", {0xA6}, {0x80, 0x00}, indexed_rule},
    {"IndexedOffsetFFF0", {0xA6}, {0xFF, 0xF0}, indexed_rule},
    {"Tfr", {0x1F}, {}, routine_in(tfr_table)},
    {"Exg", {0x1E}, {}, routine_in(exg_table)},
    {"Pshs", {0x34}, {}, routine_in(pshs_table)},
    {"Puls", {0x35}, {}, routine_in(puls_table)},
    {"Pshu", {0x36}, {}, routine_in(pshu_table)},
    {"Pulu", {0x37}, {}, routine_in(pulu_table)},
};

class DisassemblySlots : public ::testing::TestWithParam<SlotCase> {
protected:
    void SetUp() override { cpu_init(); }
};

TEST_P(DisassemblySlots, InstructionExactlyWhereTheInterpreterHasARoutine) {
    const SlotCase& c = GetParam();
    std::vector<uint8_t> image(0x10000, 0);
    std::vector<disasm::Instruction> shown(256);
    std::string source;
    for (int slot = 0; slot < 256; ++slot) {
        const uint32_t address = FIRST + STRIDE * slot;
        std::vector<uint8_t> bytes = c.before;
        bytes.push_back(static_cast<uint8_t>(slot));
        bytes.insert(bytes.end(), c.after.begin(), c.after.end());
        std::copy(bytes.begin(), bytes.end(), image.begin() + address);
        shown[slot] = disasm::disassemble(image, static_cast<uint16_t>(address));
        source += placed(address, shown[slot].text);
    }
    const Program again = assemble_text(source);
    ASSERT_EQ(error_text(again), "");
    for (int slot = 0; slot < 256; ++slot) {
        if (std::find(c.skipped.begin(), c.skipped.end(), slot) != c.skipped.end()) continue;
        const disasm::Instruction& instruction = shown[slot];
        SCOPED_TRACE(instruction.text);
        const bool routine = c.has_routine(static_cast<uint8_t>(slot));
        EXPECT_EQ(instruction.implemented, routine) << "slot " << slot;
        EXPECT_EQ(instruction.text.rfind("FCB ", 0) == 0, !routine) << "slot " << slot;
        // The data of a stop ends at the byte the interpreter stops on.
        if (!routine) {
            EXPECT_EQ(instruction.length, c.before.size() + 1) << "slot " << slot;
        }
        const uint32_t address = FIRST + STRIDE * slot;
        EXPECT_EQ(bytes_at(again, address, instruction.length),
                  std::vector<uint8_t>(image.begin() + address, image.begin() + address + instruction.length))
            << "slot " << slot;
        EXPECT_FALSE(again.assembled(address + instruction.length)) << "slot " << slot;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, DisassemblySlots, ::testing::ValuesIn(slot_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace disasm_test
