/*
 * Prints start-up failures and keeps the same text in one string for the life of the process.
 * Messages for error codes go through print_line into tell_failure, which does both the writing
 * and the keeping. The string grows until forget_failures empties it.
 */
#include "services/session/messages.hpp"

#include <cstdarg>
#include <cstdio>

#include "common/console_texts.hpp"
#include "services/session/start_up_codes.hpp"

namespace torvex {

namespace {

std::string told;

// The text goes in as a value, not as the format, so a percent sign in it is printed as it stands.
void print_line(const char* text, std::FILE* out) { tell_failure(out, "%s\n", text); }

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
        case ROM_DAMAGED:
            print_line(TEXT_ROMS_DAMAGED, out);
            break;
        case ROM_NOT_A_ZIP:
            print_line(TEXT_NOT_A_ZIP, out);
            break;
        default:
            print_line(TEXT_UNKNOWN_ERROR, out);
            break;
    }
}

void tell_failure(std::FILE* out, const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    // The measuring call below uses up the first va_list, so the second formatting needs a copy of
    // its own, taken beforehand.
    std::va_list again;
    va_copy(again, values);
    const int length = std::vsnprintf(nullptr, 0, format, values);
    va_end(values);
    if (length > 0) {
        const std::size_t start = told.size();
        // vsnprintf writes a closing null, so room is made for it and then dropped: "ab\n" has
        // length 3, grows the string by 4 and leaves 3.
        told.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(told.data() + start, static_cast<std::size_t>(length) + 1, format, again);
        told.pop_back();
        std::fputs(told.c_str() + start, out);
    }
    va_end(again);
}

const std::string& failures_told() { return told; }

void forget_failures() { told.clear(); }

}  // namespace torvex
