// What GetDeviceCaps reports: the screen's figures, a memory DC's bitmap, or a DC's stand-in device.
#include "device_context.h"
#include "gdi/gdi_internal.h"

namespace vcl {

namespace {

struct TScreenFigures {
  int LogicalDpi = 96;
  int Width = 1024;
  int Height = 768;
};

TScreenFigures& Screen() {
  static TScreenFigures figures;
  return figures;
}

int Millimetres(int pixels, int dpi) { return dpi > 0 ? int((pixels * 254LL + dpi * 5LL) / (dpi * 10LL)) : 0; }

}  // namespace

void SetScreenLogicalDpi(int dpi) {
  if (dpi > 0) Screen().LogicalDpi = dpi;
}

int GetScreenLogicalDpi() { return Screen().LogicalDpi; }

void SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    Screen().Width = width;
    Screen().Height = height;
  }
}

void SetDeviceCaps(HDC dc, const TDeviceCaps& caps) {
  if (!dc) return;
  dc->HasCaps = true;
  dc->Caps = caps;
}

int GetDeviceCaps(HDC dc, int index) {
  if (!dc) return 0;
  TDeviceCaps c;
  // A memory DC measures as its own bitmap once it has one; with only the default bitmap in it, it stands for the
  // device it was made compatible with (the screen DC of the window service is one).
  const TBitmapObject* bitmap = AsBitmap(dc->State.Bitmap);
  const bool ownBitmap = dc->IsMemoryDC && bitmap && !bitmap->Stock;
  if (dc->HasCaps) {
    c = dc->Caps;
    if (ownBitmap) {
      c.HorzRes = bitmap->Surface.Width();
      c.VertRes = bitmap->Surface.Height();
    }
  } else {
    c.Technology = DT_RASDISPLAY;
    c.LogPixelsX = c.LogPixelsY = Screen().LogicalDpi;
    if (ownBitmap) {
      c.HorzRes = bitmap->Surface.Width();
      c.VertRes = bitmap->Surface.Height();
    } else {
      c.HorzRes = Screen().Width;
      c.VertRes = Screen().Height;
    }
    c.HorzSizeMM = Millimetres(c.HorzRes, c.LogPixelsX);
    c.VertSizeMM = Millimetres(c.VertRes, c.LogPixelsY);
  }
  switch (index) {
    case TECHNOLOGY: return c.Technology;
    case HORZSIZE: return c.HorzSizeMM;
    case VERTSIZE: return c.VertSizeMM;
    case HORZRES: return c.HorzRes;
    case VERTRES: return c.VertRes;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX: return c.LogPixelsX;
    case LOGPIXELSY: return c.LogPixelsY;
    case PHYSICALWIDTH: return c.PhysicalWidth;
    case PHYSICALHEIGHT: return c.PhysicalHeight;
    case PHYSICALOFFSETX: return c.PhysicalOffsetX;
    case PHYSICALOFFSETY: return c.PhysicalOffsetY;
    default: return 0;
  }
}

}  // namespace vcl
