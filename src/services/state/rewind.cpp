#include "services/state/rewind.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/machine_state.hpp"
#include "services/state/delta_packing.hpp"

namespace torvex {

namespace {

// Where one older pass's compressed delta lies in the ring.
struct Delta {
    uint32_t at;
    uint32_t size;
};

// What the buffer counts for each delta besides its bytes: its entry in the
// index.
constexpr std::size_t DELTA_ENTRY_BYTES = sizeof(Delta);

// The module's state: the newest state in full and, before it, the deltas
// (the XOR of a state and the one after it, compressed) that rebuild each
// older state from the one after it. The deltas lie in one ring of bytes
// that the oldest leave first; the index, itself a circular list, holds
// them oldest first. A delta is mostly zeros: LZ4 packs one of the board
// test into some 330 bytes in a few microseconds, where zlib at its fastest
// takes some 70 for 380 (delta_packing.hpp).
struct Rewind {
    bool on = false;
    bool held = false;
    std::size_t budget = 0;
    bool has_newest = false;
    // A step back that kept the oldest state loaded it: as long as the
    // machine is still that state, recording it again would keep it twice.
    bool newest_loaded = false;
    std::vector<uint8_t> newest;
    std::vector<uint8_t> work;  // the state being recorded, or a delta being expanded
    std::vector<uint8_t> packed;
    std::unique_ptr<uint8_t[]> ring;
    std::size_t ring_size = 0;
    std::vector<Delta> index;
    std::size_t first = 0;  // the oldest delta's place in the index
    std::size_t count = 0;
    std::size_t delta_bytes = 0;  // the deltas' bytes and their index entries
};

Rewind kept;

// The Nth delta kept, the oldest first.
const Delta& delta(std::size_t n) { return kept.index[(kept.first + n) % kept.index.size()]; }

void drop_oldest() {
    kept.delta_bytes -= delta(0).size + DELTA_ENTRY_BYTES;
    kept.first = (kept.first + 1) % kept.index.size();
    --kept.count;
}

void drop_newest_delta() {
    kept.delta_bytes -= delta(kept.count - 1).size + DELTA_ENTRY_BYTES;
    --kept.count;
}

// Where a delta of SIZE bytes goes: right after the newest delta, or at the
// start of the ring when the end has no room; the oldest passes are dropped
// until the bytes there are free and the budget holds the delta.
std::size_t make_room(std::size_t size) {
    for (; kept.count > 0; drop_oldest()) {
        if (rewind_bytes() + size + DELTA_ENTRY_BYTES > kept.budget) continue;
        const std::size_t end = delta(kept.count - 1).at + delta(kept.count - 1).size;
        const std::size_t oldest = delta(0).at;
        if (oldest < end) {
            // The deltas lie in one piece: free bytes after it and before it.
            if (kept.ring_size - end >= size) return end;
            if (oldest >= size) return 0;
        } else if (oldest - end >= size) {
            return end;
        }
    }
    return 0;
}

void grow_index_when_full() {
    if (kept.count < kept.index.size()) return;
    // By doubling, and only while the buffer fills up: none in the steady state.
    std::vector<Delta> grown(std::max<std::size_t>(1024, 2 * kept.index.size()));
    for (std::size_t i = 0; i < kept.count; ++i) grown[i] = delta(i);
    kept.index.swap(grown);
    kept.first = 0;
}

void push_delta(const uint8_t* bytes, std::size_t size) {
    grow_index_when_full();
    const std::size_t at = make_room(size);
    std::copy_n(bytes, size, kept.ring.get() + at);
    kept.index[(kept.first + kept.count) % kept.index.size()] = {static_cast<uint32_t>(at),
                                                                 static_cast<uint32_t>(size)};
    ++kept.count;
    kept.delta_bytes += size + DELTA_ENTRY_BYTES;
}

// Through plain pointers: a store through the vector itself might change
// its own pointer, as far as the compiler knows, and the loop would not be
// vectorised.
void xor_into(std::vector<uint8_t>& to, const std::vector<uint8_t>& from) {
    uint8_t* const out = to.data();
    const uint8_t* const in = from.data();
    for (std::size_t i = 0; i < MACHINE_STATE_BYTES; ++i) out[i] ^= in[i];
}

// The buffers are made at the first pass kept, so that a run that never
// records allocates nothing; the ring's pages are touched only as it fills.
void make_buffers() {
    if (kept.ring != nullptr) return;
    kept.newest.resize(MACHINE_STATE_BYTES);
    kept.work.resize(MACHINE_STATE_BYTES);
    kept.packed.resize(delta_packed_bound(MACHINE_STATE_BYTES));
    kept.ring_size = kept.budget - MACHINE_STATE_BYTES;
    // Left uninitialised, as make_unique_for_overwrite would (which the web
    // build's C++ library lacks).
    kept.ring.reset(new uint8_t[kept.ring_size]);
}

}  // namespace

void rewind_reset(bool on, std::size_t budget) {
    kept = Rewind{};
    // The ring's places are 32-bit; a budget without room for one state
    // keeps nothing.
    kept.budget = std::min<std::size_t>(budget, UINT32_MAX);
    kept.on = on && kept.budget >= MACHINE_STATE_BYTES;
}

bool rewind_on() { return kept.on; }

void hold_rewind(bool held) { kept.held = held; }

bool rewind_held() { return kept.held; }

void rewind_record() {
    if (!kept.on) return;
    make_buffers();
    save_machine_state(MachineStateBytes(kept.work.data(), MACHINE_STATE_BYTES));
    const bool repeated = kept.newest_loaded && kept.work == kept.newest;
    kept.newest_loaded = false;
    if (repeated) return;
    if (kept.has_newest) {
        // The newest state becomes the delta that rebuilds it from this one.
        xor_into(kept.newest, kept.work);
        const std::size_t bytes = pack_delta(kept.newest.data(), MACHINE_STATE_BYTES, kept.packed.data());
        if (MACHINE_STATE_BYTES + bytes + DELTA_ENTRY_BYTES <= kept.budget) {
            push_delta(kept.packed.data(), bytes);
        } else {
            while (kept.count > 0) drop_oldest();
        }
    }
    kept.newest.swap(kept.work);
    kept.has_newest = true;
}

bool rewind_step_back() {
    if (!kept.has_newest) return false;
    // The load checks the state's CRC: a state rebuilt wrong is refused.
    const bool loaded = load_machine_state(kept.newest) == StateRefusal::None;
    kept.newest_loaded = kept.count == 0;
    if (kept.count == 0) return loaded;
    const Delta& top = delta(kept.count - 1);
    unpack_delta(kept.ring.get() + top.at, top.size, kept.work.data(), MACHINE_STATE_BYTES);
    xor_into(kept.newest, kept.work);
    drop_newest_delta();
    return loaded;
}

std::size_t rewind_passes() { return kept.has_newest ? kept.count + 1 : 0; }

std::size_t rewind_bytes() { return (kept.has_newest ? MACHINE_STATE_BYTES : 0) + kept.delta_bytes; }

}  // namespace torvex
