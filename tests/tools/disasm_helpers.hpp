// What the disassembler's tests share: assembling its output again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "asm6809_helpers.hpp"

namespace disasm_test {

using asm6809_test::assemble_text;
using asm6809_test::error_text;
using asm6809_test::Program;

inline std::string hex_word(uint32_t value) {
    char text[6];
    std::snprintf(text, sizeof text, "$%04X", value & 0xFFFF);
    return text;
}

// The source line of a disassembled text, placed at ADDRESS.
inline std::string placed(uint32_t address, const std::string& text) {
    std::string line = "\tORG ";
    return line.append(hex_word(address)).append("\n\t").append(text).append("\n");
}

// The bytes a program holds from ADDRESS on.
inline std::vector<uint8_t> bytes_at(const Program& program, uint32_t address, std::size_t count) {
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(program.memory[(address + i) & 0xFFFF]);
    return bytes;
}

// Whether every address holding bytes in one program holds the same in the other.
inline bool same_assembled_bytes(const Program& a, const Program& b) {
    for (uint32_t address = 0; address < 0x10000; ++address) {
        if (a.assembled(address) != b.assembled(address)) return false;
        if (a.assembled(address) && a.memory[address] != b.memory[address]) return false;
    }
    return true;
}

}  // namespace disasm_test
