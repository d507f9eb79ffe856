/*
 * Turns a typed line into a call of the handler that carries it out. run_command trims the line,
 * or takes the remembered one when it is empty, finds the word in COMMANDS, splits the rest at its
 * commas, checks their number and calls the handler. Handlers that start a run hand it to the
 * engine and return Resume; the others, and a run whose arguments fail, return Stay. The symbol
 * table, the places where a dump and a listing go on, and the line to repeat are kept here between
 * commands. The functions after the unnamed namespace lend the argument readers to the other
 * command files.
 */
#include "services/debugger/commands.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/read_file.hpp"
#include "cpu/flags.hpp"
#include "cpu/state.hpp"
#include "machine/bank.hpp"
#include "services/debugger/cheat_command.hpp"
#include "services/debugger/code_map_command.hpp"
#include "services/debugger/command_help.hpp"
#include "services/debugger/engine.hpp"
#include "services/debugger/expression.hpp"
#include "services/debugger/memory_commands.hpp"
#include "services/debugger/memory_display.hpp"
#include "services/debugger/registers.hpp"
#include "services/disasm/disassembler.hpp"
#include "services/session/start_up.hpp"
#include "services/state/state_file.hpp"

namespace torvex {

namespace debugger {

namespace {

using Handler = CommandOutcome (*)(const Arguments& arguments, std::FILE* out);

// A row of the command table. The handler is called once the number of arguments is known to lie
// between least and most, so one whose least is 1 reads arguments[0] without a test. The short
// name may be empty but not null, as its first character is read.
struct Command {
    const char* name;
    const char* short_name;  // empty when there is none
    const char* usage;
    const char* does;
    Handler run;
    std::size_t least;  // arguments
    std::size_t most;
};

// One table for expressions, listings and breakpoint lists. The symbols command replaces it whole,
// and reset_commands leaves it alone.
SymbolTable symbols;

// The three defaults are also written out in the COMMANDS texts and in command_help.cpp, which
// must change with them.
constexpr long DEFAULT_DUMP = 64;
constexpr long DEFAULT_LISTING = 10;
constexpr long DEFAULT_HISTORY = 20;
// Listings and dumps go round the address space at most once.
constexpr long MOST_LISTED = 0x10000;
// The largest value an expression can have, so a run count is refused for being too small but not
// for being too large.
constexpr long MOST_RUN = 0xFFFFFFFF;

// Where a dump or a listing given no address goes on from, and how much it
// shows: a dump from the end of the last one ($0000 at first), a listing
// from the end of the last one since the machine stopped, or else from PC.
struct Continued {
    // Wider than an address so that it can say the top was reached: 16 bytes dumped from $FFF0
    // leave 0x10000 here, not 0.
    uint32_t next;
    long count;
};
Continued dumped{0, DEFAULT_DUMP};
// Empty means start from PC. show_position empties it, so a listing after a stop begins where the
// machine stands.
std::optional<Continued> listed;

// What an empty line runs again: the last step, over or out as it was
// given, or the last dump or listing going on from where it stopped.
std::string repeated;
// Full names, since run_command compares them with the name in the table: a step typed as s is
// found here too.
constexpr std::string_view REPEATED_AS_GIVEN[] = {"step", "over", "out"};
// Remembered as the bare name. Without arguments these commands take up the stored place and
// count, where the typed text would show the same addresses again.
constexpr std::string_view REPEATED_GOING_ON[] = {"dump", "dasm"};

// Compares without regard to case. The length test comes first because std::equal reads as many
// characters of b as a has, and the casts keep negative characters from toupper, which does not
// allow them.
bool same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// Text of nothing but blanks gives an empty string: start meets end in the first loop and the
// second does not run.
std::string trimmed(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start])) != 0) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
    return std::string(text.substr(start, end - start));
}

