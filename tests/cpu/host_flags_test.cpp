// Each condition-code helper against a model of the x86 instruction it stands
// for, written with plain integer arithmetic: every 8-bit operand (and carry
// in), and for the 16-bit helpers the edges of each range and a spread of
// other pairs. Each helper's result is compared, and the flags that x86
// defines for its instruction; an 8-bit helper on a byte of its own and on A
// and B where the interpreter keeps them. Every build checks the path it uses;
// an x86-64 build with the status-word path checks the portable path beside
// it, so both paths are held to the same flags in the ordinary build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "cpu/flags.hpp"
#if TORVEX_X86_STATUS_FLAGS
#include "cpu/host_flags_portable.hpp"
#endif

namespace {

using namespace torvex;

// The flags compared for each kind of helper: those x86 defines for its
// instruction (a shift and TEST leave AF undefined, INC and DEC leave CF as it
// was), and of a 16-bit one those the instructions take (they keep H).
constexpr uint32_t ARITHMETIC = HF_ALL;
constexpr uint32_t WIDE = HF_NZVC;
constexpr uint32_t STEP = HF_ALL & ~HF_C;
constexpr uint32_t SHIFT = HF_NZVC;
constexpr uint32_t TEST = HF_NZVC;

struct Outcome {
    uint32_t result;
    uint32_t flags;
};

uint32_t flags_of(bool c, bool h, bool z, bool n, bool v) {
    return (c ? HF_C : 0) | (h ? HF_H : 0) | (z ? HF_Z : 0) | (n ? HF_N : 0) | (v ? HF_V : 0);
}

bool out_of_range(int value, int bits) {
    const int limit = 1 << (bits - 1);
    return value < -limit || value >= limit;
}

int signed_of(uint32_t value, int bits) {
    const uint32_t sign = 1u << (bits - 1);
    return static_cast<int>(value & (sign - 1)) - static_cast<int>(value & sign);
}

// a + m + c and a - m - c on BITS bits.
Outcome model_add(uint32_t a, uint32_t m, uint32_t c, int bits) {
    const uint32_t mask = (1u << bits) - 1;
    const uint32_t r = (a + m + c) & mask;
    return {r, flags_of(a + m + c > mask, (a & 0xF) + (m & 0xF) + c > 0xF, r == 0, r >> (bits - 1),
                        out_of_range(signed_of(a, bits) + signed_of(m, bits) + static_cast<int>(c), bits))};
}

Outcome model_sub(uint32_t a, uint32_t m, uint32_t c, int bits) {
    const uint32_t mask = (1u << bits) - 1;
    const uint32_t r = (a - m - c) & mask;
    return {r, flags_of(a < m + c, (a & 0xF) < (m & 0xF) + c, r == 0, r >> (bits - 1),
                        out_of_range(signed_of(a, bits) - signed_of(m, bits) - static_cast<int>(c), bits))};
}

// Shifts right by one: C is the bit shifted out; OF is the operand's bit 7
// for SHR and clear for SAR.
Outcome model_shr(uint32_t a) { return {a >> 1, flags_of(a & 1, false, (a >> 1) == 0, false, a & 0x80)}; }

Outcome model_sar(uint32_t a) {
    const uint32_t r = (a >> 1) | (a & 0x80);
    return {r, flags_of(a & 1, false, r == 0, r & 0x80, false)};
}

Outcome model_test(uint32_t v) { return {v, flags_of(false, false, v == 0, v & 0x8000, false)}; }

// Where an 8-bit helper works: a byte of the image, or A or B where they lie
// (the high or the low byte of D's register, whose other bits hold a pattern
// the helper must leave). Every path is checked in all three.
enum class Place { Byte, A, B };

constexpr uint64_t AROUND_THE_BYTE = 0x5A5A'0000'0000'005AULL;

template <Place PLACE, typename Step>
uint32_t in_place(uint8_t& a, Step step) {
    if constexpr (PLACE == Place::Byte) {
        return step(a);
    } else {
        constexpr bool HIGH = PLACE == Place::A;
        constexpr unsigned SHIFT = HIGH ? 8 : 0;
        const uint64_t around = HIGH ? AROUND_THE_BYTE : AROUND_THE_BYTE << 8;
        uint64_t d = around | uint64_t{a} << SHIFT;
        const uint32_t flags = step(DByte<HIGH>{d});
        a = static_cast<uint8_t>(d >> SHIFT);
        EXPECT_EQ(d & ~(uint64_t{0xFF} << SHIFT), around);
        return flags;
    }
}

// A 16-bit helper on a register carried whole, whose upper bits stay zero.
template <typename Step>
uint32_t on_wide(uint16_t& a, Step step) {
    uint64_t r = a;
    const uint32_t flags = step(r);
    a = static_cast<uint16_t>(r);
    EXPECT_EQ(r >> 16, 0u);
    return flags;
}

constexpr const char* PLACE_NAMES[] = {"Byte", "A", "B"};

// The helpers of one path, each as the instructions call it.
#define IN_PLACE(helper, ...) in_place<PLACE>(a, [=](auto&& v) { return helper(v __VA_OPT__(, ) __VA_ARGS__); })
#define HELPER_SET(Name, space)                                                                              \
    template <Place PLACE>                                                                                   \
    struct Name {                                                                                            \
        static std::string name() { return std::string(#Name) + PLACE_NAMES[static_cast<int>(PLACE)]; }      \
        static uint32_t add8(uint8_t& a, uint8_t m) { return IN_PLACE(space host_add8, m); }                 \
        static uint32_t adc8(uint8_t& a, uint8_t m, HostFlags f) { return IN_PLACE(space host_adc8, m, f); } \
        static uint32_t sub8(uint8_t& a, uint8_t m) { return IN_PLACE(space host_sub8, m); }                 \
        static uint32_t sbc8(uint8_t& a, uint8_t m, HostFlags f) { return IN_PLACE(space host_sbc8, m, f); } \
        static uint32_t cmp8(uint8_t& a, uint8_t m) { return IN_PLACE(space host_cmp8, m); }                 \
        static uint32_t add16(uint16_t& a, uint16_t m) {                                                     \
            return on_wide(a, [m](uint64_t& r) { return space host_add16(r, m); });                          \
        }                                                                                                    \
        static uint32_t sub16(uint16_t& a, uint16_t m) {                                                     \
            return on_wide(a, [m](uint64_t& r) { return space host_sub16(r, m); });                          \
        }                                                                                                    \
        static uint32_t cmp16(const uint16_t& a, uint16_t m) { return space host_cmp16(a, m); }              \
        static uint32_t neg8(uint8_t& a) { return IN_PLACE(space host_neg8); }                               \
        static uint32_t inc8(uint8_t& a) { return IN_PLACE(space host_inc8); }                               \
        static uint32_t dec8(uint8_t& a) { return IN_PLACE(space host_dec8); }                               \
        static uint32_t sar8(uint8_t& a) { return IN_PLACE(space host_sar8); }                               \
        static uint32_t shr8(uint8_t& a) { return IN_PLACE(space host_shr8); }                               \
        static uint32_t test16(uint16_t v) { return space host_test16(v); }                                  \
    };

HELPER_SET(PathInUse, )
#if TORVEX_X86_STATUS_FLAGS
HELPER_SET(PortablePath, portable_flags::)
#endif
#undef HELPER_SET
#undef IN_PLACE

// What a helper leaves in its first operand, and the flags it gives.
template <typename T, typename... Operand>
Outcome applied(uint32_t (*helper)(T&, Operand...), std::type_identity_t<T> a, std::type_identity_t<Operand>... m) {
    T r = a;
    const uint32_t flags = helper(r, m...);
    return {r, flags};
}

std::string hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", v);
    return text;
}

// Why a helper's outcome differs from the model's, or "" when it does not.
std::string difference(const char* helper, const std::vector<uint32_t>& inputs, Outcome got, Outcome want,
                       uint32_t compared) {
    if (got.result == want.result && (got.flags & compared) == (want.flags & compared)) return "";
    std::string text = std::string(helper) + "(";
    for (std::size_t i = 0; i < inputs.size(); ++i) text += (i ? ", " : "") + hex(inputs[i]);
    return text + "): result " + hex(got.result) + " flags " + hex(got.flags & compared) + ", expected result " +
           hex(want.result) + " flags " + hex(want.flags & compared);
}

// The 16-bit operands: the edges of the ranges the flags depend on, then
// pairs from a fixed pseudo-random sequence.
std::vector<std::pair<uint16_t, uint16_t>> wide_pairs() {
    const uint16_t edges[] = {0x0000, 0x0001, 0x000F, 0x0010, 0x007F, 0x0080, 0x00FF, 0x0100, 0x0FFF,
                              0x1000, 0x7FFE, 0x7FFF, 0x8000, 0x8001, 0xFF00, 0xFFFE, 0xFFFF};
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    for (uint16_t a : edges)
        for (uint16_t m : edges) pairs.emplace_back(a, m);
    uint32_t seed = 0x2545F491;
    for (int i = 0; i < 100000; ++i) {
        seed = seed * 1664525 + 1013904223;
        pairs.emplace_back(static_cast<uint16_t>(seed >> 16), static_cast<uint16_t>(seed));
    }
    return pairs;
}

template <typename Path>
class HostFlagHelpers : public ::testing::Test {};

#if TORVEX_X86_STATUS_FLAGS
using Paths = ::testing::Types<PathInUse<Place::Byte>, PathInUse<Place::A>, PathInUse<Place::B>,
                               PortablePath<Place::Byte>, PortablePath<Place::A>, PortablePath<Place::B>>;
#else
using Paths = ::testing::Types<PathInUse<Place::Byte>, PathInUse<Place::A>, PathInUse<Place::B>>;
#endif

struct PathName {
    template <typename Path>
    static std::string GetName(int) {
        return Path::name();
    }
};

TYPED_TEST_SUITE(HostFlagHelpers, Paths, PathName);

TYPED_TEST(HostFlagHelpers, EightBitArithmeticOnEveryOperandPair) {
    using P = TypeParam;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t m = 0; m < 256; ++m) {
            const auto x = static_cast<uint8_t>(a), y = static_cast<uint8_t>(m);
            ASSERT_EQ(difference("add8", {a, m}, applied(P::add8, x, y), model_add(a, m, 0, 8), ARITHMETIC), "");
            ASSERT_EQ(difference("sub8", {a, m}, applied(P::sub8, x, y), model_sub(a, m, 0, 8), ARITHMETIC), "");
            ASSERT_EQ(difference("cmp8", {a, m}, applied(P::cmp8, x, y), {a, model_sub(a, m, 0, 8).flags}, ARITHMETIC),
                      "");
            for (uint32_t c = 0; c < 2; ++c) {
                // The carry in is bit 0 of the flags; the others must not matter.
                const HostFlags all_but_carry = c ? HF_ALL : HF_ALL & ~HF_C, carry_alone = c ? HF_C : 0;
                ASSERT_EQ(difference("adc8", {a, m, c}, applied(P::adc8, x, y, all_but_carry), model_add(a, m, c, 8),
                                     ARITHMETIC),
                          "");
                ASSERT_EQ(difference("sbc8", {a, m, c}, applied(P::sbc8, x, y, carry_alone), model_sub(a, m, c, 8),
                                     ARITHMETIC),
                          "");
            }
        }
    }
}

