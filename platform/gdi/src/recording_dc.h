// Internal: the drawing calls of a recording DC, which go to its device instead of a surface.
#pragma once

#include "device_context.h"

namespace vcl {

// FillRect on a recording DC: `r` in logical coordinates.
int RecordFillRect(TDeviceContext* dc, const TRect& r, HBRUSH brush);
// StretchDIBits on a recording DC, with the same arguments.
int RecordStretchDIBits(TDeviceContext* dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc,
                        int hSrc, const void* bits, const BITMAPINFO* info, DWORD rop);

}  // namespace vcl
