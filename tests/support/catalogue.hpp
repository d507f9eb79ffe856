// The catalogues of po/ and the player's texts of console_texts.hpp, read
// from the sources: what msgfmt compiles and what the program looks up.
#pragma once

#include <map>
#include <string>

namespace test_support {

// The entries of po/LANGUAGE.po, Spanish to translation, the header left
// out.
std::map<std::string, std::string> catalogue(const std::string& language);

// The translation of SPANISH in the English catalogue; empty when it has none.
std::string english(const char* spanish);

// The texts of the PlayerTexts of console_texts.hpp, by their names.
std::map<std::string, std::string> player_texts();

}  // namespace test_support
