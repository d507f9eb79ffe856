/*
 * Tells a newly written file from an older one by its inode and modification time, and repeats
 * screenshots until two in a row are alike. The stamp must be taken before the key that writes the
 * file.
 */
#include "frontends/window/window_files.hpp"

namespace program_e2e {
namespace {

constexpr milliseconds FILE_TIMEOUT{3000};
constexpr milliseconds FILE_POLL_STEP{10};
constexpr int MOST_SCREENSHOTS = 20;

bool same_picture(const test_support::Picture& a, const test_support::Picture& b) {
    return a.loaded && b.loaded && a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
           a.palette == b.palette;
}

}  // namespace

FileStamp stamp_of(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {};
    return {true, status.st_ino, status.st_mtim};
}

bool wait_for_new_file(const std::filesystem::path& path, const FileStamp& before) {
    return poll_until(FILE_TIMEOUT, FILE_POLL_STEP, [&] {
        const FileStamp now = stamp_of(path);
        // A file that has gone differs from its old stamp too, but is not a new one.
        return now.exists && !(now == before);
    });
}

test_support::Picture steady_screenshot(XSession& x) {
    const std::filesystem::path shot = x.work_folder() / "torvex.pcx";
    test_support::Picture previous;
    // The first shot has none before it to match, so success takes at least two; 20 without a
    // matching pair give an empty picture.
    for (int taken = 0; taken < MOST_SCREENSHOTS; ++taken) {
        const FileStamp before = stamp_of(shot);
        if (!x.tap("s") || !wait_for_new_file(shot, before)) return {};
        test_support::Picture now = test_support::load_picture(shot.string());
        if (same_picture(now, previous)) return now;
        previous = std::move(now);
    }
    return {};
}

}  // namespace program_e2e
