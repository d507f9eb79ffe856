#include "services/session/messages.hpp"

#include <cstdio>

#include "common/console_texts.hpp"
#include "services/session/start_up_codes.hpp"

namespace torvex {

namespace {

void print_line(const char* text, std::FILE* out) {
    std::fputs(text, out);
    std::fputc('\n', out);
}

}  // namespace

void print_error(int code, std::FILE* out) {
    switch (code) {
        case ROM_NOT_FOUND:
            print_line(TEXT_ROM_NOT_FOUND, out);
            break;
        case ROM_RESIZE_FAILED:
            print_line(TEXT_ROM_RESIZE_FAILED, out);
            break;
        case OUT_OF_MEMORY:
            print_line(TEXT_OUT_OF_MEMORY, out);
            print_line(TEXT_OUT_OF_MEMORY_HINT, out);
            break;
        case VIDEO_UNPROTECT_FAILED:
            print_line(TEXT_VIDEO_UNPROTECT_FAILED, out);
            break;
        case ROM_TOO_SHORT:
            print_line(TEXT_ROMS_INCOMPLETE, out);
            break;
        default:
            print_line(TEXT_UNKNOWN_ERROR, out);
            break;
    }
}

}  // namespace torvex
