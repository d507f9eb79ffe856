// The language of the window's texts: the player's.
#pragma once

namespace window {

// Takes the language of the locale's messages (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) and the catalogues beside the program in the build or
// where the installation put them. Only the messages category is set: the
// numbers the program reads and writes, and its character classes, stay
// those of the C locale.
void choose_language();

}  // namespace window
