// Text that users bring, quoted in the tools' messages as the program quotes
// it (common/excerpt.hpp).
#pragma once

#include "common/excerpt.hpp"

namespace tools {

using torvex::escaped;
using torvex::excerpt;

}  // namespace tools
