// Shared by the raster tests: a surface with a DC on it, and reading its pixels back as colours.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "gdi/gdi.h"
#include "gdi/gdi_internal.h"
#include "gdi/surface.h"

namespace vcl::test {

using TPixelSet = std::set<std::pair<int, int>>;

// A surface of the given size painted white, with a surface DC on all of it.
class TCanvasSurface {
 public:
  TCanvasSurface(int width, int height, TPoint origin = {0, 0}, const TRegion* visible = nullptr)
      : FSurface(std::make_unique<TSurface>(width, height)) {
    Clear(0xFFFFFF);
    FDC = CreateSurfaceDC(FSurface.get(), origin, visible);
  }
  ~TCanvasSurface() { DeleteDC(FDC); }
  TCanvasSurface(const TCanvasSurface&) = delete;
  TCanvasSurface& operator=(const TCanvasSurface&) = delete;

  HDC DC() const { return FDC; }
  TSurface& Surface() { return *FSurface; }
  int Width() const { return FSurface->Width(); }
  int Height() const { return FSurface->Height(); }

  // The colour of a surface pixel, read straight from the buffer (no clip involved).
  COLORREF At(int x, int y) const { return COLORREF(PixelToColor(FSurface->Row(y)[x])); }

  void Clear(COLORREF color) {
    for (int y = 0; y < FSurface->Height(); ++y)
      for (int x = 0; x < FSurface->Width(); ++x) FSurface->Row(y)[x] = ColorToPixel(TColor(color));
    FSurface->TakeDrawnRects();
  }

  // The surface pixels whose colour is not `background`.
  TPixelSet Changed(COLORREF background = 0xFFFFFF) const {
    TPixelSet out;
    for (int y = 0; y < FSurface->Height(); ++y)
      for (int x = 0; x < FSurface->Width(); ++x)
        if (At(x, y) != background) out.insert({x, y});
    return out;
  }

  // The surface pixels inside r that have colour c, and whether every pixel of r has it.
  bool AllOf(const TRect& r, COLORREF c) const {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (At(x, y) != c) return false;
    return true;
  }

 private:
  std::unique_ptr<TSurface> FSurface;
  HDC FDC = nullptr;
};

// Owns a GDI object for the length of a test.
struct TObjectGuard {
  explicit TObjectGuard(HGDIOBJ o) : Obj(o) {}
  ~TObjectGuard() {
    if (Obj) DeleteObject(Obj);
  }
  TObjectGuard(const TObjectGuard&) = delete;
  TObjectGuard& operator=(const TObjectGuard&) = delete;
  HGDIOBJ Obj;
};

inline TPixelSet RectPixels(const TRect& r) {
  TPixelSet out;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) out.insert({x, y});
  return out;
}

}  // namespace vcl::test
