// Text that users bring, quoted in the tools' messages as the program quotes
// it (common/excerpt.hpp).
#pragma once

#include "common/excerpt.hpp"

namespace tools {

using ::escaped;
using ::excerpt;

}  // namespace tools
