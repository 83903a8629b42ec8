// Internal: scaled copies for Draw, StretchDraw and CopyRect. The drawing service scales only device-independent
// bitmaps (StretchDIBits), so the source goes through one.
#pragma once

#include "gdi/gdi.h"

namespace vcl {

// Draws the whole of bitmap scaled into dest on dc with the raster operation rop.
void StretchBitmap(HDC dc, const TRect& dest, HBITMAP bitmap, DWORD rop);

// Copies source of the DC src scaled into dest of dc; equal sizes are a plain BitBlt.
void StretchCopy(HDC dc, const TRect& dest, HDC src, const TRect& source, DWORD rop);

}  // namespace vcl
