// One single-instruction reference case: the machine before and after.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MachineView {
    uint16_t pc = 0, x = 0, y = 0, u = 0, s = 0;
    uint8_t a = 0, b = 0, dp = 0, cc = 0;
    std::vector<std::pair<uint16_t, uint8_t>> bytes;
};

struct VectorCase {
    std::string op;  // the opcode in hex, or "IRQ"
    MachineView initial;
    MachineView final;
    uint8_t cc_mask = 0xFF;
};

// Parses one line of the vector file; false (with a reason) when it is malformed.
bool parse_vector_case(const std::string& line, VectorCase& out, std::string& error);

// Runs the case on the interpreter; returns the differences found, one per
// field, empty when the case passes.
std::vector<std::string> run_vector_case(const VectorCase& c);
