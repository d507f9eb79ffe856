// The screenshot hot key in a build that writes no picture files (the web
// page's, which has no zlib for a PNG): the front end takes the screenshot
// its own way (the page downloads its canvas as a PNG).
#pragma once

namespace torvex {

// Whether the front end took it; none installed, none is taken.
extern bool (*screenshot_routine)();

}  // namespace torvex
