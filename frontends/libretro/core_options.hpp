// The core's options, as the frontend shows and keeps them: how many passes
// of the frame loop one frontend frame runs, the last of them drawn (1, 3,
// 5 or 9, as F1-F4 choose the frame skip), and the background switch.
#pragma once

#include <libretro.h>

#include <cstdint>

namespace libretro_core {

struct CoreOptions {
    int32_t passes = 1;
    bool background = true;
};

// The variables for RETRO_ENVIRONMENT_SET_VARIABLES, ending in an empty
// entry; each list of values starts with the default.
const retro_variable* core_option_variables();

// The options the frontend's values give: VALUE_OF answers a key's value,
// or null; an option missing or with a value it does not offer keeps its
// default.
CoreOptions read_core_options(const char* (*value_of)(const char* key));

}  // namespace libretro_core
