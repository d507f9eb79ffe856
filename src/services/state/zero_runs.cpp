#include "services/state/zero_runs.hpp"

#include <algorithm>
#include <cstring>

namespace torvex {

namespace {

constexpr std::size_t RUN_MOST = 0xFFFF;
constexpr std::size_t GROUP_HEAD = 4;

void put_u16(uint8_t* at, std::size_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

std::size_t get_u16(const uint8_t* at) { return std::size_t{at[0]} | std::size_t{at[1]} << 8; }

// The zeros from AT on, at most RUN_MOST.
std::size_t zeros_at(const uint8_t* in, std::size_t at, std::size_t size) {
    std::size_t n = 0;
    while (at + n < size && n < RUN_MOST && in[at + n] == 0) ++n;
    return n;
}

}  // namespace

// A group that packs nothing but its head comes only first, after a run of
// RUN_MOST zeros or after RUN_MOST bytes as they are: each other group
// holds at least ZERO_RUN_LEAST zeros for its head's four bytes.
std::size_t zero_runs_bound(std::size_t size) { return size + GROUP_HEAD * (2 + 2 * (size / RUN_MOST)); }

std::size_t pack_zero_runs(const uint8_t* in, std::size_t size, uint8_t* out) {
    std::size_t at = 0, written = 0;
    while (at < size) {
        std::size_t zeros = zeros_at(in, at, size);
        if (zeros < ZERO_RUN_LEAST && at + zeros < size) zeros = 0;
        const std::size_t literal_from = at + zeros;
        std::size_t literal = 0;
        while (literal_from + literal < size && literal < RUN_MOST) {
            const std::size_t next_zeros = zeros_at(in, literal_from + literal, size);
            if (next_zeros >= ZERO_RUN_LEAST || literal_from + literal + next_zeros == size) break;
            literal += std::max<std::size_t>(next_zeros, 1);
            literal = std::min(literal, RUN_MOST);
        }
        put_u16(out + written, zeros);
        put_u16(out + written + 2, literal);
        std::memcpy(out + written + GROUP_HEAD, in + literal_from, literal);
        written += GROUP_HEAD + literal;
        at = literal_from + literal;
    }
    return written;
}

void unpack_zero_runs(const uint8_t* in, std::size_t packed, uint8_t* out, std::size_t size) {
    std::size_t at = 0, written = 0;
    while (at + GROUP_HEAD <= packed && written < size) {
        const std::size_t zeros = std::min(get_u16(in + at), size - written);
        std::memset(out + written, 0, zeros);
        written += zeros;
        const std::size_t literal = std::min({get_u16(in + at + 2), size - written, packed - at - GROUP_HEAD});
        std::memcpy(out + written, in + at + GROUP_HEAD, literal);
        written += literal;
        at += GROUP_HEAD + literal;
    }
}

}  // namespace torvex
