// Internal: small pictures of the non-client parts (caption icons, button and arrow glyphs) drawn in whole
// transfers rather than a call per pixel or per dot, and the look's 3-D edges, at the display's resolution.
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

// Dots of a glyph drawn for the 96-dpi look, at the display's resolution: each edge scaled (ScaleToDisplay), so a
// shape keeps its proportions and neighbouring dots still meet.
std::vector<TRect> ScaledDots(std::vector<TRect> dots);

// DrawEdge with each of its one-pixel borders repeated DisplayLineScale() times (the classic edges widened at high
// resolutions); BF_ADJUST gives the rectangle inside all of them.
void DrawScaledEdge(HDC dc, TRect* rect, UINT edge, UINT flags);

}  // namespace vcl
