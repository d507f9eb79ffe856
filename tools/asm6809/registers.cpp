/*
 * Looks register names up in three fixed tables, one for each encoding, through one
 * case-insensitive template. The same register has unrelated values in them (S is 0x60, 0x4 and
 * 0x40), so results must not be mixed between encodings. An unknown name gives an empty optional.
 */
#include "registers.hpp"

#include <array>

#include "text.hpp"

namespace asm6809 {

namespace {

// The result type follows the entry's value member. Only the argument is upper-cased, so table
// names must be in upper case to be found.
template <typename Entry, std::size_t N>
std::optional<decltype(Entry::value)> find(const std::array<Entry, N>& table, std::string_view name) {
    const std::string upper = to_upper(name);
    for (const Entry& entry : table) {
        if (entry.name == upper) return entry.value;
    }
    return std::nullopt;
}

struct IndexEntry {
    std::string_view name;
    uint8_t value;
};
constexpr std::array<IndexEntry, 4> INDEX_REGISTERS = {{{"X", 0x00}, {"Y", 0x20}, {"U", 0x40}, {"S", 0x60}}};

struct TransferEntry {
    std::string_view name;
    TransferRegister value;
};
// Bit 3 of the code is set for the 8-bit registers and clear for the 16-bit ones.
constexpr std::array<TransferEntry, 10> TRANSFER_REGISTERS = {{
    {"D", {0x0, true}}, {"X", {0x1, true}}, {"Y", {0x2, true}}, {"U", {0x3, true}}, {"S", {0x4, true}},
    {"PC", {0x5, true}}, {"A", {0x8, false}}, {"B", {0x9, false}}, {"CC", {0xA, false}}, {"DP", {0xB, false}},
}};

struct StackEntry {
    std::string_view name;
    StackRegister value;
};
// D is the union of A and B: 0x02 | 0x04 = 0x06. U and S share bit 0x40, so only the letter tells
// them apart.
constexpr std::array<StackEntry, 10> STACK_REGISTERS = {{
    {"CC", {0x01, 0}}, {"A", {0x02, 0}}, {"B", {0x04, 0}}, {"D", {0x06, 0}}, {"DP", {0x08, 0}},
    {"X", {0x10, 0}}, {"Y", {0x20, 0}}, {"U", {0x40, 'U'}}, {"S", {0x40, 'S'}}, {"PC", {0x80, 0}},
}};

}  // namespace

std::optional<uint8_t> index_register_bits(std::string_view name) { return find(INDEX_REGISTERS, name); }

std::optional<TransferRegister> transfer_register(std::string_view name) { return find(TRANSFER_REGISTERS, name); }

std::optional<StackRegister> stack_register(std::string_view name) { return find(STACK_REGISTERS, name); }

}  // namespace asm6809
