// Internal: small pictures of the non-client parts (caption icons, button and arrow glyphs) drawn in whole
// transfers rather than a call per pixel or per dot.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/gdi.h"

namespace vcl {

// A picture of 0xAARRGGBB pixels, `width` x `height`, at (x, y): drawn where its alpha is at least half, the DC
// left as it is elsewhere.
void DrawMasked(HDC dc, int x, int y, int width, int height, const std::vector<std::uint32_t>& argb);

// Rectangles filled in one colour (DC coordinates).
void DrawDots(HDC dc, const std::vector<TRect>& dots, COLORREF color);

}  // namespace vcl
