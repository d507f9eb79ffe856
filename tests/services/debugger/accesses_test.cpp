// The accesses the debugger works out before an instruction runs, checked
// against the interpreter running it, both ways: every byte the instruction
// changes is a predicted write, and every predicted write is made; no byte
// outside the predicted reads changes what the instruction does, and every
// predicted read does. Every opcode of the three pages is run from random
// states; the stacking ones with every mask, an indexed one of each kind of
// operation with every postbyte and the others with a sample of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"
#include "cpu/opcodes.hpp"
#include "cpu/postbytes.hpp"
#include "machine/bank.hpp"
#include "services/debugger/accesses.hpp"
#include "services/disasm/disassembler.hpp"

namespace debugger_accesses_test {
namespace {

using namespace torvex;

using debugger::Access;
using debugger::AccessKind;
using debugger::Accesses;
using Bytes = std::bitset<MEMORY_IMAGE_SIZE>;
using Image = std::vector<uint8_t>;

// A fast generator: the trials fill whole memory images.
struct Random {
    uint64_t state;
    uint64_t operator()() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

void fill(std::span<uint8_t> memory, Random& random) {
    for (std::size_t i = 0; i + 8 <= memory.size(); i += 8) {
        const uint64_t word = random();
        std::memcpy(&memory[i], &word, 8);
    }
    memory.back() = static_cast<uint8_t>(random());
}

struct Registers {
    std::array<uint16_t, 5> words{};  // X Y U S PC
    std::array<uint8_t, 4> bytes{};   // A B DP CC
    uint32_t bank = NO_BANK;
    bool operator==(const Registers&) const = default;
};

Registers registers_now() {
    cc_pack();
    return {{cpu.x.v, cpu.y.v, cpu.u.v, cpu.s.v, cpu.pc.v}, {cpu.a.v, cpu.b.v, cpu.dp.v, cpu.cc.v}, current_bank};
}

void put_registers(const Registers& r) {
    cpu.x.v = r.words[0];
    cpu.y.v = r.words[1];
    cpu.u.v = r.words[2];
    cpu.s.v = r.words[3];
    cpu.pc.v = r.words[4];
    cpu.a.v = r.bytes[0];
    cpu.b.v = r.bytes[1];
    cpu.dp.v = r.bytes[2];
    cpu.cc.v = r.bytes[3];
    cc_unpack();
    current_bank = r.bank;
}

// Each byte of the accesses of KIND, once for every access that reaches it.
template <typename Visit>
void each_byte(const Accesses& accesses, AccessKind kind, Visit visit) {
    for (std::size_t i = 0; i < accesses.count; ++i) {
        const Access& a = accesses.list[i];
        if (a.kind != kind) continue;
        for (uint32_t at = a.start; at < a.start + a.length; ++at) visit(at);
    }
}

// Where the memory image differs from IMAGE.
std::vector<uint32_t> changed_from(const Image& image) {
    std::vector<uint32_t> found;
    auto [a, b] = std::mismatch(mem, mem + MEMORY_IMAGE_SIZE, image.begin());
    while (a != mem + MEMORY_IMAGE_SIZE) {
        found.push_back(static_cast<uint32_t>(a - mem));
        std::tie(a, b) = std::mismatch(a + 1, mem + MEMORY_IMAGE_SIZE, b + 1);
    }
    return found;
}

// What an instruction did: the registers after it and the bytes it wrote.
struct Outcome {
    Registers registers;
    std::vector<uint8_t> written;
    bool operator==(const Outcome&) const = default;
};

// Twelve banks of their own, so that a store to the bank register copies.
std::array<std::array<uint8_t, BANK_SIZE>, BANK_COUNT> banks;

struct Instruction {
    std::vector<uint8_t> opening;  // the prefix, the opcode and a postbyte
    bool to_bank_register;         // a store whose operand is the bank register
};

// Postbytes of every form: offsets of 5, 8 and 16 bits, accumulators, D,
// increments, decrements and PC, each with and without the indirection.
constexpr uint8_t SAMPLE_POSTBYTES[] = {0x1F, 0x84, 0x94, 0x88, 0xB9, 0xA5, 0xCB, 0xE1, 0xF3, 0x82, 0x8C, 0x9D, 0x96};

bool is_stacking(Kind kind) {
    return kind == Kind::Pshs || kind == Kind::Puls || kind == Kind::Pshu || kind == Kind::Pulu;
}

// Every instruction the interpreter has a routine for, as far as its
// postbyte goes.
std::vector<Instruction> instructions() {
    std::vector<Instruction> all;
    std::set<Kind> swept;
    for (const int page : {0, 2, 3}) {
        for (int op = 0; op < 256; ++op) {
            const OpInfo info = describe(page, static_cast<uint8_t>(op));
            if (info.kind == Kind::None || info.kind == Kind::Page2 || info.kind == Kind::Page3) continue;
            std::vector<uint8_t> opening;
            if (page != 0) opening.push_back(page == 2 ? 0x10 : 0x11);
            opening.push_back(static_cast<uint8_t>(op));
            const bool every = is_stacking(info.kind) || (info.mode == Mode::Indexed && swept.insert(info.kind).second);
            std::vector<uint8_t> postbytes;
            if (every) {
                for (int postbyte = 0; postbyte < 256; ++postbyte) postbytes.push_back(static_cast<uint8_t>(postbyte));
            } else if (info.mode == Mode::Indexed) {
                postbytes.assign(std::begin(SAMPLE_POSTBYTES), std::end(SAMPLE_POSTBYTES));
            }
            for (const uint8_t pb : postbytes) {
                if (info.mode == Mode::Indexed ? !ea_implemented(pb) : !stack_mask_implemented(info.kind, pb)) continue;
                std::vector<uint8_t> with = opening;
                with.push_back(pb);
                all.push_back(Instruction{with, false});
                // Through ,X: X is set to the bank register.
                if (info.kind == Kind::St8 && pb == 0x84) all.push_back(Instruction{with, true});
            }
            if (postbytes.empty()) {
                all.push_back(Instruction{opening, false});
                if (info.kind == Kind::St8 && info.mode != Mode::Immediate) all.push_back(Instruction{opening, true});
            }
        }
    }
    return all;
}

struct Predicted {
    Accesses accesses;
    Bytes reads;
    Bytes writes;
};

Predicted predicted_at(uint16_t pc) {
    Predicted p{debugger::accesses_of(pc), {}, {}};
    each_byte(p.accesses, AccessKind::Read, [&](uint32_t at) { p.reads.set(at); });
    each_byte(p.accesses, AccessKind::Write, [&](uint32_t at) { p.writes.set(at); });
    return p;
}

// A byte both read and written is the operand of a read-modify-write: a read
// and a write of that one byte. Any other overlap (a pointer that points at
// itself, an access to the instruction's own bytes) makes the trial unfit.
bool fit(const Predicted& p, const Bytes& fetched) {
    if ((p.reads & fetched).any() || (p.writes & fetched).any()) return false;
    const Bytes both = p.reads & p.writes;
    for (std::size_t i = 0; i < p.accesses.count; ++i) {
        const Access& a = p.accesses.list[i];
        if (a.length == 1 && both[a.start]) continue;
        for (uint32_t at = a.start; at < a.start + a.length; ++at) {
            if (both[at]) return false;
        }
    }
    return true;
}

// A random machine with the instruction at PC, in IMAGE and REGISTERS.
void random_start(const Instruction& instruction, Random& random, Image& image, Registers& registers) {
    fill(image, random);
    for (uint16_t& word : registers.words) word = static_cast<uint16_t>(random());
    for (uint8_t& byte : registers.bytes) byte = static_cast<uint8_t>(random());
    registers.bank = random() % 2 == 0 ? NO_BANK : static_cast<uint32_t>(random() % BANK_COUNT);
    const uint16_t pc = registers.words[4];
    const std::size_t length = instruction.opening.size();
    for (std::size_t i = 0; i < length; ++i) image[static_cast<uint16_t>(pc + i)] = instruction.opening[i];
    if (instruction.to_bank_register) {
        // Direct, extended and ,X all reach 0x7000; the value stored is a
        // bank number or one past them.
        const bool direct = instruction.opening.back() == 0x97 || instruction.opening.back() == 0xD7;
        registers.words[0] = static_cast<uint16_t>(BANK_REGISTER);
        registers.bytes[2] = static_cast<uint8_t>(BANK_REGISTER >> 8);
        image[static_cast<uint16_t>(pc + length)] = direct ? 0x00 : static_cast<uint8_t>(BANK_REGISTER >> 8);
        image[static_cast<uint16_t>(pc + length + 1)] = 0x00;
        registers.bytes[0] = static_cast<uint8_t>(random() % (BANK_COUNT + 2));
        registers.bytes[1] = static_cast<uint8_t>(random() % (BANK_COUNT + 2));
    }
}

std::string named(const Instruction& instruction, const Registers& start) {
    char text[64] = "instruction";
    std::size_t used = std::strlen(text);
    for (const uint8_t byte : instruction.opening) used += std::snprintf(text + used, sizeof text - used, " %02X", byte);
    std::snprintf(text + used, sizeof text - used, " at PC %04X S %04X", start.words[4], start.words[3]);
    return text;
}

// One trial: the machine starts as IMAGE and START say, in mem.
class Trial {
public:
    Trial(const Image& image, const Registers& start, const Predicted& predicted)
        : image(image), start(start), p(predicted) {}

