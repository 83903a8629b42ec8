// Internal: the canvas of a TBitmap, drawing through a memory DC that has the bitmap selected.
#pragma once

#include "graphics/bitmap.h"
#include "graphics/canvas.h"

namespace vcl {

class TBitmapCanvas : public TCanvas {
  VCL_CLASS(TBitmapCanvas, TCanvas)
 public:
  explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}
  ~TBitmapCanvas() override;

  // Unbinds the canvas, takes the bitmap out of the memory DC and deletes the DC.
  void FreeContext();

 protected:
  // Makes a memory DC and selects the bitmap into it (an empty bitmap leaves the DC's 1 x 1 default in place).
  void CreateHandle() override;

 private:
  TBitmap* FBitmap;
  HDC FMemoryDC = nullptr;
  HGDIOBJ FOldBitmap = nullptr;
};

}  // namespace vcl
