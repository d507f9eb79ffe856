// Where a start without -dir finds its ROM set, and where it works: the
// folder it was started in when that holds the set, else the player's data
// folder's roms, else the board-test set that came with the program. A set
// found in either of those is played in the player's data folder, so that
// the slots, snapshots and screenshots of a start from a desktop's menu
// (in the home folder) never land in the home folder.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace torvex {

// The player's data folder: $XDG_DATA_HOME/torvex, or $HOME/.local/share/torvex
// when XDG_DATA_HOME is unset, empty or not absolute; empty without a HOME
// either.
std::string player_data_folder(const char* xdg_data_home, const char* home);

// The board-test set of the program whose executable is in PROGRAM_FOLDER:
// the installed one (INSTALLED_BOARD_TEST from it) when that is a folder,
// else the build's (BUILT_BOARD_TEST beside it) when that is, else the
// installed one all the same; empty without a program folder.
std::string board_test_folder(const std::string& program_folder);

// The folder of the running program's executable, links followed; empty
// when the system does not say.
std::string running_program_folder();

struct RomSetPlace {
    std::string folder;                 // where the set is read from
    std::vector<std::string> searched;  // the folders a failed load names, in the order they were looked in
    std::string work_folder;            // the folder the run works in; empty for the one it started in
};

// The first of WORKING, DATA_FOLDER/roms and BOARD_TEST (either of the last
// two left out when empty) that holds a file of the set, whatever the case
// of its name; a set found after WORKING is worked with in DATA_FOLDER,
// when there is one. When none holds one, the set is read from WORKING, and
// every folder looked in is named.
RomSetPlace find_rom_set(const std::string& working, const std::string& data_folder, const std::string& board_test);

// The place of a folder named on the command line: that folder alone, and
// the folder started in.
RomSetPlace named_rom_set(const std::string& folder);

// Makes FOLDER, and the folders above it, when missing, and works in it. On
// failure tells why on ERRORS, as a failure of the start-up (messages.hpp),
// and returns false.
bool enter_work_folder(const std::string& folder, std::FILE* errors);

}  // namespace torvex
