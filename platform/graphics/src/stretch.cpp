#include "stretch.h"

#include <vector>

#include "gdi/dc_scope.h"
#include "graphics/dib.h"

namespace vcl {

void StretchBitmap(HDC dc, const TRect& dest, HBITMAP bitmap, DWORD rop) {
  if (dest.IsEmpty()) return;
  DWORD infoSize = 0, imageSize = 0;
  GetDIBSizes(bitmap, infoSize, imageSize);
  std::vector<std::uint8_t> info(infoSize), bits(imageSize);
  if (!GetDIB(bitmap, nullptr, info.data(), bits.data())) return;
  const auto* header = reinterpret_cast<const BITMAPINFO*>(info.data());
  StretchDIBits(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), 0, 0, header->bmiHeader.biWidth,
                header->bmiHeader.biHeight, bits.data(), header, DIB_RGB_COLORS, rop);
}

void StretchCopy(HDC dc, const TRect& dest, HDC src, const TRect& source, DWORD rop) {
  if (dest.IsEmpty() || source.IsEmpty()) return;
  if (dest.Width() == source.Width() && dest.Height() == source.Height()) {
    BitBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), src, source.Left, source.Top, rop);
    return;
  }
  // Take the source area into a bitmap of its own size first, then scale that. The bitmap outlives the scratch DC
  // and the DC's saved state gives the bitmap back before either goes.
  const TOwnedGdiObject bitmap(CreateCompatibleBitmap(src, source.Width(), source.Height()));
  const TCompatibleDC scratch(src);
  if (scratch.DC() == nullptr || bitmap.Handle() == nullptr) return;
  const TSavedDCState selection(scratch.DC());
  SelectObject(scratch.DC(), bitmap.Handle());
  BitBlt(scratch.DC(), 0, 0, source.Width(), source.Height(), src, source.Left, source.Top, SRCCOPY);
  StretchBitmap(dc, dest, bitmap.Handle(), rop);
}

}  // namespace vcl
