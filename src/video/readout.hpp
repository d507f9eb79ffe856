// The speed readout, written on the screen below the folded panel.
#pragma once

namespace torvex {

constexpr int READOUT_X = 240, READOUT_Y = 120;
constexpr int READOUT_HEIGHT = 8;  // one line of the 8 x 8 font

void draw_speed_readout(const char* text);

}  // namespace torvex
