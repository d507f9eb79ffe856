// A rectangle copy between memory bitmaps that leaves the destination as it
// was wherever the source pixel has pen 0 (low four bits 0), in any colour
// bank. It does not clip: both rectangles must lie inside their bitmaps.
#pragma once

struct BITMAP;

void masked_copy(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h);
