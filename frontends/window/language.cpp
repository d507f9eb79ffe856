/*
 * Finds the translation catalogues from the running program's own path, read through /proc.
 */
#include "frontends/window/language.hpp"

#include <clocale>
#include <filesystem>

#include "common/translation.hpp"

namespace window {

void choose_language() {
    std::setlocale(LC_MESSAGES, "");
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, no catalogues are chosen here.
    if (!error) torvex::use_catalogues(torvex::catalogue_folder(program.parent_path(), TORVEX_INSTALLED_CATALOGUES));
}

}  // namespace window
