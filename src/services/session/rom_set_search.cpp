/*
 * Settles which folder the ROM set is read from and which folder the run works in. The path
 * builders turn environment values or the program's location into candidates, an empty string
 * standing for no candidate. find_rom_set leaves the empty ones out and probes the rest in order,
 * and enter_work_folder makes a folder the process's current one.
 */
#include "services/session/rom_set_search.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/folder_lookup.hpp"
#include "core/torvex.hpp"
#include "services/session/board_test_places.hpp"
#include "services/session/messages.hpp"

namespace torvex {

namespace {

bool is_folder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One regular file of the set is enough, so a folder with an incomplete set is still chosen and
// the search does not pass on to a complete set further down.
bool holds_a_rom_file(const std::string& folder) {
    for (std::size_t i = 0; i < torvex::ROM_FILES; ++i) {
        struct stat info;
        const std::string path = folder + "/" + name_in_folder(folder, torvex::rom_name(i));
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    }
    return false;
}

}  // namespace

std::string player_data_folder(const char* xdg_data_home, const char* home) {
    // A relative XDG_DATA_HOME is no data folder, as if unset.
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/torvex";
    if (home != nullptr && *home != '\0') return std::string(home) + "/.local/share/torvex";
    return {};
}

std::string board_test_folder(const std::string& program_folder) {
    if (program_folder.empty()) return {};
    const std::string installed =
        (std::filesystem::path(program_folder) / INSTALLED_BOARD_TEST).lexically_normal().string();
    const std::string built = program_folder + "/" + BUILT_BOARD_TEST;
    return !is_folder(installed) && is_folder(built) ? built : installed;
}

std::string running_program_folder() {
    // With the error overload a failed read of the link throws nothing and gives an empty string,
    // which board_test_folder passes on and find_rom_set leaves out.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

RomSetPlace find_rom_set(const std::string& working, const std::string& data_folder, const std::string& board_test) {
    std::vector<std::string> looked_in{working};
    if (!data_folder.empty()) looked_in.push_back(data_folder + "/roms");
    if (!board_test.empty()) looked_in.push_back(board_test);
    for (const std::string& folder : looked_in) {
        if (!holds_a_rom_file(folder)) continue;
        // A set in DATA_FOLDER/roms is worked with in DATA_FOLDER itself, one level above the
        // ROMs. With no data folder this is empty too, and the run stays where it started.
        return {folder, {folder}, folder == working ? std::string() : data_folder};
    }
    return {working, looked_in, {}};
}

RomSetPlace named_rom_set(const std::string& folder) { return {folder, {folder}, {}}; }

bool enter_work_folder(const std::string& folder, std::FILE* errors) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) {
        std::filesystem::current_path(folder, error);
    } else if (!error) {
        // A path that exists but is no folder can get here with no error set; without this one the
        // test below would return true for a folder that was never entered.
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (!error) return true;
    tell_failure(errors, TEXT_WORK_FOLDER_UNUSABLE, escaped(folder).c_str());
    std::fflush(errors);
    return false;
}

}  // namespace torvex
