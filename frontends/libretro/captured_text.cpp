#include "frontends/libretro/captured_text.hpp"

#include <cstdlib>

namespace libretro_core {

CapturedText::CapturedText() : stream_(open_memstream(&buffer_, &size_)) {}

CapturedText::~CapturedText() {
    if (stream_ != nullptr) std::fclose(stream_);
    std::free(buffer_);
}

std::string CapturedText::text() {
    if (stream_ == nullptr) return {};
    std::fflush(stream_);
    return std::string(buffer_, size_);
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace libretro_core
