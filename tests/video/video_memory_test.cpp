// Without memory for the decoded graphics or a bitmap, the program says so
// and ends with status 1 instead of drawing into nothing later.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "video_fixture.hpp"

namespace video_test {
namespace {

// Lets the process keep what it has mapped and allocated, and no more.
void exhaust_address_space() {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit no_more{limit, limit};
    setrlimit(RLIMIT_AS, &no_more);
    // What the heap still holds free is taken too, down to small pieces (kept
    // through a volatile, so that the compiler does not leave them out).
    static void* volatile taken = nullptr;
    for (const std::size_t piece : {std::size_t{1} << 16, std::size_t{1} << 12}) {
        do {
            taken = std::malloc(piece);
        } while (taken != nullptr);
    }
    // The message goes to standard output; the death test watches standard error.
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

class VideoMemoryDeathTest : public VideoTest {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer's own allocator stops the process when address space runs out";
#endif
        if (TORVEX_EMULATOR[0] != '\0') {
            GTEST_SKIP() << "under user-mode qemu the address-space limit binds the emulator, not the program";
        }
        VideoTest::SetUp();
    }
};

TEST_F(VideoMemoryDeathTest, DecodingWithoutMemoryPrintsTheMessageAndEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            exhaust_address_space();
            tile_graphics = nullptr;
            decode_graphics();
        },
        ::testing::ExitedWithCode(1), "^No hay memoria para los muñecos\\.\n$");
}

TEST_F(VideoMemoryDeathTest, BitmapWithoutMemoryPrintsTheMessageAndEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            exhaust_address_space();
            create_memory_bitmap(1024, 1024);
        },
        ::testing::ExitedWithCode(1), "^No hay memoria para los muñecos\\.\n$");
}

}  // namespace
}  // namespace video_test
