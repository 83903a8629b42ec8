/*
 * Keeps a picture in one gdi bitmap, with its size held beside the handle, and lends a canvas that
 * draws on it through a memory DC. SetSize, SetHandle and Assign build or check the new bitmap
 * first, then pass it to ReplaceHandle, which drops the DC before deleting the old bitmap, and end
 * in Changed. The canvas makes a new DC round the new bitmap when it is next drawn on. Its drawing
 * calls reach the same Changed through its OnChange.
 */
#include "graphics/bitmap.h"

#include <algorithm>
#include <cstring>

#include "base/sysutils.h"
#include "bitmap_canvas.h"
#include "classes/classbuilder.h"
#include "graphics/colors.h"
#include "stretch.h"

namespace vcl {

VCL_CLASS_TABLE(TBitmap)
    .Factory(nullptr)  // nothing published, and not made from form descriptions
VCL_END_CLASS_TABLE

VCL_CLASS_TABLE(TBitmapCanvas)
    .Factory(nullptr)  // nothing published, and not made from form descriptions
VCL_END_CLASS_TABLE

// ---- TBitmapCanvas ---------------------------------------------------------------------------------------------

TBitmapCanvas::~TBitmapCanvas() { FreeContext(); }

// The memory DC survives an unbinding: after SetHandle has bound something else or nothing, the
// next call finds FMemoryDC still set and just binds it again.
void TBitmapCanvas::CreateHandle() {
  if (FMemoryDC == nullptr) {
    FMemoryDC = CreateCompatibleDC(nullptr);
    if (FMemoryDC == nullptr) return;  // RequiredState reports that the canvas cannot draw
    if (FBitmap->Handle() != nullptr) FOldBitmap = SelectObject(FMemoryDC, FBitmap->Handle());
  }
  SetHandle(FMemoryDC);
}

void TBitmapCanvas::FreeContext() {
  if (FMemoryDC == nullptr) return;
  // Unbinding while the DC still exists lets the canvas put the DC's own tools back and read the
  // pen position. A canvas bound to some other DC keeps that binding.
  if (BoundHandle() == FMemoryDC) SetHandle(nullptr);
  if (FOldBitmap != nullptr) SelectObject(FMemoryDC, FOldBitmap);
  DeleteDC(FMemoryDC);
  FMemoryDC = nullptr;
  FOldBitmap = nullptr;
}

// ---- TBitmap ---------------------------------------------------------------------------------------------------

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The DC goes first: a bitmap selected into a DC cannot be deleted.
  FreeContext();
  if (FHandle != nullptr) DeleteObject(FHandle);
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TBitmapCanvas>(this);
    FCanvas->OnChange = TNotifyEvent([this](TObject*) { Changed(); });
  }
  return FCanvas.get();
}

void TBitmap::FreeContext() {
  if (FCanvas) FCanvas->FreeContext();
}

// Takes over ownership of handle and leaves the call of Changed to the caller. The size is passed
// in because there may be no bitmap to read it from: SetSize(5, 0) stores width 5, height 0 and a
// null handle.
void TBitmap::ReplaceHandle(HBITMAP handle, int width, int height) {
  FreeContext();
  if (FHandle != nullptr) DeleteObject(FHandle);
  FHandle = handle;
  FWidth = width;
  FHeight = height;
}

