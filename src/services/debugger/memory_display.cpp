/*
 * Keeps two snapshots of memory and a list of numbered displays, and marks what changed in either.
 * At a stop, note_stop has to run before show_displays: it shifts the snapshots and sets each
 * display's last value aside, and showing then compares with that value and records the new one.
 * In the other order a value would be compared with itself. The state is shared by the whole file
 * and lasts until reset_memory_display.
 */
#include "services/debugger/memory_display.hpp"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "cpu/state.hpp"
#include "services/debugger/expression.hpp"

namespace torvex {

namespace debugger {

namespace {

constexpr std::size_t MEMORY = 0x10000;
constexpr long MOST_DISPLAYED = 0x10000;

// The memory at the last stop and at the one before it.
uint8_t at_last_stop[MEMORY];
uint8_t at_stop_before[MEMORY];
bool stopped = false;

// An expression's value, or the LENGTH bytes from the address EXPRESSION
// gives, at each stop.
struct Display {
    int number = 0;
    std::string expression;
    bool dump = false;
    long length = 0;
    // The value at the stop before, for an expression's mark.
    std::optional<uint32_t> before;
    // The value shown at the last stop.
    std::optional<uint32_t> shown;
};

std::vector<Display> displays;
int next_number = 1;

void show_display(Display& display, std::FILE* out) {
    const std::string shown = escaped(display.expression);
    const Evaluation result = evaluate(display.expression, known_symbols());
    if (display.dump)
        std::fprintf(out, TEXT_DEBUG_DISPLAY_DUMP, display.number, shown.c_str(), display.length);
    else if (result.ok)
        std::fprintf(out, TEXT_DEBUG_DISPLAY_VALUE, display.number, shown.c_str(), result.value, result.value,
                     display.before && *display.before != result.value ? TEXT_DEBUG_DISPLAY_CHANGED : "");
    else
        std::fprintf(out, TEXT_DEBUG_DISPLAY_LINE, display.number, shown.c_str());
    // The heading is already printed, so the error follows it. Forgetting the shown value leaves
    // the next good one unmarked, instead of comparing it with a value from some older stop.
    if (!result.ok) {
        std::fprintf(out, TEXT_DEBUG_EXPRESSION_ERROR, result.error.c_str(), result.column, shown.c_str());
        display.shown.reset();
        return;
    }
    display.shown = result.value;
    // The address is worked out anew at each showing, while its fit with the length was checked
    // only when the display was set. Rows that now run past 0xFFFF wrap in dump_rows.
    if (display.dump) dump_rows(static_cast<uint16_t>(result.value), display.length, out);
}

}  // namespace

void note_stop() {
    // This copy must come before the next one overwrites at_last_stop. At the first stop both
    // snapshots become the current memory, so nothing is marked yet. A byte that is 5 at one stop
    // and 7 at the next is marked at the second, and no longer at the third if it is still 7.
    std::memcpy(at_stop_before, stopped ? at_last_stop : mem, MEMORY);
    std::memcpy(at_last_stop, mem, MEMORY);
    stopped = true;
    for (Display& display : displays) display.before = display.shown;
}

// Without the test of stopped, the zeroed snapshot would mark each nonzero byte before the first
// stop.
bool changed_since_last_stop(uint16_t address) { return stopped && mem[address] != at_stop_before[address]; }

void dump_rows(uint16_t start, long count, std::FILE* out) {
    for (long row = 0; row < count; row += 16) {
        // The casts wrap addresses at 16 bits, which keeps the index inside mem: 16 bytes from
        // 0xFFF8 run to 0xFFFF and go on from 0x0000.
        const uint16_t address = static_cast<uint16_t>(start + row);
        std::string hex;
        std::string text;
        for (long i = 0; i < 16 && row + i < count; ++i) {
            const uint16_t at = static_cast<uint16_t>(address + i);
            const uint8_t byte = mem[at];
            char digits[4];
            // The mark replaces the blank, so a byte takes three characters either way and sixteen
            // fill the 48 columns below. A short last row is padded to keep its text aligned.
            std::snprintf(digits, sizeof digits, changed_since_last_stop(at) ? "%02X*" : "%02X ", byte);
            hex += digits;
            text += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
        }
        std::fprintf(out, "  %04X  %-48s %s\n", address, hex.c_str(), text.c_str());
    }
}

CommandOutcome display_command(const Arguments& arguments, std::FILE* out) {
    if (arguments.empty()) {
        if (displays.empty()) std::fputs(TEXT_DEBUG_NO_DISPLAYS, out);
        for (const Display& display : displays) {
            if (display.dump)
                std::fprintf(out, TEXT_DEBUG_DISPLAY_DUMP, display.number, escaped(display.expression).c_str(),
                             display.length);
            else
                std::fprintf(out, TEXT_DEBUG_DISPLAY_LINE, display.number, escaped(display.expression).c_str());
        }
        return CommandOutcome::Stay;
    }
    Display display;
    const std::string& first = arguments[0];
    // The keyword must end the text or be followed by a blank, so a name such as "dumper" is still
    // taken as an expression.
    const bool dump = first.rfind("dump", 0) == 0 && (first.size() == 4 || first[4] == ' ' || first[4] == '\t');
    if (dump) {
        if (arguments.size() != 2) {
            std::fprintf(out, TEXT_DEBUG_ARGUMENTS, "display dump ADDR,LEN");
            return CommandOutcome::Stay;
        }
        display.dump = true;
        display.expression = trimmed_text(first.substr(4));
        const auto length = argument_count(arguments, 1, 1, MOST_DISPLAYED, out);
        if (!length) return CommandOutcome::Stay;
        display.length = *length;
    } else if (arguments.size() != 1) {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, "display [EXPR | dump ADDR,LEN]");
        return CommandOutcome::Stay;
    } else {
        display.expression = first;
    }
    // Evaluated once before it is kept, so an expression that fails uses up no number.
    const auto value = argument_value(display.expression, out);
    if (!value) return CommandOutcome::Stay;
    if (display.dump && !argument_fits(*value, display.length, out)) return CommandOutcome::Stay;
    display.number = next_number++;
    displays.push_back(display);
    // The stored display is shown, not the local copy, because showing records the value that the
    // next stop compares with.
    show_display(displays.back(), out);
    return CommandOutcome::Stay;
}

CommandOutcome undisplay_command(const Arguments& arguments, std::FILE* out) {
    if (arguments.empty()) {
        // The numbering isn't restarted here, so later displays don't reuse the cleared numbers.
        displays.clear();
        return CommandOutcome::Stay;
    }
    const auto number = argument_value(arguments[0], out);
    if (!number) return CommandOutcome::Stay;
    for (auto it = displays.begin(); it != displays.end(); ++it) {
        if (it->number == static_cast<int>(*number)) {
            // Erasing invalidates the iterator, so the loop must end here; numbers are unique, so
            // nothing is missed.
            displays.erase(it);
            return CommandOutcome::Stay;
        }
    }
    std::fprintf(out, TEXT_DEBUG_NO_SUCH_DISPLAY, static_cast<int>(*number));
    return CommandOutcome::Stay;
}

void show_displays(std::FILE* out) {
    for (Display& display : displays) show_display(display, out);
}

void reset_memory_display() {
    // The snapshots can keep their old bytes, as the next note_stop then fills both from mem.
    stopped = false;
    displays.clear();
    next_number = 1;
}

}  // namespace debugger

}  // namespace torvex
