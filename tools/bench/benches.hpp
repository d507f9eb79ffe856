// The benchmarks of torvex-bench; each prints its figure as its last line
// and returns the exit status.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// Loads, maps and resets a ROM set as the program does, and starts the video
// without a display. 0, or the exit status of the failure (already reported).
int start_offscreen_machine(const std::string& rom_directory);

// N instructions of a small loop through the interpreter, or of the mixed
// loop (indexed 16-bit work, four-register stacking, a subroutine call);
// with a breakpoint or a watchpoint, through the debugger's routines.
enum class Debugged { No, Breakpoint, Watchpoint };
enum class CpuLoop { Small, Mixed };
int run_cpu_loop(uint32_t instructions, Debugged debugged, CpuLoop loop);

// N overlapping watchpoints of the debugger set, then cleared one by one;
// microseconds a watchpoint.
int run_watchpoints(uint32_t count);

// N passes of a ROM set with every pass drawn into memory bitmaps, without a
// display and without a palette wait.
int run_drawn_frames(uint32_t frames, const std::string& rom_directory);
int run_redrawn_frames(uint32_t frames, const std::string& rom_directory);

// N palette loads in the program's window, timed: the wait for the display
// refresh that paces the frame loop. Needs a display.
int run_palette_wait(uint32_t loads);

// N passes of a ROM set with the program's frame skip and random key states,
// snapshots and screenshots written now and then; ends with the peak resident
// memory.
int run_soak(uint32_t passes, const std::string& rom_directory);

// N saves and loads of the whole machine state of a ROM set that has run a
// while; microseconds each.
int run_machine_states(uint32_t rounds, const std::string& rom_directory);

// N passes of a ROM set with the rewind keeping every one, then stepped back
// through; microseconds a kept pass and a step, bytes an emulated minute takes.
int run_rewind(uint32_t passes, const std::string& rom_directory);

}  // namespace bench
