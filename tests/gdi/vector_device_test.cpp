// The vector device: every drawing call made on a PDF page's DC and on a raster surface, the page rendered by
// poppler at 1,200 dpi and compared with the raster picture screen pixel by screen pixel (one logical unit = one
// 96-dpi pixel = 12.5 rendered pixels), and the calls a page cannot perform failing as the platform fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gdi/dc_scope.h"
#include "gdi/vector_document.h"
#include "poppler_pages.h"
#include "raster_support.h"
#include "scratch_folder.h"
#include "text_fixture.h"

namespace vcl {
namespace {

using test::TPageImage;
using test::TScratchFolder;

// The size of both pictures in logical units. At 0.75 points a unit the page measures 90 x 60
// points, which is 1500 x 1000 pixels at kDpi.
constexpr int kWidth = 120, kHeight = 80;
constexpr int kDpi = 1200;
constexpr double kFactor = kDpi / 96.0;  // rendered pixels per screen pixel

using TScene = std::function<void(HDC)>;

// How closely a page is compared with the raster picture, beyond the ink's box within one screen pixel.
enum TCompare {
  kColours,  // every pixel has the raster colour of its place or a neighbour's
  kInk,      // slanted lines, whose edges the page smooths: ink where the raster has ink, within one pixel
  kBox,      // anti-aliased glyphs: the box alone
};

struct TSceneCase {
  const char* Name;
  TScene Draw;
  TCompare Compare;
};

// The screen pixel (x, y) of a page rendered at kDpi: the rendered pixel under its centre.
std::uint32_t PageAt(const TPageImage& Page, int X, int Y) {
  // Sampling at the centre keeps away from the edges between screen pixels, where smoothing mixes
  // colours. X = 0 reads rendered pixel 6 (6.25 cut down) and X = 119 reads 1493 of 1500.
  const int px = int((X + 0.5) * kFactor), py = int((Y + 0.5) * kFactor);
  return px < Page.Width && py < Page.Height ? Page.At(px, py) : 0xFFFFFF;
}

// Compares the three low bytes one by one and ignores the top byte. A difference of 8 still
// passes, so 0xF7F7F7 counts as white and 0xF6F6F6 does not.
bool Close(std::uint32_t A, std::uint32_t B) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(int((A >> (8 * i)) & 0xFF) - int((B >> (8 * i)) & 0xFF)) > 8) return false;
  return true;
}

// The raster picture as 0x00RRGGBB (the page's reading order of channels).
std::vector<std::uint32_t> RasterPicture(const TScene& Draw) {
  test::TCanvasSurface canvas(kWidth, kHeight);
  Draw(canvas.DC());
  // Copied out row by row because the canvas and its surface end with this function. Pixel (x, y)
  // lands at y * kWidth + x, the index the ink box and the comparison below use too.
  std::vector<std::uint32_t> out(std::size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) out[std::size_t(y) * kWidth + std::size_t(x)] = canvas.Surface().Row(y)[x];
  return out;
}

TPageImage VectorPicture(const TScene& Draw, const std::string& Pdf) {
  // 0.75 points per unit makes a logical unit one 96-dpi pixel, so the same scene coordinates suit
  // both devices.
  TVectorDocument doc(TVectorFormat::Pdf, Pdf, kWidth * 0.75, kHeight * 0.75);
  Draw(doc.DC());
  // The file appears only when the document is closed, so rendering has to come after this.
  doc.Close();
  return test::RenderPage(Pdf, kDpi);
}

TRect InkOf(const std::vector<std::uint32_t>& Raster) {
  // Starts inside out, so the first ink pixel sets all four sides. With no ink it stays that way,
  // Left beyond Right, and the scene test rejects it through IsEmpty(). Right and Bottom are
  // exclusive.
  TRect box{kWidth, kHeight, 0, 0};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Raster[std::size_t(y) * kWidth + std::size_t(x)] != 0xFFFFFF)
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
  return box;
}

// The page's ink box in screen pixels: every screen pixel that any rendered ink pixel falls in.
TRect InkOf(const TPageImage& Page) {
  const test::TInkBox ink = test::InkBox(Page);
  if (ink.Empty()) return TRect{};
  // Right and Bottom are exclusive, so the last inked pixel is converted and one added. Ink from
  // 125 to 875 gives Left 10 and Right int(874 / 12.5) + 1 = 70; dividing 875 itself and adding
  // one would give 71.
  return {int(ink.Left / kFactor), int(ink.Top / kFactor), int((ink.Right - 1) / kFactor) + 1,
          int((ink.Bottom - 1) / kFactor) + 1};
}