// The arguments after the command's word, split at the commas outside
// parentheses; the last one ends with the text, a parenthesis left open in it
// or not (its expression then tells where).
Arguments split_arguments(std::string_view text) {
    Arguments arguments;
    // Blank text is no argument, not one empty argument; commands that take none, and the tests
    // for an empty list, rely on this.
    if (trimmed(text).empty()) return arguments;
    int depth = 0;
    std::size_t start = 0;
    // Runs one step past the text, where a made-up comma closes the last argument. "FRAMES,2,w"
    // gives three, "(1,2),3" gives two, and "a," gives "a" and an empty one.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char c = end ? ',' : text[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // Not just zero: a stray closing parenthesis takes the depth to -1, and the commas after
        // it still split.
        if (end || (c == ',' && depth <= 0)) {
            arguments.push_back(trimmed(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    return arguments;
}

// Prints the error itself, so a caller that gets nothing back just returns Stay without a message
// of its own.
std::optional<uint32_t> value_of(const std::string& text, std::FILE* out) {
    const Evaluation result = evaluate(text, symbols);
    if (result.ok) return result.value;
    std::fprintf(out, TEXT_DEBUG_EXPRESSION_ERROR, result.error.c_str(), result.column, escaped(text).c_str());
    return std::nullopt;
}

// An address: past $FFFF is an error, not a wrap.
std::optional<uint16_t> address_of(const std::string& text, std::FILE* out) {
    const auto value = value_of(text, out);
    // The value was read well but is too large, so the message has to come from here; value_of has
    // already reported a failed expression.
    if (value && *value > 0xFFFF) std::fprintf(out, TEXT_DEBUG_ADDRESS_TOO_LARGE, *value, escaped(text).c_str());
    if (!value || *value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(*value);
}

// Whether LENGTH bytes from START end at $FFFF or before; an error if not.
bool fits(uint32_t start, long length, std::FILE* out) {
    // At 0xFFF0 a length of 16 fits and 17 does not. The counts used in this file are at most
    // 0x10000, so the sum cannot wrap in 32 bits.
    if (start + static_cast<uint32_t>(length) <= ADDRESS_SPACE) return true;
    std::fprintf(out, TEXT_DEBUG_RANGE_TOO_LONG, start, length, ADDRESS_SPACE - start);
    return false;
}

// The count of argument INDEX, from 1 to MOST, or FALLBACK when there is none.
std::optional<long> count_of(const Arguments& arguments, std::size_t index, long fallback, long most, std::FILE* out) {
    // The fallback is returned unchecked. An index past the end is allowed, and wpset passes one
    // to ask for the fallback.
    if (arguments.size() <= index) return fallback;
    const auto value = value_of(arguments[index], out);
    if (!value) return std::nullopt;
    const long count = static_cast<long>(*value);
    if (count < 1) std::fputs(TEXT_DEBUG_COUNT_TOO_SMALL, out);
    if (count > most) std::fprintf(out, TEXT_DEBUG_COUNT_TOO_LARGE, most);
    if (count < 1 || count > most) return std::nullopt;
    return count;
}

std::string flag_letters(uint8_t cc) {
    std::string letters = "EFHINZVC";
    // Walks from the highest bit down, in the order of the letters: 0x05 has the bits of Z and C
    // and gives "-----Z-C".
    for (int bit = 0; bit < 8; ++bit) {
        if ((cc & (0x80 >> bit)) == 0) letters[bit] = '-';
    }
    return letters;
}

void show_registers(std::FILE* out) {
    // Read once, so the hexadecimal value and the letters on the line agree.
    const uint8_t cc = current_cc();
    std::fprintf(out, TEXT_DEBUG_REGISTERS, cpu.a.v, cpu.b.v, cpu.x.v, cpu.y.v, cpu.u.v, cpu.s.v, cpu.pc.v, cpu.dp.v,
                 cc, flag_letters(cc).c_str());
}

// The symbol of the first four-digit address in TEXT, as a comment.
std::string operand_symbol(const std::string& text) {
    // Tries each dollar sign in turn. An address that has no symbol does not end the search, as a
    // later one in the text may have one.
    for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) {
        // The sign and four digits need five characters; a later sign would have even fewer left,
        // so the search ends.
        if (at + 5 > text.size()) break;
        const std::string digits = text.substr(at + 1, 4);
        if (digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) continue;
        // A fifth hexadecimal digit means a longer number, whose first four digits are not an
        // address.
        if (at + 5 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 5])) != 0) continue;
        // The four characters are known to be hexadecimal digits, so stoul cannot throw and the
        // value fits 16 bits.
        if (const std::string* name = symbol_at(symbols, static_cast<uint16_t>(std::stoul(digits, nullptr, 16)))) {
            return "  ; " + *name;
        }
    }
    return "";
}

