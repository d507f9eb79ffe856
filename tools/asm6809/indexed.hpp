// The postbyte and offset bytes of an indexed operand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "operand.hpp"

namespace asm6809 {

struct IndexedEncoding {
    std::vector<uint8_t> bytes;  // postbyte, then the offset bytes
    std::string error;
    // The name of a form the interpreter does not implement, or empty.
    std::string unimplemented;
};

// `postbyte_address` is where the postbyte goes; PC-relative offsets count
// from the address after the offset bytes.
IndexedEncoding encode_indexed(const MemoryOperand& operand, int32_t postbyte_address);

}  // namespace asm6809
