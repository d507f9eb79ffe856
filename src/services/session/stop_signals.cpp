/*
 * Keeps the stop signals blocked during the start-up, then records them as a number to be polled.
 * The calls go in the order hold_stop_signals, held_stop_signal while they are blocked,
 * install_stop_signals, then stop_signal.
 */
#include "services/session/stop_signals.hpp"

#include <signal.h>

namespace torvex {

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler and read outside it, hence the type. A later signal replaces the number,
// and nothing sets it back to 0.
volatile sig_atomic_t received = 0;

void note_signal(int number) { received = number; }

sigset_t held_signals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int number : STOP_SIGNALS) sigaddset(&held, number);
    sigaddset(&held, SIGQUIT);
    return held;
}

}  // namespace

void hold_stop_signals() {
    const sigset_t held = held_signals();
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    signal(SIGXFSZ, SIG_IGN);
}

int held_stop_signal() {
    sigset_t pending;
    sigpending(&pending);
    for (const int number : STOP_SIGNALS) {
        if (sigismember(&pending, number) == 1) return number;
    }
    return 0;
}

void install_stop_signals() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : STOP_SIGNALS) sigaction(number, &action, nullptr);
    signal(SIGQUIT, SIG_DFL);
    const sigset_t held = held_signals();
    // Unblocking comes last: a pending signal is delivered at once and must find note_signal in
    // place.
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

int stop_signal() { return received; }

}  // namespace torvex
