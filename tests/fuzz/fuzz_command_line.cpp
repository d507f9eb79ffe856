// The command line from random argument vectors: the input cut at its NUL
// bytes into the arguments, the first one the program's name. Besides the
// sanitizers: the ROM folder, when set, is one of the arguments as given.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "machine/rom_set.hpp"
#include "services/session/command_line.hpp"

namespace fuzz {
namespace {

using namespace torvex;

constexpr char DEFAULT_FOLDER[] = ".";

std::vector<std::string> split_arguments(const uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    if (size == 0) return arguments;
    arguments.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') arguments.emplace_back();
        else arguments.back().push_back(static_cast<char>(data[i]));
    }
    return arguments;
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fuzz;
    const std::vector<std::string> given = split_arguments(data, size);
    // parse_command_line lowers the case of the arguments in place, as it may
    // with the program's own.
    std::vector<std::string> arguments = given;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    rom_dir = DEFAULT_FOLDER;
    parse_command_line(static_cast<int>(given.size()), argv.data());

    bool known = rom_dir == DEFAULT_FOLDER;
    for (std::size_t i = 2; i < given.size() && !known; ++i) known = rom_dir == given[i];
    if (!known) {
        std::fprintf(stderr, "fuzz_command_line: the ROM folder is none of the arguments\n");
        std::abort();
    }
    return 0;
}
