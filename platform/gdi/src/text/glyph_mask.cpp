/*
 * Composes the glyphs of a text run into one coverage mask, and renders such a mask in a text
 * colour over a plain background. The first ink to reach a pixel goes into the mask, later ink
 * into a list that is blended afterwards in run order. Composing also resets the plain rendering,
 * whose pixels belong to the previous mask.
 */
#include "text/glyph_mask.h"

#include <algorithm>
#include <climits>

#include "text/blend_rows.h"
#include "text/font_face.h"
#include "text/text_painter.h"
#include "text/text_run.h"

namespace vcl {

void ComposeGlyphMask(TFontFace& face, const TTextRun& run, TGlyphMask& mask) {
  mask.Composed = true;
  mask.Usable = false;
  mask.Left = mask.Top = mask.Width = mask.Height = 0;
  mask.Coverage.clear();
  mask.Overlaps.clear();
  mask.Plain.Seen = false;
  mask.Plain.Pixels.clear();
  // The box of every glyph with ink, from the metrics (which stay when a bitmap is dropped).
  long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
  for (int i = 0; i < run.Count; ++i) {
    if (run.Bytes[i] == '\t') continue;
    const TGlyph& g = face.Glyph(run.Bytes[i]);
    if (g.Width <= 0 || g.Height <= 0) continue;
    left = std::min(left, (long long)run.X[i] + g.Left);
    right = std::max(right, (long long)run.X[i] + g.Left + g.Width);
    // Top counts up from the baseline while rows count down: Top 9 with Height 12 spans rows -9 to
    // 3, the end excluded.
    top = std::min(top, -(long long)g.Top);
    bottom = std::max(bottom, -(long long)g.Top + g.Height);
  }
  if (left > right) {
    mask.Usable = true;  // no ink at all: an empty mask draws nothing, as the glyphs would
    return;
  }
  // Too large a box leaves Composed true and Usable false, with no coverage.
  if ((unsigned long long)(right - left) * (unsigned long long)(bottom - top) > MaxGlyphMaskBytes) return;
  mask.Left = int(left);
  mask.Top = int(top);
  mask.Width = int(right - left);
  mask.Height = int(bottom - top);
  mask.Coverage.assign(std::size_t(mask.Width) * std::size_t(mask.Height), 0);
  for (int i = 0; i < run.Count; ++i) {
    if (run.Bytes[i] == '\t') continue;
    // Copied before the next glyph is asked for: rendering that one may drop this one's bitmap.
    const TGlyph& g = face.Glyph(run.Bytes[i]);
    if (g.Width <= 0 || g.Height <= 0) continue;
    const int x0 = run.X[i] + g.Left - mask.Left;
    const int y0 = -g.Top - mask.Top;
    for (int y = 0; y < g.Height; ++y) {
      const std::uint8_t* src = g.Coverage.data() + std::size_t(y) * std::size_t(g.Width);
      std::uint8_t* dst = mask.Coverage.data() + std::size_t(y0 + y) * std::size_t(mask.Width) + std::size_t(x0);
      for (int x = 0; x < g.Width; ++x) {
        if (src[x] == 0) continue;
        if (dst[x] == 0) {
          dst[x] = src[x];
        } else {
          // Coverages cannot be summed: two of 128 blended in turn leave about a quarter of the
          // background, their sum none.
          mask.Overlaps.push_back({x0 + x, y0 + y, src[x]});
        }
      }
    }
  }
  mask.Usable = true;
}

// True from the second call in a row with the same two colours; the first only records them and
// frees the old pixels. Pixels stays empty until RenderOverPlainBackground fills it.
bool TPlainRendering::Kept(std::uint32_t text, std::uint32_t background) {
  if (Seen && Text == text && Background == background) return true;
  Text = text;
  Background = background;
  Seen = true;
  std::vector<std::uint32_t>().swap(Pixels);
  return false;
}

void RenderOverPlainBackground(TGlyphMask& mask, std::uint32_t text, std::uint32_t background) {
  TPlainRendering& plain = mask.Plain;
  plain.Pixels.assign(std::size_t(mask.Width) * std::size_t(mask.Height), background);
  BlendRows(plain.Pixels.data(), mask.Width, mask.Coverage.data(), mask.Width, mask.Width, mask.Height, text);
  // Must follow BlendRows, since each overlap blends onto the ink already there.
  for (const TGlyphOverlap& o : mask.Overlaps) {
    std::uint32_t& d = plain.Pixels[std::size_t(o.Y) * std::size_t(mask.Width) + std::size_t(o.X)];
    d = o.Coverage == 255 ? text : BlendPixel(d, text, o.Coverage);
  }
}

}  // namespace vcl
