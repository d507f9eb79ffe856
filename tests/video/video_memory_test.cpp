// Without memory for the decoded graphics or a bitmap, the video says so to
// its caller instead of drawing into nothing later; the video's start for
// the front ends then prints the message.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "services/session/video_start.hpp"
#include "video/bitmaps.hpp"
#include "video_fixture.hpp"

namespace video_test {
namespace {

using namespace torvex;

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
}

// The child's status says what the video reported.
constexpr int REPORTED = 7;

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

TEST_F(VideoMemoryDeathTest, DecodingWithoutMemoryReturnsFalse) {
    EXPECT_EXIT(
        {
            exhaust_address_space();
            tile_graphics = nullptr;
            std::_Exit(decode_graphics() ? 0 : REPORTED);
        },
        ::testing::ExitedWithCode(REPORTED), "");
}

TEST_F(VideoMemoryDeathTest, BitmapWithoutMemoryIsNull) {
    EXPECT_EXIT(
        {
            exhaust_address_space();
            std::_Exit(create_memory_bitmap(1024, 1024) == nullptr ? REPORTED : 0);
        },
        ::testing::ExitedWithCode(REPORTED), "");
}

TEST_F(VideoMemoryDeathTest, TheVideosStartPrintsTheMessageAndGivesStatusOne) {
    EXPECT_EXIT(
        {
            exhaust_address_space();
            tile_graphics = nullptr;
            std::exit(start_own_video(stderr) ? 0 : VIDEO_OUT_OF_MEMORY_STATUS);
        },
        ::testing::ExitedWithCode(1), "^No hay memoria para los muñecos\\.\n$");
}

}  // namespace
}  // namespace video_test
