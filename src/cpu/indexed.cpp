// The effective-address rule of each postbyte as a routine of its own.
#include "cpu/indexed.hpp"

#include "cpu/dispatch.hpp"
#include "cpu/routines.hpp"

namespace torvex {

constexpr std::array<EaRoutine, 256> ea_routines = make_table<EaRoutine, EaRule>();

}  // namespace torvex
