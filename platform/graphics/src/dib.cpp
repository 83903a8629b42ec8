/*
 * Copies a bitmap's pixels into caller-supplied memory in device-independent form. GetDIBSizes
 * tells the caller how large the two blocks must be, and GetDIB then fills them. Both start from
 * the same computed header, so the sizes match what is written.
 */
#include "graphics/dib.h"

#include <cstdlib>
#include <cstring>

#include "base/sysutils.h"

namespace vcl {

namespace {

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic(strings::SInvalidBitmap); }

// The header of the bitmap's device-independent copy, as both block sizes and GetDIB derive from it.
BITMAPINFOHEADER InfoHeaderOf(HBITMAP bitmap) {
  BITMAP bm;
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof(bm), &bm) == 0) InvalidBitmap();
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0) InvalidBitmap();
  BITMAPINFOHEADER bi;
  bi.biSize = sizeof(BITMAPINFOHEADER);
  bi.biWidth = bm.bmWidth;
  bi.biHeight = bm.bmHeight;
  bi.biPlanes = 1;
  bi.biBitCount = WORD(bm.bmBitsPixel * (bm.bmPlanes == 0 ? 1 : bm.bmPlanes));
  bi.biCompression = BI_RGB;
  bi.biSizeImage = BytesPerScanLine(bi.biWidth, bi.biBitCount) * DWORD(bi.biHeight);
  return bi;
}

// Up to 8 bits per pixel there is one 4-byte entry per possible value, so 8 bits need 4 << 8 =
// 1024 bytes.
DWORD ColorTableSize(const BITMAPINFOHEADER& bi) {
  return bi.biBitCount <= 8 ? DWORD(sizeof(RGBQUAD)) << bi.biBitCount : 0;
}

}  // namespace

DWORD BytesPerScanLine(LONG width, int bitsPerPixel) {
  // The product is taken in 64 bits so that a wide bitmap cannot overflow it; a negative width
  // counts as zero.
  const std::uint64_t bits = std::uint64_t(width < 0 ? 0 : width) * std::uint64_t(bitsPerPixel);
  // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, so 8 words or 32
  // bytes.
  return DWORD(((bits + 31) / 32) * 4);
}

void GetDIBSizes(HBITMAP bitmap, DWORD& infoHeaderSize, DWORD& imageSize) {
  const BITMAPINFOHEADER bi = InfoHeaderOf(bitmap);
  infoHeaderSize = DWORD(sizeof(BITMAPINFOHEADER)) + ColorTableSize(bi);
  imageSize = bi.biSizeImage;
}

bool GetDIB(HBITMAP bitmap, HPALETTE /*palette*/, void* bitmapInfo, void* bits) {
  const BITMAPINFOHEADER bi = InfoHeaderOf(bitmap);
  auto* info = static_cast<BITMAPINFO*>(bitmapInfo);
  // GetDIBits reads the wanted format from this header, so it must be filled in first.
  std::memcpy(&info->bmiHeader, &bi, sizeof(bi));
  // A memory DC gives GetDIBits a device to convert for, as the classic call requires one.
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return false;
  const int rows = GetDIBits(dc, bitmap, 0, UINT(bi.biHeight), bits, info, DIB_RGB_COLORS);
  DeleteDC(dc);
  return rows != 0;
}

void* AllocMem(std::size_t size) {
  if (size == 0) return nullptr;
  void* block = std::calloc(1, size);
  if (block == nullptr) throw EOutOfMemory(strings::SOutOfMemory);
  return block;
}

void FreeMem(void* block) { std::free(block); }

}  // namespace vcl
