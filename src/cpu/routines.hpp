// The routines each table is filled with, built at compile time by the
// family files; nullptr marks a byte value without a routine. The indexed
// postbytes have no table of the interpreter's own: each indexed instruction
// holds one (see handlers.cpp), and ea_routines gives their rules.
#pragma once

#include "cpu/dispatch.hpp"

namespace torvex {

extern const OpTable page0_routines;
extern const OpTable page2_routines;
extern const OpTable page3_routines;
extern const std::array<EaRoutine, 256> ea_routines;
extern const OpTable tfr_routines;
extern const OpTable exg_routines;
extern const OpTable pshs_routines;
extern const OpTable puls_routines;
extern const OpTable pshu_routines;
extern const OpTable pulu_routines;

}  // namespace torvex
