// Device-independent bitmaps: reading a bitmap out as a DIB, and drawing a DIB scaled onto a DC.
#include <cstring>
#include <vector>

#include "dib_format.h"
#include "raster.h"

namespace vcl {

namespace {

// A DIB header that StretchDIBits can draw from: uncompressed, a known depth, a positive width.
bool ValidSourceHeader(const BITMAPINFOHEADER& h) {
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biWidth > 0 && h.biHeight != 0 &&
         h.biHeight != INT32_MIN && h.biCompression == BI_RGB && IsDibBitCount(h.biBitCount);
}

}  // namespace

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
  TBitmapObject* b = AsBitmap(bitmap);
  if (!dc || !b || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  const TSurface& s = b->Surface;

  if (!bits) {
    // Describes the bitmap: its size, and its own depth unless the caller asked for another.
    if (h.biBitCount == 0) h.biBitCount = 32;
    if (!IsDibBitCount(h.biBitCount)) return 0;
    h.biWidth = s.Width();
    h.biHeight = s.Height();
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(DibStride(s.Width(), h.biBitCount) * std::size_t(s.Height()));
    h.biClrUsed = 0;
    if (h.biBitCount <= 8)
      std::memcpy(info->bmiColors, DefaultColorTable(h.biBitCount), sizeof(RGBQUAD) << h.biBitCount);
    return s.Height() > 0 ? s.Height() : 1;
  }

  if (!IsDibBitCount(h.biBitCount) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
  const int width = h.biWidth;
  const bool topDown = h.biHeight < 0;
  const int height = topDown ? -h.biHeight : h.biHeight;
  if (start >= UINT(height)) return 0;
  const int first = int(start);
  const int count = int(lines < UINT(height - first) ? lines : UINT(height - first));
  const std::size_t stride = DibStride(width, h.biBitCount);
  h.biPlanes = 1;
  h.biCompression = BI_RGB;
  h.biSizeImage = DWORD(stride * std::size_t(height));
  h.biClrUsed = 0;

  const RGBQUAD* table = DefaultColorTable(h.biBitCount);
  if (table) std::memcpy(info->bmiColors, table, sizeof(RGBQUAD) << h.biBitCount);
  TNearestColor nearest(table, table ? 1 << h.biBitCount : 0);
  // Rows and columns that the bitmap does not cover come out as zero.
  std::vector<std::uint32_t> rowPixels(std::size_t(width), 0u);
  const int copyWidth = width < s.Width() ? width : s.Width();
  auto* out = static_cast<std::uint8_t*>(bits);
  for (int scan = first; scan < first + count; ++scan) {
    // Scan lines count from the bottom row of a bottom-up DIB and from the top row of a top-down one.
    const int y = topDown ? scan : height - 1 - scan;
    std::uint8_t* dst = out + std::size_t(scan - first) * stride;
    std::memset(dst, 0, stride);
    if (y >= s.Height()) continue;
    std::memcpy(rowPixels.data(), s.Row(y), std::size_t(copyWidth) * sizeof(std::uint32_t));
    EncodeDibRow(rowPixels.data(), width, h.biBitCount, &nearest, dst);
  }
  return count;
}

int StretchDIBits(HDC dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  if (!dc || !dc->Draws() || !bits || !info || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (!ValidSourceHeader(h)) return 0;
  if (wDst == 0 || hDst == 0 || wSrc == 0 || hSrc == 0) return 0;
  TImageTransfer image;
  image.Op.Code = Rop3Code(rop);
  std::uint32_t pattern = 0;
  image.Op.PatternPaints = BrushPixel(dc->State.Brush, &pattern);
  image.Op.Pattern = COLORREF(PixelToColor(pattern));

  const bool topDown = h.biHeight < 0;
  const long long imageHeight = topDown ? -(long long)h.biHeight : h.biHeight;
  // Negative extents run the other way; a mirror results when exactly one side of an axis is negative.
  image.Width = wDst < 0 ? -(long long)wDst : wDst;
  image.Height = hDst < 0 ? -(long long)hDst : hDst;
  image.SourceWidth = wSrc < 0 ? -(long long)wSrc : wSrc;
  image.SourceHeight = hSrc < 0 ? -(long long)hSrc : hSrc;
  image.MirrorX = (wDst < 0) != (wSrc < 0);
  image.MirrorY = (hDst < 0) != (hSrc < 0);
  image.SourceLeft = wSrc < 0 ? (long long)xSrc + wSrc : xSrc;
  const long long srcBottomOrTop = hSrc < 0 ? (long long)ySrc + hSrc : ySrc;
  // The source rectangle of a bottom-up DIB is measured from its bottom-left corner, of a top-down one from its
  // top-left: either way SourceTop is the image row (counted from the top) of the rectangle's top edge.
  image.SourceTop = topDown ? srcBottomOrTop : imageHeight - (srcBottomOrTop + image.SourceHeight);
  image.Origin = dc->ToSurface(TPoint{wDst < 0 ? xDst + wDst : xDst, hDst < 0 ? yDst + hDst : yDst});
  image.Info = info;
  image.Bits = bits;
  const TRect dest{image.Origin.X, image.Origin.Y, ClampToInt(image.Origin.X + image.Width),
                   ClampToInt(image.Origin.Y + image.Height)};
  if (!dc->Device->StretchImage(image, TDeviceClip(dc->EffectiveClip(), dest))) return 0;
  return int(image.SourceHeight);
}

}  // namespace vcl
