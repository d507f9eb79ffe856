// Reading a fuzzer's input front to back: fixed fields first, then the rest
// as a pool of bytes that larger buffers are filled from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz {

struct Input {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// Past the end of the input every field reads as zero.
inline uint8_t take_byte(Input& input) { return input.at < input.size ? input.data[input.at++] : 0; }

inline uint16_t take_word(Input& input) {
    const uint8_t high = take_byte(input);
    return static_cast<uint16_t>(high << 8 | take_byte(input));
}

// A number from 0 to limit (at most 2^24 - 1) from three bytes.
inline uint32_t take_number(Input& input, uint32_t limit) {
    uint32_t value = 0;
    for (int i = 0; i < 3; ++i) value = value << 8 | take_byte(input);
    return value % (limit + 1);
}

// The bytes not yet taken.
inline std::span<const uint8_t> take_rest(Input& input) {
    const std::span<const uint8_t> rest(input.data + input.at, input.size - input.at);
    input.at = input.size;
    return rest;
}

// Fills count bytes with the pool repeated from its byte start on; zeros
// when the pool is empty. Short inputs thus still fill whole images.
inline void fill_repeating(uint8_t* to, std::size_t count, std::span<const uint8_t> pool, std::size_t start) {
    if (pool.empty()) {
        for (std::size_t i = 0; i < count; ++i) to[i] = 0;
        return;
    }
    std::size_t from = start % pool.size();
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = pool[from];
        if (++from == pool.size()) from = 0;
    }
}

}  // namespace fuzz
