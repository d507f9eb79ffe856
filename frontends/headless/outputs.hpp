// What the headless runner writes when its run ends: the picture, the
// memory image, the whole machine state, the code/data map, the end of the
// video and of the trace.
#pragma once

namespace headless {

// The runner's status when an output cannot be written.
constexpr int OUTPUT_FAILED_STATUS = 3;

struct Outputs {
    const char* screenshot = nullptr;  // the stand-in screen's shown part, PCX or PNG
    const char* dump = nullptr;        // the 65,536 bytes of the memory image
    const char* state = nullptr;       // the whole machine state
    const char* video = nullptr;       // every drawn frame, its capture already started
};

// The runner's message for a file it cannot write, on standard error.
void report_cannot_write(const char* path);

// Writes each output asked for, the map included, and ends the trace; false, each failure
// reported, when any of them cannot be written.
bool write_outputs(const Outputs& outputs);

}  // namespace headless
