/*
 * Chooses the table of drawing routines that suits the processor and publishes it through one
 * pointer, video_kernels. At start-up the best available path sets path_in_use and the pointer
 * follows from it; use_vector_path later changes both together, so the path reported is the one
 * that draws. A path that is not available is turned away before either is touched.
 */
#include "video/vector_paths.hpp"

#include <initializer_list>

#include "video/layers.hpp"

namespace torvex {

namespace {

const VideoKernels& kernels_of(VectorPath path) {
    switch (path) {
#if defined(__x86_64__)
        case VectorPath::Sse2: return SSE2_KERNELS;
        case VectorPath::Avx2: return AVX2_KERNELS;
#endif
        default: return PORTABLE_KERNELS;
    }
}

VectorPath path_in_use = best_vector_path();

}  // namespace

// Must stay below path_in_use: within one source file, globals that need code to start are
// initialised in order of definition.
const VideoKernels* video_kernels = &kernels_of(path_in_use);

const char* vector_path_name(VectorPath path) {
    for (const VectorPathName& entry : VECTOR_PATH_NAMES)
        if (entry.path == path) return entry.name;
    return "";
}

bool vector_path_available(VectorPath path) {
    switch (path) {
        case VectorPath::Portable: return true;
#if defined(__x86_64__)
        case VectorPath::Sse2: return true;
        case VectorPath::Avx2:
            // This may run before the start-up code that reads the processor's features.
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2");
#endif
        default: return false;
    }
}

VectorPath best_vector_path() {
    // Widest first, so AVX2 wins where both are available.
    for (VectorPath path : {VectorPath::Avx2, VectorPath::Sse2})
        if (vector_path_available(path)) return path;
    return VectorPath::Portable;
}

bool use_vector_path(VectorPath path) {
    if (!vector_path_available(path)) return false;
    path_in_use = path;
    video_kernels = &kernels_of(path);
    // The path chosen draws every cell itself.
    forget_drawn_layers();
    return true;
}

VectorPath vector_path_in_use() { return path_in_use; }

}  // namespace torvex
