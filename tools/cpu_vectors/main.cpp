// torvex-cpu-vectors FILE: runs every single-instruction reference case of
// FILE (plain or gzip text) on the interpreter, prints each failing case with
// the fields that differ, then "N passed, M failed".
#include <zlib.h>

#include <cstdio>
#include <optional>
#include <string>

#include "cpu/cpu.hpp"
#include "services/tools/help.hpp"
#include "vector_case.hpp"

namespace {

using namespace torvex;

constexpr char USAGE[] = "usage: torvex-cpu-vectors FILE\n";

constexpr tools::HelpLine HELP_LINES[] = {
    {"FILE", "the reference cases, plain or gzip text"},
};

// A tool of the tests, described with the rest of what the build makes and
// beside the format of its cases.
constexpr tools::ToolHelp HELP{
    .name = "torvex-cpu-vectors",
    .usage = USAGE,
    .lines = HELP_LINES,
    .described_in = "docs/developing.md and tests/data/cpu-vectors.md in the source tree"};

bool read_line(gzFile file, std::string& line) {
    line.clear();
    char chunk[4096];
    while (gzgets(file, chunk, sizeof chunk) != nullptr) {
        line += chunk;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            return true;
        }
    }
    return !line.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered = tools::answer_help_or_version(argc, argv, HELP)) return *answered;
    if (argc != 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    gzFile file = gzopen(argv[1], "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "torvex-cpu-vectors: cannot open %s\n", argv[1]);
        return 2;
    }
    cpu_init();
    unsigned passed = 0, failed = 0, line_number = 0;
    std::string line, error;
    VectorCase c;
    while (read_line(file, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!parse_vector_case(line, c, error)) {
            std::printf("line %u: %s\n", line_number, error.c_str());
            ++failed;
            continue;
        }
        const auto differences = run_vector_case(c);
        if (differences.empty()) {
            ++passed;
            continue;
        }
        ++failed;
        std::printf("line %u: %s:", line_number, c.op.c_str());
        for (const auto& d : differences) std::printf(" %s;", d.c_str());
        std::printf("\n");
    }
    const bool read_error = gzeof(file) == 0;
    gzclose(file);
    if (read_error) {
        std::fprintf(stderr, "torvex-cpu-vectors: read error in %s\n", argv[1]);
        ++failed;
    }
    std::printf("%u passed, %u failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