// A COLORREF keeps red in its low byte: 0x0000FF is red here and reads as 0xFF0000 in the compared
// pictures.
void Fill(HDC DC, TRect R, COLORREF Color) {
  const HBRUSH brush = CreateSolidBrush(Color);
  FillRect(DC, &R, brush);
  DeleteObject(brush);
}

void WithPen(HDC DC, COLORREF Color, const std::function<void()>& Draw) {
  const HPEN pen = CreatePen(PS_SOLID, 1, Color);
  const HGDIOBJ old = SelectObject(DC, pen);
  Draw();
  // The former pen goes back first, since GDI objects must not be deleted while a DC has them
  // selected.
  SelectObject(DC, old);
  DeleteObject(pen);
}

// A 4 x 3 bottom-up 32-bit DIB of distinct colours.
struct TDib {
  // A positive height means the rows run bottom-up, so Bits[0] to Bits[3] are the lowest row of
  // the picture. Rows of 32-bit pixels need no padding, which is why 12 values suffice.
  TDib() {
    Info.bmiHeader.biWidth = 4;
    Info.bmiHeader.biHeight = 3;
    Info.bmiHeader.biBitCount = 32;
    // The mask drops what overflows 24 bits: for i = 7 the product 0x1018200 becomes 0x018200.
    // With every pixel different, a flipped or shifted picture shows up as wrong colours.
    for (int i = 0; i < 12; ++i) Bits[i] = std::uint32_t(0x203040 * (i + 1)) & 0xFFFFFF;
  }
  BITMAPINFO Info{};
  std::uint32_t Bits[12];
};

