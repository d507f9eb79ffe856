#include "emulator/rewind.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "emulator/machine_state.hpp"

namespace {

// Where one older pass's compressed delta lies in the ring.
struct Delta {
    std::size_t at;
    std::size_t size;
};

// What the module keeps: the newest state in full, and below it, newest
// last, the deltas that rebuild each state from the one after it. The deltas
// lie in one ring of bytes; an index of the same order says where.
struct Rewind {
    bool on = false;
    bool held = false;
    std::size_t budget = 0;
    bool has_newest = false;
    // The newest state was just loaded by a step back that kept it: the
    // machine may still be that state, which is then not kept twice.
    bool newest_loaded = false;
    std::vector<uint8_t> newest;
    std::vector<uint8_t> work;
    std::vector<uint8_t> packed;
    std::unique_ptr<uint8_t[]> ring;
    std::size_t ring_size = 0;
    std::vector<Delta> deltas;  // a circular index: `count` of them from `first`
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t delta_bytes = 0;
};

Rewind kept;

constexpr std::size_t COUNTED_PER_DELTA = sizeof(Delta);

const Delta& delta_at(std::size_t i) { return kept.deltas[(kept.first + i) % kept.deltas.size()]; }

void drop_oldest() {
    kept.delta_bytes -= delta_at(0).size + COUNTED_PER_DELTA;
    kept.first = (kept.first + 1) % kept.deltas.size();
    --kept.count;
}

// Where a delta of SIZE bytes goes: after the newest one, or at the start of
// the ring when the end has no room for it, the oldest passes dropped until
// their bytes are free and the budget holds it.
std::size_t make_room(std::size_t size) {
    for (;;) {
        if (kept.count == 0) return 0;
        const Delta& newest = delta_at(kept.count - 1);
        const std::size_t cursor = newest.at + newest.size;
        const std::size_t oldest = delta_at(0).at;
        const bool within_budget = rewind_bytes() + size + COUNTED_PER_DELTA <= kept.budget;
        if (within_budget) {
            if (oldest < cursor) {
                if (kept.ring_size - cursor >= size) return cursor;
                if (oldest >= size) return 0;
            } else if (oldest - cursor >= size) {
                return cursor;
            }
        }
        drop_oldest();
    }
}

void push_delta(const uint8_t* bytes, std::size_t size) {
    if (kept.count == kept.deltas.size()) {
        // The index grows by doubling, in order from its first entry: only
        // while the buffer fills up.
        std::vector<Delta> grown(std::max<std::size_t>(64, kept.deltas.size() * 2));
        for (std::size_t i = 0; i < kept.count; ++i) grown[i] = delta_at(i);
        kept.deltas.swap(grown);
        kept.first = 0;
    }
    const std::size_t at = make_room(size);
    std::memcpy(kept.ring.get() + at, bytes, size);
    kept.deltas[(kept.first + kept.count) % kept.deltas.size()] = {at, size};
    ++kept.count;
    kept.delta_bytes += size + COUNTED_PER_DELTA;
}

// The delta's compression: one stream of each kind, reset for every pass so
// that nothing is allocated per pass.
struct Codec {
    z_stream deflater{};
    z_stream inflater{};
    bool ready = false;
};

Codec codec;

void codec_start() {
    if (codec.ready) return;
    deflateInit(&codec.deflater, 1);
    inflateInit(&codec.inflater);
    codec.ready = true;
}

void codec_end() {
    if (!codec.ready) return;
    deflateEnd(&codec.deflater);
    inflateEnd(&codec.inflater);
    codec = Codec{};
}

std::size_t compress_delta(const uint8_t* delta, uint8_t* out, std::size_t room) {
    z_stream& z = codec.deflater;
    deflateReset(&z);
    z.next_in = const_cast<uint8_t*>(delta);
    z.avail_in = MACHINE_STATE_BYTES;
    z.next_out = out;
    z.avail_out = static_cast<uInt>(room);
    deflate(&z, Z_FINISH);
    return room - z.avail_out;
}

void expand_delta(const uint8_t* packed, std::size_t size, uint8_t* delta) {
    z_stream& z = codec.inflater;
    inflateReset(&z);
    z.next_in = const_cast<uint8_t*>(packed);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = delta;
    z.avail_out = MACHINE_STATE_BYTES;
    inflate(&z, Z_FINISH);
}

void xor_into(uint8_t* to, const uint8_t* from) {
    for (std::size_t i = 0; i < MACHINE_STATE_BYTES; ++i) to[i] ^= from[i];
}

void start_buffers() {
    if (kept.ring != nullptr) return;
    kept.newest.resize(MACHINE_STATE_BYTES);
    kept.work.resize(MACHINE_STATE_BYTES);
    kept.packed.resize(compressBound(MACHINE_STATE_BYTES));
    kept.ring_size = kept.budget - MACHINE_STATE_BYTES;
    kept.ring = std::make_unique_for_overwrite<uint8_t[]>(kept.ring_size);
    codec_start();
}

}  // namespace

void rewind_reset(bool on, std::size_t budget) {
    codec_end();
    kept = Rewind{};
    kept.on = on && budget >= MACHINE_STATE_BYTES;
    kept.budget = budget;
}

bool rewind_on() { return kept.on; }

void hold_rewind(bool held) { kept.held = held; }

bool rewind_held() { return kept.held; }

void rewind_record() {
    if (!kept.on) return;
    start_buffers();
    save_machine_state(MachineStateBytes(kept.work.data(), MACHINE_STATE_BYTES));
    const bool repeated = kept.newest_loaded && kept.work == kept.newest;
    kept.newest_loaded = false;
    if (repeated) return;
    if (kept.has_newest) {
        // The newest state becomes the delta that rebuilds it from this one.
        xor_into(kept.newest.data(), kept.work.data());
        const std::size_t size = compress_delta(kept.newest.data(), kept.packed.data(), kept.packed.size());
        if (size + COUNTED_PER_DELTA + MACHINE_STATE_BYTES <= kept.budget) {
            push_delta(kept.packed.data(), size);
        } else {
            while (kept.count > 0) drop_oldest();
        }
    }
    kept.newest.swap(kept.work);
    kept.has_newest = true;
}

bool rewind_step_back() {
    if (!kept.has_newest) return false;
    load_machine_state(kept.newest);
    if (kept.count == 0) {
        kept.newest_loaded = true;
        return true;
    }
    const Delta& top = delta_at(kept.count - 1);
    expand_delta(kept.ring.get() + top.at, top.size, kept.work.data());
    xor_into(kept.newest.data(), kept.work.data());
    kept.delta_bytes -= top.size + COUNTED_PER_DELTA;
    --kept.count;
    kept.newest_loaded = false;
    return true;
}

std::size_t rewind_passes() { return kept.has_newest ? kept.count + 1 : 0; }

std::size_t rewind_bytes() { return (kept.has_newest ? MACHINE_STATE_BYTES : 0) + kept.delta_bytes; }
