// The page-0 dispatch table with a traced routine in every slot: it tells the
// recorder where an instruction starts, then runs the slot's real routine.
// Every instruction, prefixed ones included, starts from page 0.
#pragma once

namespace trace {

// Keeps the real routines of the page-0 table and puts the traced ones in their place.
void install_traced_table();

// Puts the real routines back; nothing when the traced ones are not in.
void restore_real_table();

}  // namespace trace
