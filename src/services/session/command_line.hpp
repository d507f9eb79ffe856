// The command line: an argument containing "-dir" names the ROM directory in
// the next argument; one containing "-scale" gives in the next the window's
// scale, 1-4. The program's own also has "-speed" (board or max) and
// "-config" (the settings file) with a value each, found the same way, and
// -h or --help and --version, "-record" and "-playback" with the file of
// a recording, "-debug" (the console debugger) and "-debug-script" with the
// file of the debugger's first commands (which implies -debug); every other
// argument is ignored.
#pragma once

#include <string>
#include <vector>

#include "services/session/pacer.hpp"

namespace torvex {

constexpr int MIN_WINDOW_SCALE = 1, MAX_WINDOW_SCALE = 4;

// The folder of the ROM set: "." unless -dir names one.
extern std::string rom_dir;
// How many window pixels wide and high each screen pixel is; 1 at start.
extern int window_scale;
// Speed::Refresh at start.
extern Speed run_speed;
// The settings file given with -config; empty at start.
extern std::string settings_path;
// The recordings written with --record and played back with --playback;
// empty at start.
extern std::string record_path;
extern std::string playback_path;
// -debug, and the script of --debug-script; false and empty at start.
extern bool debugger_on;
extern std::string debug_script_path;
// Whether a -dir named the folder of the ROM set (both parsers set it);
// false at start.
extern bool rom_dir_named;

enum class CommandLineRequest { Run, Help, Version, BadScale, BadSpeed, NoSettingsFile, NoRecordFile, NoPlaybackFile,
                                NoDebugScript };

struct ProgramCommandLine {
    CommandLineRequest request = CommandLineRequest::Run;
    // Each argument that is neither an option nor an option's value, as given.
    std::vector<std::string> ignored;
};

// Lowers the arguments in place (not the values taken) and sets rom_dir and
// window_scale. The request is BadScale when a "-scale" has no value, or one
// that is not a whole number of 1-4. The headless runner's: no other option
// is known, and every other argument is ignored (a "-dir" with nothing after
// it is not named among them).
ProgramCommandLine parse_command_line(int argc, char** argv);

// The program's: as parse_command_line, and sets run_speed, settings_path,
// record_path, playback_path, debugger_on and debug_script_path. -h, --help or --version anywhere wins, the first of them;
// else the first value that is missing or bad refuses the line.
ProgramCommandLine parse_program_command_line(int argc, char** argv);

}  // namespace torvex
