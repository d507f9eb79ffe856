/*
 * Moves the whole machine state between the running machine and a file, through one static buffer
 * that saving and loading share, so the two must not overlap. A load sorts its failures in two
 * stages: opening and reading give an outcome of their own, and whatever was read then goes to
 * load_machine_state, whose refusal is passed on. The text function turns that pair into one
 * message.
 */
#include "services/state/state_file.hpp"

#include <array>
#include <cerrno>
#include <cstdio>

#include "common/console_texts.hpp"
#include "common/regular_file.hpp"
#include "common/replace_file.hpp"
#include "core/machine_state.hpp"

namespace torvex {

namespace {

// One byte more than a state: a longer file is seen for what it is.
std::array<uint8_t, MACHINE_STATE_BYTES + 1> file_bytes;

}  // namespace

bool write_state_file(const std::string& path) {
    save_machine_state(MachineStateBytes(file_bytes.data(), MACHINE_STATE_BYTES));
    return replace_file(path, file_bytes.data(), MACHINE_STATE_BYTES);
}

StateFileLoad read_state_file(const std::string& path) {
    std::FILE* file = open_regular_file(path);
    // errno is tested before another call can change it; a failed open with a code other than
    // EACCES counts as Missing.
    if (file == nullptr) return {errno == EACCES ? StateFileOutcome::NotPermitted : StateFileOutcome::Missing};
    const std::size_t size = std::fread(file_bytes.data(), 1, file_bytes.size(), file);
    // Asked before fclose, which ends the stream and its error flag with it.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return {StateFileOutcome::Unreadable};
    const StateRefusal refusal = load_machine_state(std::span<const uint8_t>(file_bytes.data(), size));
    return {refusal == StateRefusal::None ? StateFileOutcome::Loaded : StateFileOutcome::Refused, refusal};
}

const char* tool_state_file_text(const StateFileLoad& load) {
    switch (load.outcome) {
        case StateFileOutcome::Loaded: return "";
        case StateFileOutcome::Missing: return TEXT_TOOL_STATE_MISSING;
        case StateFileOutcome::NotPermitted: return TEXT_TOOL_STATE_NOT_PERMITTED;
        case StateFileOutcome::Unreadable: return TEXT_TOOL_STATE_UNREADABLE;
        case StateFileOutcome::Refused: break;
    }
    switch (load.refusal) {
        case StateRefusal::Empty: return TEXT_TOOL_STATE_EMPTY;
        case StateRefusal::Truncated: return TEXT_TOOL_STATE_TRUNCATED;
        case StateRefusal::NotAState: return TEXT_TOOL_STATE_NOT_A_STATE;
        case StateRefusal::NewerVersion: return TEXT_TOOL_STATE_NEWER;
        case StateRefusal::WrongLength: return TEXT_TOOL_STATE_WRONG_LENGTH;
        case StateRefusal::TooLong: return TEXT_TOOL_STATE_TOO_LONG;
        case StateRefusal::ForeignRomSet: return TEXT_TOOL_STATE_FOREIGN;
        // Corrupt shares the closing text with None, which read_state_file never pairs with
        // Refused.
        case StateRefusal::Corrupt:
        case StateRefusal::None: break;
    }
    return TEXT_TOOL_STATE_CORRUPT;
}

}  // namespace torvex
