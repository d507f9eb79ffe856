#include "core/machine_state.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/crc32.hpp"
#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"
#include "machine/bank.hpp"
#include "machine/frame_loop.hpp"

namespace torvex {

namespace {

constexpr char MAGIC[8] = {'T', 'O', 'R', 'V', 'E', 'X', 'M', 'S'};
constexpr std::size_t VERSION_AT = 8, LENGTH_AT = 12, ROM_SET_AT = 16;
constexpr std::size_t CRC_AT = MACHINE_STATE_BYTES - 4;

uint32_t loaded_rom_set_crc = 0;

uint32_t crc_of(const uint8_t* bytes, std::size_t length) { return crc32_update(0, bytes, length); }

uint32_t get_u32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

void put_u32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> 8 * i);
}

// The body of version 1, field by field, in the order it is written: one
// list serves the writer, the reader and the checks, so they cannot drift
// apart.
template <typename Visit>
constexpr void visit_body(Visit& visit) {
    visit.bytes(mem, MEMORY_IMAGE_SIZE);
    visit.field(cpu.a.v);
    visit.field(cpu.b.v);
    visit.field(cpu.dp.v);
    visit.field(cpu.cc.v);  // packed: the flags HostFlags holds are in it
    visit.field(cpu.x.v);
    visit.field(cpu.y.v);
    visit.field(cpu.u.v);
    visit.field(cpu.s.v);
    visit.field(cpu.pc.v);
    visit.field(current_bank);
    visit.field(frame_number);
    visit.field(frame_skip);
    visit.field(paused);
    visit.field(layer_enabled);
}

// Bytes a field takes in the record: bools one, numbers their own size.
template <typename T>
constexpr std::size_t width_of() {
    return std::is_same_v<T, bool> ? 1 : sizeof(T);
}

class Writer {
public:
    explicit Writer(uint8_t* at) : at_(at) {}
    void bytes(const uint8_t* from, std::size_t n) {
        std::memcpy(at_, from, n);
        at_ += n;
    }
    template <typename T>
    void field(T value) {
        const auto raw = static_cast<uint32_t>(value);
        for (std::size_t i = 0; i < width_of<T>(); ++i) *at_++ = static_cast<uint8_t>(raw >> 8 * i);
    }
    const uint8_t* end() const { return at_; }

private:
    uint8_t* at_;
};

class Reader {
public:
    explicit Reader(const uint8_t* at) : at_(at) {}
    void bytes(uint8_t* to, std::size_t n) {
        std::memcpy(to, at_, n);
        at_ += n;
    }
    template <typename T>
    void field(T& value) {
        uint32_t raw = 0;
        for (std::size_t i = 0; i < width_of<T>(); ++i) raw |= uint32_t{*at_++} << 8 * i;
        value = static_cast<T>(raw);
    }

private:
    const uint8_t* at_;
};

// Where a field's bytes are in the record, found by the field's own address.
class Locator {
public:
    constexpr explicit Locator(const void* target) : target_(target) {}
    constexpr void bytes(const uint8_t*, std::size_t n) { at_ += n; }
    template <typename T>
    constexpr void field(const T& value) {
        // Without a target nothing is compared: the length alone is a
        // constant expression in every build, the sanitized one included.
        if (target_ != nullptr && &value == target_) found_ = at_;
        at_ += width_of<T>();
    }
    constexpr std::size_t found() const { return found_; }
    constexpr std::size_t end() const { return at_; }

private:
    const void* target_;
    std::size_t at_ = MACHINE_STATE_HEADER_BYTES;
    std::size_t found_ = 0;
};

constexpr std::size_t body_end() {
    Locator locator(nullptr);
    visit_body(locator);
    return locator.end();
}
static_assert(body_end() == CRC_AT, "the body of version 1 fills the record up to its CRC");

std::size_t offset_of(const void* field) {
    Locator locator(field);
    visit_body(locator);
    return locator.found();
}

// The values no machine can hold: a bank the board does not have, a frame
// skip the loop cannot divide by, a switch that is neither on nor off.
bool holds_possible_values(const uint8_t* record) {
    const uint32_t bank = get_u32(record + offset_of(&current_bank));
    const auto skip = static_cast<int32_t>(get_u32(record + offset_of(&frame_skip)));
    const uint8_t pause = record[offset_of(&paused)];
    const uint8_t layer = record[offset_of(&layer_enabled)];
    return (bank == NO_BANK || bank < BANK_COUNT) && skip >= 1 && skip <= FRAME_SKIP_MAX && pause <= 1 && layer <= 1;
}

}  // namespace

void set_rom_set_crc(uint32_t crc) { loaded_rom_set_crc = crc; }

uint32_t rom_set_crc() { return loaded_rom_set_crc; }

void save_machine_state(MachineStateBytes record) {
    uint8_t* const out = record.data();
    std::memcpy(out, MAGIC, sizeof MAGIC);
    put_u32(out + VERSION_AT, MACHINE_STATE_VERSION);
    put_u32(out + LENGTH_AT, MACHINE_STATE_BYTES);
    put_u32(out + ROM_SET_AT, loaded_rom_set_crc);
    cc_pack();
    Writer writer(out + MACHINE_STATE_HEADER_BYTES);
    visit_body(writer);
    put_u32(out + CRC_AT, crc_of(out, CRC_AT));
}

StateRefusal load_machine_state(std::span<const uint8_t> record) {
    if (record.empty()) return StateRefusal::Empty;
    const uint8_t* const in = record.data();
    // Bytes that do not begin as the magic text are some other file, however few.
    if (std::memcmp(in, MAGIC, std::min(record.size(), sizeof MAGIC)) != 0) return StateRefusal::NotAState;
    if (record.size() < MACHINE_STATE_HEADER_BYTES) return StateRefusal::Truncated;
    const uint32_t version = get_u32(in + VERSION_AT);
    if (version > MACHINE_STATE_VERSION) return StateRefusal::NewerVersion;
    // No format came before the first.
    if (version < MACHINE_STATE_VERSION) return StateRefusal::Corrupt;
    // A length the format does not have says nothing of how much is missing.
    const uint32_t length = get_u32(in + LENGTH_AT);
    if (length != MACHINE_STATE_BYTES) return StateRefusal::WrongLength;
    if (record.size() < length) return StateRefusal::Truncated;
    if (record.size() > length) return StateRefusal::TooLong;
    if (get_u32(in + CRC_AT) != crc_of(in, CRC_AT)) return StateRefusal::Corrupt;
    if (get_u32(in + ROM_SET_AT) != loaded_rom_set_crc) return StateRefusal::ForeignRomSet;
    if (!holds_possible_values(in)) return StateRefusal::Corrupt;

    Reader reader(in + MACHINE_STATE_HEADER_BYTES);
    visit_body(reader);
    cc_unpack();
    return StateRefusal::None;
}

}  // namespace torvex
