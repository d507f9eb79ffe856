/*
 * Hands the script to the playback before starting the sampled input, which takes its keys through
 * played_keys and answers each poll.
 */
#include "frontends/headless/scripted_input.hpp"

#include <utility>

#include "services/input/key_playback.hpp"
#include "services/input/sampled_input.hpp"

namespace headless {

using namespace torvex;

void start_scripted_input(KeyScript script, long last) {
    start_playback(std::move(script));
    start_sampled_input({played_keys}, last);
}

PollStep poll_scripted_input() { return poll_sampled_input(); }

}  // namespace headless
