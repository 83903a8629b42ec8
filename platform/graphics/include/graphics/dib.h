// Device-independent copies of bitmaps: the sizes of the two blocks (header with colour table, pixels) and
// filling them, and the zero-filled heap blocks that hold them.
#pragma once

#include <cstddef>

#include "gdi/gdi.h"

namespace vcl {

// The drawing service is true-colour only and has no palettes; the handle type keeps the classic signatures.
using HPALETTE = HGDIOBJ;

// Header block: BITMAPINFOHEADER (40 bytes) plus, for 8 bits per pixel or fewer, a colour table of 2^bpp RGBQUADs.
// Pixel block: stride * height, the stride being width * bpp rounded up to 32 bits. Rows are bottom-up.
// Raises EInvalidGraphic "Bitmap image is not valid" for a null handle or a bitmap without pixels.
void GetDIBSizes(HBITMAP bitmap, DWORD& infoHeaderSize, DWORD& imageSize);

// Fills bitmapInfo (at least the header size from GetDIBSizes) and bits (at least the image size) with the
// bitmap in its own bits per pixel: biWidth, positive biHeight, biPlanes 1, biBitCount, BI_RGB, biSizeImage, every
// other field 0. No palette is needed for any of the service's bitmaps; a palette given is not used. Gives
// false when the pixels could not be copied; raises EInvalidGraphic like GetDIBSizes.
bool GetDIB(HBITMAP bitmap, HPALETTE palette, void* bitmapInfo, void* bits);

// Bytes in one row of a DIB of that width and depth: rounded up to whole 32-bit words.
DWORD BytesPerScanLine(LONG width, int bitsPerPixel);

// A zero-filled heap block; 0 bytes gives nullptr. Raises EOutOfMemory "Out of memory" when it cannot be had.
void* AllocMem(std::size_t size);
// Frees a block from AllocMem; nullptr is allowed.
void FreeMem(void* block);

// Deleter for holding an AllocMem block in a std::unique_ptr.
struct TFreeMem {
  void operator()(void* block) const { FreeMem(block); }
};

// A zero-filled AllocMem block for the length of a scope, freed with FreeMem on every path. Raises like AllocMem.
class TMemoryBlock {
 public:
  explicit TMemoryBlock(std::size_t Size) : FBlock(AllocMem(Size)) {}
  ~TMemoryBlock() { FreeMem(FBlock); }
  TMemoryBlock(const TMemoryBlock&) = delete;
  TMemoryBlock& operator=(const TMemoryBlock&) = delete;

  void* Get() const { return FBlock; }

 private:
  void* FBlock;
};

}  // namespace vcl
