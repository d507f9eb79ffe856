// Which slots of the nine dispatch tables hold a routine after cpu_init, and
// which hold the fatal stop; and which postbytes have an effective-address
// rule, from which every indexed instruction's own table is built.
#include <functional>
#include <set>
#include <sstream>

#include "cpu/dispatch.hpp"
#include "cpu/routines.hpp"
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using Slots = std::set<unsigned>;

// Both ends are included, so range(0x21, 0x2F) gives 15 slots.
Slots range(unsigned first, unsigned last) {
    Slots slots;
    for (unsigned v = first; v <= last; ++v) slots.insert(v);
    return slots;
}

// The complement within 0 to 255, for tables where the stops make the shorter list.
Slots all_but(const Slots& excluded) {
    Slots slots;
    for (unsigned v = 0; v < 256; ++v) {
        if (!excluded.count(v)) slots.insert(v);
    }
    return slots;
}

Slots join(std::initializer_list<Slots> parts) {
    Slots slots;
    for (const Slots& part : parts) slots.insert(part.begin(), part.end());
    return slots;
}

// The prefixes 0x10 and 0x11 are not listed: each has an entry of its own here, which leads on to
// the page 2 and page 3 tables.
const Slots PAGE0_STOPS{0x01, 0x02, 0x05, 0x0B, 0x14, 0x15, 0x18, 0x1B, 0x38, 0x3C, 0x3E, 0x3F,
                        0x41, 0x42, 0x45, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E, 0x61, 0x62,
                        0x65, 0x6B, 0x71, 0x72, 0x75, 0x7B, 0x87, 0x8F, 0xC7, 0xCD, 0xCF};

// The branches begin at 0x21, not 0x20: BRA has no form behind the prefix, so 0x20 must be a stop
// on this page.
const Slots PAGE2_ROUTINES = join({range(0x21, 0x2F),
                                   {0x83, 0x93, 0xA3, 0xB3, 0x8C, 0x9C, 0xAC, 0xBC, 0x8E, 0x9E, 0xAE, 0xBE},
                                   {0x9F, 0xAF, 0xBF, 0xCE, 0xDE, 0xEE, 0xFE, 0xDF, 0xEF, 0xFF}});

const Slots PAGE3_ROUTINES{0x83, 0x93, 0xA3, 0xB3, 0x8C, 0x9C, 0xAC, 0xBC};

// Postbytes below 0x80 carry a 5-bit offset and all have a rule. From 0x80 on, bits 5 and 6 select
// the register, so a stop recurs every 0x20, as in 0x87, 0xA7, 0xC7 and 0xE7. The PC-relative
// forms break the pattern: 0x8C and 0x8D have rules, their repeats such as 0xAC do not.
const Slots POSTBYTE_STOPS{0x87, 0x8A, 0x8E, 0x8F, 0x90, 0x92, 0x97, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xA7, 0xAA,
                           0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB2, 0xB7, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF, 0xC7, 0xCA,
                           0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD2, 0xD7, 0xDA, 0xDC, 0xDD, 0xDE, 0xDF, 0xE7, 0xEA,
                           0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF2, 0xF7, 0xFA, 0xFC, 0xFD, 0xFE, 0xFF};

// The high digit is the source and the low digit the destination. Digits 0 to 5 are 16-bit
// registers and 8 to B are 8-bit ones; a pair must not mix sizes, so 0x12 is here and 0x18 is not.
const Slots REGISTER_PAIRS = join({range(0x00, 0x05), range(0x10, 0x15), range(0x20, 0x25), range(0x30, 0x35),
                                   range(0x40, 0x45), range(0x50, 0x55), range(0x88, 0x8B), range(0x98, 0x9B),
                                   range(0xA8, 0xAB), range(0xB8, 0xBB)});

struct TableCase {
    const char* name;
    std::function<bool(unsigned)> is_stop;
    Slots routines;
};

// The table is captured by reference and read only when a slot is asked for. That matters because
// table_cases is built during static initialization, before SetUp calls cpu_init.
template <typename Table>
std::function<bool(unsigned)> stops_of(const Table& table) {
    using Entry = typename Table::value_type;
    return [&table](unsigned slot) { return table[slot] == static_cast<Entry>(op_illegal); };
}

// An indexed postbyte without a rule is a null entry, not op_illegal, so this table needs its own
// check.
std::function<bool(unsigned)> rules_missing(const std::array<EaRoutine, 256>& rules) {
    return [&rules](unsigned slot) { return rules[slot] == nullptr; };
}

class DispatchTable : public CpuTableTest<TableCase> {};

TEST_P(DispatchTable, RoutinesExactlyWhereImplemented) {
    const TableCase& c = GetParam();
    std::ostringstream wrong;
    for (unsigned slot = 0; slot < 256; ++slot) {
        const bool routine = c.routines.count(slot) != 0;
        // Equal values mean an error either way: a stop where a routine is expected, or a routine
        // where a stop is. Gathering the slots lets one failure show them all.
        if (c.is_stop(slot) == routine) wrong << std::hex << std::uppercase << " " << slot;
    }
    EXPECT_EQ(wrong.str(), "") << "slots that hold the wrong entry";
}

// An empty register mask, 0x00, is a stop in three of the stack tables; in Pulu it has a routine.
const TableCase table_cases[] = {
    {"Page0", stops_of(op_table), all_but(PAGE0_STOPS)},
    {"Page2", stops_of(op_table_10), PAGE2_ROUTINES},
    {"Page3", stops_of(op_table_11), PAGE3_ROUTINES},
    {"Indexed", rules_missing(ea_routines), all_but(POSTBYTE_STOPS)},
    {"Tfr", stops_of(tfr_table), REGISTER_PAIRS},
    {"Exg", stops_of(exg_table), REGISTER_PAIRS},
    {"Pshs", stops_of(pshs_table), all_but({0x00})},
    {"Pshu", stops_of(pshu_table), all_but({0x00})},
    {"Puls", stops_of(puls_table), all_but({0x00})},
    {"Pulu", stops_of(pulu_table), all_but({})},
};

INSTANTIATE_TEST_SUITE_P(Tables, DispatchTable, ::testing::ValuesIn(table_cases), CaseName{});

}  // namespace
