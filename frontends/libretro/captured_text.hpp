// What a routine of the program writes to a stream, caught in memory and
// handed on a line at a time: the core's way to the frontend's log, as a
// core must never write to its host's standard output.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace libretro_core {

class CapturedText {
public:
    CapturedText();
    ~CapturedText();
    CapturedText(const CapturedText&) = delete;
    CapturedText& operator=(const CapturedText&) = delete;

    // Null when memory is short for the stream.
    std::FILE* stream() const { return stream_; }

    // Everything written so far.
    std::string text();

private:
    std::FILE* stream_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
};

// The lines of TEXT without their line ends; the empty ones are left out.
std::vector<std::string> lines_of(std::string_view text);

}  // namespace libretro_core
