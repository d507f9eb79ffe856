// The icon of the program's window as a C++ header the program is built
// with: the pictures of the window's sizes laid out as the _NET_WM_ICON
// property holds them, and the largest also as XPM, the form of the icon in
// the window's hints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/icon/icon_art.hpp"

namespace icon_tool {

// The header's text, naming SOURCE_NAME as where it comes from; nothing
// when there is no picture, or the largest has more colours than XPM is
// given letters for here (the source's 36 letters and '.' always fit).
std::optional<std::string> window_icon_header(const std::vector<SquarePicture>& pictures,
                                              std::string_view source_name);

}  // namespace icon_tool
