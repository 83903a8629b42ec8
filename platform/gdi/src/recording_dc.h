// Internal: the drawing calls of a device-backed DC, which go to its device instead of a surface.
#pragma once

#include <vector>

#include "device_context.h"

namespace vcl {

struct TBrushObject;

// Fails a call the DC's device cannot perform: ERROR_NOT_SUPPORTED as the last error, and 0.
int DeviceUnsupported();
// The rectangles of the DC's clip that meet `area` (device pixels), cut to it.
std::vector<TRect> DeviceClipRects(TDeviceContext* dc, const TRect& area);

// Fills `area` (device pixels) with a solid pixel value (0x00RRGGBB) or a brush; false when the device cannot.
bool RecordSolidArea(TDeviceContext* dc, const TRect& area, std::uint32_t pixel);
bool RecordBrushArea(TDeviceContext* dc, const TRect& area, const TBrushObject& brush);
// FillRect on a device-backed DC: `r` in logical coordinates.
int RecordFillRect(TDeviceContext* dc, const TRect& r, HBRUSH brush);
// A line from and to device pixels, the end point left out.
BOOL RecordLine(TDeviceContext* dc, TPoint from, TPoint to, COLORREF color);
// StretchDIBits on a device-backed DC, with the same arguments.
int RecordStretchDIBits(TDeviceContext* dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc,
                        int hSrc, const void* bits, const BITMAPINFO* info, DWORD rop);
// BitBlt of a surface onto a device-backed DC: `dest` in device pixels, `sourceTopLeft` on the surface.
BOOL RecordSurfaceImage(TDeviceContext* dc, const TRect& dest, const TSurface& source, TPoint sourceTopLeft);

}  // namespace vcl
