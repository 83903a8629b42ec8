// A line's glyphs composed once into one coverage mask, so that drawing the line again blends whole rows instead
// of looking up and clipping every glyph. The mask holds copies of the glyphs' coverage, never their bitmaps, so it
// stays valid when the glyph budget drops them.
//
// Same pixels as blending the glyphs one by one: where a glyph's coverage falls on a pixel an earlier glyph
// already covers, the pixel is blended twice, so the later coverage goes to a list of overlaps blended after the
// mask, in the order the glyphs came (each pixel's blends happen in the same order, and pixels do not interact).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

class TFontFace;
struct TTextRun;

// The largest mask composed, in coverage bytes: a longer or larger line is drawn glyph by glyph, so one line of
// huge text cannot take the room of hundreds of captions.
constexpr std::size_t MaxGlyphMaskBytes = std::size_t(64) << 10;

struct TGlyphOverlap {
  int X = 0;  // in the mask
  int Y = 0;
  std::uint8_t Coverage = 0;
};

// The line as its blend leaves it over one plain background in one text colour, so that drawing it over that
// background again is a copy (the same pixels: the background was all the blend read). Made at the second draw
// over the same pair, so that text drawn once costs no more than a blend.
struct TPlainRendering {
  std::uint32_t Text = 0;
  std::uint32_t Background = 0;
  bool Seen = false;                  // drawn over this pair before
  std::vector<std::uint32_t> Pixels;  // the mask's Width * Height, once made

  // A draw over (text, background): true when the line was drawn over the same pair before and is to be copied
  // from Pixels (made by the caller if still empty); otherwise remembers the pair and drops the pixels.
  bool Kept(std::uint32_t text, std::uint32_t background);
};

// A line is composed at its second draw, so that text drawn once (or pushed out of the kept layouts before it is
// drawn again, when more lines are in view than the budget keeps) costs no more than glyph-by-glyph drawing.
struct TGlyphMask {
  bool DrawnOnce = false;  // drawn glyph by glyph once: composed at the next draw
  bool Composed = false;   // ComposeGlyphMask ran
  bool Usable = false;    // the mask stands for the glyphs (false: too large, drawn glyph by glyph)
  int Left = 0;           // the mask's top-left from the run's pen start and its baseline
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Coverage;   // Width * Height, rows top to bottom
  std::vector<TGlyphOverlap> Overlaps;  // blended after the mask, in order
  TPlainRendering Plain;

  std::size_t Bytes() const {
    return Coverage.capacity() + Overlaps.capacity() * sizeof(TGlyphOverlap) +
           Plain.Pixels.capacity() * sizeof(std::uint32_t);
  }
};

// Composes the glyphs of `run` (tabs show nothing) as `face` renders them into `mask`, reusing its storage.
void ComposeGlyphMask(TFontFace& face, const TTextRun& run, TGlyphMask& mask);
// Makes mask.Plain's pixels: the mask and its overlaps blended in `text` over `background`.
void RenderOverPlainBackground(TGlyphMask& mask, std::uint32_t text, std::uint32_t background);

}  // namespace vcl
