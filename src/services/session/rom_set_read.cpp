/*
 * Chooses the loader for a path by its kind and hands the reporter and reading mode on unchanged,
 * and words the place that was searched for a failed load.
 */
#include "services/session/rom_set_read.hpp"

#include <filesystem>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "services/session/messages.hpp"
#include "services/session/rom_zip.hpp"

namespace torvex {

int read_rom_set(const std::string& set, RomFileReporter report, RomSetRead how) {
    return is_rom_zip(set) ? load_rom_zip(set, report, how) : load_rom_folder(set, report, how);
}

// A .zip that is not there was meant as one all the same.
void tell_place_searched(const std::string& place, std::FILE* errors) {
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(place, error).lexically_normal();
    // A normalised path may end in a separator, as "." does: "/home/games/." becomes
    // "/home/games/", whose file name is empty, and parent_path drops the separator. The root has
    // no relative part and stays "/".
    if (whole.has_relative_path() && !whole.has_filename()) whole = whole.parent_path();
    const std::string named = error ? place : whole.string();
    const bool archive = names_zip(place) && !std::filesystem::is_directory(place, error);
    tell_failure(errors, archive ? TEXT_ROM_ARCHIVE_SEARCHED : TEXT_ROM_FOLDER_SEARCHED, escaped(named).c_str());
}

}  // namespace torvex
