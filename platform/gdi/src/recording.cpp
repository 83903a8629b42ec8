// Device-backed DCs: drawing calls handed to a drawing device in device pixels, cut to the DC's clip.
#include "recording_dc.h"
#include "gdi/gdi_internal.h"

#include "dib_format.h"
#include "raster.h"

namespace vcl {

namespace {

DWORD GLastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return GLastError; }

void SetLastError(DWORD code) { GLastError = code; }

int DeviceUnsupported() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return 0;
}

bool RefuseDeviceCall() { return DeviceUnsupported() != 0; }

bool TDrawingDevice::Glyphs(const TGlyphRun& /*Run*/, const TDeviceClip& /*Clip*/) { return RefuseDeviceCall(); }

std::vector<TRect> TDeviceClip::Rects() const {
  std::vector<TRect> rects;
  ForEachClipRect(FRegion, FArea, [&](const TRect& r) { rects.push_back(r); });
  return rects;
}

std::vector<TRect> DeviceClipRects(TDeviceContext* dc, const TRect& area) {
  std::vector<TRect> rects;
  ForEachClipRect(dc->EffectiveClip(), area, [&](const TRect& r) { rects.push_back(r); });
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

int RecordStretchDIBits(TDeviceContext* dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc,
                        int hSrc, const void* bits, const BITMAPINFO* info, DWORD rop) {
  // Only a plain copy can be recorded: the other operations read the page's pixels, which are not kept.
  if (Rop3Code(rop) != Rop3Code(SRCCOPY)) return DeviceUnsupported();
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const bool topDown = h.biHeight < 0;
  const long long imageHeight = topDown ? -(long long)h.biHeight : h.biHeight;
  const long long sw = wSrc < 0 ? -(long long)wSrc : wSrc, sh = hSrc < 0 ? -(long long)hSrc : hSrc;
  const long long srcLeft = wSrc < 0 ? (long long)xSrc + wSrc : xSrc;
  const long long srcBottomOrTop = hSrc < 0 ? (long long)ySrc + hSrc : ySrc;
  const long long srcTop = topDown ? srcBottomOrTop : imageHeight - (srcBottomOrTop + sh);
  if (srcLeft < 0 || srcTop < 0 || srcLeft + sw > h.biWidth || srcTop + sh > imageHeight) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }

  const TPoint d0 = dc->ToSurface(TPoint{wDst < 0 ? xDst + wDst : xDst, hDst < 0 ? yDst + hDst : yDst});
  const long long dw = wDst < 0 ? -(long long)wDst : wDst, dh = hDst < 0 ? -(long long)hDst : hDst;
  const TRect dest{d0.X, d0.Y, ClampToInt(d0.X + dw), ClampToInt(d0.Y + dh)};
  const std::vector<TRect> clip = DeviceClipRects(dc, dest);
  if (clip.empty()) return int(sh);
  TDIBSource source;
  source.Info = info;
  source.Bits = bits;
  source.Rect = TRect{int(srcLeft), int(srcTop), int(srcLeft + sw), int(srcTop + sh)};
  dc->Device->RecordImage(dest, (wDst < 0) != (wSrc < 0), (hDst < 0) != (hSrc < 0), source, clip);
  return int(sh);
}

BOOL RecordSurfaceImage(TDeviceContext* dc, const TRect& dest, const TSurface& source, TPoint sourceTopLeft) {
  // Only the part that has source pixels is drawn, as on a surface.
  TRect from;
  if (!IntersectRect(from, Bounds(sourceTopLeft.X, sourceTopLeft.Y, dest.Width(), dest.Height()),
                     TRect{0, 0, source.Width(), source.Height()}))
    return 1;
  const TRect to = from.Offset(dest.Left - sourceTopLeft.X, dest.Top - sourceTopLeft.Y);
  const std::vector<TRect> clip = DeviceClipRects(dc, to);
  if (clip.empty()) return 1;
  // A surface is a top-down DIB of 32 bits per pixel, row for row.
  BITMAPINFO info{};
  info.bmiHeader.biWidth = source.Width();
  info.bmiHeader.biHeight = -source.Height();
  info.bmiHeader.biBitCount = 32;
  TDIBSource s;
  s.Info = &info;
  s.Bits = source.Pixels();
  s.Rect = from;
  dc->Device->RecordImage(to, false, false, s, clip);
  return 1;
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
