/*
 * The handler stores just the latest signal's number, which the run picks up by asking
 * stop_signal.
 */
#include "emulator/stop_signals.hpp"

#include <signal.h>
#include <initializer_list>

namespace {

volatile sig_atomic_t received = 0;

void note_signal(int number) { received = number; }

}  // namespace

void install_stop_signals() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // Restartable system calls go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
    signal(SIGQUIT, SIG_DFL);
}

int stop_signal() { return received; }
