/*
 * Saves each output whose path is set, one after another, and folds the results into one flag. A
 * failure is reported and the next output is still tried, so one bad path does not cost the
 * others.
 */
#include "frontends/headless/outputs.hpp"

#include "common/replace_file.hpp"
#include "core/torvex.hpp"
#include "frontends/headless/code_map_output.hpp"
#include "frontends/headless/trace_output.hpp"
#include "services/pictures/picture.hpp"
#include "services/pictures/video_capture.hpp"
#include "services/state/state_file.hpp"
#include "services/tools/cannot_write.hpp"

namespace headless {
namespace {

using namespace torvex;

bool written_or_reported(bool written, const char* path) {
    if (!written) report_cannot_write(path);
    return written;
}

}  // namespace

void report_cannot_write(const char* path) { tools::report_cannot_write("torvex-headless", path); }

bool write_outputs(const Outputs& outputs) {
    bool ok = true;
    if (outputs.screenshot != nullptr) {
        // The write stands left of "&& ok": the other way round, an earlier failure would skip it.
        ok = written_or_reported(save_screen_picture(outputs.screenshot), outputs.screenshot) && ok;
    }
    if (outputs.dump != nullptr) ok = written_or_reported(replace_file(outputs.dump, torvex::memory().data(), torvex::memory().size()), outputs.dump) && ok;
    if (outputs.state != nullptr) ok = written_or_reported(write_state_file(outputs.state), outputs.state) && ok;
    ok = finish_code_map_output() && ok;
    if (outputs.video != nullptr) ok = written_or_reported(finish_video_capture(), outputs.video) && ok;
    // The trace is ended first, even when ok is already false.
    return finish_trace_output() && ok;
}

}  // namespace headless
