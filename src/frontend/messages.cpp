/*
 * Turns a start-up error code into text on standard output; a code without a case of its own gets
 * the unknown-error line, so success has to be sorted out before the call.
 */
#include "frontend/messages.hpp"

#include <cstdio>

#include "frontend/console_texts.hpp"
#include "machine/rom_set.hpp"

void print_error(int code) {
    switch (code) {
        case ROM_NOT_FOUND:
            std::puts(TEXT_ROM_NOT_FOUND);
            break;
        case ROM_RESIZE_FAILED:
            std::puts(TEXT_ROM_RESIZE_FAILED);
            break;
        // Takes two lines, the error and then a hint.
        case OUT_OF_MEMORY:
            std::puts(TEXT_OUT_OF_MEMORY);
            std::puts(TEXT_OUT_OF_MEMORY_HINT);
            break;
        case VIDEO_UNPROTECT_FAILED:
            std::puts(TEXT_VIDEO_UNPROTECT_FAILED);
            break;
        case ROM_TOO_SHORT:
            std::puts(TEXT_ROMS_INCOMPLETE);
            break;
        default:
            std::puts(TEXT_UNKNOWN_ERROR);
            break;
    }
}
