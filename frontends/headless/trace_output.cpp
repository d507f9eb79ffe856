/*
 * Passes the start and the end on to the frame trace and turns a failure into the runner's
 * message.
 */
#include "frontends/headless/trace_output.hpp"

#include "frontends/headless/outputs.hpp"
#include "services/trace/frame_trace.hpp"

namespace headless {

using namespace torvex;

namespace {

const char* trace_path = nullptr;

bool cannot_write() {
    report_cannot_write(trace_path);
    return false;
}

}  // namespace

bool start_trace_output(const char* path, long from_pass) {
    // Kept before the start, since cannot_write() names it when the start itself fails.
    trace_path = path;
    return trace::start_frame_trace(path, from_pass, 1) || cannot_write();
}

bool finish_trace_output() { return trace::finish_frame_trace() || cannot_write(); }

}  // namespace headless
