#include "video/bitmaps.hpp"

#include <cstdlib>
#include <cstring>
#include <new>

namespace torvex {

Surface* work_bitmap = nullptr;
Surface* background_bitmap = nullptr;
Surface* foreground_bitmap = nullptr;
Surface* panel_bitmap = nullptr;
Surface* video_screen = nullptr;

namespace {

constexpr std::size_t CACHE_LINE = 64;

// Windows' C library has no aligned_alloc, and its aligned blocks have a
// free of their own.
#ifdef _WIN32
void* aligned_block(std::size_t bytes) { return _aligned_malloc(bytes, CACHE_LINE); }
void free_aligned_block(void* block) { _aligned_free(block); }
#else
void* aligned_block(std::size_t bytes) { return std::aligned_alloc(CACHE_LINE, bytes); }
void free_aligned_block(void* block) { std::free(block); }
#endif

}  // namespace

// The record and its pixels in one block, the pixels a cache line after
// its start, every byte 0.
Surface* create_memory_bitmap(int width, int height) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t bytes = (CACHE_LINE + pixels + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE;
    void* const block = aligned_block(bytes);
    if (block == nullptr) return nullptr;
    std::memset(block, 0, bytes);
    static_assert(sizeof(Surface) <= CACHE_LINE);
    return new (block) Surface{static_cast<uint8_t*>(block) + CACHE_LINE, width, height, width};
}

void destroy_memory_bitmap(Surface* bitmap) { free_aligned_block(bitmap); }

void clear_bitmap(Surface* bitmap, uint8_t colour) {
    for (int y = 0; y < bitmap->height; ++y) std::memset(bitmap->pixels + bitmap->pitch * y, colour, bitmap->width);
}

}  // namespace torvex
