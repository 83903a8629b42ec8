// Hands one line of text to a device-backed DC's device: the opaque background, the glyphs at the places the
// screen's layout gives them, underline and strike-out, as PaintTextRun draws them on a surface.
#pragma once

#include "base/types.h"

namespace vcl {

struct TDeviceContext;
struct TFontObject;
struct TTextRun;

// `origin` is the cell's top-left in device pixels; `bound` (device pixels, nullptr: none) cuts the drawing as
// DrawTextA's rectangle does. False when the device cannot draw glyphs.
bool RecordTextRun(TDeviceContext* dc, TFontObject& font, const TTextRun& run, TPoint origin, const TRect* bound);

}  // namespace vcl
