/*
 * Explains a stop to the user and then reads and runs command lines until one resumes the machine
 * or the input ends. The script is split into a queue when the console starts, and that queue is
 * emptied across stops before standard input is read. The output stream, the line reader and the
 * queue are shared by the functions here, so start_console has to set them before the first
 * console_stop. Quitting only sets a flag in the engine, which acts on it once console_stop has
 * returned.
 */
#include "services/debugger/console.hpp"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/read_file.hpp"
#include "cpu/state.hpp"
#include "services/debugger/commands.hpp"
#include "services/debugger/memory_display.hpp"
#include "services/debugger/memory_search.hpp"
#include "services/session/stop_signals.hpp"

namespace torvex {

namespace debugger {

namespace {

std::deque<std::string> script_lines;
std::FILE* output = stdout;
TerminalReader terminal = nullptr;

// The first bytes of a report, in hexadecimal; dots when there are more.
std::string shown_bytes(const std::array<uint8_t, SHOWN_BYTES>& bytes, uint32_t length) {
    std::string text;
    for (uint32_t i = 0; i < std::min<uint32_t>(length, SHOWN_BYTES); ++i) {
        // Room for a space, two hexadecimal digits and the terminating null.
        char digits[4];
        std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += digits;
    }
    // LENGTH is that of the whole access and may exceed the bytes kept, which is why the loop is
    // capped and the dots are added.
    return length > SHOWN_BYTES ? text + " ..." : text;
}

void show_watch(const Stop& stop) {
    const WatchReport& report = stop.watch;
    char who[48] = "";
    if (report.access.source == AccessSource::InterruptEntry)
        std::snprintf(who, sizeof who, "%s", TEXT_DEBUG_WATCH_BY_ENTRY);
    else
        std::snprintf(who, sizeof who,
                      report.access.source == AccessSource::BankCopy ? TEXT_DEBUG_WATCH_BY_BANK_COPY
                                                                     : TEXT_DEBUG_WATCH_BY_INSTRUCTION,
                      report.instruction.value_or(0));
    const bool read = report.access.kind == AccessKind::Read;
    const std::string after = shown_bytes(report.after, report.access.length);
    // A read leaves the bytes as they were, so one set is enough; a write shows the old bytes,
    // then the new.
    const std::string values = read ? after : shown_bytes(report.before, report.access.length) + " -> " + after;
    std::fprintf(output, TEXT_DEBUG_STOP_WATCHPOINT, stop.number, who,
                 read ? TEXT_DEBUG_WATCH_READ : TEXT_DEBUG_WATCH_WROTE,
                 range_text(report.access.start, report.access.length).c_str(), values.c_str());
}

// The addresses come from the PC of the stopped machine. For a fatal stop the engine has already
// set it back to the instruction that stopped.
void show_reason(const Stop& stop) {
    switch (stop.kind) {
        case StopKind::Start: std::fputs(TEXT_DEBUG_STOP_START, output); return;
        case StopKind::Breakpoint: std::fprintf(output, TEXT_DEBUG_STOP_BREAKPOINT, stop.number, cpu.pc.v); return;
        case StopKind::Watchpoint: show_watch(stop); return;
        case StopKind::Step: std::fputs(TEXT_DEBUG_STOP_STEP, output); return;
        case StopKind::Over: std::fputs(TEXT_DEBUG_STOP_OVER, output); return;
        case StopKind::Out: std::fputs(TEXT_DEBUG_STOP_OUT, output); return;
        case StopKind::Go: std::fprintf(output, TEXT_DEBUG_STOP_GO, cpu.pc.v); return;
        case StopKind::Frame: std::fputs(TEXT_DEBUG_STOP_FRAME, output); return;
        case StopKind::Fatal: std::fprintf(output, TEXT_DEBUG_STOP_FATAL, stop.offending, cpu.pc.v); return;
        case StopKind::Interrupted: std::fputs(TEXT_DEBUG_STOP_INTERRUPTED, output); return;
        case StopKind::Key: std::fputs(TEXT_DEBUG_STOP_KEY, output); return;
    }
}

// A condition that cannot be evaluated stops the machine as if it held, so the error is printed
// with its column to tell this from a real hit. The text is empty at other stops.
void show_failed_condition(const Stop& stop) {
    if (stop.failed_condition.empty()) return;
    std::fprintf(output, TEXT_DEBUG_CONDITION_FAILED, stop.failure.error.c_str(), stop.failure.column,
                 escaped(stop.failed_condition).c_str());
}

// The next line: the script's, then standard input's, shown after the prompt
// unless a terminal shows it. A SIGTERM or SIGHUP ends the lines at once,
// between the script's too.
LineRead next_line(std::string& line) {
    if (stop_signal() != 0) return LineRead::Stopped;
    if (script_lines.empty() && terminal != nullptr && isatty(STDIN_FILENO) != 0) {
        // The reader gets the prompt itself, so what is still buffered has to go out ahead of it.
        std::fflush(output);
        return terminal(TEXT_DEBUG_PROMPT, line);
    }
    std::fputs(TEXT_DEBUG_PROMPT, output);
    if (!script_lines.empty()) {
        line = std::move(script_lines.front());
        // Removed before the length check, so that a line refused as too long is used up; left in
        // front, it would be read again without end.
        script_lines.pop_front();
        if (line.size() > LONGEST_LINE) return LineRead::TooLong;
        std::fprintf(output, "%s\n", escaped(line).c_str());
        return LineRead::Line;
    }
    std::fflush(output);
    const LineRead read = plain_line(line);
    // Only a whole line is echoed. For the other results console_stop ends the prompt's line
    // itself.
    if (read == LineRead::Line) std::fprintf(output, "%s\n", escaped(line).c_str());
    return read;
}

}  // namespace

BoundedRead start_console(const char* script, std::FILE* out, TerminalReader reader) {
    output = out;
    terminal = reader;
    // Lines and console state left from an earlier start are dropped before the script is read, so
    // a failed read leaves the queue empty.
    script_lines.clear();
    prompt_input_reset();
    reset_commands();
    reset_memory_display();
    reset_search();
    if (script == nullptr) return BoundedRead::Read;
    std::string contents;
    if (const BoundedRead read = read_bounded_file(script, LARGEST_DEBUGGER_FILE, contents); read != BoundedRead::Read)
        return read;
    std::size_t start = 0;
    while (start < contents.size()) {
        const std::size_t end = contents.find('\n', start);
        // A last line without a newline ends at the end of the contents. `a\r\n\nb` gives `a`, an
        // empty line and `b`, while a newline at the very end adds no line after it.
        const std::size_t stop = end == std::string::npos ? contents.size() : end;
        std::string line = contents.substr(start, stop - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        script_lines.push_back(std::move(line));
        start = stop + 1;
    }
    return BoundedRead::Read;
}

void console_stop(const Stop& stop) {
    show_reason(stop);
    show_failed_condition(stop);
    show_position(output);
    note_stop();
    show_displays(output);
    std::string line;
    while (true) {
        const LineRead read = next_line(line);
        if (read == LineRead::Line) {
            // A command that does not resume leads straight to the next prompt, with the machine
            // still stopped.
            if (run_command(line, output) == CommandOutcome::Resume) break;
            continue;
        }
        // What was read of the line ends here.
        std::fputc('\n', output);
        if (read == LineRead::TooLong) std::fprintf(output, TEXT_DEBUG_LINE_TOO_LONG, LONGEST_LINE);
        if (read == LineRead::End || read == LineRead::Stopped) {
            // The end of the input has to quit: with no more lines to come, nothing could resume
            // the machine.
            request_quit();
            break;
        }
    }
    // Puts the output out before the machine runs on, which may be for long.
    std::fflush(output);
}

}  // namespace debugger

}  // namespace torvex