// One line of a listing, its label on a line of its own before it; the
// address of the next instruction.
uint16_t list_instruction(uint16_t address, std::FILE* out) {
    if (const std::string* name = symbol_at(symbols, address)) std::fprintf(out, "%s:\n", name->c_str());
    const disasm::Instruction instruction =
        disasm::disassemble(std::span<const uint8_t>(mem, MEMORY_IMAGE_SIZE), address);
    std::string bytes;
    for (uint8_t i = 0; i < instruction.length; ++i) {
        // Room for a space, two digits and the closing zero.
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", instruction.bytes[i]);
        bytes += byte;
    }
    const std::string text = instruction.text + operand_symbol(instruction.text);
    // Five bytes take 14 columns with the spaces between them, which keeps the text of
    // instructions up to that length aligned.
    std::fprintf(out, "  %04X  %-14s  %s\n", address, bytes.c_str(), text.c_str());
    // The cast wraps at the top: two bytes at 0xFFFF are followed by 0x0001.
    return static_cast<uint16_t>(address + instruction.length);
}

CommandOutcome go(const Arguments& arguments, std::FILE* out) {
    std::optional<uint16_t> until;
    if (!arguments.empty()) {
        until = address_of(arguments[0], out);
        // A bad address starts no run; going on without the stop that was asked for would run past
        // it.
        if (!until) return CommandOutcome::Stay;
    }
    run_free(until);
    return CommandOutcome::Resume;
}

// A run command with a count of at least one.
template <void (*RUN)(long)>
CommandOutcome counted(const Arguments& arguments, std::FILE* out) {
    // Shared by step, over and frame. The engine function is a template argument, which gives each
    // of them a plain function that fits the table's Handler type.
    const auto count = count_of(arguments, 0, 1, MOST_RUN, out);
    if (!count) return CommandOutcome::Stay;
    RUN(*count);
    return CommandOutcome::Resume;
}

CommandOutcome out_command(const Arguments&, std::FILE*) {
    run_out();
    return CommandOutcome::Resume;
}

CommandOutcome bpset(const Arguments& arguments, std::FILE* out) {
    const auto address = address_of(arguments[0], out);
    if (!address) return CommandOutcome::Stay;
    const std::string condition = arguments.size() > 1 ? arguments[1] : "";
    // Evaluated once now and the value dropped, so that a mistyped condition is refused while the
    // user is there. What counts is that it has a value: a condition that is 0 now is accepted.
    if (!condition.empty() && !value_of(condition, out)) return CommandOutcome::Stay;
    const uint16_t at = *address;
    // One breakpoint to an address: a second is refused with the number of the first, whose
    // condition stays as it was.
    if (const Breakpoint* existing = breakpoint_at(at)) {
        std::fprintf(out, TEXT_DEBUG_BREAKPOINT_EXISTS, existing->number, at);
        return CommandOutcome::Stay;
    }
    // The call that sets the breakpoint stands among the print's arguments, and its result is the
    // number shown.
    std::fprintf(out, TEXT_DEBUG_BREAKPOINT_SET, set_breakpoint(at, condition), at);
    return CommandOutcome::Stay;
}

// What a listed breakpoint or watchpoint shows after its address: the
// symbol there and the condition.
std::string listed_after(uint16_t address, const std::string& condition) {
    const std::string* name = symbol_at(symbols, address);
    return (name != nullptr ? "  " + *name : "") + (condition.empty() ? "" : "  if " + condition);
}

CommandOutcome bplist(const Arguments&, std::FILE* out) {
    if (breakpoints().empty()) std::fputs(TEXT_DEBUG_NO_BREAKPOINTS, out);
    for (const Breakpoint& b : breakpoints())
        std::fprintf(out, TEXT_DEBUG_BREAKPOINT_LINE, b.number, b.address, listed_after(b.address, b.condition).c_str());
    return CommandOutcome::Stay;
}

// Clears entry NUMBER with CLEAR, or every entry with CLEAR_ALL.
template <bool (*CLEAR)(int), void (*CLEAR_ALL)(), const char* MISSING>
CommandOutcome cleared(const Arguments& arguments, std::FILE* out) {
    // Shared by bpclear and wpclear. No argument clears the whole list without a message.
    if (arguments.empty()) {
        CLEAR_ALL();
        return CommandOutcome::Stay;
    }
    const auto number = value_of(arguments[0], out);
    // CLEAR returns false for a number that is not in the list. A failed expression gives no
    // number and was reported by value_of.
    if (number && !CLEAR(static_cast<int>(*number))) std::fprintf(out, MISSING, static_cast<int>(*number));
    return CommandOutcome::Stay;
}

// The pair is reads, then writes. The letters must be in lower case and in this order, so "wr" is
// not a kind.
std::optional<std::pair<bool, bool>> watched_kinds(const std::string& text) {
    if (text == "r") return std::pair{true, false};
    if (text == "w") return std::pair{false, true};
    if (text == "rw") return std::pair{true, true};
    return std::nullopt;
}

