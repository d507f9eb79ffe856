/*
 * Keeps one chosen slot number and turns the slot actions into state file reads and writes on it.
 * Outcomes go through tell, which hands a formatted line to the installed routine. The routine is
 * cleared by a reset, so a front end has to install it afterwards.
 */
#include "services/state/state_slots.hpp"

#include <cstdio>

#include "common/console_texts.hpp"
#include "services/state/state_file.hpp"

namespace torvex {

StateMessageRoutine state_message_routine = nullptr;

namespace {

int chosen_slot = 0;

// FORMAT is given the chosen slot as its one int argument, so a choice must be stored before it is
// told. A line over 63 characters is cut. The text lives on this stack frame: a routine that needs
// it later must copy it.
void tell(const char* format) {
    if (state_message_routine == nullptr) return;
    char text[64];
    std::snprintf(text, sizeof text, format, chosen_slot);
    state_message_routine(text);
}

const char* refusal_text(StateRefusal refusal) {
    switch (refusal) {
        case StateRefusal::Empty: return TEXT_STATE_EMPTY;
        case StateRefusal::Truncated: return TEXT_STATE_TRUNCATED;
        case StateRefusal::NotAState: return TEXT_STATE_NOT_A_STATE;
        case StateRefusal::NewerVersion: return TEXT_STATE_NEWER;
        case StateRefusal::TooLong: return TEXT_STATE_TOO_LONG;
        case StateRefusal::ForeignRomSet: return TEXT_STATE_FOREIGN;
        // A wrong length is told as corrupt here, while the tools' texts keep the two apart.
        case StateRefusal::WrongLength:
        case StateRefusal::Corrupt:
        case StateRefusal::None: break;
    }
    return TEXT_STATE_CORRUPT;
}

}  // namespace

void state_slots_reset() {
    chosen_slot = 0;
    state_message_routine = nullptr;
}

int current_state_slot() { return chosen_slot; }

std::string state_slot_file(int slot) { return "torvex-" + std::to_string(slot) + ".state"; }

void save_state_to_slot() { tell(write_state_file(state_slot_file(chosen_slot)) ? TEXT_STATE_SAVED : TEXT_STATE_NOT_SAVED); }

void load_state_from_slot() {
    const StateFileLoad load = read_state_file(state_slot_file(chosen_slot));
    switch (load.outcome) {
        case StateFileOutcome::Loaded: tell(TEXT_STATE_LOADED); break;
        case StateFileOutcome::Missing: tell(TEXT_SLOT_EMPTY); break;
        case StateFileOutcome::NotPermitted: tell(TEXT_STATE_NOT_PERMITTED); break;
        case StateFileOutcome::Unreadable: tell(TEXT_STATE_UNREADABLE); break;
        case StateFileOutcome::Refused: tell(refusal_text(load.refusal)); break;
    }
}

void choose_slot_below() {
    // Adding 9 rather than subtracting 1 keeps the remainder from going negative: slot 0 gives 9 %
    // 10 = 9, slot 5 gives 14 % 10 = 4.
    chosen_slot = (chosen_slot + STATE_SLOT_COUNT - 1) % STATE_SLOT_COUNT;
    tell(TEXT_SLOT_CHOSEN);
}

void choose_slot_above() {
    chosen_slot = (chosen_slot + 1) % STATE_SLOT_COUNT;
    tell(TEXT_SLOT_CHOSEN);
}

void choose_state_slot(int slot) {
    if (slot < 0 || slot >= STATE_SLOT_COUNT) return;
    chosen_slot = slot;
    tell(TEXT_SLOT_CHOSEN);
}

}  // namespace torvex
