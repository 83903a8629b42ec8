// A memory DC with a bitmap of its own, for drawing in the tests and reading the pixels back.
#pragma once

#include "gdi/gdi.h"
#include "gdi/surface.h"

namespace vcl::test {

class TMemoryDC {
 public:
  TMemoryDC(int width, int height)
      : FDC(CreateCompatibleDC(nullptr)), FBitmap(CreateCompatibleBitmap(FDC, width, height)) {
    FOldBitmap = SelectObject(FDC, FBitmap);
  }
  ~TMemoryDC() {
    SelectObject(FDC, FOldBitmap);
    DeleteDC(FDC);
    DeleteObject(FBitmap);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;

  HDC DC() const { return FDC; }
  HBITMAP Bitmap() const { return FBitmap; }
  // The colour at (x, y) as $00BBGGRR, read straight from the bitmap's surface.
  TColor At(int x, int y) const { return PixelToColor(GetBitmapSurface(FBitmap)->Row(y)[x]); }
  void Fill(TColor color) const {
    TSurface* s = GetBitmapSurface(FBitmap);
    for (int y = 0; y < s->Height(); ++y)
      for (int x = 0; x < s->Width(); ++x) s->Row(y)[x] = ColorToPixel(color);
  }

 private:
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
};

}  // namespace vcl::test
