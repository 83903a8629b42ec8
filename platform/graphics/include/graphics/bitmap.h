// TBitmap: an off-screen picture in the screen's colour format (32 bits per pixel), drawn on through its own
// canvas, which works on a memory DC that has the bitmap selected.
#pragma once

#include <memory>

#include "gdi/gdi.h"
#include "graphics/canvas.h"
#include "graphics/graphic.h"

namespace vcl {

class TBitmapCanvas;

class TBitmap : public TGraphic {
  VCL_CLASS(TBitmap, TGraphic)
 public:
  TBitmap();
  ~TBitmap() override;

  // Copies another bitmap's size and pixels (into a bitmap of its own); nullptr makes this one empty.
  void Assign(TPersistent* source) override;

  // No pixels and no handle while the width or the height is 0.
  bool Empty() const override { return FHandle == nullptr; }
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetWidth(int value) override { SetSize(value, FHeight); }
  void SetHeight(int value) override { SetSize(FWidth, value); }
  // Makes a bitmap of the new size; the part of the old picture that fits is kept, the rest is filled with the
  // canvas's brush. Raises EOutOfResources "Out of system resources" when the pixels cannot be had.
  void SetSize(int width, int height);

  // The canvas that draws into the bitmap; it keeps its pen, brush and font across size changes.
  TCanvas* Canvas();
  // The bitmap handle, nullptr while empty. Owned by the bitmap.
  HBITMAP Handle() const { return FHandle; }
  // Takes over handle (nullptr: none), freeing the previous picture; the size becomes the handle's.
  void SetHandle(HBITMAP handle);
  // Gives up the handle to the caller; the bitmap becomes empty.
  HBITMAP ReleaseHandle();
  // Bits per pixel of the picture: the screen's.
  int BitsPerPixel() const { return 32; }

 protected:
  void Draw(TCanvas* canvas, const TRect& r) override;

 private:
  friend class TBitmapCanvas;
  // Takes the bitmap out of the canvas's memory DC and deletes that DC, so the bitmap can be replaced or freed.
  void FreeContext();
  void ReplaceHandle(HBITMAP handle, int width, int height);

  int FWidth = 0;
  int FHeight = 0;
  HBITMAP FHandle = nullptr;
  std::unique_ptr<TBitmapCanvas> FCanvas;
};

}  // namespace vcl