const char* kinds_text(const Watchpoint& w) { return w.reads ? (w.writes ? "rw" : "r") : "w"; }

// Named because both the table row and wpset itself print it: the table's limits of 2 and 4 cannot
// tell a missing kind or one argument too many.
constexpr char WPSET_USAGE[] = "wpset ADDR[,LEN],r|w|rw [,COND]";

// The length is there when the second argument is not the kind.
CommandOutcome wpset(const Arguments& arguments, std::FILE* out) {
    // "FRAMES,w" has its kind at 1 and "FRAMES,2,w" at 2. When neither place holds a kind the
    // answer is 2, and the tests below report it.
    const std::size_t kind_at = arguments.size() > 1 && watched_kinds(arguments[1]) ? 1 : 2;
    // At most the condition may follow the kind: with the kind at 1, a fourth argument is refused
    // here although the table lets it through.
    if (arguments.size() <= kind_at || arguments.size() > kind_at + 2) {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, WPSET_USAGE);
        return CommandOutcome::Stay;
    }
    const auto kinds = watched_kinds(arguments[kind_at]);
    if (!kinds) {
        std::fputs(TEXT_DEBUG_WATCH_KIND, out);
        return CommandOutcome::Stay;
    }
    const auto start = address_of(arguments[0], out);
    // Without a length the index is the argument count, which is past the end, so count_of gives
    // the fallback of 1.
    const auto length = count_of(arguments, kind_at == 2 ? 1 : arguments.size(), 1, MOST_LISTED, out);
    if (!start || !length || !fits(*start, *length, out)) return CommandOutcome::Stay;
    // The 0 only fills the number's place; the number shown below is the one set_watchpoint
    // returns.
    Watchpoint watch{0, *start, static_cast<uint32_t>(*length), kinds->first, kinds->second,
                     arguments.size() > kind_at + 1 ? arguments[kind_at + 1] : ""};
    if (!watch.condition.empty() && !value_of(watch.condition, out)) return CommandOutcome::Stay;
    const int number = set_watchpoint(watch);
    std::fprintf(out, TEXT_DEBUG_WATCHPOINT_SET, number, range_text(watch.start, watch.length).c_str(),
                 kinds_text(watch));
    return CommandOutcome::Stay;
}

CommandOutcome wplist(const Arguments&, std::FILE* out) {
    if (watchpoints().empty()) std::fputs(TEXT_DEBUG_NO_WATCHPOINTS, out);
    for (const Watchpoint& w : watchpoints()) {
        std::fprintf(out, TEXT_DEBUG_WATCHPOINT_LINE, w.number, range_text(w.start, w.length).c_str(), kinds_text(w),
                     listed_after(w.start, w.condition).c_str());
    }
    return CommandOutcome::Stay;
}

CommandOutcome regs(const Arguments& arguments, std::FILE* out) {
    // Assignments are carried out from left to right. One that fails ends the command before the
    // registers are shown, and those before it stay written: "A=1,Q=2" sets A and then reports Q.
    for (const std::string& assignment : arguments) {
        // The first equals sign divides, so "A=B==1" gives A the value of "B==1". Without a sign
        // the whole text is taken as the name, and an unknown name is reported before the missing
        // sign.
        const std::size_t equals = assignment.find('=');
        const std::string name = trimmed(std::string_view(assignment).substr(0, equals));
        const auto which = register_named(name);
        if (!which) {
            std::fprintf(out, TEXT_DEBUG_NO_REGISTER, escaped(name).c_str());
            return CommandOutcome::Stay;
        }
        if (equals == std::string::npos) {
            std::fprintf(out, TEXT_DEBUG_EXPECTED_EQUALS, escaped(name).c_str());
            return CommandOutcome::Stay;
        }
        const auto value = value_of(trimmed(std::string_view(assignment).substr(equals + 1)), out);
        if (!value) return CommandOutcome::Stay;
        write_register(*which, *value);
    }
    show_registers(out);
    return CommandOutcome::Stay;
}

