// Recording DCs: drawing calls handed to a recording device in device pixels, cut to the DC's clip.
#include "recording_dc.h"
#include "gdi/gdi_internal.h"

#include "dib_format.h"
#include "raster.h"

namespace vcl {

namespace {

// The rectangles of the DC's clip that meet `area` (device pixels), cut to it.
std::vector<TRect> ClipRects(TDeviceContext* dc, const TRect& area) {
  std::vector<TRect> rects;
  ForEachClipRect(dc->EffectiveClip(), area, [&](const TRect& r) { rects.push_back(r); });
  return rects;
}

}  // namespace

HDC CreateRecordingDC(TRecordingDevice* Device, const TDeviceCaps& Caps) {
  if (!Device) return nullptr;
  auto* dc = new TDeviceContext;
  dc->Recorder = Device;
  SetDeviceCaps(dc, Caps);
  // A new DC's default objects and modes, as every other DC starts with.
  ResetSurfaceDC(dc, TPoint{0, 0}, nullptr);
  return dc;
}

int RecordFillRect(TDeviceContext* dc, const TRect& r, HBRUSH brush) {
  TBrushObject* b = AsBrush(brush);
  if (!b) return 0;
  if (b->Style != BS_SOLID) return 1;
  TRect area = dc->ToSurface(r);
  if (area.IsEmpty()) return 1;
  const std::vector<TRect> clip = ClipRects(dc, area);
  if (!clip.empty()) dc->Recorder->RecordFill(area, b->Color & 0x00FFFFFF, clip);
  return 1;
}

int RecordStretchDIBits(TDeviceContext* dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc,
                        int hSrc, const void* bits, const BITMAPINFO* info, DWORD rop) {
  // Only a plain copy can be recorded: the other operations read the page's pixels, which are not kept.
  if (Rop3Code(rop) != Rop3Code(SRCCOPY)) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const bool topDown = h.biHeight < 0;
  const long long imageHeight = topDown ? -(long long)h.biHeight : h.biHeight;
  const long long sw = wSrc < 0 ? -(long long)wSrc : wSrc, sh = hSrc < 0 ? -(long long)hSrc : hSrc;
  const long long srcLeft = wSrc < 0 ? (long long)xSrc + wSrc : xSrc;
  const long long srcBottomOrTop = hSrc < 0 ? (long long)ySrc + hSrc : ySrc;
  const long long srcTop = topDown ? srcBottomOrTop : imageHeight - (srcBottomOrTop + sh);
  if (srcLeft < 0 || srcTop < 0 || srcLeft + sw > h.biWidth || srcTop + sh > imageHeight) return 0;

  const TPoint d0 = dc->ToSurface(TPoint{wDst < 0 ? xDst + wDst : xDst, hDst < 0 ? yDst + hDst : yDst});
  const long long dw = wDst < 0 ? -(long long)wDst : wDst, dh = hDst < 0 ? -(long long)hDst : hDst;
  const TRect dest{d0.X, d0.Y, ClampToInt(d0.X + dw), ClampToInt(d0.Y + dh)};
  const std::vector<TRect> clip = ClipRects(dc, dest);
  if (clip.empty()) return int(sh);
  TDIBSource source;
  source.Info = info;
  source.Bits = bits;
  source.Rect = TRect{int(srcLeft), int(srcTop), int(srcLeft + sw), int(srcTop + sh)};
  dc->Recorder->RecordImage(dest, (wDst < 0) != (wSrc < 0), (hDst < 0) != (hSrc < 0), source, clip);
  return int(sh);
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
