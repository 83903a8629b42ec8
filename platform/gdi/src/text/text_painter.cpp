/*
 * Writes text pixels straight into a surface's rows, cut to one region fixed at construction: the
 * surface, the optional bound and the optional clip intersected. Each drawing method hands its
 * rectangle to ForEachPart, which gives back the visible pieces, so the row loops need no bounds
 * checks of their own. The pieces drawn on are gathered into one box, which the surface is told of
 * when the painter is destroyed. A composed line is blended through its mask or, over a plain
 * background, may be copied from pixels rendered earlier.
 */
#include "text/text_painter.h"

#include <algorithm>
#include <cstring>

#include "text/blend_rows.h"
#include "text/font_face.h"
#include "text/glyph_mask.h"

namespace vcl {

TTextPainter::TTextPainter(TSurface& surface, const pixman_region32_t* clip, const TRect* bound)
    : FSurface(surface) {
  TRect area{0, 0, surface.Width(), surface.Height()};
  if (bound) IntersectRect(area, area, *bound);
  // pixman takes unsigned sizes, so a negative width from an empty area would turn into a huge
  // one.
  pixman_region32_init_rect(&FRegion, area.Left, area.Top, unsigned(std::max(0, area.Width())),
                            unsigned(std::max(0, area.Height())));
  if (clip) pixman_region32_intersect(&FRegion, &FRegion, clip);
  // The boxes point into FRegion's own storage, so FRegion must stay unchanged until the
  // destructor frees it.
  FBoxes = pixman_region32_rectangles(&FRegion, &FCount);
  const pixman_box32_t* e = pixman_region32_extents(&FRegion);
  FExtents = {e->x1, e->y1, e->x2, e->y2};
}

TTextPainter::~TTextPainter() {
  if (!FTouched.IsEmpty()) FSurface.MarkDrawn(FTouched);
  pixman_region32_fini(&FRegion);
}

void TTextPainter::Touch(const TRect& r) {
  if (FTouched.IsEmpty()) {
    FTouched = r;
    return;
  }
  FTouched = {std::min(FTouched.Left, r.Left), std::min(FTouched.Top, r.Top), std::max(FTouched.Right, r.Right),
              std::max(FTouched.Bottom, r.Bottom)};
}

template <class F>
bool TTextPainter::ForEachPart(const TRect& r, F&& f) const {
  TRect hit;
  // Nothing visible still gives true, since f never refused; IsPlain therefore checks separately
  // that some part was seen.
  if (!IntersectRect(hit, r, FExtents)) return true;
  for (int i = 0; i < FCount; ++i) {
    const pixman_box32_t& b = FBoxes[i];
    if (b.y1 >= hit.Bottom) break;  // bands run top to bottom
    TRect part;
    if (!IntersectRect(part, hit, TRect{b.x1, b.y1, b.x2, b.y2})) continue;
    if (!f(part)) return false;
  }
  return true;
}

void TTextPainter::FillRect(const TRect& r, std::uint32_t pixel) {
  ForEachPart(r, [&](const TRect& part) {
    for (int y = part.Top; y < part.Bottom; ++y) std::fill(FSurface.Row(y) + part.Left, FSurface.Row(y) + part.Right, pixel);
    Touch(part);
    return true;
  });
}

void TTextPainter::BlendArea(const std::uint8_t* coverage, int width, const TRect& box, std::uint32_t pixel) {
  const std::ptrdiff_t stride = FSurface.Stride();
  ForEachPart(box, [&](const TRect& part) {
    // Skips the coverage rows and columns the clip cut off: with width 8, a part starting 1 row
    // down and 2 columns in begins at byte 1 * 8 + 2 = 10.
    const std::uint8_t* cov = coverage + std::size_t(part.Top - box.Top) * std::size_t(width) +
                              std::size_t(part.Left - box.Left);
    BlendRows(FSurface.Row(part.Top) + part.Left, stride, cov, width, part.Width(), part.Height(), pixel);
    Touch(part);
    return true;
  });
}

void TTextPainter::DrawGlyph(const TGlyph& glyph, int x, int y, std::uint32_t pixel) {
  BlendArea(glyph.Coverage.data(), glyph.Width, Bounds(x + glyph.Left, y - glyph.Top, glyph.Width, glyph.Height),
            pixel);
}

bool TTextPainter::IsPlain(const TRect& box, std::uint32_t& colour) const {
  bool any = false;
  const bool plain = ForEachPart(box, [&](const TRect& part) {
    // The first visible pixel sets the colour that this part and the later ones must match.
    if (!any) colour = FSurface.Row(part.Top)[part.Left];
    any = true;
    return AreaIs(FSurface.Row(part.Top) + part.Left, FSurface.Stride(), part.Width(), part.Height(), colour);
  });
  return plain && any;
}

void TTextPainter::DrawMask(TGlyphMask& mask, int x, int y, std::uint32_t pixel) {
  const TRect box = Bounds(x + mask.Left, y + mask.Top, mask.Width, mask.Height);
  std::uint32_t background = 0;
  // Kept is asked only once the background is known to be plain, because asking may replace the
  // remembered pair and drop its pixels.
  if (!IsPlain(box, background) || !mask.Plain.Kept(pixel, background)) {
    BlendArea(mask.Coverage.data(), mask.Width, box, pixel);
    for (const TGlyphOverlap& o : mask.Overlaps) {
      const TPoint p{box.Left + o.X, box.Top + o.Y};
      // Inside the mask's box, so inside a part BlendArea drew and recorded when the clip lets it show.
      ForEachPart(TRect{p.X, p.Y, p.X + 1, p.Y + 1}, [&](const TRect&) {
        std::uint32_t& d = FSurface.Row(p.Y)[p.X];
        d = o.Coverage == 255 ? pixel : BlendPixel(d, pixel, o.Coverage);
        return true;
      });
    }
    return;
  }
  // Over a plain background the line was drawn over before: the pixels the blend gives there, copied.
  if (mask.Plain.Pixels.empty()) RenderOverPlainBackground(mask, pixel, background);
  // Taken after the rendering above, which fills the vector when it was empty.
  const std::uint32_t* rendered = mask.Plain.Pixels.data();
  ForEachPart(box, [&](const TRect& part) {
    CopyRows(FSurface.Row(part.Top) + part.Left, FSurface.Stride(),
             rendered + std::size_t(part.Top - box.Top) * std::size_t(mask.Width) + std::size_t(part.Left - box.Left),
             mask.Width, part.Width(), part.Height());
    Touch(part);
    return true;
  });
}

}  // namespace vcl
