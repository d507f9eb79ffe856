// The one reading of a number that a command line or a script gives: a
// whole number written out in full, digits alone (no sign, no blank, no
// tail), in base 10 or 16, within the bounds its caller sets.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace torvex {

template <typename T>
std::optional<T> parse_whole_number(std::string_view text, T least, T most, int base = 10) {
    T value{};
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc{} || stop != end || value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace torvex
