// The start-up steps that prepare the machine, shared by the program and the
// headless runner.
#pragma once

// Reads the ROM set of rom_dir, creates the memory image and maps the ROMs.
// On failure prints the message and returns the exit status (-1); else 0.
int load_machine();

// Resets the processor and sets the switch bytes.
void reset_machine();
