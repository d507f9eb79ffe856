// The save-state slots of the hot keys: ten files torvex-0.state ...
// torvex-9.state in the working folder, one of them chosen. Each key's
// outcome is told, in a short Spanish line, to the message routine the
// front end installs (the window shows it below the readout); what the
// quick snapshot, the screenshot and the reset did is told there too.
#pragma once

#include <string>

namespace torvex {

constexpr int STATE_SLOT_COUNT = 10;

using StateMessageRoutine = void (*)(const char* text);

// Nothing is shown until a front end installs its routine.
extern StateMessageRoutine state_message_routine;

// Slot 0 chosen, no routine installed.
void state_slots_reset();

int current_state_slot();
std::string state_slot_file(int slot);

// The hot keys: save to and load from the chosen slot, choose the slot
// below or above (wrapping from 0 to 9 and from 9 to 0); and a slot chosen
// by its number (a page's list of slots), told as the keys tell it; a
// number out of range chooses nothing.
void save_state_to_slot();
void load_state_from_slot();
void choose_slot_below();
void choose_slot_above();
void choose_state_slot(int slot);

}  // namespace torvex
