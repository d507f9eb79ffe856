// The core's options, as the frontend shows and keeps them: how many passes
// of the frame loop one frontend frame runs, the last of them drawn (1, 3,
// 5 or 9, as F1-F4 choose the frame skip), and the background switch. Their
// keys and values are those frontends have kept since the first release.
#pragma once

#include <libretro.h>

#include <cstdint>

namespace libretro_core {

struct CoreOptions {
    int32_t passes = 1;
    bool background = true;
};

// The options in each form a frontend may take, newest first: the
// definitions of core options version 2 (without categories), those of
// version 1, and the variables "Label; value|value" of the oldest
// interface. The first two are in English with the translation for
// LANGUAGE (a retro_language) when the core has one, Spanish; the
// variables, which hold one language, in LANGUAGE's words where the core
// has them, English otherwise. Each list of values starts with the default.
struct CoreOptionForms {
    retro_core_options_v2_intl version_2;
    retro_core_options_intl version_1;
    const retro_variable* variables;
};

CoreOptionForms core_option_forms(unsigned language);

// The options the frontend's values give: VALUE_OF answers a key's value,
// or null; an option missing or with a value it does not offer keeps its
// default.
CoreOptions read_core_options(const char* (*value_of)(const char* key));

}  // namespace libretro_core
