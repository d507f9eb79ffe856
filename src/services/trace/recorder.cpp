#include "services/trace/recorder.hpp"

#include <cstdio>
#include <span>

#include "common/replace_file.hpp"
#include "cpu/flags.hpp"
#include "machine/bank.hpp"
#include "services/disasm/disassembler.hpp"

namespace torvex {

namespace trace {

namespace {

// In place, under its name, once the trace is complete.
StreamedFile output;
std::FILE* file = nullptr;
long pass = 0;
// The stack pointer as the pass was about to start: cpu_irq, which alone
// runs before the pass's first instruction, moves it when it takes the IRQ.
uint16_t stack_before_pass = 0;
bool pass_fresh = false;
bool bank_known = false;
uint32_t bank_seen = NO_BANK;
// The columns of a line before the registers.
using LineStart = char[96];

// The pass, address, bytes and text of the instruction that runs now.
LineStart pending;
bool has_pending = false;

void write_registers() {
    std::fprintf(file, "A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X DP=%02X CC=%02X\n", cpu.a.v, cpu.b.v, cpu.x.v,
                 cpu.y.v, cpu.u.v, cpu.s.v, cpu.dp.v, current_cc());
}

void line_start(LineStart& line, const char* where, const char* bytes, const char* text) {
    std::snprintf(line, sizeof line, "%6ld %-4s  %-14s %-24s ", pass, where, bytes, text);
}

// Nothing is noted before the first traced pass: a run that ends before it
// leaves the trace empty.
void note_bank() {
    if (!bank_known || current_bank == bank_seen) return;
    if (bank_seen == NO_BANK) std::fprintf(file, "%6ld BANK  none -> %u\n", pass, current_bank);
    else std::fprintf(file, "%6ld BANK  %u -> %u\n", pass, bank_seen, current_bank);
    bank_seen = current_bank;
}

}  // namespace

bool open_trace(const char* path) {
    bank_known = false;
    has_pending = false;
    if (!open_streamed_file(path, output)) return false;
    file = output.file;
    return true;
}

void begin_pass(long number) {
    pass = number;
    stack_before_pass = cpu.s.v;
    pass_fresh = true;
    // Switches before the first traced pass are not part of the trace.
    if (!bank_known) bank_seen = current_bank;
    bank_known = true;
}

void complete_pending() {
    if (file == nullptr) return;
    if (has_pending) {
        std::fputs(pending, file);
        write_registers();
        has_pending = false;
    }
    note_bank();
}

void instruction_started(uint16_t address) {
    if (file == nullptr) return;
    complete_pending();
    if (pass_fresh) {
        pass_fresh = false;
        if (cpu.s.v != stack_before_pass) {
            char vector[12];
            std::snprintf(vector, sizeof vector, "-> %04X", cpu.pc.v);
            LineStart line;
            line_start(line, "IRQ", vector, "");
            std::fputs(line, file);
            write_registers();
        }
    }
    const disasm::Instruction instruction = disasm::disassemble(std::span<const uint8_t>(mem, MEMORY_IMAGE_SIZE), address);
    char where[8];
    std::snprintf(where, sizeof where, "%04X", address);
    char bytes[3 * disasm::MAX_INSTRUCTION_BYTES] = "";
    for (uint8_t i = 0; i < instruction.length; ++i) {
        std::snprintf(bytes + 3 * i, sizeof bytes - 3 * i, "%02X%s", instruction.bytes[i], i + 1 < instruction.length ? " " : "");
    }
    line_start(pending, where, bytes, instruction.text.c_str());
    has_pending = true;
}

void flush_trace() {
    if (file == nullptr) return;
    complete_pending();
    std::fflush(file);
}

bool close_trace() {
    if (file == nullptr) return true;
    complete_pending();
    file = nullptr;
    return close_streamed_file(output);
}

}  // namespace trace

}  // namespace torvex
