// Device-independent copies: block sizes, header fields, row order and pixel values; zero-filled blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/sysutils.h"
#include "graphics/bitmap.h"
#include "graphics/dib.h"

// The out-of-memory case asks for an impossible block; under AddressSanitizer that must come back as nullptr.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace vcl {
namespace {

// A bitmap with a zero width or height has no handle, and both functions must answer a null handle
// with EInvalidGraphic.
TEST(GetDIBSizes, NoPixelsIsNotAValidBitmap) {
  struct TCase {
    int Width, Height;
  };
  for (TCase c : {TCase{0, 0}, TCase{3, 0}, TCase{0, 2}}) {
    TBitmap bitmap;
    bitmap.SetSize(c.Width, c.Height);
    EXPECT_EQ(bitmap.Handle(), nullptr);
    DWORD info = 1, image = 1;
    try {
      GetDIBSizes(bitmap.Handle(), info, image);
      ADD_FAILURE() << c.Width << " x " << c.Height << " gave sizes";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), "Bitmap image is not valid");
    }
    // Real buffers are passed, so the missing bitmap is the one thing wrong with the call.
    std::uint8_t header[40], bits[4];
    EXPECT_THROW(GetDIB(bitmap.Handle(), nullptr, header, bits), EInvalidGraphic);
  }
}

TEST(GetDIBSizes, HeaderAndImageSizesFollowTheWidth) {
  struct TCase {
    int Width, Height;
    DWORD Image;
  };
  // 32 bits per pixel: every row is already a whole number of 32-bit words.
  for (TCase c : {TCase{3, 2, 24}, TCase{1, 1, 4}, TCase{100, 50, 20000}, TCase{7, 3, 84}}) {
    TBitmap bitmap;
    bitmap.SetSize(c.Width, c.Height);
    DWORD info = 0, image = 0;
    GetDIBSizes(bitmap.Handle(), info, image);
    // The size of a BITMAPINFOHEADER alone: at 32 bits per pixel no colour table follows it.
    EXPECT_EQ(info, 40u) << c.Width << " x " << c.Height;
    EXPECT_EQ(image, c.Image) << c.Width << " x " << c.Height;
  }
}

TEST(BytesPerScanLine, RoundsRowsUpToWholeWords) {
  struct TCase {
    int Width, Bits;
    DWORD Bytes;
  };
  // Five pixels at 24 bits are 120 bits, rounded up to 128, so 16 bytes; 33 at 1 bit need a second
  // word, so 8. A width of 0 gives 0, not a minimum of one word.
  for (TCase c : {TCase{1, 32, 4}, TCase{3, 32, 12}, TCase{3, 24, 12}, TCase{4, 24, 12}, TCase{5, 24, 16},
                  TCase{1, 1, 4}, TCase{32, 1, 4}, TCase{33, 1, 8}, TCase{5, 8, 8}, TCase{9, 4, 8}, TCase{0, 32, 0}})
    EXPECT_EQ(BytesPerScanLine(c.Width, c.Bits), c.Bytes) << c.Width << " at " << c.Bits;
}

TEST(GetDIB, ThreeByTwoBitmapIsCopiedBottomUp) {
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  // The mixed colour has three different channel values, so bytes in the wrong order cannot go
  // unnoticed.
  const TColor colours[2][3] = {{clRed, clLime, clBlue}, {RGB(0x12, 0x34, 0x56), clWhite, clBlack}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) bitmap.Canvas()->SetPixels(x, y, colours[y][x]);

  DWORD infoSize = 0, imageSize = 0;
  GetDIBSizes(bitmap.Handle(), infoSize, imageSize);
  // Blocks as the printing code allocates them: zero-filled, exactly the sizes given.
  std::unique_ptr<void, TFreeMem> info(AllocMem(infoSize)), bits(AllocMem(imageSize));
  EXPECT_TRUE(GetDIB(bitmap.Handle(), nullptr, info.get(), bits.get()));

  BITMAPINFOHEADER h;
  std::memcpy(&h, info.get(), sizeof h);
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, 3);
  // In a DIB header a positive height means that the bottom row comes first, which the pixel loop
  // below relies on.
  EXPECT_EQ(h.biHeight, 2);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 32);
  EXPECT_EQ(h.biCompression, 0u);
  EXPECT_EQ(h.biSizeImage, 24u);
  EXPECT_EQ(h.biXPelsPerMeter, 0);
  EXPECT_EQ(h.biYPelsPerMeter, 0);
  EXPECT_EQ(h.biClrUsed, 0u);
  EXPECT_EQ(h.biClrImportant, 0u);

  // Rows bottom first; each pixel as blue, green, red, 0.
  const auto* p = static_cast<const std::uint8_t*>(bits.get());
  for (int row = 0; row < 2; ++row) {
    // Row 0 of the block is the bitmap's bottom row, y = 1.
    const int y = 1 - row;
    for (int x = 0; x < 3; ++x) {
      // A row is 3 * 4 = 12 bytes; pixel 2 of row 1 starts at 12 + 8 = 20.
      const std::uint8_t* px = p + row * 12 + x * 4;
      const TColor c = colours[y][x];
      EXPECT_EQ(px[0], GetBValue(c)) << x << "," << y;
      EXPECT_EQ(px[1], GetGValue(c)) << x << "," << y;
      EXPECT_EQ(px[2], GetRValue(c)) << x << "," << y;
      EXPECT_EQ(px[3], 0) << x << "," << y;
    }
  }
}

TEST(GetDIB, WorksWhileTheBitmapIsSelectedIntoItsCanvas) {
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  bitmap.Canvas()->Brush()->SetColor(clYellow);
  bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
  // Without this the test would not cover its case: the canvas must still hold its DC while the
  // bits are read.
  ASSERT_TRUE(bitmap.Canvas()->HandleAllocated());
  // Room for the header and for 2 * 2 pixels of 4 bytes.
  std::vector<std::uint8_t> info(40), bits(16);
  ASSERT_TRUE(GetDIB(bitmap.Handle(), nullptr, info.data(), bits.data()));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bits[i * 4 + 0], 0x00);  // blue
    EXPECT_EQ(bits[i * 4 + 1], 0xFF);  // green
    EXPECT_EQ(bits[i * 4 + 2], 0xFF);  // red
  }
}

TEST(AllocMem, BlocksAreZeroFilled) {
  for (std::size_t size : {std::size_t(1), std::size_t(40), std::size_t(4096), std::size_t(1) << 20}) {
    std::unique_ptr<void, TFreeMem> block(AllocMem(size));
    ASSERT_NE(block.get(), nullptr);
    const auto* bytes = static_cast<const std::uint8_t*>(block.get());
    std::size_t nonZero = 0;
    // Counting gives one failure for each size instead of one for each stray byte.
    for (std::size_t i = 0; i < size; ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u) << size;
  }
  // A request for nothing yields null without raising, and FreeMem accepts that null.
  EXPECT_EQ(AllocMem(0), nullptr);
  FreeMem(nullptr);
}

TEST(AllocMem, ImpossibleBlockRaisesOutOfMemory) {
  try {
    // Half the address range cannot be allocated. Under AddressSanitizer the option set at the top
    // turns the attempt into a null result, which AllocMem must report as EOutOfMemory.
    void* block = AllocMem(std::numeric_limits<std::size_t>::max() / 2);
    FreeMem(block);
    ADD_FAILURE() << "an impossible block was handed out";
  } catch (const EOutOfMemory& e) {
    EXPECT_EQ(e.Message(), "Out of memory");
  }
}

}  // namespace
}  // namespace vcl
