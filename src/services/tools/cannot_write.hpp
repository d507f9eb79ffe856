// The one message of the tools for an output they cannot write, its path
// shown escaped.
#pragma once

#include <cstdio>
#include <string>

#include "services/tools/excerpt.hpp"

namespace tools {

inline void report_cannot_write(const char* program, const std::string& path) {
    std::fprintf(stderr, "%s: cannot write %s\n", program, escaped(path).c_str());
}

}  // namespace tools