    // Runs the instruction from the machine in mem and the start's registers,
    // then puts back the bytes it wrote.
    Outcome run() {
        put_registers(start);
        cpu_execute(1);
        Outcome outcome{registers_now(), {}};
        each_byte(p.accesses, AccessKind::Write, [&](uint32_t at) {
            outcome.written.push_back(mem[at]);
            mem[at] = image[at];
        });
        return outcome;
    }

    // The bytes the instruction changed besides the predicted writes, which
    // it leaves as they were.
    std::vector<uint32_t> unpredicted_writes() {
        put_registers(start);
        cpu_execute(1);
        std::vector<uint32_t> found;
        for (const uint32_t at : changed_from(image)) {
            if (!p.writes[at]) found.push_back(at);
            mem[at] = image[at];
        }
        return found;
    }

    const Image& image;
    const Registers& start;
    const Predicted& p;
};

class AccessesOfEveryInstruction : public ::testing::Test {
protected:
    void SetUp() override {
        cpu_init();
        bank_reset();
        Random random{7};
        for (std::size_t b = 0; b < BANK_COUNT; ++b) {
            fill(banks[b], random);
            bank_table[b] = banks[b].data();
        }
    }
    void TearDown() override { bank_reset(); }
};

constexpr int TRIALS = 3;
constexpr uint8_t OTHER = 0x55;
// Tries of other values for a read's bytes before it is found not to matter.
constexpr int READ_TRIES = 16;

TEST_F(AccessesOfEveryInstruction, AreTheAccessesTheInterpreterMakes) {
    Random random{2026};
    Image image(MEMORY_IMAGE_SIZE);
    Registers start;
    const std::vector<Instruction> all = instructions();
    int fit_trials = 0;
    for (const Instruction& instruction : all) {
        // Whether other values of the read with this index changed the
        // outcome in some trial.
        std::map<std::size_t, bool> read_mattered;
        for (int trial = 0; trial < TRIALS; ++trial) {
            random_start(instruction, random, image, start);
            std::copy(image.begin(), image.end(), mem);
            put_registers(start);
            const disasm::Instruction read =
                disasm::disassemble(std::span<const uint8_t>(mem, MEMORY_IMAGE_SIZE), start.words[4]);
            Bytes fetched;
            for (uint8_t i = 0; i < read.length; ++i) fetched.set(static_cast<uint16_t>(start.words[4] + i));
            const Predicted p = predicted_at(start.words[4]);
            if (!fit(p, fetched)) continue;
            ++fit_trials;
            Trial t(image, start, p);
            ASSERT_EQ(t.unpredicted_writes(), std::vector<uint32_t>{}) << named(instruction, start);
            const Outcome ran = t.run();
            // From other values of the predicted writes as well: a byte written
            // changes in one of the two runs. No shift, rotation or negation
            // leaves both a byte and the byte ^ 0x55 as they were.
            each_byte(p.accesses, AccessKind::Write, [&](uint32_t at) { mem[at] = image[at] ^ OTHER; });
            put_registers(start);
            cpu_execute(1);
            std::size_t w = 0;
            each_byte(p.accesses, AccessKind::Write, [&](uint32_t at) {
                EXPECT_TRUE(ran.written[w++] != image[at] || mem[at] != (image[at] ^ OTHER))
                    << named(instruction, start) << ": never wrote " << at;
            });
            std::copy(image.begin(), image.end(), mem);
            // Everything but the predicted reads and the instruction itself
            // made new: the outcome must not change.
            if (trial == 0) {
                fill(std::span<uint8_t>(mem, MEMORY_IMAGE_SIZE), random);
                for (uint32_t at = 0; at < MEMORY_IMAGE_SIZE; ++at) {
                    if (p.reads[at] || fetched[at]) mem[at] = image[at];
                }
                EXPECT_EQ(t.run(), ran) << named(instruction, start) << ": read a byte outside the predicted reads";
                std::copy(image.begin(), image.end(), mem);
            }
            for (std::size_t r = 0; r < p.accesses.count; ++r) {
                const Access& a = p.accesses.list[r];
                if (a.kind != AccessKind::Read || read_mattered[r]) continue;
                for (int attempt = 0; attempt < READ_TRIES && !read_mattered[r]; ++attempt) {
                    for (uint32_t at = a.start; at < a.start + a.length; ++at) mem[at] = static_cast<uint8_t>(random());
                    read_mattered[r] = !(t.run() == ran);
                    for (uint32_t at = a.start; at < a.start + a.length; ++at) mem[at] = image[at];
                }
            }
        }
        for (const auto& [index, mattered] : read_mattered)
            EXPECT_TRUE(mattered) << named(instruction, start) << ": read " << index << " never mattered";
    }
    // Collisions with the instruction's own bytes are rare.
    EXPECT_GT(fit_trials, static_cast<int>(all.size()) * TRIALS * 9 / 10);
}

TEST_F(AccessesOfEveryInstruction, TheInterruptEntryWritesTheTwelveBytesBelowS) {
    Random random{12};
    Image image(MEMORY_IMAGE_SIZE);
    for (const uint16_t stack : {uint16_t{0x1000}, uint16_t{0}, uint16_t{1}, uint16_t{11}, uint16_t{12},
                                 uint16_t{0xFFFF}, uint16_t{0x8005}}) {
        Registers start;
        random_start(Instruction{{0x12}, false}, random, image, start);
        start.words[3] = stack;
        start.bytes[3] &= static_cast<uint8_t>(~CC_I);
        Bytes writes;
        const Accesses entry = debugger::interrupt_entry_accesses(stack);
        each_byte(entry, AccessKind::Write, [&](uint32_t at) { writes.set(at); });
        EXPECT_EQ(writes.count(), 12u) << stack;
        // From the bytes as they are and from others: a byte written changes
        // in one of the two.
        Bytes changed;
        for (const bool others : {false, true}) {
            Image from = image;
            for (uint32_t at = 0; at < MEMORY_IMAGE_SIZE; ++at) {
                if (others && writes[at]) from[at] ^= OTHER;
            }
            std::copy(from.begin(), from.end(), mem);
            put_registers(start);
            ASSERT_TRUE(cpu_irq());
            for (std::size_t i = 0; i < MEMORY_IMAGE_SIZE; ++i) changed[i] = changed[i] || mem[i] != from[i];
        }
        EXPECT_EQ(changed, writes) << "S " << stack;
    }
}

}  // namespace
}  // namespace debugger_accesses_test
