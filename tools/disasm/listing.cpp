#include "tools/disasm/listing.hpp"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdio>
#include <string>

#include "services/disasm/disassembler.hpp"
#include "services/disasm/hex.hpp"

namespace disasm {

using namespace torvex::disasm;
using torvex::debugger::symbol_at;
using torvex::debugger::SymbolTable;

namespace {

constexpr uint32_t ADDRESS_SPACE = 0x10000;
// "    LDA   <$12        ; 8003: 96 12": the comment starts in column 22.
constexpr std::size_t TEXT_COLUMNS = 18;
// Data bytes a line of FCB holds at most.
constexpr std::size_t DATA_PER_LINE = 8;

using Addresses = std::bitset<ADDRESS_SPACE>;

bool is_hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The operand's "$HHHH" addresses that are named by SYMBOLS, each noted in
// NAMED; an immediate word stays a number, as a name's value may be a
// constant that an address happens to equal.
std::string with_names(const std::string& text, const SymbolTable& symbols, Addresses& named) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool word = text[i] == '$' && (i == 0 || text[i - 1] != '#') && i + 5 <= text.size() &&
                          std::all_of(text.begin() + i + 1, text.begin() + i + 5, is_hex_digit) &&
                          (i + 5 == text.size() || !is_hex_digit(text[i + 5]));
        if (word) {
            const auto value = static_cast<uint16_t>(std::stoul(text.substr(i + 1, 4), nullptr, 16));
            if (const std::string* name = symbol_at(symbols, value)) {
                out += *name;
                named.set(value);
                i += 4;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Walks the listing once: WRITE takes its lines, LINE_START is told where
// each line of bytes starts before it is written.
class Walk {
public:
    Walk(std::span<const uint8_t> memory, const ListingGuide& guide, const LineWriter& write,
         const std::function<bool(uint32_t)>& line_start)
        : memory_(memory), guide_(guide), write_(write), line_start_(line_start) {}

    bool run(uint16_t address, long count, uint64_t available) {
        if (!write_origin(address)) return false;
        uint32_t at = address;  // as the assembler counts: it wraps only with an ORG
        uint64_t used = 0;
        for (long n = 0; n < count && used < available; ++n) {
            if (at >= ADDRESS_SPACE) {
                at -= ADDRESS_SPACE;
                if (!write_origin(at)) return false;
            }
            if (!line_start_(at)) return false;
            const std::size_t length =
                is_code(at) ? instruction_line(at, available - used) : data_line(at, available - used);
            if (length == 0) return false;
            at += static_cast<uint32_t>(length);
            used += length;
            // Bytes that ran past $FFFF followed an ORG $0000 of their own.
            if (at > ADDRESS_SPACE) at -= ADDRESS_SPACE;
        }
        return true;
    }

    // The addresses whose names the operands took.
    const Addresses& named() const { return named_; }

private:
    bool is_code(uint32_t at) const {
        return guide_.map == nullptr || ((*guide_.map)[at] & torvex::trace::MAP_OPCODE) != 0;
    }

    bool labelled(uint32_t at) const { return guide_.symbols != nullptr && symbol_at(*guide_.symbols, at) != nullptr; }

    bool write_line(std::string text, uint32_t address, const uint8_t* bytes, std::size_t length,
                    const std::string& note = "") {
        text.resize(std::max(text.size() + 1, TEXT_COLUMNS), ' ');
        char where[8];
        std::snprintf(where, sizeof where, "%04X:", address & 0xFFFF);
        std::string line = "    " + text + "; " + where;
        for (std::size_t i = 0; i < length; ++i) line.append(" ").append(hex_byte(bytes[i]), 1);
        if (!note.empty()) line += "  " + note;
        line += '\n';
        return write_(line);
    }

    bool write_origin(uint32_t address) {
        return write_("    ORG   " + hex_word(static_cast<uint16_t>(address)) + "\n");
    }

    // Bytes written as data; those past $FFFF go after an ORG $0000 of their
    // own, as the assembler places nothing beyond the end of the address space.
    bool write_data(const uint8_t* bytes, std::size_t length, uint32_t address, const std::string& note) {
        const std::size_t before_end = std::min<std::size_t>(length, ADDRESS_SPACE - address);
        if (!write_line(data_text(bytes, before_end), address, bytes, length, note)) return false;
        if (before_end == length) return true;
        return write_origin(0) && write_line(data_text(bytes + before_end, length - before_end), 0, bytes + before_end,
                                             length - before_end);
    }

    // The instruction at AT; its length, or 0 when a line could not be written.
    std::size_t instruction_line(uint32_t at, uint64_t left) {
        const Instruction instruction = disassemble(memory_, static_cast<uint16_t>(at));
        if (instruction.length > left) {
            const std::size_t cut = static_cast<std::size_t>(left);
            return write_data(instruction.bytes, cut, at, "cut short by the end of the file") ? cut : 0;
        }
        const std::string text =
            guide_.symbols != nullptr ? with_names(instruction.text, *guide_.symbols, named_) : instruction.text;
        const bool written = instruction.placeable ? write_line(text, at, instruction.bytes, instruction.length,
                                                                instruction.implemented ? "" : "not implemented")
                                                   : write_data(instruction.bytes, instruction.length, at,
                                                                instruction.text + " (across $FFFF)");
        return written ? instruction.length : 0;
    }

    // The bytes from AT up to the next code, the next label, the end of the
    // address space or of the file: at most a line of them.
    std::size_t data_line(uint32_t at, uint64_t left) {
        uint8_t bytes[DATA_PER_LINE];
        std::size_t length = 0;
        do {
            bytes[length] = memory_[at + length];
            ++length;
        } while (length < DATA_PER_LINE && length < left && at + length < ADDRESS_SPACE && !is_code(at + length) &&
                 !labelled(at + length));
        return write_line(data_text(bytes, length), at, bytes, length) ? length : 0;
    }

    std::span<const uint8_t> memory_;
    const ListingGuide& guide_;
    const LineWriter& write_;
    const std::function<bool(uint32_t)>& line_start_;
    Addresses named_;
};

}  // namespace

bool write_listing(std::span<const uint8_t> memory, uint16_t address, long count, uint64_t available,
                   const LineWriter& write, const ListingGuide& guide) {
    if (guide.symbols == nullptr) {
        const std::function<bool(uint32_t)> nothing = [](uint32_t) { return true; };
        return Walk(memory, guide, write, nothing).run(address, count, available);
    }
    // A first walk, written nowhere, finds where the lines start and which
    // names the operands take: a name is a label where a line starts at its
    // address (the first time only, for a listing that goes round), and
    // defined with EQU before the listing otherwise.
    Addresses starts;
    const LineWriter nowhere = [](std::string_view) { return true; };
    const std::function<bool(uint32_t)> note_start = [&starts](uint32_t at) {
        starts.set(at);
        return true;
    };
    Walk first(memory, guide, nowhere, note_start);
    first.run(address, count, available);
    for (const auto& [at, name] : guide.symbols->by_address) {
        if (!first.named()[at] || starts[at]) continue;
        std::string line = name;
        line.resize(std::max<std::size_t>(line.size() + 1, 8), ' ');
        if (!write(line + "EQU   " + hex_word(at) + "\n")) return false;
    }
    Addresses labelled;
    const std::function<bool(uint32_t)> label = [&](uint32_t at) {
        const std::string* name = symbol_at(*guide.symbols, static_cast<uint16_t>(at));
        if (name == nullptr || labelled[at]) return true;
        labelled.set(at);
        return write(*name + "\n");
    };
    return Walk(memory, guide, write, label).run(address, count, available);
}

}  // namespace disasm