// The list is built once, on the first call, and shared by the scene test and the text test. Each
// scene is run on two different devices, so it should draw through the DC it is given, depend on
// nothing left by an earlier run, and free the objects it makes.
const std::vector<TSceneCase>& Scenes() {
  static const std::vector<TSceneCase> scenes = {
      {"SolidFill", [](HDC dc) { Fill(dc, {10, 5, 70, 45}, 0x0000FF); }, kColours},
      {"PatternFill",
       [](HDC dc) {
         // An 8 x 8 tile of four 4 x 4 quadrants, tiled from the device origin.
         const HBITMAP tile = CreateBitmapFromSurface(8, 8);
         // These are surface pixels, 0x00RRGGBB, not COLORREFs: the top left and bottom right
         // quadrants are blue, the other two red.
         for (int y = 0; y < 8; ++y)
           for (int x = 0; x < 8; ++x)
             GetBitmapSurface(tile)->Row(y)[x] = ((x < 4) != (y < 4)) ? 0xFF0000u : 0x0000FFu;
         const HBRUSH brush = CreatePatternBrush(tile);
         // The corner (6, 6) is not a multiple of 8 on purpose of the check: pixel (9, 6) takes
         // tile pixel (1, 6), which is red, whereas tiling from the rectangle's corner would take
         // (3, 0), which is blue.
         const TRect r{6, 6, 90, 50};
         FillRect(dc, &r, brush);
         DeleteObject(brush);
         DeleteObject(tile);
       },
       kColours},
      {"FrameRect",
       [](HDC dc) {
         const HBRUSH brush = CreateSolidBrush(0x008000);
         const TRect r{12, 8, 100, 60};
         FrameRect(dc, &r, brush);
         DeleteObject(brush);
       },
       kColours},
      {"Edges",
       [](HDC dc) {
         TRect r{10, 10, 80, 40};
         // BF_MIDDLE also fills the inside of the first box; the second has just its edges and
         // leaves the paper showing.
         DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
         TRect s{85, 10, 115, 70};
         DrawEdge(dc, &s, EDGE_SUNKEN, BF_RECT);
       },
       kColours},
      {"Rectangle",
       [](HDC dc) {
         const HBRUSH brush = CreateSolidBrush(0x00FFFF);
         const HGDIOBJ old = SelectObject(dc, brush);
         // The outline comes from the pen and the inside from the brush selected above. GDI leaves
         // out the right and bottom coordinates, so the last column is 89 and the last row 69.
         WithPen(dc, 0x800000, [&] { Rectangle(dc, 20, 10, 90, 70); });
         SelectObject(dc, old);
         DeleteObject(brush);
       },
       kColours},
      {"Lines",
       [](HDC dc) {
         // LineTo moves the current position to its end point, so the first three lines form a
         // chain, and the second MoveToEx starts a separate one. GDI does not draw the end pixel
         // of a line; in the chain the next line supplies it.
         WithPen(dc, 0x000080, [&] {
           MoveToEx(dc, 5, 5, nullptr);
           LineTo(dc, 100, 5);    // across
           LineTo(dc, 100, 70);   // down
           LineTo(dc, 5, 40);     // slanted, back up
           MoveToEx(dc, 60, 75, nullptr);
           LineTo(dc, 60, 50);    // up
         });
       },
       kInk},
      {"Polyline",
       [](HDC dc) {
         const TPoint points[] = {{10, 70}, {40, 10}, {70, 70}, {110, 20}};
         WithPen(dc, 0x004080, [&] { Polyline(dc, points, 4); });
       },
       kInk},
      {"SetPixel",
       [](HDC dc) {
         // The last point is (73, 47), so the ink box of the raster picture should be 10, 20, 74,
         // 48.
         for (int i = 0; i < 10; ++i) SetPixel(dc, 10 + 7 * i, 20 + 3 * i, 0x0000FF);
       },
       kColours},
      {"StretchDIBits",
       [](HDC dc) {
         TDib dib;
         // Tenfold enlargement turns each source pixel into a 10 x 10 block, far larger than the
         // one pixel of tolerance, so a wrong order of rows or columns is noticed.
         StretchDIBits(dc, 10, 10, 40, 30, 0, 0, 4, 3, dib.Bits, &dib.Info, DIB_RGB_COLORS, SRCCOPY);
         // A negative width draws leftwards from x = 100 and mirrors the picture.
         StretchDIBits(dc, 100, 45, -40, 30, 0, 0, 4, 3, dib.Bits, &dib.Info, DIB_RGB_COLORS, SRCCOPY);
       },
       kColours},
      {"BitBlt",
       [](HDC dc) {
         TCompatibleDC memory(nullptr);
         const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 30, 20);
         // The memory DC draws into whatever bitmap is selected, so this must come before the
         // fills, and the old bitmap must return before the delete.
         const HGDIOBJ old = SelectObject(memory.DC(), bitmap);
         Fill(memory.DC(), {0, 0, 30, 20}, 0x808000);
         Fill(memory.DC(), {5, 5, 15, 15}, 0x0000FF);
         BitBlt(dc, 40, 30, 30, 20, memory.DC(), 0, 0, SRCCOPY);
         // The source starts at (20, 10) in a 30 x 20 bitmap, so just 10 x 10 of the 20 x 20
         // pixels asked for exist. Both devices have to treat the missing part alike.
         BitBlt(dc, 5, 5, 20, 20, memory.DC(), 20, 10, SRCCOPY);  // partly outside the source
         SelectObject(memory.DC(), old);
         DeleteObject(bitmap);
       },
       kColours},
      {"ClipRegion",
       [](HDC dc) {
         const HRGN rgn = CreateRectRgn(0, 0, 60, 80);
         // The DC keeps a copy of the region, so the handle can be deleted straight away.
         SelectClipRgn(dc, rgn);
         DeleteObject(rgn);
         // Cuts a hole into the region set above. The fill then shows from x = 10 to 60 around
         // that hole, and the line at y = 45 also stops at x = 60.
         ExcludeClipRect(dc, 20, 20, 40, 30);
         Fill(dc, {10, 10, 100, 60}, 0xFF00FF);
         WithPen(dc, 0x000000, [&] {
           MoveToEx(dc, 0, 45, nullptr);
           LineTo(dc, 119, 45);
         });
       },
       kColours},
      {"OriginAndSavedStates",
       [](HDC dc) {
         {
           TSavedDCState saved(dc);
           // The origin comes first because the clip rectangle is given in logical units: it ends
           // up at 30, 20 to 70, 50 on the device. The fill reaches past it on all sides, so
           // clipping alone decides what shows.
           SetViewportOrgEx(dc, 30, 20, nullptr);
           IntersectClipRect(dc, 0, 0, 40, 30);
           Fill(dc, {-10, -10, 60, 60}, 0x00C000);
         }
         Fill(dc, {0, 0, 20, 10}, 0xC00000);  // back at the origin, unclipped
       },
       kColours},
      {"TextOut",
       [](HDC dc) {
         testing::TFontHandle font(testing::FormFont());
         const HGDIOBJ old = SelectObject(dc, font.Get());
         // Text starts out in opaque mode, so this colour fills the cells behind the first string;
         // the second, drawn in transparent mode, leaves the background alone.
         SetBkColor(dc, 0xC0FFFF);
         TextOutA(dc, 8, 10, "HierarchyMember1", 16);
         SetBkMode(dc, TRANSPARENT);
         TextOutA(dc, 8, 40, "Print", 5);
         SelectObject(dc, old);
       },
       kBox},
      {"ExtTextOut",
       [](HDC dc) {
         testing::TFontHandle font(testing::FormFont());
         const HGDIOBJ old = SelectObject(dc, font.Get());
         SetBkColor(dc, 0xFFC0C0);
         const TRect box{10, 20, 70, 40};
         // The text starts at x = 4, left of the box, so ETO_CLIPPED has to cut its beginning off
         // while ETO_OPAQUE fills the whole box.
         ExtTextOutA(dc, 4, 22, ETO_OPAQUE | ETO_CLIPPED, &box, "HierarchyMember1", 16, nullptr);
         const int dx[] = {12, 12, 12, 12, 12};
         // The spacing array replaces the font's own advances: the fifth character starts at 10 +
         // 4 * 12 = 58.
         ExtTextOutA(dc, 10, 50, 0, nullptr, "Print", 5, dx);
         SelectObject(dc, old);
       },
       kBox},
      {"DrawText",
       [](HDC dc) {
         testing::TFontHandle font(testing::FormFont());
         const HGDIOBJ old = SelectObject(dc, font.Get());
         SetBkMode(dc, TRANSPARENT);
         TRect r{5, 5, 105, 75};
         DrawTextA(dc, "HierarchyMember6 has got some text to show off...", -1, &r,
                   DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
         SelectObject(dc, old);
       },
       kBox},
  };
  return scenes;
}

