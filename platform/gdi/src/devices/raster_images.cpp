// The raster device's pictures: DIBs scaled onto the surface by nearest neighbour, and block transfers from
// another surface (or the same one, scrolling), both under ternary raster operations.
#include <cstring>
#include <vector>

#include "devices/raster_device.h"
#include "dib_format.h"
#include "raster.h"

namespace vcl {

namespace {

// The source index that dest index j (0 <= j < count) samples: the source pixel under the centre of the
// destination pixel, mirrored when asked.
inline int Sample(long long j, long long count, long long sourceCount, bool mirror) {
  const int s = int(((2 * j + 1) * sourceCount) / (2 * count));
  return mirror ? int(sourceCount) - 1 - s : s;
}

}  // namespace

bool TRasterDevice::StretchImage(const TImageTransfer& T, const TDeviceClip& Clip) {
  const unsigned code = T.Op.Code;
  if (Rop3UsesPattern(code) && !T.Op.PatternPaints) return false;
  if (!FDC.Surface) return true;
  const BITMAPINFOHEADER& h = T.Info->bmiHeader;
  const std::uint32_t pattern = ColorRefToPixel(T.Op.Pattern);
  const int imageWidth = h.biWidth;
  const bool topDown = h.biHeight < 0;
  const int imageHeight = topDown ? -h.biHeight : h.biHeight;
  const std::size_t stride = DibStride(imageWidth, h.biBitCount);
  const auto* pixelsIn = static_cast<const std::uint8_t*>(T.Bits);
  const long long dw = T.Width, dh = T.Height, sw = T.SourceWidth, sh = T.SourceHeight;
  const long long srcLeft = T.SourceLeft, srcTop = T.SourceTop;
  const bool mirrorX = T.MirrorX, mirrorY = T.MirrorY;
  const TPoint d0 = T.Origin;

  const long long destRight = (long long)d0.X + dw, destBottom = (long long)d0.Y + dh;
  TSurface& s = *FDC.Surface;
  TRect area{d0.X > 0 ? d0.X : 0, d0.Y > 0 ? d0.Y : 0, int(destRight < s.Width() ? destRight : s.Width()),
             int(destBottom < s.Height() ? destBottom : s.Height())};
  const pixman_region32_t* clip = Clip.Region();
  area = ClippedBounds(clip, area);
  if (area.IsEmpty()) return true;

  // Image column for every surface column of the drawn area; -1 where the source rectangle leaves the image.
  std::vector<int> columns(std::size_t(area.Width()));
  for (int x = area.Left; x < area.Right; ++x) {
    const long long c = srcLeft + Sample((long long)x - d0.X, dw, sw, mirrorX);
    columns[std::size_t(x - area.Left)] = c >= 0 && c < imageWidth ? int(c) : -1;
  }
  const RGBQUAD* table = DibColorTable(T.Info);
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
  return true;
}

bool TRasterDevice::CopySurface(const TRect& Dest, const TSurface& Source, TPoint SourceTopLeft,
                                const TRasterOp& Op, const TDeviceClip& Clip) {
  const unsigned Code = Op.Code;
  if (Rop3UsesPattern(Code) && !Op.PatternPaints) return true;
  if (!FDC.Surface) return true;
  TSurface& ds = *FDC.Surface;
  const TSurface& ss = Source;
  const TPoint d0 = Dest.TopLeft(), s0 = SourceTopLeft;
  const int w = Dest.Width(), h = Dest.Height();
  const std::uint32_t pattern = ColorRefToPixel(Op.Pattern);
  // Only the part that has source pixels is transferred; the rest of the destination stays as it is.
  TRect area = Dest;
  TRect fromSource;
  if (!IntersectRect(fromSource, TRect{s0.X, s0.Y, s0.X + w, s0.Y + h}, TRect{0, 0, ss.Width(), ss.Height()}))
    return true;
  IntersectRect(area, area, fromSource.Offset(d0.X - s0.X, d0.Y - s0.Y));
  if (area.IsEmpty()) return true;

  const pixman_region32_t* clip = Clip.Region();
  const int ox = s0.X - d0.X, oy = s0.Y - d0.Y;
  // Copying within one surface (scrolling) reads from a snapshot of the source area, so that no clip rectangle
  // reads pixels another one has already overwritten.
  std::vector<std::uint32_t> copy;
  const std::uint32_t* sbase = ss.Pixels();
  std::ptrdiff_t sstride = ss.Stride();
  TPoint sorigin{0, 0};
  if (&ss == &ds) {
    const TRect sa = area.Offset(ox, oy);
    copy.resize(std::size_t(sa.Width()) * std::size_t(sa.Height()));
    for (int row = 0; row < sa.Height(); ++row)
      std::memcpy(copy.data() + std::size_t(row) * std::size_t(sa.Width()), ss.Row(sa.Top + row) + sa.Left,
                  std::size_t(sa.Width()) * sizeof(std::uint32_t));
    sbase = copy.data();
    sstride = sa.Width();
    sorigin = {sa.Left, sa.Top};
  }
  ForEachClipRect(clip, area, [&](const TRect& c) {
    for (int row = c.Top; row < c.Bottom; ++row) {
      const std::uint32_t* s =
          sbase + std::ptrdiff_t(row + oy - sorigin.Y) * sstride + std::ptrdiff_t(c.Left + ox - sorigin.X);
      ApplyRop3Span(ds.Row(row) + c.Left, s, c.Width(), pattern, Code);
    }
  });
  ds.MarkDrawn(ClippedBounds(clip, area));
  return true;
}

}  // namespace vcl
