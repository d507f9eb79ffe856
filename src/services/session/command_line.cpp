/*
 * Turns the arguments into the global start-up settings and one request that tells the front end
 * what to do. Both public parsers share read_arguments, and the Rules value decides which options
 * are known. Globals are set as the options are met, even on a line that ends up refused, so the
 * request has to be looked at before they are used. The start values the line gave are also kept
 * apart in a WindowStart, which take_settings_start needs afterwards to let the command line win
 * over a settings file.
 */
#include "services/session/command_line.hpp"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "common/whole_number.hpp"

namespace torvex {

std::string rom_dir = ".";
int window_scale = 1;
Speed run_speed = Speed::Board;
bool full_screen = false;
std::string settings_path;
std::string record_path;
std::string playback_path;
std::string cheats_path;
bool debugger_on = false;
std::string debug_script_path;
bool rom_dir_named = false;
std::string verify_set;
std::string video_path;

namespace {

struct SpeedName {
    const char* name;
    Speed speed;
};

constexpr SpeedName SPEED_NAMES[] = {{"refresh", Speed::Refresh}, {"board", Speed::Board}, {"max", Speed::Max}};

// The cast to unsigned char matters: tolower is undefined for a negative char, which a byte above
// 127 can be.
void lower(char* argument) {
    for (char* c = argument; *c != '\0'; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
}

enum class Rules { Runner, Program };

// The runner has no window to fit: its scale is a number.
bool take_scale(const char* value, Rules rules, WindowStart& given) {
    const auto scale = rules == Rules::Program
                           ? window_scale_named(value)
                           : parse_whole_number(std::string_view(value), MIN_WINDOW_SCALE, MAX_WINDOW_SCALE);
    // A bad value leaves window_scale as it was but unsets given.scale, even after an earlier good
    // one: "-scale 2 -scale 9" ends with a scale of 2, nothing given, and a refusal.
    if (scale) window_scale = *scale;
    given.scale = scale;
    return scale.has_value();
}

bool take_speed(const char* value, WindowStart& given) {
    const auto speed = speed_named(value);
    if (speed) run_speed = *speed;
    given.speed = speed;
    return speed.has_value();
}

// "-dir" is looked for first, so it takes its value exactly as it did before
// the other options existed; no option's value is examined as an option.
ProgramCommandLine read_arguments(int argc, char** argv, Rules rules) {
    ProgramCommandLine line;
    CommandLineRequest refusal = CommandLineRequest::Run;
    // Keeps the first refusal only; the loop still runs to the end, because a later --help or
    // --version outranks it.
    const auto refuse = [&](CommandLineRequest why) {
        if (refusal == CommandLineRequest::Run) refusal = why;
    };
    const bool program = rules == Rules::Program;
    bool verify = false;
    for (int i = 1; i < argc; ++i) {
        // Copied before the lowering, so that an ignored argument is listed in the case it was
        // typed in.
        std::string given = argv[i];
        lower(argv[i]);
        const bool has_value = i + 1 < argc;
        // A "-dir" with nothing after it changes nothing.
        if (std::strstr(argv[i], "-dir") != nullptr) {
            if (has_value) {
                // Stepping i here keeps the value from being lowered or read as an option: "-dir
                // -Scale" names a folder "-Scale".
                rom_dir = argv[++i];
                rom_dir_named = true;
            } else if (program) {
                line.ignored.push_back(given);
            }
        } else if (std::strstr(argv[i], "-scale") != nullptr) {
            // The || order guards argv: with no value left, ++i is not evaluated. A bad value is
            // still consumed, so it does not turn up among the ignored.
            if (!has_value || !take_scale(argv[++i], rules, line.given)) refuse(CommandLineRequest::BadScale);
        } else if (program && std::strstr(argv[i], "-speed") != nullptr) {
            if (!has_value || !take_speed(argv[++i], line.given)) refuse(CommandLineRequest::BadSpeed);
        } else if (program && std::strstr(argv[i], "-config") != nullptr) {
            if (has_value) settings_path = argv[++i];
            else refuse(CommandLineRequest::NoSettingsFile);
        } else if (program && std::strstr(argv[i], "-record") != nullptr) {
            if (has_value) record_path = argv[++i];
            else refuse(CommandLineRequest::NoRecordFile);
        } else if (program && std::strstr(argv[i], "-playback") != nullptr) {
            if (has_value) playback_path = argv[++i];
            else refuse(CommandLineRequest::NoPlaybackFile);
        } else if (program && std::strstr(argv[i], "-cheats") != nullptr) {
            if (has_value) cheats_path = argv[++i];
            else refuse(CommandLineRequest::NoCheatsFile);
        } else if (program && std::strstr(argv[i], "-debug-script") != nullptr) {
            // This test has to come before "-debug", which is a substring of "-debug-script" and
            // would otherwise match it and leave the script's name to be read as an argument.
            debugger_on = true;
            if (has_value) debug_script_path = argv[++i];
            else refuse(CommandLineRequest::NoDebugScript);
        } else if (program && std::strstr(argv[i], "-debug") != nullptr) {
            debugger_on = true;
        } else if (program && std::strstr(argv[i], "-verify") != nullptr) {
            if (has_value) {
                verify_set = argv[++i];
                // Held in a flag rather than put in the request at once, so that help, version and
                // refusals can outrank it below.
                verify = true;
            } else {
                refuse(CommandLineRequest::NoVerifySet);
            }
        } else if (program && std::strstr(argv[i], "-video") != nullptr) {
            if (has_value) video_path = argv[++i];
            else refuse(CommandLineRequest::NoVideoFile);
        } else if (program && std::strstr(argv[i], "-fullscreen") != nullptr) {
            full_screen = true;
            line.given.full_screen = true;
        } else if (program && (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)) {
            if (line.request == CommandLineRequest::Run) line.request = CommandLineRequest::Help;
        } else if (program && std::strcmp(argv[i], "--version") == 0) {
            if (line.request == CommandLineRequest::Run) line.request = CommandLineRequest::Version;
        } else {
            line.ignored.push_back(given);
        }
    }
    // The ranking is settled here: "-scale 9 --help" gives Help, "-verify set -scale 9" gives
    // BadScale, and Verify stands only when nothing else was asked or refused.
    if (line.request == CommandLineRequest::Run) line.request = refusal;
    if (line.request == CommandLineRequest::Run && verify) line.request = CommandLineRequest::Verify;
    return line;
}

}  // namespace

std::optional<int> window_scale_named(std::string_view value) {
    // The length is compared first since a string_view need not end in a null and "automatic" must
    // not pass as "auto".
    if (value.size() == 4 && strncasecmp(value.data(), "auto", 4) == 0) return AUTO_WINDOW_SCALE;
    return parse_whole_number(value, MIN_WINDOW_SCALE, MAX_WINDOW_SCALE);
}

// The value keeps its case, but its name is read in any.
std::optional<Speed> speed_named(std::string_view name) {
    for (const SpeedName& s : SPEED_NAMES) {
        // Without the equal lengths, strncasecmp would accept a mere beginning such as "boa", or
        // an empty name.
        if (name.size() == std::strlen(s.name) && strncasecmp(name.data(), s.name, name.size()) == 0) return s.speed;
    }
    return std::nullopt;
}

ProgramCommandLine parse_command_line(int argc, char** argv) { return read_arguments(argc, argv, Rules::Runner); }

ProgramCommandLine parse_program_command_line(int argc, char** argv) {
    return read_arguments(argc, argv, Rules::Program);
}

void take_settings_start(const WindowStart& settings, const WindowStart& command_line) {
    // Tests the optional, not the global: a window_scale of 1 may be the default or a typed
    // "-scale 1", and only the latter outranks the settings file.
    if (settings.scale && !command_line.scale) window_scale = *settings.scale;
    if (settings.speed && !command_line.speed) run_speed = *settings.speed;
    if (settings.full_screen && !command_line.full_screen) full_screen = *settings.full_screen;
}

}  // namespace torvex
