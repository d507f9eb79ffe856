/*
 * Lends out a stream and returns what was written to it as a string: through a temporary file on
 * Windows, through a memory stream elsewhere. lines_of then cuts such text into lines.
 */
#include "frontends/libretro/captured_text.hpp"

#include <cstdlib>

namespace libretro_core {

#ifdef _WIN32
// Windows' C library has no stream in memory: an anonymous temporary file,
// read back from its start.
CapturedText::CapturedText() : stream_(std::tmpfile()) {}

CapturedText::~CapturedText() {
    if (stream_ != nullptr) std::fclose(stream_);
}

std::string CapturedText::text() {
    if (stream_ == nullptr) return {};
    std::fflush(stream_);
    const long end = std::ftell(stream_);
    std::string text(end > 0 ? static_cast<std::size_t>(end) : 0, '\0');
    std::rewind(stream_);
    text.resize(std::fread(text.data(), 1, text.size(), stream_));
    // Back to the end, so that later writes append and the next ftell gives the whole length.
    std::fseek(stream_, 0, SEEK_END);
    return text;
}
#else
CapturedText::CapturedText() : stream_(open_memstream(&buffer_, &size_)) {}

CapturedText::~CapturedText() {
    if (stream_ != nullptr) std::fclose(stream_);
    // open_memstream leaves its buffer to the caller, who frees it after the fclose.
    std::free(buffer_);
}

std::string CapturedText::text() {
    if (stream_ == nullptr) return {};
    // Only a flush brings buffer_ and size_ up to date.
    std::fflush(stream_);
    return std::string(buffer_, size_);
}
#endif

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // "a\n\nb" gives "a" and "b"; a last line needs no line end.
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace libretro_core
