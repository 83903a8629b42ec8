/*
 * Turns a run of text into a self-contained glyph run: font file and style, colours, glyph indices
 * with their positions, the same characters as UTF-8, and underline and strike-out rectangles.
 * Positions come from the run's offsets added to its origin, and vertical ones from the face's
 * metrics, the origin being the top of the cell.
 */
#include "text/text_record.h"

#include <algorithm>

#include "device_context.h"
#include "font.h"
#include "base/cp1252.h"
#include "text/font_face.h"
#include "text/text_run.h"

namespace vcl {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    // Three bytes reach U+FFFF, enough for code page 1252: its euro sign, U+20AC, becomes E2 82
    // AC.
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool GlyphRunOf(const TTextDrawing& Run, TGlyphRun* Glyphs, TRect* Area) {
  TFontObject& font = *Run.Font;
  const TTextRun& run = *Run.Run;
  const TPoint origin = Run.Origin;
  const TRect* bound = Run.Bound;
  TFontFace& face = *font.Face;
  const int height = face.Height();
  const TRect cell = Bounds(origin.X, origin.Y, run.Width, height);
  // Glyphs may reach a little past the cell (italics, overhangs, accents).
  const TRect reach = cell.Inflate(face.Em(), face.Em());
  TRect area = reach;
  // Leaves before either output is written when the bound hides the whole reach.
  if (bound && !IntersectRect(area, area, *bound)) return false;
  *Area = area;
  const TDCState& state = *Run.State;

  TGlyphRun& glyphs = *Glyphs;
  glyphs.FontFile = face.File();
  glyphs.FaceIndex = face.FaceIndex();
  glyphs.Em = face.Em();
  glyphs.SyntheticBold = face.SyntheticBold();
  glyphs.SyntheticItalic = face.SyntheticItalic();
  glyphs.Baseline = origin.Y + face.Ascent();
  glyphs.Color = state.TextColor & 0x00FFFFFF;
  glyphs.Reach = reach;
  glyphs.Opaque = state.BkMode == OPAQUE;
  glyphs.Background = state.BkColor & 0x00FFFFFF;
  glyphs.Cell = cell;
  for (int i = 0; i < run.Count; ++i) {
    const std::uint8_t c = run.Bytes[i];
    const unsigned long index = face.GlyphIndex(c);
    // A skipped character leaves no entry in any list, yet the glyphs after it keep their places
    // because X comes from the run's offsets.
    if (c == '\t' || index == 0) continue;
    glyphs.Glyphs.push_back(index);
    glyphs.X.push_back(origin.X + run.X[i]);
    // TextBytes says how many UTF-8 bytes belong to each glyph, so Glyphs, X and TextBytes stay in
    // step: `é` adds 2, `a` adds 1.
    const std::size_t before = glyphs.Text.size();
    AppendUtf8(glyphs.Text, Cp1252ToUnicode(c));
    glyphs.TextBytes.push_back(int(glyphs.Text.size() - before));
  }
  const int underlineTop = origin.Y + face.UnderlineTop();
  const int underlineBottom = underlineTop + face.UnderlineThickness();
  // An underlined font already draws across the whole cell, so the prefix underlines are looked at
  // only without it.
  if (font.Log.lfUnderline) {
    glyphs.Lines.push_back({cell.Left, underlineTop, cell.Right, underlineBottom});
  } else if (run.Underline) {
    for (int i = 0; i < run.Count; ++i) {
      if (!run.Underline[i]) continue;
      const int left = origin.X + run.X[i];
      glyphs.Lines.push_back({left, underlineTop, left + run.Advance[i], underlineBottom});
    }
  }
  if (font.Log.lfStrikeOut) {
    const int top = origin.Y + face.StrikeOutTop();
    glyphs.Lines.push_back({cell.Left, top, cell.Right, top + face.StrikeOutThickness()});
  }
  return true;
}

}  // namespace vcl
