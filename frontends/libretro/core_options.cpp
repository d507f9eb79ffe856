/*
 * Builds, once at start, the tables that offer the core's options in three interface forms and two
 * languages, and turns the values the frontend answers back into CoreOptions. One table of options
 * feeds all the forms, so keys, values and defaults agree between them. The forms handed out point
 * into constants of this file, which live as long as the core is loaded.
 */
#include "frontends/libretro/core_options.hpp"

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "common/console_texts.hpp"

namespace libretro_core {
namespace {

using namespace torvex;

constexpr char PASSES_KEY[] = "torvex_passes";
constexpr char BACKGROUND_KEY[] = "torvex_background";
// Text and number are paired by position: the text at index 2, "5", means 5 passes. The assertion
// below compares only the counts, so a change of order has to be made in both lists.
constexpr const char* PASS_VALUES[] = {"1", "3", "5", "9"};
constexpr int32_t PASS_CHOICES[] = {1, 3, 5, 9};
static_assert(std::size(PASS_VALUES) == std::size(PASS_CHOICES));
// The frontend shows these two values as a switch.
constexpr char ENABLED[] = "enabled";
constexpr char DISABLED[] = "disabled";
constexpr const char* SWITCH_VALUES[] = {ENABLED, DISABLED};

// The text is a pointer to a member, so one entry serves every language: the label and help come
// from whichever CoreOptionTexts it is applied to.
struct Option {
    const char* key;
    CoreOptionText CoreOptionTexts::*text;
    std::span<const char* const> values;
};

constexpr Option OPTIONS[] = {{PASSES_KEY, &CoreOptionTexts::passes, PASS_VALUES},
                              {BACKGROUND_KEY, &CoreOptionTexts::background, SWITCH_VALUES}};
constexpr std::size_t OPTION_COUNT = std::size(OPTIONS);

// The definitions of either version in the words of TEXTS, ending in an
// empty one; the default is the first value.
template <typename Definition>
std::array<Definition, OPTION_COUNT + 1> definitions(const CoreOptionTexts& texts) {
    // Value-initialised, so the extra last entry, the unused places of each values array and any
    // field not set below stay null, which is how the frontend finds the ends.
    std::array<Definition, OPTION_COUNT + 1> list{};
    for (std::size_t i = 0; i < OPTION_COUNT; ++i) {
        const CoreOptionText& text = texts.*OPTIONS[i].text;
        list[i].key = OPTIONS[i].key;
        list[i].desc = text.label;
        list[i].info = text.info;
        // The null label makes the frontend show the value itself.
        for (std::size_t v = 0; v < OPTIONS[i].values.size(); ++v) list[i].values[v] = {OPTIONS[i].values[v], nullptr};
        list[i].default_value = OPTIONS[i].values[0];
    }
    return list;
}

// "Label; first|second|...", the form of the oldest interface, in the words
// of TEXTS; the strings live as long as the list.
class Variables {
public:
    explicit Variables(const CoreOptionTexts& texts) {
        for (std::size_t i = 0; i < OPTION_COUNT; ++i) {
            values_[i] = std::string((texts.*OPTIONS[i].text).label) + ";";
            // A space goes before the first value and a bar before the others: values 1, 3, 5 and
            // 9 give "Label; 1|3|5|9". This form has no field for a default, so the first value
            // takes that part.
            char separator = ' ';
            for (const char* value : OPTIONS[i].values) {
                values_[i] += separator + std::string(value);
                separator = '|';
            }
            // Taken only once the string is complete, as appending could move its characters.
            list_[i] = {OPTIONS[i].key, values_[i].c_str()};
        }
    }
    // A copy's list would still point at the strings of the original, so copying is ruled out.
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

    const retro_variable* list() const { return list_.data(); }

private:
    std::array<std::string, OPTION_COUNT> values_;
    std::array<retro_variable, OPTION_COUNT + 1> list_{};
};

// The frontend takes the options through pointers to non-const; it only
// reads them.
template <typename Data>
Data* handed(const Data* data) {
    return const_cast<Data*>(data);
}

const auto ENGLISH_VERSION_2 = definitions<retro_core_option_v2_definition>(TEXT_CORE_OPTIONS_ENGLISH);
const auto SPANISH_VERSION_2 = definitions<retro_core_option_v2_definition>(TEXT_CORE_OPTIONS_SPANISH);
const auto ENGLISH_VERSION_1 = definitions<retro_core_option_definition>(TEXT_CORE_OPTIONS_ENGLISH);
const auto SPANISH_VERSION_1 = definitions<retro_core_option_definition>(TEXT_CORE_OPTIONS_SPANISH);
// No categories: two options need no menu of their own.
const retro_core_options_v2 ENGLISH_OPTIONS_2{nullptr, handed(ENGLISH_VERSION_2.data())};
const retro_core_options_v2 SPANISH_OPTIONS_2{nullptr, handed(SPANISH_VERSION_2.data())};
const Variables ENGLISH_VARIABLES{TEXT_CORE_OPTIONS_ENGLISH};
const Variables SPANISH_VARIABLES{TEXT_CORE_OPTIONS_SPANISH};

bool is(const char* value, const char* text) { return value != nullptr && std::strcmp(value, text) == 0; }

}  // namespace

CoreOptionForms core_option_forms(unsigned language) {
    if (language == RETRO_LANGUAGE_SPANISH) {
        return {.version_2 = {handed(&ENGLISH_OPTIONS_2), handed(&SPANISH_OPTIONS_2)},
                .version_1 = {handed(ENGLISH_VERSION_1.data()), handed(SPANISH_VERSION_1.data())},
                .variables = SPANISH_VARIABLES.list()};
    }
    return {.version_2 = {handed(&ENGLISH_OPTIONS_2), nullptr},
            .version_1 = {handed(ENGLISH_VERSION_1.data()), nullptr},
            .variables = ENGLISH_VARIABLES.list()};
}

// Starts from the defaults of CoreOptions and changes only what a known value asks for: "5" sets 5
// passes, while null or "2" matches nothing and leaves 1. Those defaults have to stay equal to the
// first values of the tables above.
CoreOptions read_core_options(const char* (*value_of)(const char* key)) {
    CoreOptions options;
    const char* passes = value_of(PASSES_KEY);
    for (std::size_t i = 0; i < std::size(PASS_CHOICES); ++i) {
        if (is(passes, PASS_VALUES[i])) options.passes = PASS_CHOICES[i];
    }
    const char* background = value_of(BACKGROUND_KEY);
    if (is(background, DISABLED)) options.background = false;
    return options;
}

}  // namespace libretro_core
