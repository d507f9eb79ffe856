// The whole machine state in a file: written as every output is (complete
// before it has its name), read only from a regular file.
#pragma once

#include <string>

#include "core/torvex.hpp"

namespace torvex {

// False when the file cannot be written; an old file stays whole.
bool write_state_file(const std::string& path);

enum class StateFileOutcome { Loaded, Missing, NotPermitted, Unreadable, Refused };

struct StateFileLoad {
    StateFileOutcome outcome;
    StateRefusal refusal = StateRefusal::None;  // why, when Refused
};

// Loads the file into the machine, or leaves the machine as it was.
StateFileLoad read_state_file(const std::string& path);

// What a refused or failed load says, in the tools' words.
const char* tool_state_file_text(const StateFileLoad& load);

}  // namespace torvex