// A negative size counts as 0. The old picture stays untouched until ReplaceHandle at the end, so
// a failure to get the new bitmap leaves the object as it was.
void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  HBITMAP image = nullptr;
  if (width > 0 && height > 0) {
    image = CreateBitmapFromSurface(width, height);
    TSurface* to = image != nullptr ? GetBitmapSurface(image) : nullptr;
    // The rows are written below with the requested width and height, so a surface of any other
    // size must count as a failure.
    if (to == nullptr || to->Width() != width || to->Height() != height) {
      if (image != nullptr) DeleteObject(image);
      throw EOutOfResources(strings::SOutOfResources);
    }
    // New area in the canvas's brush (white by default), then as much of the old picture as fits.
    const bool fill = !FCanvas || FCanvas->Brush()->Style() == bsSolid;
    if (fill) {
      const std::uint32_t pixel = ColorToPixel(ColorToRGB(FCanvas ? FCanvas->Brush()->Color() : clWhite));
      // One row filled, then copied onto the rest in doubling blocks: memcpy runs at memory speed where a plain
      // fill loop of 32-bit values is not vectorised.
      std::fill(to->Row(0), to->Row(0) + width, pixel);
      const std::size_t rowBytes = std::size_t(width) * sizeof(std::uint32_t);
      // The filled part is the source of the next copy. With height 10 the blocks are 1, 2, 4 and
      // 2 rows, n being cut to what is left. This relies on the rows lying one after another in
      // memory from Row(0).
      for (int done = 1; done < height;) {
        const int n = std::min(done, height - done);
        std::memcpy(to->Row(done), to->Row(0), rowBytes * std::size_t(n));
        done += n;
      }
    }
    if (const TSurface* from = FHandle != nullptr ? GetBitmapSurface(FHandle) : nullptr) {
      // The overlap is taken from the top-left corner, without scaling: going from 4 x 4 to 6 x 2
      // keeps 4 pixels of each of the first 2 rows.
      const int w = std::min(width, from->Width()), h = std::min(height, from->Height());
      for (int y = 0; y < h; ++y) std::memcpy(to->Row(y), from->Row(y), std::size_t(w) * sizeof(std::uint32_t));
    }
  }
  ReplaceHandle(image, width, height);
  Changed();
}

// The bitmap belongs to this object afterwards. An invalid handle is found before anything is
// replaced, so the exception leaves the old picture in place.
void TBitmap::SetHandle(HBITMAP handle) {
  if (handle == FHandle) return;
  BITMAP bm;
  if (handle != nullptr && GetObjectA(handle, sizeof(bm), &bm) == 0) throw EInvalidGraphic(strings::SInvalidBitmap);
  ReplaceHandle(handle, handle != nullptr ? bm.bmWidth : 0, handle != nullptr ? bm.bmHeight : 0);
  Changed();
}

// The caller owns the returned bitmap. The DC is freed first, so the bitmap is no longer selected
// there when it is handed over.
HBITMAP TBitmap::ReleaseHandle() {
  FreeContext();
  HBITMAP handle = FHandle;
  FHandle = nullptr;
  FWidth = FHeight = 0;
  if (handle != nullptr) Changed();
  return handle;
}

void TBitmap::Assign(TPersistent* source) {
  if (source == nullptr) {
    SetSize(0, 0);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
    if (bitmap == this) return;
    HBITMAP image = nullptr;
    if (bitmap->FHandle != nullptr) {
      const TSurface* from = GetBitmapSurface(bitmap->FHandle);
      image = CreateBitmapFromSurface(from->Width(), from->Height());
      TSurface* to = image != nullptr ? GetBitmapSurface(image) : nullptr;
      if (to == nullptr || to->Width() != from->Width() || to->Height() != from->Height()) {
        if (image != nullptr) DeleteObject(image);
        throw EOutOfResources(strings::SOutOfResources);
      }
      // One copy for the whole picture, as both surfaces have the same size and 4 bytes a pixel: 3
      // x 2 pixels take 24 bytes.
      std::memcpy(to->Pixels(), from->Pixels(),
                  std::size_t(from->Width()) * std::size_t(from->Height()) * sizeof(std::uint32_t));
    }
    ReplaceHandle(image, bitmap->FWidth, bitmap->FHeight);
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::Draw(TCanvas* canvas, const TRect& r) {
  if (FHandle == nullptr) return;
  HDC dc = canvas->Handle();
  // At its own size the picture is copied from its canvas's memory DC, otherwise scaled from the
  // bitmap handle. Asking that canvas for Handle fires its OnChanging but not OnChange, so being
  // drawn does not mark this bitmap as changed.
  if (r.Width() == FWidth && r.Height() == FHeight)
    BitBlt(dc, r.Left, r.Top, FWidth, FHeight, Canvas()->Handle(), 0, 0, canvas->CopyMode());
  else
    StretchBitmap(dc, r, FHandle, canvas->CopyMode());
}

}  // namespace vcl
