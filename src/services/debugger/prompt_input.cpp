#include "services/debugger/prompt_input.hpp"

#include <errno.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>

#include "services/debugger/engine.hpp"
#include "services/session/stop_signals.hpp"

namespace torvex {

namespace debugger {

namespace {

// Bytes read, from TAKEN on not yet taken.
std::array<char, LONGEST_LINE> chunk;
std::size_t held = 0;
std::size_t taken = 0;
bool skipping = false;
PromptLook prompt_look = nullptr;

enum class Wait { Ready, Interrupted, Stopped, Ended };

// Until standard input has a byte (or its end) for a read, a signal asks
// the prompt to drop its line or the run to end, or the look ends the
// input. The signals are looked at
// while blocked and let in only inside the poll, so that none comes between
// the look and the wait unseen.
Wait wait_for_input() {
    sigset_t signals;
    sigset_t before;
    sigemptyset(&signals);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, number);
    pthread_sigmask(SIG_BLOCK, &signals, &before);
    Wait result = Wait::Ready;
    while (true) {
        if (stop_signal() != 0) {
            result = Wait::Stopped;
            break;
        }
        if (take_interrupt()) {
            result = Wait::Interrupted;
            break;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        constexpr timespec LOOK_INTERVAL{0, PROMPT_LOOK_MS * 1'000'000};
        const int ready = ppoll(&input, 1, prompt_look != nullptr ? &LOOK_INTERVAL : nullptr, &before);
        if (ready > 0 || (ready < 0 && errno != EINTR)) break;
        if (ready == 0 && prompt_look()) {
            result = Wait::Ended;
            break;
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}

}  // namespace

ByteRead next_byte(char& byte) {
    while (true) {
        while (taken < held) {
            byte = chunk[taken++];
            if (!skipping) return ByteRead::Byte;
            // The line editor's terminal gives a newline as a return.
            skipping = byte != '\n' && byte != '\r';
        }
        switch (wait_for_input()) {
            case Wait::Ready: break;
            case Wait::Interrupted: return ByteRead::Interrupted;
            case Wait::Stopped: return ByteRead::Stopped;
            case Wait::Ended: return ByteRead::End;
        }
        const ssize_t count = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return ByteRead::End;
        held = static_cast<std::size_t>(count);
        taken = 0;
    }
}

void skip_rest_of_line() { skipping = true; }

LineRead plain_line(std::string& line) {
    line.clear();
    while (true) {
        char byte = 0;
        switch (next_byte(byte)) {
            case ByteRead::Byte: break;
            case ByteRead::End: return line.empty() ? LineRead::End : LineRead::Line;
            case ByteRead::Interrupted: return LineRead::Cancelled;
            case ByteRead::Stopped: return LineRead::Stopped;
        }
        if (byte == '\n') return LineRead::Line;
        if (line.size() == LONGEST_LINE) {
            skip_rest_of_line();
            return LineRead::TooLong;
        }
        line += byte;
    }
}

void set_prompt_look(PromptLook look) { prompt_look = look; }

void prompt_input_reset() {
    held = 0;
    taken = 0;
    skipping = false;
    prompt_look = nullptr;
}

}  // namespace debugger

}  // namespace torvex
