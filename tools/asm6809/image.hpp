// What the assembler writes: the binary image of an address window and the
// symbol listing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "asm6809.hpp"

namespace asm6809 {

struct OutputWindow {
    std::optional<uint32_t> origin;  // default: the lowest assembled address
    std::optional<uint32_t> size;    // default: up to the highest assembled address
    uint8_t fill = 0xFF;             // the bytes nothing was assembled into
};

// The bytes of the window; code assembled outside it is an error, added to
// `errors` within the limit of add_diagnostic.
std::vector<uint8_t> build_image(const Program& program, const OutputWindow& window, std::vector<Diagnostic>& errors);

// One line "NAME $HHHH" per label, sorted by name.
std::string symbol_listing(const Program& program);

}  // namespace asm6809
