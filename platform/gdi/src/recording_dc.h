// Internal: the drawing calls of a device-backed DC, which go to its device instead of a surface.
#pragma once

#include <vector>

#include "device_context.h"

namespace vcl {

// Fails a call the DC's device cannot perform: ERROR_NOT_SUPPORTED as the last error, and 0.
int DeviceUnsupported();
// The rectangles of the DC's clip that meet `area` (device pixels), cut to it.
std::vector<TRect> DeviceClipRects(TDeviceContext* dc, const TRect& area);

// StretchDIBits on a device-backed DC, with the same arguments.
int RecordStretchDIBits(TDeviceContext* dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc,
                        int hSrc, const void* bits, const BITMAPINFO* info, DWORD rop);
// BitBlt of a surface onto a device-backed DC: `dest` in device pixels, `sourceTopLeft` on the surface.
BOOL RecordSurfaceImage(TDeviceContext* dc, const TRect& dest, const TSurface& source, TPoint sourceTopLeft);

}  // namespace vcl
