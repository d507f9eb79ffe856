// Which of the video's vector paths draws: the widest the processor has,
// unless the caller asks for another it has. Every path draws the same
// pixels; the portable one runs on every host.
#pragma once

#include "video/video_kernels.hpp"

namespace torvex {

enum class VectorPath { Portable, Sse2, Avx2 };

struct VectorPathName {
    VectorPath path;
    const char* name;
};

inline constexpr VectorPathName VECTOR_PATH_NAMES[] = {
    {VectorPath::Portable, "portable"}, {VectorPath::Sse2, "sse2"}, {VectorPath::Avx2, "avx2"}};

const char* vector_path_name(VectorPath path);

// True when this build has the path and the processor can run it.
bool vector_path_available(VectorPath path);

VectorPath best_vector_path();

// Draws with path from now on; a path that is not available changes nothing
// and gives false.
bool use_vector_path(VectorPath path);

VectorPath vector_path_in_use();

// The routines of the path in use (at start, the best path's).
extern const VideoKernels* video_kernels;

}  // namespace torvex
