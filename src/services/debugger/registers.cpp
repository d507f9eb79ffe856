/*
 * Lets the debugger find a register or a single condition flag by name and read or write it as a
 * plain number. A name is first turned into a Register, which the reading and writing then switch
 * on. Flags have no storage of their own here: they are bits of CC, read through current_cc and
 * written back as a whole CC value.
 */
#include "services/debugger/registers.hpp"

#include <cctype>

#include "cpu/flags.hpp"

namespace torvex {

namespace debugger {

namespace {

struct Named {
    const char* name;
    Register which;
};

// The names must be in upper case, as same_name raises only the typed text. register_names returns
// them in this order.
constexpr Named NAMES[] = {
    {"A", Register::A}, {"B", Register::B}, {"D", Register::D},   {"X", Register::X},   {"Y", Register::Y},
    {"U", Register::U}, {"S", Register::S}, {"PC", Register::PC}, {"DP", Register::DP}, {"CC", Register::CC},
    {"E", Register::E}, {"F", Register::F}, {"H", Register::H},   {"I", Register::I},   {"N", Register::N},
    {"Z", Register::Z}, {"V", Register::V}, {"C", Register::C},
};

// The CC bit of a flag, 0 for a register.
uint8_t flag_bit(Register which) {
    switch (which) {
        case Register::E: return CC_E;
        case Register::F: return CC_F;
        case Register::H: return CC_H;
        case Register::I: return CC_I;
        case Register::N: return CC_N;
        case Register::Z: return CC_Z;
        case Register::V: return CC_V;
        case Register::C: return CC_C;
        default: return 0;
    }
}

bool same_name(std::string_view text, const char* name) {
    std::size_t i = 0;
    for (; i < text.size() && name[i] != '\0'; ++i) {
        // The cast matters because toupper is undefined for negative values other than EOF, which
        // a plain char can hold.
        if (std::toupper(static_cast<unsigned char>(text[i])) != name[i]) return false;
    }
    // Both texts must end together, so "P" doesn't match "PC", nor does "PCX".
    return i == text.size() && name[i] == '\0';
}

// Writes of CC and of single flags both come through here, so cc_unpack follows each store.
void write_cc(uint8_t value) {
    cpu.cc.v = value;
    cc_unpack();
}

}  // namespace

std::optional<Register> register_named(std::string_view name) {
    for (const Named& named : NAMES) {
        if (same_name(name, named.name)) return named.which;
    }
    return std::nullopt;
}

std::vector<std::string_view> register_names() {
    std::vector<std::string_view> names;
    // The views point at string literals, so they stay valid after the vector is gone.
    for (const Named& named : NAMES) names.emplace_back(named.name);
    return names;
}

uint32_t read_register(Register which) {
    switch (which) {
        case Register::A: return cpu.a.v;
        case Register::B: return cpu.b.v;
        case Register::D: return read_d();
        case Register::X: return cpu.x.v;
        case Register::Y: return cpu.y.v;
        case Register::U: return cpu.u.v;
        case Register::S: return cpu.s.v;
        case Register::PC: return cpu.pc.v;
        case Register::DP: return cpu.dp.v;
        case Register::CC: return current_cc();
        // Reduces the masked bit to 0 or 1: a flag at bit 0x04 in a CC of 0x05 reads as 1, not 4.
        default: return (current_cc() & flag_bit(which)) != 0 ? 1 : 0;
    }
}

void write_register(Register which, uint32_t value) {
    switch (which) {
        // Values too wide for a register lose their high bits here: 0x1234 written to A stores
        // 0x34.
        case Register::A: cpu.a.v = static_cast<uint8_t>(value); return;
        case Register::B: cpu.b.v = static_cast<uint8_t>(value); return;
        case Register::D: write_d(value); return;
        case Register::X: cpu.x.v = static_cast<uint16_t>(value); return;
        case Register::Y: cpu.y.v = static_cast<uint16_t>(value); return;
        case Register::U: cpu.u.v = static_cast<uint16_t>(value); return;
        case Register::S: cpu.s.v = static_cast<uint16_t>(value); return;
        case Register::PC: cpu.pc.v = static_cast<uint16_t>(value); return;
        case Register::DP: cpu.dp.v = static_cast<uint8_t>(value); return;
        case Register::CC: write_cc(static_cast<uint8_t>(value)); return;
        default: {
            const uint8_t bit = flag_bit(which);
            // Only the lowest bit of the value counts, so 3 sets the flag and 2 clears it. The
            // other flags are carried over from current_cc.
            write_cc(static_cast<uint8_t>((value & 1) != 0 ? current_cc() | bit : current_cc() & ~bit));
        }
    }
}

}  // namespace debugger

}  // namespace torvex
