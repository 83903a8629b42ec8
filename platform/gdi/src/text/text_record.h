// Internal: one line of text as the text calls hand it to a device, and the glyph run a vector device draws it
// as: the opaque background, the glyphs at the places the screen's layout gives them, underline and strike-out,
// as PaintTextRun draws them on a surface.
#pragma once

#include "base/types.h"

namespace vcl {

struct TDCState;
struct TFontObject;
struct TTextRun;

// `Origin` is the cell's top-left in device pixels; `Bound` (device pixels, nullptr: none) cuts the drawing as
// DrawTextA's rectangle does.
struct TTextDrawing {
  TFontObject* Font = nullptr;
  const TDCState* State = nullptr;
  const TTextRun* Run = nullptr;
  TPoint Origin;
  const TRect* Bound = nullptr;
};

}  // namespace vcl
