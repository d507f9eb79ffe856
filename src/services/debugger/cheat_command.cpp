/*
 * Splits what follows the word cheat into a subcommand and its rest, and adds, lists or clears the
 * session's cheats; a code is read whole before the first of its cheats is added, so a refused one
 * adds none.
 */
#include "services/debugger/cheat_command.hpp"

#include <cctype>
#include <strings.h>
#include <string_view>

#include "common/console_texts.hpp"
#include "services/session/cheats.hpp"

namespace torvex {

namespace debugger {

namespace {

void list_cheats(std::FILE* out) {
    if (cheats().empty()) std::fputs(TEXT_DEBUG_NO_CHEATS, out);
    std::size_t number = 0;
    for (const Cheat& cheat : cheats()) std::fprintf(out, TEXT_DEBUG_CHEAT_LINE, ++number, cheat_text(cheat).c_str());
}

void add_code(std::string_view code, std::FILE* out) {
    const CheatReading reading = read_cheat_code(code);
    if (reading.fault != CheatFault::None) {
        std::fprintf(out, TEXT_DEBUG_CHEAT_REFUSED, cheat_fault_said(reading).c_str());
        return;
    }
    // No fault and yet no cheats: there was nothing to add, so the usage is shown.
    if (reading.cheats.empty()) {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, TEXT_DEBUG_CHEAT_USAGE);
        return;
    }
    // Taken before the add: with two cheats already there, a code of two prints 3 and 4.
    std::size_t number = cheats().size();
    add_cheats(reading.cheats);
    for (const Cheat& cheat : reading.cheats) std::fprintf(out, TEXT_DEBUG_CHEAT_LINE, ++number, cheat_text(cheat).c_str());
}

}  // namespace

CommandOutcome cheat_command(const std::vector<std::string>& arguments, std::FILE* out) {
    // The command table asks for exactly one argument, so there is a first one.
    const std::string_view text = arguments[0];
    std::size_t end = 0;
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])) == 0) ++end;
    const std::string_view word = text.substr(0, end), rest = text.substr(end);
    const bool alone = rest.find_first_not_of(" \t") == std::string_view::npos;
    // The lengths are compared first, or a longer word such as addx would pass for add.
    const auto is = [&](std::string_view name) {
        return word.size() == name.size() && strncasecmp(word.data(), name.data(), name.size()) == 0;
    };
    if (is("add")) {
        add_code(rest, out);
    } else if (is("list") && alone) {
        list_cheats(out);
    } else if (is("clear") && alone) {
        cheats_reset();
        std::fputs(TEXT_DEBUG_CHEATS_CLEARED, out);
    } else {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, TEXT_DEBUG_CHEAT_USAGE);
    }
    return CommandOutcome::Stay;
}

}  // namespace debugger

}  // namespace torvex
