// Three-dimensional edges in the system colours.
//
// An edge is up to two one-pixel borders, the outer one first. Each border draws its top and left sides in its
// top-left colour and then its right and bottom sides in its bottom-right colour; every side runs the full length
// of its border's rectangle, so the top-right and bottom-left corner pixels belong to the right and bottom sides,
// as on classic buttons where the highlight stops one pixel short of those corners.
#include "raster.h"

namespace vcl {

namespace {

struct TBorderColors {
  int TopLeft;
  int BottomRight;
};

// The colours of one border. `outer` picks the outer or inner border; `raised` its bevel.
TBorderColors BorderColors(bool outer, bool raised, UINT flags) {
  if (flags & BF_MONO) return outer ? TBorderColors{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME}
                                    : TBorderColors{COLOR_WINDOW, COLOR_WINDOW};
  if (flags & BF_FLAT) return outer ? TBorderColors{COLOR_BTNSHADOW, COLOR_BTNSHADOW}
                                    : TBorderColors{COLOR_BTNFACE, COLOR_BTNFACE};
  // BF_SOFT swaps the two top-left colours between the borders: the brightest (raised) or darkest (sunken)
  // comes outside.
  const bool soft = (flags & BF_SOFT) != 0;
  if (outer) {
    if (raised) return {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
  }
  if (raised) return {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
  return {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// Draws one border of r (surface coordinates) on the sides in flags and gives the rectangle inside it.
TRect DrawBorder(TDeviceContext* dc, const TRect& r, TBorderColors colors, UINT flags) {
  if (r.IsEmpty()) return r;
  const std::uint32_t tl = ColorRefToPixel(GetSysColor(colors.TopLeft));
  const std::uint32_t br = ColorRefToPixel(GetSysColor(colors.BottomRight));
  if (flags & BF_TOP) FillDeviceRect(dc, TRect{r.Left, r.Top, r.Right, r.Top + 1}, tl);
  if (flags & BF_LEFT) FillDeviceRect(dc, TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, tl);
  if (flags & BF_RIGHT) FillDeviceRect(dc, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, br);
  if (flags & BF_BOTTOM) FillDeviceRect(dc, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, br);
  TRect inner = r;
  if (flags & BF_LEFT) ++inner.Left;
  if (flags & BF_TOP) ++inner.Top;
  if (flags & BF_RIGHT) --inner.Right;
  if (flags & BF_BOTTOM) --inner.Bottom;
  return inner;
}

}  // namespace

BOOL DrawEdge(HDC dc, TRect* rect, UINT edge, UINT flags) {
  if (!dc || !rect) return 0;
  const TPoint shift = dc->ToSurface(TPoint{0, 0});
  TRect r = dc->ToSurface(*rect);
  // Where both bevels are asked of one border, the raised one wins.
  if (edge & BDR_OUTER) r = DrawBorder(dc, r, BorderColors(true, (edge & BDR_RAISEDOUTER) != 0, flags), flags);
  if (edge & BDR_INNER) r = DrawBorder(dc, r, BorderColors(false, (edge & BDR_RAISEDINNER) != 0, flags), flags);
  if (flags & BF_MIDDLE)
    FillDeviceRect(dc, r, ColorRefToPixel(GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE)));
  if (flags & BF_ADJUST) *rect = r.Offset(-shift.X, -shift.Y);
  return 1;
}

}  // namespace vcl