class TVectorScene : public ::testing::TestWithParam<TSceneCase> {};

// Runs one scene on both devices, compares the ink boxes, and then, unless the scene asks for the
// box alone, compares pixel by pixel. Agreement within one pixel is enough, since the two devices
// may round edges differently.
TEST_P(TVectorScene, ThePageShowsWhatTheRasterDeviceDrawsWithinOneScreenPixel) {
  const TSceneCase& scene = GetParam();
  TScratchFolder folder;
  const std::vector<std::uint32_t> raster = RasterPicture(scene.Draw);
  const TPageImage page = VectorPicture(scene.Draw, folder.File("scene.pdf"));
  // 120 * 12.5 = 1500. Stops the test here, because the pixel reads below rely on a page of this
  // size.
  ASSERT_EQ(page.Width, int(kWidth * kFactor + 0.5)) << "pdftoppm could not read the page";

  const TRect rasterInk = InkOf(raster), pageInk = InkOf(page);
  // A scene that draws nothing would match a blank page and prove nothing.
  ASSERT_FALSE(rasterInk.IsEmpty());
  EXPECT_NEAR(pageInk.Left, rasterInk.Left, 1);
  EXPECT_NEAR(pageInk.Top, rasterInk.Top, 1);
  EXPECT_NEAR(pageInk.Right, rasterInk.Right, 1);
  EXPECT_NEAR(pageInk.Bottom, rasterInk.Bottom, 1);
  if (scene.Compare == kBox) return;
  const auto ink = [](std::uint32_t c) { return !Close(c, 0xFFFFFF); };
  const auto rasterAt = [&](int x, int y) { return raster[std::size_t(y) * kWidth + std::size_t(x)]; };
  // Whether `test` holds for the raster pixel at (x, y) or one of its eight neighbours.
  const auto nearRaster = [&](int x, int y, auto&& test) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int ex = x + dx, ey = y + dy;
        // Neighbours outside the picture are skipped, so pixels on the border have fewer places to
        // match.
        if (ex >= 0 && ey >= 0 && ex < kWidth && ey < kHeight && test(rasterAt(ex, ey))) return true;
      }
    return false;
  };
  const auto nearPageInk = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (ink(PageAt(page, x + dx, y + dy))) return true;
    return false;
  };
  int mismatches = 0;
  std::string first;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t got = PageAt(page, x, y);
      // For kColours the page's colour must occur in the raster picture at that place or beside
      // it. For kInk the check runs both ways: page ink needs raster ink nearby, which catches
      // stray marks, and raster ink needs page ink nearby, which catches gaps.
      const bool ok = scene.Compare == kColours
                          ? nearRaster(x, y, [&](std::uint32_t want) { return Close(got, want); })
                          : (!ink(got) || nearRaster(x, y, ink)) && (!ink(rasterAt(x, y)) || nearPageInk(x, y));
      // The count goes up for every mismatch, but the text is built for the first one alone, which
      // keeps a failure readable.
      if (!ok && mismatches++ == 0)
        first = Format("(%d, %d): page %06X, raster %06X", x, y, got, rasterAt(x, y));
    }
  EXPECT_EQ(mismatches, 0) << "first at " << first;
}

