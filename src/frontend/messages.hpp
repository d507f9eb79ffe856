// The program's console messages.
#pragma once

// Prints the message of a start-up error code.
void print_error(int code);