// The first address of a dump or a listing: argument 0, or where the last one
// stopped (AFTER, past $FFFF when it stopped at the top).
std::optional<uint16_t> start_of(const Arguments& arguments, uint32_t after, std::FILE* out) {
    if (!arguments.empty()) return address_of(arguments[0], out);
    // Only a dump gets here, since a listing's next address has wrapped to 16 bits.
    if (after > 0xFFFF) std::fputs(TEXT_DEBUG_AT_THE_TOP, out);
    if (after > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(after);
}

CommandOutcome dump(const Arguments& arguments, std::FILE* out) {
    const auto start = start_of(arguments, dumped.next, out);
    // The last length is kept only when going on. "dump ADDR" shows 64 bytes even after a dump of
    // 16.
    const auto length = count_of(arguments, 1, arguments.empty() ? dumped.count : DEFAULT_DUMP, MOST_LISTED, out);
    if (!start || !length || !fits(*start, *length, out)) return CommandOutcome::Stay;
    // Stored after the checks, so a refused dump leaves the place as it was. Two bytes from $0040
    // leave 0x0042 to go on from.
    dumped = Continued{*start + static_cast<uint32_t>(*length), *length};
    dump_rows(*start, *length, out);
    return CommandOutcome::Stay;
}

CommandOutcome poke(const Arguments& arguments, std::FILE* out) {
    const auto start = address_of(arguments[0], out);
    // Each argument after the address is one byte, so the range can be checked before the bytes
    // are read.
    if (!start || !fits(*start, static_cast<long>(arguments.size() - 1), out)) return CommandOutcome::Stay;
    const auto bytes = argument_bytes(arguments, 1, out);
    if (!bytes) return CommandOutcome::Stay;
    // Reached when all the values have been read, so an error in the last one leaves memory
    // untouched.
    for (std::size_t i = 0; i < bytes->size(); ++i) mem[*start + i] = (*bytes)[i];
    return CommandOutcome::Stay;
}

// A listing goes round the top of memory as the program counter would.
CommandOutcome dasm(const Arguments& arguments, std::FILE* out) {
    // PC is looked at only when there is no listing to go on from.
    const Continued from = listed.value_or(Continued{cpu.pc.v, DEFAULT_LISTING});
    const auto start = start_of(arguments, from.next, out);
    const auto count = count_of(arguments, 1, arguments.empty() ? from.count : DEFAULT_LISTING, MOST_LISTED, out);
    if (!start || !count) return CommandOutcome::Stay;
    uint16_t address = *start;
    for (long i = 0; i < *count; ++i) address = list_instruction(address, out);
    listed = Continued{address, *count};
    return CommandOutcome::Stay;
}

CommandOutcome bank(const Arguments& arguments, std::FILE* out) {
    if (!arguments.empty()) {
        const auto number = value_of(arguments[0], out);
        if (!number) return CommandOutcome::Stay;
        // As a store of the program's does it.
        mem[BANK_REGISTER] = static_cast<uint8_t>(*number);
        // The hook is given just the address, so the byte has to be in memory before the call.
        bank_write_hook(BANK_REGISTER);
    }
    // Shows the bank the hook left switched in, not the number that was typed.
    if (current_bank == NO_BANK)
        std::fputs(TEXT_DEBUG_NO_BANK, out);
    else
        std::fprintf(out, TEXT_DEBUG_BANK, current_bank);
    return CommandOutcome::Stay;
}

CommandOutcome history_command(const Arguments& arguments, std::FILE* out) {
    const auto count = count_of(arguments, 0, DEFAULT_HISTORY, MOST_LISTED, out);
    if (!count) return CommandOutcome::Stay;
    const std::vector<uint16_t> addresses = recent_instructions(*count);
    if (addresses.empty()) std::fputs(TEXT_DEBUG_NO_HISTORY, out);
    // The history holds addresses, not bytes: the instructions are read from memory as it is now,
    // which may differ from what ran if the memory was written or the bank switched since.
    for (const uint16_t address : addresses) list_instruction(address, out);
    return CommandOutcome::Stay;
}

CommandOutcome statesave(const Arguments& arguments, std::FILE* out) {
    if (write_state_file(arguments[0]))
        std::fprintf(out, TEXT_DEBUG_STATE_SAVED, escaped(arguments[0]).c_str());
    else
        std::fprintf(out, TEXT_DEBUG_CANNOT_WRITE, escaped(arguments[0]).c_str());
    return CommandOutcome::Stay;
}

CommandOutcome stateload(const Arguments& arguments, std::FILE* out) {
    const StateFileLoad load = read_state_file(arguments[0]);
    if (load.outcome == StateFileOutcome::Loaded)
        std::fprintf(out, TEXT_DEBUG_STATE_LOADED, escaped(arguments[0]).c_str());
    else
        std::fprintf(out, TEXT_DEBUG_STATE_REFUSED, escaped(arguments[0]).c_str(), tool_state_file_text(load));
    // The position is not shown here, unlike after a reset.
    return CommandOutcome::Stay;
}

CommandOutcome symbols_command(const Arguments& arguments, std::FILE* out) {
    const std::string path = escaped(arguments[0]);
    std::string contents;
    switch (read_bounded_file(arguments[0], LARGEST_DEBUGGER_FILE, contents)) {
        case BoundedRead::Read: break;
        case BoundedRead::Unreadable:
            std::fprintf(out, TEXT_DEBUG_CANNOT_READ, path.c_str());
            return CommandOutcome::Stay;
        case BoundedRead::TooLarge:
            // The shift turns bytes into mebibytes; the message gives the limit both ways.
            std::fprintf(out, TEXT_DEBUG_SYMBOLS_TOO_LARGE, path.c_str(), LARGEST_DEBUGGER_FILE >> 20,
                         LARGEST_DEBUGGER_FILE);
            return CommandOutcome::Stay;
    }
    // Parsed into a table of its own, so a refused file leaves the known symbols as they were.
    SymbolTable read;
    std::string error;
    std::vector<std::string> repeats;
    if (!parse_symbols(contents, read, error, repeats)) {
        std::fprintf(out, TEXT_DEBUG_SYMBOLS_REFUSED, path.c_str(), error.c_str());
        return CommandOutcome::Stay;
    }
    // Repeated names are reported but do not refuse the file.
    for (const std::string& repeat : repeats)
        std::fprintf(out, TEXT_DEBUG_SYMBOLS_REPEATED, path.c_str(), repeat.c_str());
    symbols = std::move(read);
    std::fprintf(out, TEXT_DEBUG_SYMBOLS_READ, symbols.by_name.size(), path.c_str());
    return CommandOutcome::Stay;
}

CommandOutcome trace_command(const Arguments& arguments, std::FILE* out) {
    // Tested first, as a trace that belongs to the whole run can be neither replaced nor ended
    // from here.
    if (front_end_trace_running()) {
        std::fputs(TEXT_DEBUG_TRACE_OF_THE_RUN, out);
    } else if (arguments[0] == "off" && !trace_running()) {
        std::fputs(TEXT_DEBUG_NO_TRACE, out);
    } else if (arguments[0] == "off") {
        // Ending can fail too: the result chooses between the two messages.
        std::fputs(end_trace() ? TEXT_DEBUG_TRACE_ENDED : TEXT_DEBUG_TRACE_NOT_WRITTEN, out);
    } else if (start_trace(arguments[0].c_str())) {
        std::fprintf(out, TEXT_DEBUG_TRACE_STARTED, escaped(arguments[0]).c_str());
    } else {
        std::fprintf(out, TEXT_DEBUG_CANNOT_WRITE, escaped(arguments[0]).c_str());
    }
    return CommandOutcome::Stay;
}

CommandOutcome reset_command(const Arguments&, std::FILE* out) {
    reset_machine();
    std::fputs(TEXT_DEBUG_RESET, out);
    // Also makes the next listing start from PC as the reset left it.
    show_position(out);
    return CommandOutcome::Stay;
}

// Declared ahead because the table points to help and help walks the table.
CommandOutcome help(const Arguments& arguments, std::FILE* out);

CommandOutcome quit(const Arguments&, std::FILE*) {
    request_quit();
    return CommandOutcome::Resume;
}

// The order is that of the help list. The limits count the pieces between commas: 18 for regs is
// its ten registers and eight flags, 256 for poke an address and 255 bytes, 258 for fill an
// address, a length and 256 bytes. Names and short names share one search in which the first match
// wins, so a new one must differ from them all.
constexpr Command COMMANDS[] = {
    {"go", "g", "go [ADDR]", "runs on, to ADDR if given", go, 0, 1},
    {"step", "s", "step [N]", "runs N instructions (1)", counted<run_steps>, 0, 1},
    {"over", "o", "over [N]", "as step, a JSR, BSR or LBSR running until it returns", counted<run_over>, 0, 1},
    {"out", "", "out", "runs until the current subroutine returns", out_command, 0, 0},
    {"frame", "f", "frame [N]", "runs to the end of the pass, N passes (1)", counted<run_frames>, 0, 1},
    {"bpset", "bp", "bpset ADDR [,COND]", "stops before the instruction at ADDR (when COND holds)", bpset, 1, 2},
    {"bpclear", "", "bpclear [N]", "clears breakpoint N, or all",
     cleared<clear_breakpoint, clear_breakpoints, TEXT_DEBUG_NO_SUCH_BREAKPOINT>, 0, 1},
    {"bplist", "", "bplist", "lists the breakpoints", bplist, 0, 0},
    {"wpset", "wp", WPSET_USAGE,
     "stops after an instruction reads (r) or writes (w) LEN bytes (1) from ADDR (when COND holds)", wpset, 2, 4},
    {"wpclear", "", "wpclear [N]", "clears watchpoint N, or all",
     cleared<clear_watchpoint, clear_watchpoints, TEXT_DEBUG_NO_SUCH_WATCHPOINT>, 0, 1},
    {"wplist", "", "wplist", "lists the watchpoints", wplist, 0, 0},
    {"regs", "r", "regs [REG=EXPR,...]", "shows the registers, after setting those given", regs, 0, 18},
    {"dump", "m", "dump [ADDR [,LEN]]",
     "shows LEN bytes (64) in hexadecimal and as text, from the last dump's end, a * after each changed one", dump, 0,
     2},
    {"poke", "", "poke ADDR,BYTE...", "writes the bytes from ADDR on (without the bank hook)", poke, 2, 256},
    {"dasm", "u", "dasm [ADDR [,COUNT]]", "lists COUNT instructions (10) from ADDR (PC, or the last listing's end)",
     dasm, 0, 2},
    {"display", "", "display [EXPR | dump ADDR,LEN]",
     "shows EXPR, or LEN bytes from ADDR, after every stop; lists the displays", display_command, 0, 2},
    {"undisplay", "", "undisplay [N]", "clears display N, or all", undisplay_command, 0, 1},
    {"fill", "", "fill ADDR,LEN,BYTE...", "writes the bytes over and over into LEN bytes from ADDR", fill_command, 3,
     258},
    {"save", "", "save FILE,ADDR,LEN", "writes LEN bytes from ADDR into FILE", save_command, 3, 3},
    {"load", "", "load FILE,ADDR[,LEN]", "writes the bytes of FILE (its first LEN) from ADDR on", load_command, 2, 3},
    {"search", "", "search start|next|list|undo",
     "finds a variable by its changes: search start [ADDR,LEN] [8|16], search next TEST [VALUE], search list, "
     "search undo",
     search_command, 1, 2},
    {"bank", "", "bank [N]", "shows the bank, after switching to N as a store would", bank, 0, 1},
    {"history", "", "history [N]", "lists the last N instructions run (20)", history_command, 0, 1},
    {"trace", "", "trace FILE | trace off", "writes a line per instruction run into FILE (as --trace)", trace_command,
     1, 1},
    {"cdl", "", TEXT_DEBUG_CDL_USAGE, "the code/data map: on, off, written merged with FILE's, FILE's added",
     cdl_command, 0, 1},
    {"cheat", "", TEXT_DEBUG_CHEAT_USAGE, "writes CODE (ADDR VALUE [IF ADDR OP VALUE]) after every pass",
     cheat_command, 1, 1},
    {"symbols", "", "symbols FILE", "reads the labels of a torvex-asm --symbols file", symbols_command, 1, 1},
    {"statesave", "", "statesave FILE", "writes the whole machine state", statesave, 1, 1},
    {"stateload", "", "stateload FILE", "loads a machine state", stateload, 1, 1},
    {"reset", "", "reset", "resets the machine", reset_command, 0, 0},
    {"help", "", "help [CMD | expressions]", "lists the commands, or tells of one or of the expressions", help, 0, 1},
    {"quit", "q", "quit", "ends the run", quit, 0, 0},
};

// Whole words only: "ste" does not find step. The test for an empty short name keeps an empty word
// from matching the first row without one.
const Command* command_named(std::string_view name) {
    for (const Command& command : COMMANDS) {
        if (same_word(name, command.name) || (command.short_name[0] != '\0' && same_word(name, command.short_name)))
            return &command;
    }
    return nullptr;
}

void describe(const Command& command, std::FILE* out) {
    // A row with a short name shows it after the usage, as in "go [ADDR] (g)".
    const std::string name =
        command.short_name[0] != '\0' ? std::string(command.usage) + " (" + command.short_name + ")" : command.usage;
    std::fprintf(out, "  %-28s %s\n", name.c_str(), command.does);
}

CommandOutcome help(const Arguments& arguments, std::FILE* out) {
    // Tested before the table is searched, since expressions is a topic and not a command.
    if (!arguments.empty() && same_word(arguments[0], "expressions")) {
        std::fputs(TEXT_DEBUG_HELP_EXPRESSIONS, out);
        return CommandOutcome::Stay;
    }
    if (!arguments.empty()) {
        const Command* command = command_named(arguments[0]);
        if (command == nullptr) {
            std::fprintf(out, TEXT_DEBUG_UNKNOWN_COMMAND, escaped(arguments[0]).c_str());
            return CommandOutcome::Stay;
        }
        describe(*command, out);
        // Asks with the full name from the row, so "help wp" finds the text of wpset.
        if (const char* details = command_details(command->name)) std::fputs(details, out);
        return CommandOutcome::Stay;
    }
    std::fputs(TEXT_DEBUG_HELP_HEADING, out);
    for (const Command& command : COMMANDS) describe(command, out);
    return CommandOutcome::Stay;
}

}  // namespace

