// Puts text pixels on a surface: anti-aliased glyphs blended in the text colour and solid rectangles (the
// opaque background, underlines), all clipped to a DC's clip region and optionally to a rectangle.
#pragma once

#include <pixman.h>

#include <cstdint>

#include "base/types.h"
#include "gdi/surface.h"

namespace vcl {

struct TGlyph;
struct TGlyphMask;

class TTextPainter {
 public:
  // `clip` and `bound` are in surface coordinates; `bound` nullptr: the clip region alone. The rectangles drawn
  // on are recorded on the surface when the painter goes.
  TTextPainter(TSurface& surface, const pixman_region32_t* clip, const TRect* bound);
  TTextPainter(const TTextPainter&) = delete;
  TTextPainter& operator=(const TTextPainter&) = delete;
  ~TTextPainter();

  bool IsEmpty() const { return FCount == 0; }
  const TRect& Extents() const { return FExtents; }

  void FillRect(const TRect& r, std::uint32_t pixel);
  // Blends `glyph` with its pen position at x and its baseline at y.
  void DrawGlyph(const TGlyph& glyph, int x, int y, std::uint32_t pixel);
  // Blends a composed line of glyphs (glyph_mask.h) with the run's pen start at x and its baseline at y: the same
  // pixels as drawing its glyphs one by one. Over a plain background it was drawn over before, the mask keeps
  // the pixels that gives and copies them.
  void DrawMask(TGlyphMask& mask, int x, int y, std::uint32_t pixel);

 private:
  void Touch(const TRect& r);
  // Calls f(part) for each part of `r` the clip lets show, top to bottom, until f gives false; false then.
  template <class F>
  bool ForEachPart(const TRect& r, F&& f) const;
  // Whether every pixel of `box` the clip lets show has one colour (given in `colour`); false when none shows.
  bool IsPlain(const TRect& box, std::uint32_t& colour) const;
  // Blends `coverage` (rows `width` bytes apart) over `box` wherever the clip lets it.
  void BlendArea(const std::uint8_t* coverage, int width, const TRect& box, std::uint32_t pixel);

  TSurface& FSurface;
  pixman_region32_t FRegion;
  const pixman_box32_t* FBoxes = nullptr;
  int FCount = 0;
  TRect FExtents;  // the clip's bounding box
  TRect FTouched;  // what was drawn on, within the clip
};

// dst blended towards src by a / 255 in each channel, rounded to nearest.
inline std::uint32_t BlendPixel(std::uint32_t dst, std::uint32_t src, unsigned a) {
  const unsigned ia = 255 - a;
  std::uint32_t rb = (src & 0xFF00FF) * a + (dst & 0xFF00FF) * ia + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  std::uint32_t g = (src & 0xFF00) * a + (dst & 0xFF00) * ia + 0x8000;
  g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
  return rb | g;
}

}  // namespace vcl
