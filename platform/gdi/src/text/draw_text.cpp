// DrawTextA: text laid out in a rectangle by the DT_ flags (layout rules in text_layout.h).
//
// Placement: DT_CENTER puts a line at left + (width - line width) / 2 and DT_VCENTER a single line at
// top + (height - line height) / 2, both halved with integer division toward zero as the platform halves; a line
// wider than the rectangle is therefore cut about evenly at both sides. DT_VCENTER and DT_BOTTOM apply to
// DT_SINGLELINE only; otherwise lines run down from the top.
#include <cstring>

#include "device_context.h"
#include "font.h"
#include "text/font_face.h"
#include "text/layout_cache.h"
#include "text/text_layout.h"
#include "region_util.h"
#include "text/text_record.h"
#include "text/text_run.h"

namespace vcl {

int DrawTextA(HDC dc, const char* text, int count, TRect* r, UINT format) {
  if (!dc || !r || (!text && count != 0)) return 0;
  const std::size_t length = count < 0 ? std::strlen(text) : std::size_t(count);
  // DT_TABSTOP puts the tab size in bits 8-15, where other flags would be: they do not apply then.
  const UINT flags = (format & DT_TABSTOP) ? format & ~UINT(kTabSizeBits) : format;

  TFontObject& font = DCFont(dc);
  TFontFace& face = *font.Face;
  // The layout is kept for the next call with the same text, font, format and width (layout_cache.h). Text the
  // cache does not keep is laid out in storage kept between calls: it allocates nothing once warm either (one GUI
  // thread).
  const std::string_view source(text ? text : "", length);
  TLayoutCache& cache = TLayoutCache::Shared();
  TKeptLayout* kept = cache.Find(font.Face, source, format, r->Width());
  static TLaidOutText own;
  if (!kept) LayoutText(source, format, r->Width(), face, own);
  const TLaidOutText& layout = kept ? kept->Layout : own;

  const int lineHeight = face.Height() + ((flags & DT_EXTERNALLEADING) ? face.ExternalLeading() : 0);
  // Sums of the rectangle and the text's size are held at the int range: the rectangle may lie anywhere in it.
  const int textHeight = ClampToInt((long long)layout.Lines.size() * lineHeight);
  if (flags & DT_CALCRECT) {
    // A wrapped text keeps the given width: only its height is measured.
    if (!(flags & DT_WORDBREAK) || (flags & DT_SINGLELINE)) r->Right = AddClamped(r->Left, layout.MaxWidth);
    r->Bottom = AddClamped(r->Top, textHeight);
    return textHeight;
  }
  if (layout.Lines.empty()) return 0;

  int top = r->Top;
  if (flags & DT_SINGLELINE) {
    if (flags & DT_VCENTER) {
      top = ClampToInt(r->Top + ((long long)r->Height() - lineHeight) / 2);
    } else if (flags & DT_BOTTOM) {
      top = SubClamped(r->Bottom, lineHeight);
    }
  }
  // With the line moved down, the height given back reaches from the rectangle's top to the text's bottom.
  const int result = ClampToInt((long long)top - r->Top + textHeight);
  if (!dc->Draws()) return result;

  const TPoint topLeft = dc->ToSurface(r->TopLeft());
  const TPoint bottomRight = dc->ToSurface(r->BottomRight());
  const TRect bound{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
  const bool clipped = !(flags & DT_NOCLIP);
  // Each line goes to the DC's device, cut to the clip and, unless DT_NOCLIP, to the rectangle.
  const pixman_region32_t* clip = dc->EffectiveClip();
  TRect extents = RegionBox(clip);
  if (clipped && !IntersectRect(extents, extents, bound)) return result;
  if (extents.IsEmpty()) return result;

  // Lines are walked in 64 bits, the surface's rows being at most 32,767 apart from any line that is drawn.
  const long long dy = (long long)topLeft.Y - r->Top;
  long long y = top;
  bool drawn = true;
  for (std::size_t index = 0; index < layout.Lines.size() && drawn; ++index) {
    const TTextLine& line = layout.Lines[index];
    if (y + dy >= extents.Bottom) break;
    if (y + lineHeight + dy > extents.Top) {
      int x = r->Left;
      if (flags & DT_CENTER) {
        x = ClampToInt(r->Left + ((long long)r->Width() - line.Width) / 2);
      } else if (flags & DT_RIGHT) {
        x = SubClamped(r->Right, line.Width);
      }
      TTextRun run;
      run.Bytes = layout.Bytes.data() + line.Begin;
      run.X = layout.X.data() + line.Begin;
      run.Advance = layout.Advance.data() + line.Begin;
      run.Underline = layout.Underline.data() + line.Begin;
      run.Count = line.End - line.Begin;
      run.Width = line.Width;
      run.Mask = kept ? &kept->Masks[index] : nullptr;
      const TPoint origin = dc->ToSurface(TPoint{x, ClampToInt(y)});
      const TTextDrawing drawing{&font, &dc->State, &run, origin, clipped ? &bound : nullptr};
      drawn = dc->Device->Text(drawing, TDeviceClip(clip, extents));
    }
    y += lineHeight;
  }
  // The lines drawn on a surface composed their masks: the budget counts them now.
  if (kept) cache.Grew(*kept);
  return drawn ? result : 0;
}

}  // namespace vcl
