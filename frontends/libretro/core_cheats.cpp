/*
 * Keeps the cheats of each enabled index in a map and, after every change, builds the cheat list
 * anew from the whole map, which being ordered gives the indices ascending whatever order they
 * were set in.
 */
#include "frontends/libretro/core_cheats.hpp"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "common/console_texts.hpp"
#include "services/session/cheats.hpp"

namespace libretro_core {
namespace {

using namespace torvex;

// The enabled codes' cheats by their index, in its order.
std::map<unsigned, std::vector<Cheat>> enabled_cheats;

void list_enabled_cheats() {
    cheats_reset();
    for (const auto& [index, cheats] : enabled_cheats) add_cheats(cheats);
}

}  // namespace

std::optional<std::string> set_core_cheat(unsigned index, bool enabled, const char* code) {
    // The old cheats go before the new code is read, so a refused or disabled code leaves none; a
    // disabled one is still read for faults.
    enabled_cheats.erase(index);
    CheatReading reading = read_cheat_code(code == nullptr ? "" : code);
    std::optional<std::string> refusal;
    if (reading.fault != CheatFault::None) {
        char text[200];
        std::snprintf(text, sizeof text, TEXT_CORE_CHEAT_REFUSED, index, cheat_fault_said(reading).c_str());
        refusal = text;
    } else if (enabled) {
        enabled_cheats[index] = std::move(reading.cheats);
    }
    list_enabled_cheats();
    return refusal;
}

void reset_core_cheats() {
    enabled_cheats.clear();
    cheats_reset();
}

}  // namespace libretro_core
