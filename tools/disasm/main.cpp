// torvex-dis [-dir DIR] [--bank N] [--cdl FILE] [--symbols FILE] ADDRESS [COUNT]
// torvex-dis --raw FILE --org ADDRESS [--cdl FILE] [--symbols FILE] [COUNT]
// Lists COUNT instructions from ADDRESS of a ROM set's memory as the program
// maps it, bank N (0 by default) in the window, 32 by default; or of a plain
// file loaded at ADDRESS, by default to the file's end. The listing is in a
// form torvex-asm assembles back to the same bytes. With --cdl, a code/data
// map of the runner's --cdl or the debugger's cdl, only the addresses run as
// an opcode start instructions and the rest is data; --symbols, a file of
// torvex-asm --symbols, labels the listing and names the operands. Addresses
// are hexadecimal, with or without "$" or "0x"; counts and banks decimal.
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/read_file.hpp"
#include "common/whole_number.hpp"
#include "cpu/state.hpp"
#include "machine/bank.hpp"
#include "services/debugger/symbols.hpp"
#include "services/session/start_up.hpp"
#include "services/tools/cannot_write.hpp"
#include "services/tools/excerpt.hpp"
#include "services/tools/help.hpp"
#include "services/tools/numbers.hpp"
#include "services/trace/code_map.hpp"
#include "tools/disasm/listing.hpp"

