/*
 * Wraps an inotify watch that is set on construction, so notes queue up from then on and wait_for
 * can find one that came before it was called.
 */
#include "support/file_notes.hpp"

#include <poll.h>
#include <unistd.h>

#include <climits>

namespace test_support {

using Clock = std::chrono::steady_clock;

FileNotes::FileNotes(const std::filesystem::path& folder) : notes_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (notes_ >= 0 && inotify_add_watch(notes_, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0) {
        close(notes_);
        // -1 marks a watch that could not be set; wait_for then returns false at once.
        notes_ = -1;
    }
}

FileNotes::~FileNotes() {
    if (notes_ >= 0) close(notes_);
}

bool FileNotes::wait_for(uint32_t what, const std::string& name, std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    alignas(inotify_event) char notes[sizeof(inotify_event) + NAME_MAX + 1];
    for (auto now = Clock::now(); notes_ >= 0 && now < deadline; now = Clock::now()) {
        pollfd readable{notes_, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // The cast rounds down, so 0.4 ms left would poll for 0 ms and spin; one more makes it
        // wait.
        if (poll(&readable, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
        const ssize_t length = read(notes_, notes, sizeof notes);
        for (ssize_t at = 0; at < length;) {
            const auto* note = reinterpret_cast<const inotify_event*>(notes + at);
            // Notes read so far, and the rest of this batch, are gone for later calls.
            if ((note->mask & what) != 0 && note->len > 0 && name == note->name) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + note->len);
        }
    }
    return false;
}

}  // namespace test_support