// The live table, not a copy. The reference outlasts the symbols command, which assigns to the
// same object, but pointers to names inside it should not be kept across that.
SymbolTable& known_symbols() { return symbols; }

// The full names alone. The views point to string literals, so they stay valid after the vector is
// gone.
std::vector<std::string_view> command_names() {
    std::vector<std::string_view> names;
    for (const Command& command : COMMANDS) names.emplace_back(command.name);
    return names;
}

void reset_commands() {
    dumped = Continued{0, DEFAULT_DUMP};
    listed.reset();
    repeated.clear();
}

// This and the other argument functions pass straight on to the helpers above, which cannot be
// reached from other files because they are in the unnamed namespace.
std::optional<uint32_t> argument_value(const std::string& text, std::FILE* out) { return value_of(text, out); }

std::optional<uint16_t> argument_address(const std::string& text, std::FILE* out) { return address_of(text, out); }

bool argument_fits(uint32_t start, long length, std::FILE* out) { return fits(start, length, out); }

std::optional<long> argument_count(const Arguments& arguments, std::size_t index, long fallback, long most,
                                   std::FILE* out) {
    return count_of(arguments, index, fallback, most, out);
}

std::string trimmed_text(std::string_view text) { return trimmed(text); }

std::optional<std::vector<uint8_t>> argument_bytes(const Arguments& arguments, std::size_t from, std::FILE* out) {
    std::vector<uint8_t> bytes;
    for (std::size_t i = from; i < arguments.size(); ++i) {
        const auto value = value_of(arguments[i], out);
        if (!value) return std::nullopt;
        // Keeps the low byte, so 0x1FF is stored as 0xFF.
        bytes.push_back(static_cast<uint8_t>(*value));
    }
    return bytes;
}

