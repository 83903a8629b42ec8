// Masked pictures: a mask ANDed in (black where the picture shows), then the picture ORed in (black where it does
// not), which leaves exactly the picture's pixels where it shows and the DC's own elsewhere.
#include "glyphs.h"

#include <algorithm>

#include "window/winapi.h"

namespace vcl {

void DrawMasked(HDC dc, int x, int y, int width, int height, const std::vector<std::uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != std::size_t(width) * std::size_t(height)) return;
  std::vector<std::uint32_t> mask(argb.size()), picture(argb.size());
  for (std::size_t i = 0; i < argb.size(); ++i) {
    // There is no blending: alpha 0x80 shows the pixel in full, 0x7F leaves it out.
    const bool shows = (argb[i] >> 24) >= 128;
    mask[i] = shows ? 0 : 0xFFFFFF;
    picture[i] = shows ? argb[i] & 0xFFFFFF : 0;
  }
  BITMAPINFO info;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biBitCount = 32;
  // The order matters: the AND clears the picture's place to black and the OR then fills it. The
  // other way round, the mask would wipe out the picture just drawn.
  StretchDIBits(dc, x, y, width, height, 0, 0, width, height, mask.data(), &info, DIB_RGB_COLORS, SRCAND);
  StretchDIBits(dc, x, y, width, height, 0, 0, width, height, picture.data(), &info, DIB_RGB_COLORS, SRCPAINT);
}

// All dots go into one picture the size of their bounding box. Dots (2,2,4,4) and (6,2,8,4) give a
// 6 x 2 picture at (2,2), whose columns 2 and 3 keep alpha 0 and so leave the DC alone.
void DrawDots(HDC dc, const std::vector<TRect>& dots, COLORREF color) {
  TRect box;
  for (const TRect& d : dots) {
    if (d.IsEmpty()) continue;
    box = box.IsEmpty() ? d
                        : TRect{std::min(box.Left, d.Left), std::min(box.Top, d.Top), std::max(box.Right, d.Right),
                                std::max(box.Bottom, d.Bottom)};
  }
  if (box.IsEmpty()) return;
  const int width = box.Width(), height = box.Height();
  // A COLORREF has red in its low byte, the picture has it in bits 16 to 23: pure red 0x0000FF
  // becomes 0xFFFF0000. The full alpha makes DrawMasked show it.
  const std::uint32_t pixel = 0xFF000000u | (std::uint32_t(GetRValue(color)) << 16) |
                              (std::uint32_t(GetGValue(color)) << 8) | GetBValue(color);
  std::vector<std::uint32_t> picture(std::size_t(width) * std::size_t(height), 0);
  for (const TRect& d : dots)
    for (int y = d.Top; y < d.Bottom; ++y)
      for (int x = d.Left; x < d.Right; ++x)
        picture[std::size_t(y - box.Top) * std::size_t(width) + std::size_t(x - box.Left)] = pixel;
  DrawMasked(dc, box.Left, box.Top, width, height, picture);
}

std::vector<TRect> ScaledDots(std::vector<TRect> dots) {
  for (TRect& d : dots)
    d = TRect{ScaleToDisplay(d.Left), ScaleToDisplay(d.Top), ScaleToDisplay(d.Right), ScaleToDisplay(d.Bottom)};
  return dots;
}

void DrawScaledEdge(HDC dc, TRect* rect, UINT edge, UINT flags) {
  const int times = DisplayLineScale();
  // At 96 dpi one call draws it all, as before.
  if (times == 1) {
    DrawEdge(dc, rect, edge, flags);
    return;
  }
  TRect r = *rect;
  // BF_ADJUST is forced on so that each DrawEdge shrinks r and the next one draws just inside it.
  // At twice the resolution that is two outer rings, then two inner ones.
  const UINT sides = (flags & ~UINT(BF_MIDDLE)) | BF_ADJUST;
  for (UINT border : {UINT(edge & BDR_OUTER), UINT(edge & BDR_INNER)})
    if (border)
      for (int i = 0; i < times; ++i) DrawEdge(dc, &r, border, sides);
  // The middle is filled once, in what the borders left over; the caller's rectangle changes only
  // if BF_ADJUST was asked for.
  if (flags & BF_MIDDLE) DrawEdge(dc, &r, 0, sides | BF_MIDDLE);
  if (flags & BF_ADJUST) *rect = r;
}

}  // namespace vcl
