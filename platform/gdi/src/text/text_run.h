// Draws one line of text in a font on a DC's surface: the opaque background, the glyphs, underline and
// strike-out. TextOutA and DrawTextA both draw through it.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace vcl {

struct TFontObject;
struct TDCState;
class TTextPainter;
struct TGlyphMask;

struct TTextRun {
  const std::uint8_t* Bytes = nullptr;
  const int* X = nullptr;                   // each character's offset from the run's start
  const int* Advance = nullptr;             // the room each character takes
  const std::uint8_t* Underline = nullptr;  // per character, may be nullptr
  int Count = 0;
  int Width = 0;
  // Where the caller keeps the run's glyphs composed (nullptr: drawn glyph by glyph). Composed at the second draw
  // on a surface; the caller keeps it only while the bytes, offsets and face stay as they were.
  TGlyphMask* Mask = nullptr;
};

// Draws `run` with its cell's top-left at `origin` (surface coordinates) in the colours and mode of `state`.
void PaintTextRun(TTextPainter& painter, TFontObject& font, const TDCState& state, const TTextRun& run,
                  TPoint origin);

}  // namespace vcl