// $1234, or $1234-$1237 for more than one byte.
std::string range_text(uint32_t start, uint32_t length) {
    // The longer form takes 11 characters and a closing zero. Four bytes from 0x1234 end at 0x1234
    // + 4 - 1 = 0x1237.
    char text[16];
    if (length == 1)
        std::snprintf(text, sizeof text, "$%04X", start);
    else
        std::snprintf(text, sizeof text, "$%04X-$%04X", start, (start + length - 1) & 0xFFFF);
    return text;
}


void show_position(std::FILE* out) {
    show_registers(out);
    list_instruction(cpu.pc.v, out);
    // Forgets the last listing, so the next dasm without an address begins at this instruction.
    listed.reset();
}

CommandOutcome run_command(std::string_view line, std::FILE* out) {
    const std::string text = trimmed(line).empty() ? repeated : trimmed(line);
    // An empty line with nothing to repeat does nothing. A comment line returns before the
    // remembered command is cleared, so an empty line after it still repeats.
    if (text.empty() || text[0] == ';') return CommandOutcome::Stay;
    std::size_t end = 0;
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])) == 0) ++end;
    const std::string word = text.substr(0, end);
    const Command* command = command_named(word);
    // Cleared before the word is judged, so an unknown command also ends the repeating. The text
    // is a copy and survives this.
    repeated.clear();
    if (command == nullptr) {
        std::fprintf(out, TEXT_DEBUG_UNKNOWN_COMMAND, escaped(word).c_str());
        return CommandOutcome::Stay;
    }
    const auto among = [command](std::span<const std::string_view> names) {
        return std::find(names.begin(), names.end(), command->name) != names.end();
    };
    if (among(REPEATED_AS_GIVEN)) repeated = text;
    if (among(REPEATED_GOING_ON)) repeated = command->name;
    const Arguments arguments = split_arguments(std::string_view(text).substr(end));
    // The one check of the argument count; handlers index their arguments on the strength of it.
    if (arguments.size() < command->least || arguments.size() > command->most) {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, command->usage);
        return CommandOutcome::Stay;
    }
    return command->run(arguments, out);
}

}  // namespace debugger

}  // namespace torvex
