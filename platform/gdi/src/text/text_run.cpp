/*
 * Paints a line back to front, so each layer lies over the one before: background, glyphs, then
 * underline and strike-out. Places are counted from the cell's top-left, the face giving the
 * vertical measures and the run the horizontal ones. The run's mask carries state from one call to
 * the next, which decides between single glyphs and a composed mask.
 */
#include "text/text_run.h"

#include "device_context.h"
#include "font.h"
#include "text/font_face.h"
#include "text/glyph_mask.h"
#include "text/text_painter.h"

namespace vcl {

void PaintTextRun(TTextPainter& painter, TFontObject& font, const TDCState& state, const TTextRun& run,
                  TPoint origin) {
  TFontFace& face = *font.Face;
  const int height = face.Height();
  const TRect cell = Bounds(origin.X, origin.Y, run.Width, height);
  TRect visible;
  if (painter.IsEmpty() || !IntersectRect(visible, cell.Inflate(face.Em(), 0), painter.Extents())) {
    // Glyphs may reach a little past the cell sideways (italics, overhangs): only then is nothing to draw.
    return;
  }
  if (state.BkMode == OPAQUE) painter.FillRect(cell, ColorRefToPixel(state.BkColor));

  const std::uint32_t pixel = ColorRefToPixel(state.TextColor);
  const int baseline = origin.Y + face.Ascent();
  TGlyphMask* mask = run.Mask;
  if (mask && !mask->Composed) {
    // The first draw only marks the mask and goes glyph by glyph; composing waits for the second.
    // A mask that is not Usable also falls back to single glyphs.
    if (mask->DrawnOnce) {
      ComposeGlyphMask(face, run, *mask);
    } else {
      mask->DrawnOnce = true;
      mask = nullptr;
    }
  }
  if (mask && mask->Usable) {
    painter.DrawMask(*mask, origin.X, baseline, pixel);
  } else {
    for (int i = 0; i < run.Count; ++i) {
      const std::uint8_t c = run.Bytes[i];
      // A tab takes room in the offsets but has no glyph to draw.
      if (c == '\t') continue;
      painter.DrawGlyph(face.Glyph(c), origin.X + run.X[i], baseline, pixel);
    }
  }

  const int underlineTop = origin.Y + face.UnderlineTop();
  const int underlineBottom = underlineTop + face.UnderlineThickness();
  // The font's own underline spans the whole cell, so the per-character marks count only without
  // it.
  if (font.Log.lfUnderline) {
    painter.FillRect({cell.Left, underlineTop, cell.Right, underlineBottom}, pixel);
  } else if (run.Underline) {
    for (int i = 0; i < run.Count; ++i) {
      if (!run.Underline[i]) continue;
      const int left = origin.X + run.X[i];
      painter.FillRect({left, underlineTop, left + run.Advance[i], underlineBottom}, pixel);
    }
  }
  if (font.Log.lfStrikeOut) {
    const int top = origin.Y + face.StrikeOutTop();
    painter.FillRect({cell.Left, top, cell.Right, top + face.StrikeOutThickness()}, pixel);
  }
}

}  // namespace vcl
