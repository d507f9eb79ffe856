// The video's vector path that TORVEX_VECTORS asks for (sse2, avx2 or
// portable), for the tests and the benchmark: unset or empty, the best path
// the processor has.
#pragma once

#include <cstdio>

namespace torvex {

// Uses the path named by requested (null: none asked for). A name that is
// not a path, or a path the processor lacks, is reported on messages and
// the best path is used.
void choose_vector_path(const char* requested, std::FILE* messages);

}  // namespace torvex
