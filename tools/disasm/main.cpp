// torvex-dis [-dir DIR] [--bank N] ADDRESS [COUNT]
// torvex-dis --raw FILE --org ADDRESS [COUNT]
// Lists COUNT instructions (32 by default) from ADDRESS of a ROM set's memory
// as the program maps it, bank N (0 by default) in the window, or of a plain
// file loaded at ADDRESS, in a form torvex-asm assembles back to the same
// bytes. Addresses are hexadecimal, with or without "$" or "0x"; counts and
// banks decimal.
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/whole_number.hpp"
#include "cpu/state.hpp"
#include "emulator/start_up.hpp"
#include "machine/bank.hpp"
#include "tools/common/cannot_write.hpp"
#include "tools/common/read_file.hpp"
#include "tools/disasm/listing.hpp"

namespace disasm {
namespace {

constexpr int USAGE_STATUS = 2;
constexpr int UNREADABLE_STATUS = 1;
constexpr int UNWRITABLE_STATUS = 1;
constexpr long DEFAULT_COUNT = 32;

struct Request {
    std::optional<std::string> rom_folder;
    std::optional<long> bank;
    const char* raw_file = nullptr;
    std::optional<uint16_t> address;  // ADDRESS, or the origin of --raw
    long count = DEFAULT_COUNT;
};

int usage() {
    std::fprintf(stderr,
                 "usage: torvex-dis [-dir DIR] [--bank N] ADDRESS [COUNT]\n"
                 "       torvex-dis --raw FILE --org ADDRESS [COUNT]\n");
    return USAGE_STATUS;
}

std::optional<uint16_t> parse_address(std::string_view text) {
    if (text.starts_with("$")) text.remove_prefix(1);
    else if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    return parse_whole_number<uint16_t>(text, 0, 0xFFFF, 16);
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
        } else if (arg == "--org" && has_value) {
            request.address = parse_address(argv[++i]);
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
        request.address = parse_address(positional.front());
        if (!request.address) return false;
        positional.erase(positional.begin());
    }
    if (positional.size() > 1) return false;
    if (positional.size() == 1) {
        const std::optional<long> count = parse_decimal(positional.front(), 1L << 30);
        if (!count) return false;
        request.count = *count;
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

bool list(std::span<const uint8_t> memory, uint16_t address, long count, uint64_t available) {
    const bool written = write_listing(memory, address, count, available, write_out) && std::fflush(stdout) == 0;
    if (!written) tools::report_cannot_write("torvex-dis", "standard output");
    return written;
}

int run(const Request& request) {
    if (request.raw_file == nullptr) {
        if (!load_rom_set(request)) return START_UP_FAILED;
        const bool written = list({mem, ADDRESS_SPACE}, *request.address, request.count, WHOLE_MEMORY);
        end_machine();
        return written ? 0 : UNWRITABLE_STATUS;
    }
    // Past its first 65,536 bytes a file holds nothing the listing can show.
    std::string contents;
    if (!read_file_start(request.raw_file, ADDRESS_SPACE, contents)) {
        std::fprintf(stderr, "torvex-dis: cannot read %s\n", request.raw_file);
        return UNREADABLE_STATUS;
    }
    // Loaded as the address space holds it: past $FFFF it wraps to $0000.
    std::vector<uint8_t> image(ADDRESS_SPACE, 0);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        image[(*request.address + i) & 0xFFFF] = static_cast<uint8_t>(contents[i]);
    }
    return list(image, *request.address, request.count, contents.size()) ? 0 : UNWRITABLE_STATUS;
}

}  // namespace
}  // namespace disasm

int main(int argc, char** argv) {
    disasm::Request request;
    if (!disasm::parse(argc, argv, request)) return disasm::usage();
    return disasm::run(request);
}