namespace disasm {
namespace {

using namespace torvex;

constexpr int USAGE_STATUS = 2;
constexpr int UNREADABLE_STATUS = 1;
constexpr int UNWRITABLE_STATUS = 1;
constexpr long DEFAULT_COUNT = 32;
// No limit: the end of the file ends the listing.
constexpr long WHOLE_FILE = std::numeric_limits<long>::max();

constexpr char USAGE[] =
    "usage: torvex-dis [-dir DIR] [--bank N] [--cdl FILE] [--symbols FILE] ADDRESS [COUNT]\n"
    "       torvex-dis --raw FILE --org ADDRESS [--cdl FILE] [--symbols FILE] [COUNT]\n";

constexpr tools::HelpLine HELP_LINES[] = {
    {"-dir DIR", "the ROM set's folder (default: the current one)"},
    {"--bank N", "the bank in the window $6000-$7FFF, 0-11 (default 0)"},
    {"ADDRESS", "the first address, hex: 8000, $8000 or 0x8000"},
    {"COUNT", "instructions, decimal (default 32; with --raw the whole file)"},
    {"--raw FILE", "lists a plain file instead of a ROM set"},
    {"--org ADDRESS", "the address of the plain file's first byte, hex"},
    {"--cdl FILE", "a code/data map: instructions only where opcodes ran, data elsewhere"},
    {"--symbols FILE", "names (NAME $HHHH lines) that label the listing and name operands"},
};

constexpr tools::ToolHelp HELP{.name = "torvex-dis", .usage = USAGE, .lines = HELP_LINES};

struct Request {
    std::optional<std::string> rom_folder;
    std::optional<long> bank;
    const char* raw_file = nullptr;
    std::optional<uint16_t> address;  // ADDRESS, or the origin of --raw
    std::optional<long> count;
    const char* code_map = nullptr;
    const char* symbols = nullptr;
};

// A symbols file is read up to this size, as the debugger reads one.
constexpr std::size_t LARGEST_SYMBOLS_FILE = 16 * 1024 * 1024;

int usage() {
    std::fputs(USAGE, stderr);
    return USAGE_STATUS;
}

std::optional<long> parse_decimal(std::string_view text, long limit) { return parse_whole_number(text, 0L, limit); }

bool parse(int argc, char** argv, Request& request) {
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "-dir" && has_value) {
            request.rom_folder = argv[++i];
        } else if (arg == "--bank" && has_value) {
            request.bank = parse_decimal(argv[++i], BANK_COUNT - 1);
            if (!request.bank) return false;
        } else if (arg == "--raw" && has_value) {
            request.raw_file = argv[++i];
        } else if (arg == "--cdl" && has_value) {
            request.code_map = argv[++i];
        } else if (arg == "--symbols" && has_value) {
            request.symbols = argv[++i];
        } else if (arg == "--org" && has_value) {
            request.address = tools::parse_address(argv[++i]);
            if (!request.address) return false;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    // With --raw the origin is the start, so only COUNT stands alone.
    const bool raw = request.raw_file != nullptr;
    if (raw != request.address.has_value() || (raw && (request.rom_folder || request.bank))) return false;
    if (!raw) {
        if (positional.empty()) return false;
        request.address = tools::parse_address(positional.front());
        if (!request.address) return false;
        positional.erase(positional.begin());
    }
    if (positional.size() > 1) return false;
    if (positional.size() == 1) {
        request.count = parse_decimal(positional.front(), 1L << 30);
        if (!request.count) return false;
    }
    return true;
}

// The program's start-up, its progress line and messages on standard error
// so that standard output is the listing alone.
bool load_rom_set(const Request& request) {
    if (load_machine(request.rom_folder.value_or("."), stderr) != 0) return false;
    std::fputc('\n', stderr);
    // As a program's STA to the bank register does.
    mem[BANK_REGISTER] = static_cast<uint8_t>(request.bank.value_or(0));
    bank_write_hook(BANK_REGISTER);
    return true;
}

// Each line goes out as it is made, so that memory does not grow with COUNT;
// a line that cannot be written ends the listing.
bool write_out(std::string_view line) { return std::fwrite(line.data(), 1, line.size(), stdout) == line.size(); }

bool list(std::span<const uint8_t> memory, uint16_t address, long count, uint64_t available,
          const ListingGuide& guide) {
    const bool written =
        write_listing(memory, address, count, available, write_out, guide) && std::fflush(stdout) == 0;
    if (!written) tools::report_cannot_write("torvex-dis", "standard output");
    return written;
}

bool cannot_read(const char* path) {
    std::fprintf(stderr, "torvex-dis: cannot read %s\n", tools::escaped(path).c_str());
    return false;
}

// The map of --cdl into the code map's own.
bool read_code_map(const char* path) {
    switch (trace::load_code_map(path)) {
        case trace::MapFile::Done: return true;
        case trace::MapFile::NotAMap:
            std::fprintf(stderr, "torvex-dis: %s: not a code/data map (65,536 bytes)\n", tools::escaped(path).c_str());
            return false;
        case trace::MapFile::Unreadable:
        case trace::MapFile::Unwritable: break;
    }
    return cannot_read(path);
}

bool read_symbols(const char* path, debugger::SymbolTable& symbols) {
    std::string contents;
    switch (read_bounded_file(path, LARGEST_SYMBOLS_FILE, contents)) {
        case BoundedRead::Read: break;
        case BoundedRead::Unreadable: return cannot_read(path);
        case BoundedRead::TooLarge:
            std::fprintf(stderr, "torvex-dis: %s: larger than %zu MB, the most a symbols file may be\n",
                         tools::escaped(path).c_str(), LARGEST_SYMBOLS_FILE >> 20);
            return false;
    }
    std::string error;
    std::vector<std::string> repeats;
    if (parse_symbols(contents, symbols, error, repeats)) return true;
    std::fprintf(stderr, "torvex-dis: %s: %s\n", tools::escaped(path).c_str(), error.c_str());
    return false;
}

int run(const Request& request) {
    debugger::SymbolTable symbols;
    ListingGuide guide;
    if (request.code_map != nullptr) {
        if (!read_code_map(request.code_map)) return UNREADABLE_STATUS;
        guide.map = &trace::code_map();
    }
    if (request.symbols != nullptr) {
        if (!read_symbols(request.symbols, symbols)) return UNREADABLE_STATUS;
        guide.symbols = &symbols;
    }
    if (request.raw_file == nullptr) {
        if (!load_rom_set(request)) return START_UP_FAILED;
        const bool written =
            list({mem, ADDRESS_SPACE}, *request.address, request.count.value_or(DEFAULT_COUNT), WHOLE_MEMORY, guide);
        end_machine();
        return written ? 0 : UNWRITABLE_STATUS;
    }
    // Past its first 65,536 bytes a file holds nothing the listing can show.
    std::string contents;
    if (!read_file_start(request.raw_file, ADDRESS_SPACE, contents)) {
        cannot_read(request.raw_file);
        return UNREADABLE_STATUS;
    }
    // Loaded as the address space holds it: past $FFFF it wraps to $0000.
    std::vector<uint8_t> image(ADDRESS_SPACE, 0);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        image[(*request.address + i) & 0xFFFF] = static_cast<uint8_t>(contents[i]);
    }
    return list(image, *request.address, request.count.value_or(WHOLE_FILE), contents.size(), guide)
               ? 0
               : UNWRITABLE_STATUS;
}

}  // namespace
}  // namespace disasm

int main(int argc, char** argv) {
    if (const std::optional<int> answered = tools::answer_help_or_version(argc, argv, disasm::HELP)) return *answered;
    disasm::Request request;
    if (!disasm::parse(argc, argv, request)) return disasm::usage();
    return disasm::run(request);
}