TYPED_TEST(HostFlagHelpers, SixteenBitArithmetic) {
    using P = TypeParam;
    for (const auto& [x, y] : wide_pairs()) {
        const uint32_t a = x, m = y;
        ASSERT_EQ(difference("add16", {a, m}, applied(P::add16, x, y), model_add(a, m, 0, 16), WIDE), "");
        ASSERT_EQ(difference("sub16", {a, m}, applied(P::sub16, x, y), model_sub(a, m, 0, 16), WIDE), "");
        ASSERT_EQ(difference("cmp16", {a, m}, applied(P::cmp16, x, y), {a, model_sub(a, m, 0, 16).flags}, WIDE), "");
        ASSERT_EQ(difference("test16", {a}, {a, P::test16(x)}, model_test(a), TEST), "");
    }
}

TYPED_TEST(HostFlagHelpers, OneOperandOnEveryValue) {
    using P = TypeParam;
    for (uint32_t a = 0; a < 256; ++a) {
        const auto x = static_cast<uint8_t>(a);
        struct Unary {
            const char* name;
            uint32_t (*helper)(uint8_t&);
            Outcome want;
            uint32_t compared;
        };
        const Unary unaries[] = {
            {"neg8", P::neg8, model_sub(0, a, 0, 8), ARITHMETIC},
            {"inc8", P::inc8, model_add(a, 1, 0, 8), STEP},
            {"dec8", P::dec8, model_sub(a, 1, 0, 8), STEP},
            {"shr8", P::shr8, model_shr(a), SHIFT},
            {"sar8", P::sar8, model_sar(a), SHIFT},
        };
        for (const Unary& u : unaries) ASSERT_EQ(difference(u.name, {a}, applied(u.helper, x), u.want, u.compared), "");
    }
}

// Both paths share the merge.
template <uint32_t MASK>
HostFlags merged(HostFlags before, uint32_t bits) {
    merge_flags<MASK>(before, bits);
    return before;
}

TEST(HostFlagMerge, ReplacesOnlyTheMaskedFlags) {
    EXPECT_EQ(merged<HF_NZV>(HF_ALL, HF_Z), HF_Z | HF_H | HF_C);
    EXPECT_EQ(merged<HF_NZV>(0, HF_N | HF_V), HF_N | HF_V);
    EXPECT_EQ(merged<HF_Z | HF_C>(HF_H | HF_N | HF_Z, HF_C), HF_H | HF_N | HF_C);
    EXPECT_EQ(merged<HF_ALL>(HF_ALL, 0), 0u);
}

}  // namespace
