#include "text/text_painter.h"

#include <algorithm>

#include "text/font_face.h"

namespace vcl {

TTextPainter::TTextPainter(TSurface& surface, const pixman_region32_t* clip, const TRect* bound)
    : FSurface(surface) {
  TRect area{0, 0, surface.Width(), surface.Height()};
  if (bound) IntersectRect(area, area, *bound);
  pixman_region32_init_rect(&FRegion, area.Left, area.Top, unsigned(std::max(0, area.Width())),
                            unsigned(std::max(0, area.Height())));
  if (clip) pixman_region32_intersect(&FRegion, &FRegion, clip);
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

void TTextPainter::FillRect(const TRect& r, std::uint32_t pixel) {
  TRect hit;
  if (!IntersectRect(hit, r, FExtents)) return;
  for (int i = 0; i < FCount; ++i) {
    const pixman_box32_t& b = FBoxes[i];
    if (b.y1 >= hit.Bottom) break;  // bands run top to bottom
    TRect part;
    if (!IntersectRect(part, hit, TRect{b.x1, b.y1, b.x2, b.y2})) continue;
    for (int y = part.Top; y < part.Bottom; ++y) std::fill(FSurface.Row(y) + part.Left, FSurface.Row(y) + part.Right, pixel);
    Touch(part);
  }
}

void TTextPainter::DrawGlyph(const TGlyph& glyph, int x, int y, std::uint32_t pixel) {
  const TRect box = Bounds(x + glyph.Left, y - glyph.Top, glyph.Width, glyph.Height);
  TRect hit;
  if (!IntersectRect(hit, box, FExtents)) return;
  for (int i = 0; i < FCount; ++i) {
    const pixman_box32_t& b = FBoxes[i];
    if (b.y1 >= hit.Bottom) break;
    TRect part;
    if (!IntersectRect(part, hit, TRect{b.x1, b.y1, b.x2, b.y2})) continue;
    const int w = part.Width();
    for (int row = part.Top; row < part.Bottom; ++row) {
      const std::uint8_t* cov = glyph.Coverage.data() + std::size_t(row - box.Top) * std::size_t(glyph.Width) +
                                std::size_t(part.Left - box.Left);
      std::uint32_t* dst = FSurface.Row(row) + part.Left;
      for (int k = 0; k < w; ++k) {
        const unsigned a = cov[k];
        if (a == 0) continue;
        dst[k] = a == 255 ? pixel : BlendPixel(dst[k], pixel, a);
      }
    }
    Touch(part);
  }
}

}  // namespace vcl
