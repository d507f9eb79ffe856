// The texts the player reads, in the player's language. Each is its Spanish
// text, which is also its key in the catalogues of the domain "torvex"
// (po/LANGUAGE.po in the sources): the Spanish shows wherever no catalogue
// has the text, so in the C locale, in a Spanish one, in a program that
// chooses no language (the headless runner and the tools never do) and in a
// build without gettext.
#pragma once

#include <filesystem>

namespace torvex {

inline constexpr char TEXT_DOMAIN[] = "torvex";

// The text in the language of the locale's messages, or SPANISH itself.
const char* translated(const char* spanish);

// A text of console_texts.hpp that the player reads: looked up each time it
// is used as a C string, so that it follows the language the front end has
// chosen by then.
struct PlayerText {
    const char* spanish;

    operator const char*() const { return translated(spanish); }
};

// The folder of the catalogues (LANGUAGE/LC_MESSAGES/torvex.mo below it) of
// a program or library that lies in OWN_FOLDER: the build's "catalogues"
// beside it when there is one, else INSTALLED, relative to OWN_FOLDER.
std::filesystem::path catalogue_folder(const std::filesystem::path& own_folder, const char* installed);

// Takes the texts from the catalogues of FOLDER, as UTF-8 whatever the
// locale's character type.
void use_catalogues(const std::filesystem::path& folder);

}  // namespace torvex
