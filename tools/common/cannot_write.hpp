// The one message of the tools for an output they cannot write.
#pragma once

#include <cstdio>
#include <string>

namespace tools {

inline void report_cannot_write(const char* program, const std::string& path) {
    std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
}

}  // namespace tools
