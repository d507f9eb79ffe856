// Loading a whole machine state from hostile records: a good record of a
// machine with every byte known, cut or grown to any length, with bytes
// changed anywhere, and sealed again with a matching CRC or not. Besides
// the sanitizers, the load is held to what it promises: a refused record
// changes nothing of the machine; a loaded one saves again as the very same
// bytes, and a pass of the frame loop runs from it.
//
// Input: a byte of flags (bit 0: seal the CRC again after the changes), the
// record's new length (three bytes), then changes of four bytes each: where
// (three bytes, taken modulo the length) and a byte XORed in there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "core/machine_state.hpp"
#include "cpu/cpu.hpp"
#include "fuzz_input.hpp"
#include "machine/frame_loop.hpp"

namespace fuzz {
namespace {

using namespace torvex;

constexpr uint32_t LONGEST_RECORD = MACHINE_STATE_BYTES + 64;

std::vector<uint8_t> saved() {
    std::vector<uint8_t> record(MACHINE_STATE_BYTES);
    save_machine_state(MachineStateBytes(record.data(), MACHINE_STATE_BYTES));
    return record;
}

// A machine whose every byte and register says something.
void set_up_machine() {
    for (uint32_t a = 0; a < MEMORY_IMAGE_SIZE; ++a) mem[a] = static_cast<uint8_t>(a * 7 + (a >> 9));
    cpu.a.v = 0x12, cpu.b.v = 0x34, cpu.dp.v = 0x56, cpu.cc.v = 0xD5;
    cpu.x.v = 0x789A, cpu.y.v = 0xBCDE, cpu.u.v = 0xF012, cpu.s.v = 0x3456, cpu.pc.v = 0x8000;
    frame_loop_reset();
}

void seal(std::vector<uint8_t>& record) {
    if (record.size() < 4) return;
    const std::size_t at = record.size() - 4;
    const uLong crc = crc32_z(crc32_z(0, nullptr, 0), record.data(), at);
    for (int i = 0; i < 4; ++i) record[at + i] = static_cast<uint8_t>(crc >> 8 * i);
}

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz_machine_state: %s\n", what);
    std::abort();
}

void draw_nothing() {}
void show_nothing(const char*) {}
bool poll_nothing() { return true; }

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace fuzz;
    cpu_init();
    cpu_stop_routine = [](uint8_t, const CpuState&) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fuzz;
    Input input{data, size};
    const uint8_t flags = take_byte(input);
    const uint32_t length = take_number(input, LONGEST_RECORD);

    set_up_machine();
    std::vector<uint8_t> record = saved();
    record.resize(length, 0);
    while (!record.empty() && input.at < input.size) {
        const uint32_t at = take_number(input, LONGEST_RECORD) % record.size();
        record[at] ^= take_byte(input);
    }
    if ((flags & 1) != 0) seal(record);

    const std::vector<uint8_t> before = saved();
    if (load_machine_state(record) != StateRefusal::None) {
        if (saved() != before) broken("a refused record changed the machine");
        return 0;
    }
    if (saved() != record) broken("a loaded record does not save as the same bytes");
    fatal_stop = FatalStop{};
    frame_pass(FrameLoopIo{draw_nothing, show_nothing, poll_nothing});
    return 0;
}
