// Device-independent bitmaps: reading a bitmap out as a DIB, and drawing a DIB scaled onto a DC.
#include <cstring>
#include <vector>

#include "dib_format.h"
#include "raster.h"
#include "recording_dc.h"

namespace vcl {

namespace {

// A DIB header that StretchDIBits can draw from: uncompressed, a known depth, a positive width.
bool ValidSourceHeader(const BITMAPINFOHEADER& h) {
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biWidth > 0 && h.biHeight != 0 &&
         h.biHeight != INT32_MIN && h.biCompression == BI_RGB && IsDibBitCount(h.biBitCount);
}

// The source index that dest index j (0 <= j < count) samples: the source pixel under the centre of the
// destination pixel, mirrored when asked.
inline int Sample(long long j, long long count, long long sourceCount, bool mirror) {
  const int s = int(((2 * j + 1) * sourceCount) / (2 * count));
  return mirror ? int(sourceCount) - 1 - s : s;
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
  if (dc->OwnDevice()) return RecordStretchDIBits(dc, xDst, yDst, wDst, hDst, xSrc, ySrc, wSrc, hSrc, bits, info, rop);
  const unsigned code = Rop3Code(rop);
  std::uint32_t pattern = 0;
  if (Rop3UsesPattern(code) && !BrushPixel(dc->State.Brush, &pattern)) return 0;

  const int imageWidth = h.biWidth;
  const bool topDown = h.biHeight < 0;
  const int imageHeight = topDown ? -h.biHeight : h.biHeight;
  const std::size_t stride = DibStride(imageWidth, h.biBitCount);
  const auto* pixelsIn = static_cast<const std::uint8_t*>(bits);

  // Negative extents run the other way; a mirror results when exactly one side of an axis is negative.
  const long long dw = wDst < 0 ? -(long long)wDst : wDst, dh = hDst < 0 ? -(long long)hDst : hDst;
  const long long sw = wSrc < 0 ? -(long long)wSrc : wSrc, sh = hSrc < 0 ? -(long long)hSrc : hSrc;
  const bool mirrorX = (wDst < 0) != (wSrc < 0), mirrorY = (hDst < 0) != (hSrc < 0);
  const long long srcLeft = wSrc < 0 ? (long long)xSrc + wSrc : xSrc;
  const long long srcBottomOrTop = hSrc < 0 ? (long long)ySrc + hSrc : ySrc;
  // The source rectangle of a bottom-up DIB is measured from its bottom-left corner, of a top-down one from its
  // top-left: either way srcTop is the image row (counted from the top) of the rectangle's top edge.
  const long long srcTop = topDown ? srcBottomOrTop : (long long)imageHeight - (srcBottomOrTop + sh);

  const TPoint d0 = dc->ToSurface(TPoint{wDst < 0 ? xDst + wDst : xDst, hDst < 0 ? yDst + hDst : yDst});
  const long long destRight = (long long)d0.X + dw, destBottom = (long long)d0.Y + dh;
  TSurface& s = *dc->Surface;
  TRect area{d0.X > 0 ? d0.X : 0, d0.Y > 0 ? d0.Y : 0, int(destRight < s.Width() ? destRight : s.Width()),
             int(destBottom < s.Height() ? destBottom : s.Height())};
  const pixman_region32_t* clip = dc->EffectiveClip();
  area = ClippedBounds(clip, area);
  if (area.IsEmpty()) return int(sh);

  // Image column for every surface column of the drawn area; -1 where the source rectangle leaves the image.
  std::vector<int> columns(std::size_t(area.Width()));
  for (int x = area.Left; x < area.Right; ++x) {
    const long long c = srcLeft + Sample((long long)x - d0.X, dw, sw, mirrorX);
    columns[std::size_t(x - area.Left)] = c >= 0 && c < imageWidth ? int(c) : -1;
  }
  const RGBQUAD* table = DibColorTable(info);
  const int tableCount = DibColorTableSize(h);
  std::vector<std::uint32_t> decoded(static_cast<std::size_t>(imageWidth));
  std::vector<std::uint32_t> span(std::size_t(area.Width()));
  long long decodedRow = -1;
  bool anyHole = false;
  for (int c : columns) anyHole |= c < 0;

  ForEachClipRect(clip, area, [&](const TRect& c) {
    const int n = c.Width();
    const int* map = columns.data() + (c.Left - area.Left);
    long long previousRow = -1;
    for (int y = c.Top; y < c.Bottom; ++y) {
      const long long row = srcTop + Sample((long long)y - d0.Y, dh, sh, mirrorY);
      if (row < 0 || row >= imageHeight) continue;
      std::uint32_t* dst = s.Row(y) + c.Left;
      if (row == previousRow && code == 0xCC && !anyHole) {
        // Enlarging repeats source rows: the row just drawn is already the answer.
        std::memcpy(dst, s.Row(y - 1) + c.Left, std::size_t(n) * sizeof *dst);
        continue;
      }
      previousRow = row;
      if (row != decodedRow) {
        const long long storedRow = topDown ? row : imageHeight - 1 - row;
        DecodeDibRow(pixelsIn + std::size_t(storedRow) * stride, imageWidth, h.biBitCount, table, tableCount,
                     decoded.data());
        decodedRow = row;
      }
      if (!anyHole && code == 0xCC) {
        for (int i = 0; i < n; ++i) dst[i] = decoded[std::size_t(map[i])];
      } else if (!anyHole) {
        for (int i = 0; i < n; ++i) span[std::size_t(i)] = decoded[std::size_t(map[i])];
        ApplyRop3Span(dst, span.data(), n, pattern, code);
      } else {
        for (int i = 0; i < n; ++i) {
          if (map[i] < 0) continue;
          const std::uint32_t sp = decoded[std::size_t(map[i])];
          ApplyRop3Span(dst + i, &sp, 1, pattern, code);
        }
      }
    }
  });
  s.MarkDrawn(area);
  return int(sh);
}

}  // namespace vcl
