#include "services/session/run.hpp"

#include "core/torvex.hpp"
#include "machine/input_bytes.hpp"
#include "services/session/cheats.hpp"
#include "services/session/stop_signals.hpp"
#include "services/state/rewind.hpp"

namespace torvex {

namespace {

// The last look awaited a key's release: the next step looks again. A run
// never ends while one is awaited.
bool awaiting = false;

// A pass of the rewind shows one state back, whatever the frame skip, so
// that the way back is shown as it goes; a pass of the machine keeps its
// state at the start first: the one a step back returns to, and the cheats
// after it (a fatal stop leaves the memory as the processor left it).
torvex::PassOutcome next_pass() {
    if (rewind_on() && rewind_held()) {
        rewind_step_back();
        return torvex::show_pass();
    }
    rewind_record();
    const torvex::PassOutcome pass = torvex::run_pass();
    if (pass.end != torvex::PassEnd::FatalStop) apply_cheats();
    return pass;
}

}  // namespace

RunStep run_step(const PassHooks& hooks) {
    const bool passed = !awaiting;
    if (passed) {
        const torvex::PassOutcome pass = next_pass();
        if (pass.end == torvex::PassEnd::FatalStop) return {true, RunEnd::FatalStop};
        if (pass.end == torvex::PassEnd::Drew) {
            hooks.shown();
        } else if (pass.readout) {
            hooks.readout_written();
        }
        if (pass.end == torvex::PassEnd::Ended) return {true, quit_end()};
    }
    const PollStep look = hooks.poll();
    awaiting = look == PollStep::AwaitingRelease;
    if (awaiting) return {passed, std::nullopt};
    // A signal may have ended a wait for a key's release as well.
    if (look == PollStep::Quit || stop_signal() != 0) return {passed, quit_end()};
    return {passed, std::nullopt};
}

RunEnd run_passes(const PassHooks& hooks, long passes) {
    long passed = 0;
    while (passes < 0 || passed < passes || awaiting) {
        const RunStep step = run_step(hooks);
        if (step.end) return *step.end;
        passed += step.passed;
    }
    return RunEnd::PassesDone;
}

PollStep poll_released_input() {
    write_released_inputs();
    return PollStep::Done;
}

RunEnd quit_end() { return stop_signal() != 0 ? RunEnd::Signalled : RunEnd::Quit; }

}  // namespace torvex
