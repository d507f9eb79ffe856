#include "frontends/libretro/core_options.hpp"

#include <cstring>
#include <string>

#include "common/console_texts.hpp"

namespace libretro_core {
namespace {

using namespace torvex;

constexpr char PASSES_KEY[] = "torvex_passes";
constexpr char BACKGROUND_KEY[] = "torvex_background";
constexpr int32_t PASS_CHOICES[] = {1, 3, 5, 9};
// The frontend shows these two values as a switch.
constexpr char ENABLED[] = "enabled";
constexpr char DISABLED[] = "disabled";

// "Label; first|second|...", the form the frontend reads.
std::string passes_variable() {
    std::string text = std::string(TEXT_CORE_OPTION_PASSES) + ";";
    char separator = ' ';
    for (const int32_t passes : PASS_CHOICES) {
        text += separator + std::to_string(passes);
        separator = '|';
    }
    return text;
}

const std::string PASSES_VARIABLE = passes_variable();
const std::string BACKGROUND_VARIABLE = std::string(TEXT_CORE_OPTION_BACKGROUND) + "; " + ENABLED + "|" + DISABLED;

const retro_variable VARIABLES[] = {
    {PASSES_KEY, PASSES_VARIABLE.c_str()}, {BACKGROUND_KEY, BACKGROUND_VARIABLE.c_str()}, {nullptr, nullptr}};

bool is(const char* value, const char* text) { return value != nullptr && std::strcmp(value, text) == 0; }

}  // namespace

const retro_variable* core_option_variables() { return VARIABLES; }

CoreOptions read_core_options(const char* (*value_of)(const char* key)) {
    CoreOptions options;
    const char* passes = value_of(PASSES_KEY);
    for (const int32_t choice : PASS_CHOICES) {
        if (is(passes, std::to_string(choice).c_str())) options.passes = choice;
    }
    const char* background = value_of(BACKGROUND_KEY);
    if (is(background, DISABLED)) options.background = false;
    return options;
}

}  // namespace libretro_core
