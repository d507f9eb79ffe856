// The command line: an argument containing "-dir" names the ROM directory in
// the next argument; one containing "-scale" gives in the next the window's
// scale, 1-4. The program's own also has "-speed" (refresh, board or max)
// and "-config" (the settings file) with a value each, found the same way,
// "-scale auto", "-fullscreen", -h or --help and --version, "-record" and
// "-playback" with the file of a recording, "-cheats" with a cheats file,
// "-debug" (the console debugger)
// and "-debug-script" with the file of the debugger's first commands (which
// implies -debug), "-verify" with the ROM set to check, and "-video" with
// the file of the window's video; every other
// argument is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/session/pacer.hpp"

namespace torvex {

constexpr int MIN_WINDOW_SCALE = 1, MAX_WINDOW_SCALE = 4;
// The scale "auto": the largest whole scale whose window the display holds.
constexpr int AUTO_WINDOW_SCALE = 0;

// The folder of the ROM set: "." unless -dir names one.
extern std::string rom_dir;
// How many window pixels wide and high each screen pixel is, or
// AUTO_WINDOW_SCALE; 1 at start.
extern int window_scale;
// Speed::Board at start.
extern Speed run_speed;
// Whether the window starts in full screen; false at start.
extern bool full_screen;
// The settings file given with -config; empty at start.
extern std::string settings_path;
// The recordings written with --record and played back with --playback;
// empty at start.
extern std::string record_path;
extern std::string playback_path;
// The cheats file given with -cheats; empty at start.
extern std::string cheats_path;
// -debug, and the script of --debug-script; false and empty at start.
extern bool debugger_on;
extern std::string debug_script_path;
// Whether a -dir named the folder of the ROM set (both parsers set it);
// false at start.
extern bool rom_dir_named;
// The folder or .zip of the set -verify checks; empty at start.
extern std::string verify_set;
// The video -video starts at once; empty at start.
extern std::string video_path;

enum class CommandLineRequest { Run, Help, Version, Verify, BadScale, BadSpeed, NoSettingsFile, NoRecordFile,
                                NoPlaybackFile, NoCheatsFile, NoDebugScript, NoVerifySet, NoVideoFile };

// How the window starts, as a settings file or the command line gives it:
// what neither gives is left unset.
struct WindowStart {
    std::optional<int> scale;
    std::optional<Speed> speed;
    std::optional<bool> full_screen;
};

// A scale by its value: "1" to "4", or "auto" in any case.
std::optional<int> window_scale_named(std::string_view value);

// A speed by its name, in any case: refresh, board or max.
std::optional<Speed> speed_named(std::string_view name);

struct ProgramCommandLine {
    CommandLineRequest request = CommandLineRequest::Run;
    // What the program's line gave of the window's start.
    WindowStart given;
    // Each argument that is neither an option nor an option's value, as given.
    std::vector<std::string> ignored;
};

// Lowers the arguments in place (not the values taken) and sets rom_dir and
// window_scale. The request is BadScale when a "-scale" has no value, or one
// that is not a whole number of 1-4. The headless runner's: no other option
// is known, and every other argument is ignored (a "-dir" with nothing after
// it is not named among them).
ProgramCommandLine parse_command_line(int argc, char** argv);

// The program's: as parse_command_line (the scale may also be "auto"), and
// sets run_speed, full_screen, settings_path, record_path, playback_path,
// cheats_path, debugger_on, debug_script_path and verify_set. -h, --help or --version
// anywhere wins, the first of them; else the first value that is missing or
// bad refuses the line; else a -verify asks for the check of its set.
ProgramCommandLine parse_program_command_line(int argc, char** argv);

// Sets window_scale, run_speed and full_screen from a settings file's
// start, each that the command line did not give.
void take_settings_start(const WindowStart& settings, const WindowStart& command_line);

}  // namespace torvex