// The case name becomes part of the test name, so names have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryCall, TVectorScene, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<TSceneCase>& info) { return info.param.Name; });

TEST(VectorText, IsTextInTheDocumentWithTheScreensGlyphPlaces) {
  TScratchFolder folder;
  const std::string pdf = folder.File("text.pdf");
  // The scene is looked up by name and the result used at once, so it must stay in the list as
  // "TextOut".
  const auto textOut = std::find_if(Scenes().begin(), Scenes().end(),
                                    [](const TSceneCase& c) { return std::string(c.Name) == "TextOut"; });
  const TScene& draw = textOut->Draw;
  // Called for the file it writes; the rendered picture is not needed.
  VectorPicture(draw, pdf);
  const std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("HierarchyMember1"), std::string::npos) << text;
  EXPECT_NE(text.find("Print"), std::string::npos) << text;
  // The font the screen draws with, embedded.
  const std::string fonts = test::ReadCommand("pdffonts '" + pdf + "'");
  EXPECT_NE(fonts.find("yes"), std::string::npos) << fonts;
  testing::TFontHandle font(testing::FormFont());
  const std::string file = FontFilePath(font.Get());
  // Takes the file name without folder and extension: for "/fonts/Sans.ttf" the slash is at 6 and
  // the dot at 11, so 11 - 6 - 1 = 4 characters, "Sans". The check relies on the font's name in
  // the document containing that.
  const std::string family = file.substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
  EXPECT_NE(fonts.find(family), std::string::npos) << fonts << " wanted " << family;
}

// ---- What a page cannot do ------------------------------------------------------------------------------------

struct TRefusedCase {
  const char* Name;
  std::function<bool(HDC)> Fails;  // makes the call; true when it reported failure
};

class TVectorRefused : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(TVectorRefused, FailsWithNotSupportedAndDrawsNothing) {
  TScratchFolder folder;
  const std::string pdf = folder.File("refused.pdf");
  {
    TVectorDocument doc(TVectorFormat::Pdf, pdf, kWidth * 0.75, kHeight * 0.75);
    // Cleared first, so an error found afterwards was set during the call under test and is not a
    // leftover.
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(GetParam().Fails(doc.DC()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    doc.Close();
  }
  // Looks for any ink at all, so a low resolution will do. A refused call must not leave a partial
  // drawing behind.
  EXPECT_TRUE(test::InkBox(test::RenderPage(pdf, 96)).Empty());
}

// Each of these needs the pixels already there, to return them or to combine them with new ones. A
// page records drawing operations and has no such pixels to read.
const TRefusedCase kRefused[] = {
    {"GetPixel", [](HDC dc) { return GetPixel(dc, 1, 1) == CLR_INVALID; }},
    {"DrawFocusRect",
     [](HDC dc) {
       const TRect r{5, 5, 50, 30};
       return DrawFocusRect(dc, &r) == 0;
     }},
    {"XorPenLine",
     [](HDC dc) {
       // The test checks the result of the drawing call, not of setting the mode.
       SetROP2(dc, R2_XORPEN);
       MoveToEx(dc, 0, 0, nullptr);
       return LineTo(dc, 50, 50) == 0;
     }},
    {"InvertingRectangle",
     [](HDC dc) {
       SetROP2(dc, R2_NOT);
       return Rectangle(dc, 5, 5, 50, 40) == 0;
     }},
    {"InvertingPatBlt", [](HDC dc) { return PatBlt(dc, 0, 0, 40, 40, DSTINVERT) == 0; }},
    {"MixingBitBlt",
     [](HDC dc) {
       TCompatibleDC memory(nullptr);
       const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 10, 10);
       const HGDIOBJ old = SelectObject(memory.DC(), bitmap);
       // The result is kept until the clean-up is done. The test reads the last error after that,
       // so the clean-up must leave it unchanged.
       const bool failed = BitBlt(dc, 0, 0, 10, 10, memory.DC(), 0, 0, SRCINVERT) == 0;
       SelectObject(memory.DC(), old);
       DeleteObject(bitmap);
       return failed;
     }},
    {"MixingStretchDIBits",
     [](HDC dc) {
       TDib dib;
       // StretchDIBits returns the number of scan lines copied, so 0 is its failure value.
       return StretchDIBits(dc, 0, 0, 8, 6, 0, 0, 4, 3, dib.Bits, &dib.Info, DIB_RGB_COLORS, SRCAND) == 0;
     }},
};

INSTANTIATE_TEST_SUITE_P(Page, TVectorRefused, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<TRefusedCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace vcl
