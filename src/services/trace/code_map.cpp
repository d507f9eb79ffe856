#include "services/trace/code_map.hpp"

#include <filesystem>
#include <span>

#include "common/read_file.hpp"
#include "common/replace_file.hpp"
#include "cpu/flags.hpp"
#include "cpu/observers.hpp"
#include "cpu/state.hpp"
#include "machine/frame_loop.hpp"
#include "services/debugger/accesses.hpp"
#include "services/disasm/disassembler.hpp"

namespace torvex {

namespace trace {

namespace {

CodeMap map{};
bool running = false;
// Whether the pass that starts may start with the interrupt entry, and the
// stack pointer before it, until the pass's first instruction shows whether
// it did: S is then the entry's twelve pushes lower.
constexpr uint16_t ENTRY_BYTES = 12;
bool entry_possible = false;
uint16_t entry_stack = 0;

// A page prefix is an opcode byte as the instruction's own opcode is.
bool is_page_prefix(uint8_t byte) { return byte == 0x10 || byte == 0x11; }

// Bytes past $FFFF (the guard byte a word at $FFFF reaches) are no address.
void mark_accesses(const debugger::Accesses& accesses) {
    for (std::size_t i = 0; i < accesses.count; ++i) {
        const debugger::Access& access = accesses.list[i];
        // The bank hook's copy fills the window with ROM, not the program.
        if (access.source == debugger::AccessSource::BankCopy) continue;
        const uint8_t bit = access.kind == debugger::AccessKind::Read ? MAP_READ : MAP_WRITTEN;
        for (uint32_t at = access.start; at < access.start + access.length && at < CODE_MAP_SIZE; ++at) map[at] |= bit;
    }
}

void instruction_started(uint16_t address) {
    if (entry_possible) {
        entry_possible = false;
        if (cpu.s.v == static_cast<uint16_t>(entry_stack - ENTRY_BYTES))
            mark_accesses(debugger::interrupt_entry_accesses(entry_stack));
    }
    const disasm::Instruction instruction =
        disasm::disassemble(std::span<const uint8_t>(mem, MEMORY_IMAGE_SIZE), address);
    const int opcode_bytes = is_page_prefix(mem[address]) && instruction.length > 1 ? 2 : 1;
    for (int i = 0; i < instruction.length; ++i) {
        map[static_cast<uint16_t>(address + i)] |= i < opcode_bytes ? MAP_OPCODE : MAP_OPERAND;
    }
    mark_accesses(debugger::accesses_of(address));
}

// A pass that runs starts with the interrupt entry when the IRQ is not masked.
void pass_starting() {
    entry_possible = !paused && (cpu.cc.v & CC_I) == 0;
    entry_stack = cpu.s.v;
}

constexpr CpuObserver OBSERVER{
    .look = nullptr,
    .started = instruction_started,
    .fatal_seen = nullptr,
    .fatal_taken = nullptr,
    .run_ended = nullptr,
    .between_runs = nullptr,
    .run_starting = pass_starting,
    .alone = observed_alone<nullptr, instruction_started>,
};

// The map of the file at PATH into FOUND.
MapFile read_map_file(const std::string& path, CodeMap& found) {
    std::string contents;
    switch (read_bounded_file(path, CODE_MAP_SIZE, contents)) {
        case BoundedRead::Read: break;
        case BoundedRead::Unreadable: return MapFile::Unreadable;
        case BoundedRead::TooLarge: return MapFile::NotAMap;
    }
    if (contents.size() != CODE_MAP_SIZE) return MapFile::NotAMap;
    for (std::size_t i = 0; i < CODE_MAP_SIZE; ++i) found[i] = static_cast<uint8_t>(contents[i]);
    return MapFile::Done;
}

void merge(CodeMap& into, const CodeMap& from) {
    for (std::size_t i = 0; i < CODE_MAP_SIZE; ++i) into[i] |= from[i];
}

}  // namespace

void start_code_map() {
    if (running) return;
    running = true;
    entry_possible = false;
    attach_observer(OBSERVER);
    watch_instructions(OBSERVER, true);
}

void stop_code_map() {
    if (!running) return;
    running = false;
    detach_observer(OBSERVER);
}

bool code_map_running() { return running; }

const CodeMap& code_map() { return map; }

void reset_code_map() { map.fill(0); }

MapFile load_code_map(const std::string& path) {
    CodeMap found{};
    const MapFile read = read_map_file(path, found);
    if (read == MapFile::Done) merge(map, found);
    return read;
}

MapFile save_code_map(const std::string& path) {
    CodeMap merged{};
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        const MapFile read = read_map_file(path, merged);
        if (read != MapFile::Done) return read;
    }
    merge(merged, map);
    return replace_file(path, merged.data(), merged.size()) ? MapFile::Done : MapFile::Unwritable;
}

}  // namespace trace

}  // namespace torvex
