// The picture handed to the page: each drawn pass as RGBA bytes, 320 x 240,
// which the page puts on its canvas.
#pragma once

#include "services/session/run.hpp"

namespace web {

// The hooks of the page's passes: a drawn pass, or one whose readout was
// written, goes to the canvas; the poll reads the keys the page holds.
extern const torvex::PassHooks PAGE_PASSES;

// The picture to the canvas.
void show_picture();

// The screenshot key downloads the canvas.
void take_screenshots_on_page();

}  // namespace web
