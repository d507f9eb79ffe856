// The speed readout, written on the screen below the folded panel.
#pragma once

void draw_speed_readout(const char* text);
