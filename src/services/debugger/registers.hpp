// The registers and condition-code flags by name, read and written while the
// machine is stopped (between instructions, with PC in cpu.pc).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace torvex {

namespace debugger {

enum class Register { A, B, D, X, Y, U, S, PC, DP, CC, E, F, H, I, N, Z, V, C };

// The register NAME names, in either case.
std::optional<Register> register_named(std::string_view name);

// The names of the registers and flags, in capitals.
std::vector<std::string_view> register_names();

uint32_t read_register(Register which);

// VALUE cut to the register's width (a flag takes its lowest bit).
void write_register(Register which, uint32_t value);


}  // namespace debugger

}  // namespace torvex
