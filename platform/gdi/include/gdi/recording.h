// Recording device contexts: a DC with no surface that hands its drawing to a device which records it instead of
// rasterising it (a printer's page). The drawing service knows nothing of the device behind the interface.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/gdi.h"

namespace vcl {

// The source of a DIB transfer: the image and the part of it drawn, in image rows counted from the top.
struct TDIBSource {
  const BITMAPINFO* Info = nullptr;
  const void* Bits = nullptr;
  TRect Rect;  // inside the image
};

// Decodes Source.Rect into 0x00RRGGBB pixels, top row first, `stride` pixels apart; any DIB depth the service reads.
void DecodeDIBSource(const TDIBSource& Source, std::uint32_t* Out, std::size_t Stride);

// What a recording DC forwards. Rectangles are in device pixels (logical plus the viewport origin); `Clip` holds
// the rectangles drawing may reach (the DC's clip within the device's area), never empty when a call is made.
class TRecordingDevice {
 public:
  virtual ~TRecordingDevice() = default;
  // A solid fill of `R`.
  virtual void RecordFill(const TRect& R, COLORREF Color, const std::vector<TRect>& Clip) = 0;
  // `Source` scaled into `Dest` by nearest neighbour, mirrored along an axis when asked: one picture on the page.
  virtual void RecordImage(const TRect& Dest, bool MirrorX, bool MirrorY, const TDIBSource& Source,
                           const std::vector<TRect>& Clip) = 0;
};

// A DC whose drawing goes to `Device`; GetDeviceCaps reports `Caps` (HorzRes x VertRes is the area drawn on).
// Supported: FillRect with a solid brush and StretchDIBits with SRCCOPY from a source inside the image; other
// drawing calls draw nothing. Freed with DeleteDC; the device must outlive it.
HDC CreateRecordingDC(TRecordingDevice* Device, const TDeviceCaps& Caps);

}  // namespace vcl
