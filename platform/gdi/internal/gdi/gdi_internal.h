// Internal: what the window service and the drawing service's own tests and benchmarks use, and a program never
// calls. This folder is on the build's include path only; it is not installed.
#pragma once

#include <string>

#include "gdi/gdi.h"
#include "gdi/region.h"

namespace vcl {

// A device context drawing on `surface`: logical (0, 0) falls at `origin` on the surface; nothing is ever drawn
// outside `visible` (surface coordinates; nullptr: the whole surface). The DC copies the region. Used by the
// window service for window DCs and paint DCs.
HDC CreateSurfaceDC(TSurface* surface, TPoint origin, const TRegion* visible);
// Points an existing surface DC at a new origin and visible region and gives it the state of a new DC: no clip,
// viewport at (0, 0), empty state stack, default objects, colours and modes.
void ResetSurfaceDC(HDC dc, TPoint origin, const TRegion* visible);

// What screen DCs report: the logical resolution as LOGPIXELSX/Y and the size as HORZRES/VERTRES; the window
// system sets them from its display.
void SetScreenLogicalDpi(int dpi);
void SetScreenSize(int width, int height);

// Capabilities of a DC that stands for another device: overrides what GetDeviceCaps reports.
void SetDeviceCaps(HDC dc, const TDeviceCaps& caps);

// The font file the face resolved to (for diagnostics and tests).
std::string FontFilePath(HFONT font);

}  // namespace vcl
