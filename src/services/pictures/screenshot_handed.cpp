/*
 * Passes a screenshot request on to the routine installed in a function pointer.
 */
#include "services/pictures/screenshot.hpp"
#include "services/pictures/screenshot_handed.hpp"

namespace torvex {

bool (*screenshot_routine)() = nullptr;

bool take_screenshot() { return screenshot_routine != nullptr && screenshot_routine(); }

}  // namespace torvex
