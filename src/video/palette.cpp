#include "video/palette.hpp"

#include "cpu/state.hpp"

namespace torvex {

DisplayPalette display_palette{};

namespace {

// What each byte of a colour word gives its guns, already doubled: the low
// byte carries red and green bits 0-2, the high byte green bits 3-4 and blue.
struct GunShare {
    uint8_t red, green, blue;
};

constexpr GunShare low_byte_share(uint8_t low) {
    return {static_cast<uint8_t>(2 * (low & 0x1F)), static_cast<uint8_t>(2 * (low >> 5)), 0};
}

constexpr GunShare high_byte_share(uint8_t high) {
    return {0, static_cast<uint8_t>(2 * ((high & 0x03) << 3)), static_cast<uint8_t>(2 * ((high >> 2) & 0x1F))};
}

template <GunShare (*RULE)(uint8_t)>
constexpr std::array<GunShare, 256> share_table() {
    std::array<GunShare, 256> table{};
    for (int byte = 0; byte < 256; ++byte) table[byte] = RULE(static_cast<uint8_t>(byte));
    return table;
}

constexpr auto LOW_BYTE_SHARES = share_table<low_byte_share>();
constexpr auto HIGH_BYTE_SHARES = share_table<high_byte_share>();

}  // namespace

void convert_palette_ram(const uint8_t* image, DisplayPalette& palette) {
    const uint8_t* word = image + PALETTE_RAM;
    for (int n = 0; n < PALETTE_RAM_COLOURS; ++n, word += 2) {
        const GunShare low = LOW_BYTE_SHARES[word[0]];
        const GunShare high = HIGH_BYTE_SHARES[word[1]];
        palette[n] = PaletteEntry{low.red, static_cast<uint8_t>(low.green + high.green), high.blue, 0};
    }
    palette[READOUT_COLOUR] = PaletteEntry{WHITE_GUN, WHITE_GUN, WHITE_GUN, 0};
}

void update_palette() { convert_palette_ram(mem, display_palette); }

}  // namespace torvex
