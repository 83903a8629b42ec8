// Device-backed DCs, and what every drawing device shares: the clip's rectangles, the pictures of plain copies.
#include "device_context.h"
#include "gdi/gdi_internal.h"

#include "dib_format.h"
#include "raster.h"

namespace vcl {

namespace {

DWORD GLastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return GLastError; }

void SetLastError(DWORD code) { GLastError = code; }

bool RefuseDeviceCall() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return false;
}

std::vector<TRect> TDeviceClip::Rects() const {
  std::vector<TRect> rects;
  ForEachClipRect(FRegion, FArea, [&](const TRect& r) { rects.push_back(r); });
  return rects;
}

HDC CreateRecordingDC(TRecordingDevice* Device, const TDeviceCaps& Caps) {
  if (!Device) return nullptr;
  auto* dc = new TDeviceContext;
  dc->Device = Device;
  SetDeviceCaps(dc, Caps);
  // A new DC's default objects and modes, as every other DC starts with.
  ResetSurfaceDC(dc, TPoint{0, 0}, nullptr);
  return dc;
}

void SetRecordingDCCaps(HDC DC, const TDeviceCaps& Caps) {
  if (!DC || !DC->OwnDevice()) return;
  SetDeviceCaps(DC, Caps);
  DC->InvalidateClipCache();
}

bool TDrawingDevice::PlainPicture(const TImageTransfer& Image, TRect* Dest, TDIBSource* Source) {
  // Only a plain copy makes a picture: the other operations read the page's pixels, which are not kept.
  if (Image.Op.Code != Rop3Code(SRCCOPY)) return RefuseDeviceCall();
  const BITMAPINFOHEADER& h = Image.Info->bmiHeader;
  const long long imageHeight = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
  if (Image.SourceLeft < 0 || Image.SourceTop < 0 || Image.SourceLeft + Image.SourceWidth > h.biWidth ||
      Image.SourceTop + Image.SourceHeight > imageHeight) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *Dest = TRect{Image.Origin.X, Image.Origin.Y, ClampToInt(Image.Origin.X + Image.Width),
                ClampToInt(Image.Origin.Y + Image.Height)};
  Source->Info = Image.Info;
  Source->Bits = Image.Bits;
  Source->Rect = TRect{int(Image.SourceLeft), int(Image.SourceTop), int(Image.SourceLeft + Image.SourceWidth),
                       int(Image.SourceTop + Image.SourceHeight)};
  return true;
}

bool TDrawingDevice::CopySurface(const TRect& Dest, const TSurface& Source, TPoint SourceTopLeft, const TRasterOp& Op,
                                 const TDeviceClip& Clip) {
  // Only the part that has source pixels is drawn, as on a surface.
  TRect from;
  if (!IntersectRect(from, Bounds(SourceTopLeft.X, SourceTopLeft.Y, Dest.Width(), Dest.Height()),
                     TRect{0, 0, Source.Width(), Source.Height()}))
    return true;
  const TRect to = from.Offset(Dest.Left - SourceTopLeft.X, Dest.Top - SourceTopLeft.Y);
  // A surface is a top-down DIB of 32 bits per pixel, row for row.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = Source.Width();
  info.bmiHeader.biHeight = -Source.Height();
  info.bmiHeader.biBitCount = 32;
  TImageTransfer image;
  image.Origin = to.TopLeft();
  image.Width = to.Width();
  image.Height = to.Height();
  image.Info = &info;
  image.Bits = Source.Pixels();
  image.SourceLeft = from.Left;
  image.SourceTop = from.Top;
  image.SourceWidth = from.Width();
  image.SourceHeight = from.Height();
  image.Op = Op;
  return StretchImage(image, TDeviceClip(Clip.Region(), to));
}

void DecodeDIBSource(const TDIBSource& Source, std::uint32_t* Out, std::size_t Stride) {
  const BITMAPINFOHEADER& h = Source.Info->bmiHeader;
  const bool topDown = h.biHeight < 0;
  const int imageHeight = topDown ? -h.biHeight : h.biHeight;
  const std::size_t stride = DibStride(h.biWidth, h.biBitCount);
  const RGBQUAD* table = DibColorTable(Source.Info);
  const int tableCount = DibColorTableSize(h);
  const TRect& r = Source.Rect;
  // The whole width decodes straight into the output; a part of it through one row of the whole width.
  const bool whole = r.Left == 0 && r.Right == h.biWidth;
  std::vector<std::uint32_t> row(whole ? 0 : std::size_t(h.biWidth));
  const auto* in = static_cast<const std::uint8_t*>(Source.Bits);
  for (int y = r.Top; y < r.Bottom; ++y) {
    const int stored = topDown ? y : imageHeight - 1 - y;
    std::uint32_t* out = Out + std::size_t(y - r.Top) * Stride;
    DecodeDibRow(in + std::size_t(stored) * stride, h.biWidth, h.biBitCount, table, tableCount,
                 whole ? out : row.data());
    if (!whole) std::memcpy(out, row.data() + r.Left, std::size_t(r.Width()) * 4);
  }
}

}  // namespace vcl
