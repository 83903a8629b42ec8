// Bitmaps, BitBlt, and device-independent bitmaps: layouts, colour tables, round trips and scaling.
#include <cstring>
#include <vector>

#include "base/muldiv.h"
#include "raster_support.h"

namespace vcl::test {
namespace {

// A memory DC with its own bitmap, for the length of a test.
class TMemoryBitmap {
 public:
  // Members are initialised in their declaration order, so FDC must stay declared before FBitmap,
  // whose initialiser uses it.
  TMemoryBitmap(int w, int h) : FDC(CreateCompatibleDC(nullptr)), FBitmap(CreateCompatibleBitmap(FDC, w, h)) {
    FOld = SelectObject(FDC, FBitmap);
  }
  ~TMemoryBitmap() {
    // The DC's first bitmap goes back before anything is deleted, because GDI refuses to delete a
    // bitmap that is still selected into a DC.
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  // Both handles have one owner; a copy would delete them a second time.
  TMemoryBitmap(const TMemoryBitmap&) = delete;
  TMemoryBitmap& operator=(const TMemoryBitmap&) = delete;
  HDC DC() const { return FDC; }
  HBITMAP Bitmap() const { return FBitmap; }
  // Reads the surface directly, past the DC, so its clip, origin and raster operation play no
  // part. The coordinates must lie inside the bitmap.
  COLORREF At(int x, int y) const { return COLORREF(PixelToColor(GetBitmapSurface(FBitmap)->Row(y)[x])); }
  void Set(int x, int y, COLORREF c) { GetBitmapSurface(FBitmap)->Row(y)[x] = ColorToPixel(TColor(c)); }
  void Fill(COLORREF c) {
    TSurface* s = GetBitmapSurface(FBitmap);
    for (int y = 0; y < s->Height(); ++y)
      for (int x = 0; x < s->Width(); ++x) Set(x, y, c);
  }

 private:
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOld;
};

// Bytes in one stored row, rounded up to whole 32-bit words. 13 pixels at 24 bpp are 312 bits:
// (312 + 31) / 32 = 10 words, so 40 bytes, of which 39 hold pixels.
std::size_t Stride(int width, int bpp) { return std::size_t((width * bpp + 31) / 32 * 4); }

// A DIB in two blocks: header with colour table, and pixels.
struct TDib {
  // Header and table share one block because BITMAPINFO expects the colour table directly behind
  // the header.
  std::vector<std::uint8_t> Info;
  std::vector<std::uint8_t> Bits;
  TDib(int width, int height, int bpp, std::vector<RGBQUAD> table = {}) {
    // 2, 16 or 256 entries for 1, 4 and 8 bpp. Space for the full table is reserved even if a
    // shorter one is passed, and the rest stays zero, which is black. The passed table must not be
    // longer than this.
    const int entries = bpp <= 8 ? 1 << bpp : 0;
    Info.assign(sizeof(BITMAPINFOHEADER) + 4 * std::size_t(entries), 0);
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = WORD(bpp);
    // A negative height marks a top-down image, so the size uses its absolute value: 3 x -2 at 24
    // bpp gives 12 * 2 = 24 bytes.
    h.biSizeImage = DWORD(Stride(width, bpp) * std::size_t(height < 0 ? -height : height));
    std::memcpy(Info.data(), &h, sizeof h);
    if (!table.empty()) std::memcpy(Info.data() + sizeof h, table.data(), 4 * table.size());
    Bits.assign(h.biSizeImage, 0);
  }
  BITMAPINFO* Header() { return reinterpret_cast<BITMAPINFO*>(Info.data()); }
  // Counts rows as they lie in memory, so row 0 is the bottom of a bottom-up image. Width and
  // depth must be those given to the constructor, or the stride is wrong.
  std::uint8_t* Row(int storedRow, int width, int bpp) { return Bits.data() + std::size_t(storedRow) * Stride(width, bpp); }
};

// 16385 x 16385 is refused although a side of 32767 is accepted, so the area of 268,468,225 pixels
// is limited as well as each side.
TEST(Bitmaps, CreationRefusesEmptyAndAbsurdSizes) {
  const struct {
    int W, H;
    bool Made;
  } table[] = {{0, 10, false}, {10, 0, false}, {-1, 5, false}, {5, -1, false}, {100000, 100000, false},
               {32768, 1, false}, {1, 32768, false}, {16385, 16385, false}, {1, 1, true}, {2000, 3, true},
               {32767, 1, true}, {1, 32767, true}};
  for (const auto& e : table) {
    HBITMAP b = CreateCompatibleBitmap(nullptr, e.W, e.H);
    EXPECT_EQ(b != nullptr, e.Made) << e.W << "x" << e.H;
    if (!b) continue;
    BITMAP bm;
    ASSERT_EQ(GetObjectA(b, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, e.W);
    EXPECT_EQ(bm.bmHeight, e.H);
    // A row is 4 bytes per pixel with no padding: 2000 pixels take 8000 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 4 * e.W);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(GetObjectType(b), DWORD(OBJ_BITMAP));
    EXPECT_TRUE(DeleteObject(b));
  }
}

TEST(BitBlt, CopiesClippedAndOnlyWhereTheSourceHasPixels) {
  TMemoryBitmap src(10, 10);
  src.Fill(0x0000FF);
  // One green pixel at the source's origin shows where that origin lands in the destination.
  src.Set(0, 0, 0x00FF00);
  TCanvasSurface dst(40, 40);
  IntersectClipRect(dst.DC(), 0, 0, 40, 12);
  // The source rectangle starts at (-3, -3): only its lower-right 12 x 12 part lies in the bitmap, of which 10 x 10.
  EXPECT_TRUE(BitBlt(dst.DC(), 5, 5, 15, 15, src.DC(), -3, -3, SRCCOPY));
  // The source's origin lands at 5 + 3 = 8 on both axes and its 10 x 10 pixels would reach 18; the
  // clip then ends the rows at 12.
  EXPECT_EQ(dst.Changed(), RectPixels({8, 8, 18, 12}));
  EXPECT_EQ(dst.At(8, 8), 0x00FF00u);
  EXPECT_EQ(dst.At(9, 8), 0x0000FFu);
}

TEST(BitBlt, RasterOperationsCombineSourceAndDestination) {
  TMemoryBitmap src(4, 1);
  src.Fill(0x00FFFF);
  TCanvasSurface dst(4, 1);
  dst.Clear(0x0000FF);
  // The source is yellow (0x00FFFF) and the destination red (0x0000FF). XOR leaves 0x00FF00, AND
  // leaves 0x0000FF, the inverted source is 0xFF0000, and S & ~D is 0x00FF00. Each operation gets
  // its own column, so none sees another's result.
  BitBlt(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, SRCINVERT);
  BitBlt(dst.DC(), 1, 0, 1, 1, src.DC(), 0, 0, SRCAND);
  BitBlt(dst.DC(), 2, 0, 1, 1, src.DC(), 0, 0, NOTSRCCOPY);
  BitBlt(dst.DC(), 3, 0, 1, 1, src.DC(), 0, 0, SRCERASE);  // S & ~D
  EXPECT_EQ(dst.At(0, 0), 0x00FF00u);
  EXPECT_EQ(dst.At(1, 0), 0x0000FFu);
  EXPECT_EQ(dst.At(2, 0), 0xFF0000u);
  EXPECT_EQ(dst.At(3, 0), 0x00FF00u);
  EXPECT_TRUE(BitBlt(dst.DC(), 0, 0, 4, 1, nullptr, 0, 0, BLACKNESS)) << "no source needed";
  EXPECT_TRUE(dst.AllOf({0, 0, 4, 1}, 0));
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceScrolls) {
  TCanvasSurface s(20, 20);
  // Each pixel holds its own index, so after the copy its value tells which position it came from.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) s.Surface().Row(y)[x] = std::uint32_t(y * 20 + x);
  // Two clip rectangles, so a naive copy would read rows the first one already wrote.
  HRGN clip = CreateRectRgn(0, 0, 10, 20);
  HRGN right = CreateRectRgn(12, 3, 20, 20);
  // The union goes back into clip. Columns 10 and 11, and rows 0 to 2 right of them, stay outside
  // it and must keep their old values.
  CombineRgn(clip, clip, right, RGN_OR);
  SelectClipRgn(s.DC(), clip);
  BitBlt(s.DC(), 1, 3, 19, 17, s.DC(), 0, 0, SRCCOPY);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool moved = y >= 3 && x >= 1 && PtInRegion(clip, x, y);
      // Pixel (5, 6) must hold 64, the first value of (4, 3). That pixel is itself a destination
      // and ends up as 3, so a copy that read it after writing would put 3 here.
      const std::uint32_t expected = moved ? std::uint32_t((y - 3) * 20 + (x - 1)) : std::uint32_t(y * 20 + x);
      ASSERT_EQ(s.Surface().Row(y)[x], expected) << x << "," << y;
    }
  DeleteObject(right);
  DeleteObject(clip);
}

struct TDepthCase {
  int Bpp;
  // Colour table entries the depth calls for; 0 where pixels hold their colour themselves.
  int TableEntries;
};

class DibDepths : public ::testing::TestWithParam<TDepthCase> {};

TEST_P(DibDepths, HeaderQueryGivesTheBlockSizes) {
  const TDepthCase& c = GetParam();
  TMemoryBitmap bmp(13, 7);
  // Room for the largest table, filled with a marker byte so that any write past the expected
  // table shows up.
  std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 4 * 256, 0xEE);
  auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
  // The marker bytes must not be read as header fields, so the header is reset and just the wanted
  // depth is set.
  bi->bmiHeader = BITMAPINFOHEADER();
  bi->bmiHeader.biBitCount = WORD(c.Bpp);
  // With no pixel buffer the call only fills in the header and the colour table.
  EXPECT_NE(GetDIBits(bmp.DC(), bmp.Bitmap(), 0, 7, nullptr, bi, DIB_RGB_COLORS), 0);
  EXPECT_EQ(bi->bmiHeader.biWidth, 13);
  EXPECT_EQ(bi->bmiHeader.biHeight, 7);
  EXPECT_EQ(bi->bmiHeader.biPlanes, 1);
  EXPECT_EQ(bi->bmiHeader.biBitCount, c.Bpp);
  EXPECT_EQ(bi->bmiHeader.biCompression, DWORD(BI_RGB));
  // For 4 bpp, 13 pixels are 52 bits, padded to 8 bytes, and 7 rows make 56.
  EXPECT_EQ(bi->bmiHeader.biSizeImage, DWORD(Stride(13, c.Bpp) * 7));
  EXPECT_EQ(bi->bmiHeader.biSizeImage % 4, 0u);
  // The colour table has 2^bpp entries for 8 bpp and fewer, and none above: nothing past it is written.
  const std::size_t tableEnd = sizeof(BITMAPINFOHEADER) + 4 * std::size_t(c.TableEntries);
  for (std::size_t i = tableEnd; i < info.size(); ++i) ASSERT_EQ(info[i], 0xEE) << "byte " << i;
}

TEST_P(DibDepths, PixelsRoundTripThroughStretchDIBits) {
  const TDepthCase& c = GetParam();
  const int w = 13, h = 7;
  TMemoryBitmap bmp(w, h);
  // Colours every depth holds exactly: the two extremes and, for deeper formats, the primaries.
  std::vector<COLORREF> colours{0x000000, 0xFFFFFF};
  if (c.Bpp >= 4) colours.insert(colours.end(), {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00});
  if (c.Bpp >= 4 && c.Bpp != 16) colours.push_back(0x808080);  // 5 bits per channel cannot hold 128 exactly
  // These have three different channel bytes, so swapped channels would not go unnoticed.
  if (c.Bpp >= 24) colours.insert(colours.end(), {0x123456, 0xFEDCBA, 0x010203});
  // Neighbours differ both along rows and down columns for each list length used here, so a
  // shifted or flipped picture fails.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bmp.Set(x, y, colours[std::size_t(x * 3 + y) % colours.size()]);

  // No table is passed: GetDIBits writes the depth's own table into this header, and StretchDIBits
  // later reads the colours back through it.
  TDib dib(w, h, c.Bpp);
  const std::size_t stride = Stride(w, c.Bpp);
  dib.Bits.assign(stride * h + 16, 0xEE);  // guard bytes after the pixel block
  EXPECT_EQ(GetDIBits(bmp.DC(), bmp.Bitmap(), 0, h, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS), h);
  for (std::size_t i = stride * h; i < dib.Bits.size(); ++i) ASSERT_EQ(dib.Bits[i], 0xEE);

  TMemoryBitmap back(w, h);
  // A colour outside the list, so a pixel the copy misses cannot match by chance.
  back.Fill(0x5A5A5A);
  EXPECT_EQ(StretchDIBits(back.DC(), 0, 0, w, h, 0, 0, w, h, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS, SRCCOPY),
            h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(back.At(x, y), bmp.At(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Dibs, DibDepths,
                         ::testing::Values(TDepthCase{1, 2}, TDepthCase{4, 16}, TDepthCase{8, 256},
                                           TDepthCase{16, 0}, TDepthCase{24, 0}, TDepthCase{32, 0}),
                         [](const ::testing::TestParamInfo<TDepthCase>& i) {
                           // Names each case after its depth, such as "16bpp", so a failure shows
                           // which format broke.
                           return std::to_string(i.param.Bpp) + "bpp";
                         });

TEST(GetDIBits, RowsAreStoredBottomUpInTheDepthsLayout) {
  TMemoryBitmap bmp(3, 2);
  bmp.Fill(0xFFFFFF);
  bmp.Set(0, 0, RGB(1, 2, 3));  // top-left
  bmp.Set(2, 1, RGB(4, 5, 6));  // bottom-right
  TDib d24(3, 2, 24);
  ASSERT_EQ(GetDIBits(bmp.DC(), bmp.Bitmap(), 0, 2, d24.Bits.data(), d24.Header(), DIB_RGB_COLORS), 2);
  // Stored row 0 is the bottom row; bytes are blue, green, red; rows padded to 12 bytes.
  const std::uint8_t* bottom = d24.Row(0, 3, 24);
  const std::uint8_t* top = d24.Row(1, 3, 24);
  // Pixel 2 starts at byte 2 * 3 = 6 of its row.
  EXPECT_EQ(std::vector<std::uint8_t>(bottom + 6, bottom + 9), (std::vector<std::uint8_t>{6, 5, 4}));
  EXPECT_EQ(std::vector<std::uint8_t>(top, top + 3), (std::vector<std::uint8_t>{3, 2, 1}));
  EXPECT_EQ(std::vector<std::uint8_t>(top + 9, top + 12), (std::vector<std::uint8_t>{0, 0, 0})) << "padding";

  TDib d32(3, 2, 32);
  GetDIBits(bmp.DC(), bmp.Bitmap(), 0, 2, d32.Bits.data(), d32.Header(), DIB_RGB_COLORS);
  EXPECT_EQ(std::vector<std::uint8_t>(d32.Bits.begin(), d32.Bits.begin() + 4), (std::vector<std::uint8_t>{255, 255, 255, 0}));
  // Byte 12 starts the second stored row (3 pixels of 4 bytes), which is the top row; the fourth
  // byte of a pixel is written as 0.
  EXPECT_EQ(std::vector<std::uint8_t>(d32.Bits.begin() + 12, d32.Bits.begin() + 16), (std::vector<std::uint8_t>{3, 2, 1, 0}));

  // A top-down request (negative height) stores the top row first; `start` and `lines` pick scan lines.
  TDib td(3, -2, 24);
  EXPECT_EQ(GetDIBits(bmp.DC(), bmp.Bitmap(), 1, 5, td.Bits.data(), td.Header(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(std::vector<std::uint8_t>(td.Bits.begin() + 6, td.Bits.begin() + 9), (std::vector<std::uint8_t>{6, 5, 4}));
}

TEST(GetDIBits, ColourTablesAndNearestColours) {
  TMemoryBitmap bmp(4, 1);
  bmp.Set(0, 0, RGB(200, 190, 210));
  bmp.Set(1, 0, RGB(40, 50, 30));
  bmp.Set(2, 0, RGB(250, 10, 10));
  bmp.Set(3, 0, RGB(51, 102, 153));

  TDib mono(4, 1, 1);
  GetDIBits(bmp.DC(), bmp.Bitmap(), 0, 1, mono.Bits.data(), mono.Header(), DIB_RGB_COLORS);
  const RGBQUAD* t = mono.Header()->bmiColors;
  EXPECT_EQ((std::vector<int>{t[0].rgbRed, t[0].rgbGreen, t[0].rgbBlue, t[1].rgbRed, t[1].rgbGreen, t[1].rgbBlue}),
            (std::vector<int>{0, 0, 0, 255, 255, 255}));
  // The leftmost pixel is the highest bit. By squared distance the light grey is 9275 from white,
  // while the red at pixel 2 is 62700 from black and 120075 from white.
  EXPECT_EQ(mono.Bits[0], 0b10000000) << "only the light grey lies nearer white than black";

  TDib vga(4, 1, 4);
  GetDIBits(bmp.DC(), bmp.Bitmap(), 0, 1, vga.Bits.data(), vga.Header(), DIB_RGB_COLORS);
  t = vga.Header()->bmiColors;
  const COLORREF expected16[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                   0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(RGB(t[i].rgbRed, t[i].rgbGreen, t[i].rgbBlue), TColor(expected16[i])) << i;
  // Two pixels share a byte, the left one in the high four bits, so pixels 0 and 2 are the high
  // halves of bytes 0 and 1.
  EXPECT_EQ(vga.Bits[0] >> 4, 7) << "light grey -> silver";
  EXPECT_EQ(vga.Bits[1] >> 4, 9) << "near red -> red";

  TDib pal(4, 1, 8);
  GetDIBits(bmp.DC(), bmp.Bitmap(), 0, 1, pal.Bits.data(), pal.Header(), DIB_RGB_COLORS);
  t = pal.Header()->bmiColors;
  EXPECT_EQ(RGB(t[0].rgbRed, t[0].rgbGreen, t[0].rgbBlue), clBlack);
  EXPECT_EQ(RGB(t[255].rgbRed, t[255].rgbGreen, t[255].rgbBlue), clWhite);
  // Looked up through the stored index, so the test fixes the colour but not its place in the
  // table. Its channels are 1, 2 and 3 times 51.
  const RGBQUAD& cube = t[pal.Bits[3]];
  EXPECT_EQ(RGB(cube.rgbRed, cube.rgbGreen, cube.rgbBlue), RGB(51, 102, 153)) << "cube colours map exactly";
}

TEST(StretchDIBits, ScaledImageCoversExactlyTheDestination) {
  // 100 x 50 at 300 over 96 per inch: 313 x 156.
  const int dw = MulDiv(100, 300, 96), dh = MulDiv(50, 300, 96);
  ASSERT_EQ(dw, 313);
  ASSERT_EQ(dh, 156);
  TDib dib(100, 50, 32);  // all black
  TMemoryBitmap page(400, 200);
  page.Fill(0xFFFFFF);
  // The result counts the source's 50 rows, not the 156 rows drawn.
  EXPECT_EQ(StretchDIBits(page.DC(), 0, 0, dw, dh, 0, 0, 100, 50, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS,
                          SRCCOPY),
            50);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x)
      ASSERT_EQ(page.At(x, y), (x < 313 && y < 156) ? 0x000000u : 0xFFFFFFu) << x << "," << y;
}

TEST(StretchDIBits, NearestNeighbourSamplesUnderPixelCentres) {
  // Vertical stripes, one source column each: column c is black when c is even.
  const int sw = 10, sh = 4;
  TDib dib(sw, sh, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}});
  for (int row = 0; row < sh; ++row) {
    // Bits run from the left, highest first: even columns are 0 (black), odd ones 1 (white).
    // Columns 8 and 9 are the top two bits of the second byte.
    dib.Row(row, sw, 1)[0] = 0b01010101;
    dib.Row(row, sw, 1)[1] = 0b01000000;
  }
  TMemoryBitmap out(40, 9);
  StretchDIBits(out.DC(), 0, 0, 37, 9, 0, 0, sw, sh, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS, SRCCOPY);
  for (int x = 0; x < 37; ++x) {
    // This is (x + 0.5) * 10 / 37 rounded down, in whole numbers. Column 3 gives 70 / 74 = 0,
    // column 4 gives 90 / 74 = 1, and the last, 36, gives 730 / 74 = 9.
    const int source = (2 * x + 1) * sw / (2 * 37);
    ASSERT_EQ(out.At(x, 4), source % 2 == 0 ? 0x000000u : 0xFFFFFFu) << x;
  }
  // A negative destination width mirrors.
  TMemoryBitmap mirrored(10, 1);
  StretchDIBits(mirrored.DC(), 10, 0, -10, 1, 0, 0, sw, 1, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS,
                SRCCOPY);
  // Drawing runs leftwards from the edge at 10, so column 0 shows source column 9, which is white.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(mirrored.At(x, 0), (9 - x) % 2 == 0 ? 0x000000u : 0xFFFFFFu) << x;
}

TEST(StretchDIBits, SourceRectangleOfBottomUpAndTopDownImages) {
  // Four rows of different colours, stored as the DIB's layout demands.
  const COLORREF rows[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};  // top to bottom as shown
  for (const bool topDown : {false, true}) {
    TDib dib(2, topDown ? -4 : 4, 24);
    for (int y = 0; y < 4; ++y) {
      // Puts the row shown at y where the layout keeps it: shown row 0 is stored row 3 in a
      // bottom-up image.
      std::uint8_t* r = dib.Row(topDown ? y : 3 - y, 2, 24);
      for (int x = 0; x < 2; ++x) {
        r[3 * x] = GetBValue(TColor(rows[y]));
        r[3 * x + 1] = GetGValue(TColor(rows[y]));
        r[3 * x + 2] = GetRValue(TColor(rows[y]));
      }
    }
    TMemoryBitmap out(2, 1);
    // Source (0, 1) of height 1: measured from the bottom-left corner in a bottom-up image, so the row above the
    // bottom one; from the top-left in a top-down image, so the second row.
    StretchDIBits(out.DC(), 0, 0, 2, 1, 0, 1, 2, 1, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS, SRCCOPY);
    // Both cases read stored row 1, which is shown row 2 in the bottom-up image and shown row 1 in
    // the top-down one.
    EXPECT_EQ(out.At(0, 0), topDown ? rows[1] : rows[2]) << (topDown ? "top-down" : "bottom-up");
  }
}

TEST(StretchDIBits, ClippedToTheDCsClipAndViewport) {
  TDib dib(1, 1, 32);  // black
  TCanvasSurface s(30, 30);
  // The origin is moved first because the clip calls below take logical coordinates: 0..10 becomes
  // device 5..15, and the hole 2..4 becomes 7..9.
  SetViewportOrgEx(s.DC(), 5, 5, nullptr);
  IntersectClipRect(s.DC(), 0, 0, 10, 10);
  ExcludeClipRect(s.DC(), 2, 2, 4, 4);
  // Covers device 0..40, more than the whole surface, so only the clip limits what changes.
  StretchDIBits(s.DC(), -5, -5, 40, 40, 0, 0, 1, 1, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS, SRCCOPY);
  TPixelSet expected = RectPixels({5, 5, 15, 15});
  for (const auto& p : RectPixels({7, 7, 9, 9})) expected.erase(p);
  EXPECT_EQ(s.Changed(), expected);
}

TEST(StretchDIBits, ColourTablesHoldLiteralColoursAndBadInputsFail) {
  // RGBQUAD lists blue first, so these entries are red, blue and green.
  TDib dib(3, 1, 4, {RGBQUAD{0, 0, 255, 0}, RGBQUAD{255, 0, 0, 0}, RGBQUAD{0, 255, 0, 0}});
  // Shortens the table to 3 entries, although the block has room for the 16 of a 4 bpp image.
  dib.Header()->bmiHeader.biClrUsed = 3;
  dib.Bits[0] = 0x01;  // indexes 0, 1
  dib.Bits[1] = 0x50;  // index 5: past the table's 3 entries
  TMemoryBitmap out(3, 1);
  // Grey beforehand, so the black expected for the index past the table must have been drawn.
  out.Fill(0x777777);
  StretchDIBits(out.DC(), 0, 0, 3, 1, 0, 0, 3, 1, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(out.At(0, 0), 0x0000FFu);
  EXPECT_EQ(out.At(1, 0), 0xFF0000u);
  EXPECT_EQ(out.At(2, 0), 0x000000u);

  // Missing pixels, an empty destination and a depth of 7 bits each make the call return 0 rows.
  EXPECT_EQ(StretchDIBits(out.DC(), 0, 0, 3, 1, 0, 0, 3, 1, nullptr, dib.Header(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(out.DC(), 0, 0, 0, 1, 0, 0, 3, 1, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS, SRCCOPY), 0);
  dib.Header()->bmiHeader.biBitCount = 7;
  EXPECT_EQ(StretchDIBits(out.DC(), 0, 0, 3, 1, 0, 0, 3, 1, dib.Bits.data(), dib.Header(), DIB_RGB_COLORS, SRCCOPY), 0);
}

}  // namespace
}  // namespace vcl::test
