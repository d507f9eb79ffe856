/*
 * Turns one line of text into a before-and-after machine state, then replays it on the interpreter
 * and lists what came out differently. Parsing fills the initial view until a ">" word and the
 * final view after it. Running loads the initial view into the global cpu and mem, executes once,
 * and compares registers and the whole memory image with the final view. Because that state is
 * global, each run overwrites the machine left by the one before, and two runs must not overlap.
 */
#include "vector_case.hpp"

#include <array>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"

namespace {

using namespace torvex;

// The value every byte outside a case's list starts with.
constexpr uint8_t FILLER = 0x00;

// At most four characters are taken, so a word such as "8000" fits and strtoul cannot overflow. A
// leftover character, as in "12G", fails the end check, and "100" fails against a max of 0xFF.
bool parse_hex(const std::string& text, unsigned max, unsigned& value) {
    if (text.empty() || text.size() > 4) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0' || v > max) return false;
    value = static_cast<unsigned>(v);
    return true;
}

// "8000:96,8001:12" adds two pairs in order. An empty list adds none and still succeeds, while an
// item without a colon fails.
bool parse_bytes(const std::string& list, MachineView& view) {
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        const auto colon = item.find(':');
        unsigned address = 0, value = 0;
        if (colon == std::string::npos || !parse_hex(item.substr(0, colon), 0xFFFF, address) ||
            !parse_hex(item.substr(colon + 1), 0xFF, value)) {
            return false;
        }
        view.bytes.emplace_back(static_cast<uint16_t>(address), static_cast<uint8_t>(value));
    }
    return true;
}

bool parse_field(const std::string& field, MachineView& view) {
    const auto equals = field.find('=');
    if (equals == std::string::npos) return false;
    const std::string name = field.substr(0, equals), text = field.substr(equals + 1);
    if (name == "m") return parse_bytes(text, view);
    // Exactly one of the two pointers is set in each entry, and which one decides both the limit
    // and the width of the store.
    struct Register {
        const char* name;
        uint16_t* wide;
        uint8_t* narrow;
    };
    const Register registers[] = {{"pc", &view.pc, nullptr}, {"x", &view.x, nullptr}, {"y", &view.y, nullptr},
                                  {"u", &view.u, nullptr},   {"s", &view.s, nullptr}, {"a", nullptr, &view.a},
                                  {"b", nullptr, &view.b},   {"dp", nullptr, &view.dp}, {"cc", nullptr, &view.cc}};
    for (const Register& r : registers) {
        if (name != r.name) continue;
        unsigned value = 0;
        if (!parse_hex(text, r.wide ? 0xFFFF : 0xFF, value)) return false;
        if (r.wide) *r.wide = static_cast<uint16_t>(value);
        else *r.narrow = static_cast<uint8_t>(value);
        return true;
    }
    return false;
}

std::string hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

void compare(std::vector<std::string>& out, const char* name, unsigned got, unsigned want, int digits) {
    if (got != want) out.push_back(std::string(name) + " got " + hex(got, digits) + " want " + hex(want, digits));
}

// The stop routine is a plain function pointer that carries no context, so the result travels
// through this flag.
bool stopped = false;
void note_stop(uint8_t, const CpuState&) { stopped = true; }

}  // namespace

bool parse_vector_case(const std::string& line, VectorCase& out, std::string& error) {
    // Starting afresh drops the bytes of an earlier parse, and a register the line leaves out
    // counts as zero, in the final view too.
    out = VectorCase{};
    std::stringstream words(line);
    std::string word;
    if (!(words >> out.op)) {
        error = "empty line";
        return false;
    }
    MachineView* view = &out.initial;
    bool arrow = false, mask = false;
    while (words >> word) {
        if (word == ">") {
            if (arrow) break;
            arrow = true;
            view = &out.final;
        } else if (word.rfind("ccmask=", 0) == 0) {
            unsigned value = 0;
            if (!parse_hex(word.substr(7), 0xFF, value)) break;
            out.cc_mask = static_cast<uint8_t>(value);
            mask = true;
        } else if (!parse_field(word, *view)) {
            error = "bad field '" + word + "'";
            return false;
        }
    }
    if (!arrow || !mask) {
        error = "expected '<op> <initial> > <final> ccmask=HH'";
        return false;
    }
    return true;
}

std::vector<std::string> run_vector_case(const VectorCase& c) {
    // Only the final list fills this image, so a byte the instruction leaves alone must be listed
    // on both sides: 96 at 8000 given only initially is reported as "m[8000] got 96 want 00".
    static std::array<uint8_t, MEMORY_IMAGE_SIZE> expected;
    std::memset(mem, FILLER, MEMORY_IMAGE_SIZE);
    expected.fill(FILLER);
    for (const auto& [address, value] : c.initial.bytes) mem[address] = value;
    for (const auto& [address, value] : c.final.bytes) expected[address] = value;

    cpu.pc.v = c.initial.pc;
    cpu.x.v = c.initial.x;
    cpu.y.v = c.initial.y;
    cpu.u.v = c.initial.u;
    cpu.s.v = c.initial.s;
    cpu.a.v = c.initial.a;
    cpu.b.v = c.initial.b;
    cpu.dp.v = c.initial.dp;
    cpu.cc.v = c.initial.cc;
    cc_unpack();

    std::vector<std::string> differences;
    stopped = false;
    const CpuStopRoutine previous = cpu_stop_routine;
    cpu_stop_routine = note_stop;
    if (c.op == "IRQ") cpu_irq();
    else cpu_execute(1);
    cpu_stop_routine = previous;
    if (stopped) {
        differences.push_back("stopped as an illegal instruction");
    }

    cc_pack();
    compare(differences, "pc", cpu.pc.v, c.final.pc, 4);
    compare(differences, "a", cpu.a.v, c.final.a, 2);
    compare(differences, "b", cpu.b.v, c.final.b, 2);
    compare(differences, "dp", cpu.dp.v, c.final.dp, 2);
    // Masking both sides leaves out the flags the case does not define: with mask FE, 51 and 50
    // compare equal.
    compare(differences, "cc", cpu.cc.v & c.cc_mask, c.final.cc & c.cc_mask, 2);
    compare(differences, "x", cpu.x.v, c.final.x, 4);
    compare(differences, "y", cpu.y.v, c.final.y, 4);
    compare(differences, "u", cpu.u.v, c.final.u, 4);
    compare(differences, "s", cpu.s.v, c.final.s, 4);
    if (std::memcmp(mem, expected.data(), MEMORY_IMAGE_SIZE) != 0) {
        for (uint32_t address = 0; address < MEMORY_IMAGE_SIZE; ++address) {
            if (mem[address] != expected[address]) {
                compare(differences, ("m[" + hex(address, 4) + "]").c_str(), mem[address], expected[address], 2);
            }
        }
    }
    return differences;
}
