// The place's whole content: its rectangle wherever the place is scrolled, the pages it takes when printed at its
// actual size, its PNG export against the screen's pixels, and every refused export leaving no file behind.
#include <sys/stat.h>

#include <climits>
#include <fstream>

#include "content_pages.h"
#include "content_fixture.h"
#include "errors.h"
#include "gdi/file_output.h"
#include "printers/printers.h"

namespace Velmorin::test {
namespace {

using vcl::test::MessageOf;

// ---- The pages of the content at its actual size ----

struct TTilingCase {
  const char* Name;
  TSize Content, Page;
  int Columns, Rows;
  // A page of it by its index in reading order, its row and column, and the part of the content it shows.
  int Index, Row, Column;
  TRect Area;
  const char* Footer;
};
const TTilingCase kTilings[] = {
    {"fits on one page", {300, 200}, {700, 900}, 1, 1, 0, 1, 1, {0, 0, 300, 200}, "Page 1 of 1 (row 1, column 1)"},
    {"exactly two pages wide", {1400, 900}, {700, 900}, 2, 1, 1, 1, 2, {700, 0, 1400, 900},
     "Page 2 of 2 (row 1, column 2)"},
    {"second page of the first row", {250, 130}, {100, 100}, 3, 2, 1, 1, 2, {100, 0, 200, 100},
     "Page 2 of 6 (row 1, column 2)"},
    {"the first page of the second row follows the first row", {250, 130}, {100, 100}, 3, 2, 3, 2, 1,
     {0, 100, 100, 130}, "Page 4 of 6 (row 2, column 1)"},
    {"the last page holds what is left", {250, 130}, {100, 100}, 3, 2, 5, 2, 3, {200, 100, 250, 130},
     "Page 6 of 6 (row 2, column 3)"},
    {"one pixel more takes a row", {100, 101}, {100, 100}, 1, 2, 1, 2, 1, {0, 100, 100, 101},
     "Page 2 of 2 (row 2, column 1)"},
    {"an empty content still has its page", {0, 0}, {100, 100}, 1, 1, 0, 1, 1, {0, 0, 0, 0},
     "Page 1 of 1 (row 1, column 1)"},
};

TEST(TContentTilingTest, PagesInReadingOrderWithTheirFooters) {
  for (const TTilingCase& c : kTilings) {
    const TContentTiling tiling(c.Content, c.Page);
    EXPECT_EQ(tiling.Columns(), c.Columns) << c.Name;
    EXPECT_EQ(tiling.Rows(), c.Rows) << c.Name;
    EXPECT_EQ(tiling.Count(), c.Columns * c.Rows) << c.Name;
    const TContentTile tile = tiling.Tile(c.Index);
    EXPECT_EQ(tile.Row, c.Row) << c.Name;
    EXPECT_EQ(tile.Column, c.Column) << c.Name;
    EXPECT_EQ(tile.Area, c.Area) << c.Name;
    EXPECT_EQ(tiling.Footer(c.Index), c.Footer) << c.Name;
  }
}

TEST(TContentTilingTest, AContentOverTheIntRangeCountsItsPagesWithoutOverflow) {
  const TContentTiling tiling({INT_MAX, INT_MAX}, {745, 1006});
  EXPECT_EQ(tiling.Count(), 2882529LL * 2134676LL);
  EXPECT_EQ(tiling.Tile(0).Area, Rect(0, 0, 745, 1006));
  // The last page of the first row: its far edge is the content's, not past the int range.
  EXPECT_EQ(tiling.Tile(2882528).Area, Rect(2882528 * 745, 0, INT_MAX, 1006));
}

TEST(TContentTilingTest, ThePagesCoverTheContentOnceEach) {
  const TSize content{1234, 567};
  const TContentTiling tiling(content, {100, 80});
  std::vector<int> covered(std::size_t(content.cx) * std::size_t(content.cy), 0);
  for (int i = 0; i < tiling.Count(); ++i) {
    const TRect a = tiling.Tile(i).Area;
    for (int y = a.Top; y < a.Bottom; ++y)
      for (int x = a.Left; x < a.Right; ++x) ++covered[std::size_t(y) * std::size_t(content.cx) + std::size_t(x)];
  }
  EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), std::ptrdiff_t(covered.size()));
}

struct TFitCase {
  const char* Name;
  TSize Content, Page;
  double Scale;
};
const TFitCase kFits[] = {
    {"smaller than the page stays at its size", {300, 200}, {700, 900}, 1.0},
    {"too wide", {1400, 300}, {700, 900}, 0.5},
    {"too high", {300, 3600}, {700, 900}, 0.25},
    {"too wide and too high: the smaller scale", {2800, 1800}, {700, 900}, 0.25},
    {"exactly the page", {700, 900}, {700, 900}, 1.0},
    {"empty", {0, 0}, {700, 900}, 1.0},
};

TEST(TContentTilingTest, FitScaleShrinksButNeverEnlarges) {
  for (const TFitCase& c : kFits) EXPECT_DOUBLE_EQ(FitScale(c.Content, c.Page), c.Scale) << c.Name;
}

// ---- The content of the demo's place ----

TEST_F(TContentTest, TheRectangleBoundsEveryMemberWhereverThePlaceIsScrolled) {
  EXPECT_EQ(Place->ContentRect(), kDemoContent);
  ScrollTo(20, 100);
  const int dx = Place->HorzScrollBar()->Position(), dy = Place->VertScrollBar()->Position();
  ASSERT_GT(dx + dy, 0);
  const TRect moved = Place->ContentRect();
  EXPECT_EQ(moved, Rect(kDemoContent.Left - dx, kDemoContent.Top - dy, kDemoContent.Right - dx,
                        kDemoContent.Bottom - dy));
}

TEST_F(TContentTest, TheRectangleTakesTheMarginsAndLeavesHiddenMembersOut) {
  Place->HorzScrollBar()->SetMargin(10);
  Place->VertScrollBar()->SetMargin(4);
  EXPECT_EQ(Place->ContentRect(), Rect(6, 12, 534, 445));
  Place->HorzScrollBar()->SetMargin(0);
  Place->VertScrollBar()->SetMargin(0);
  Form->HierarchyMember6->SetVisible(false);  // the lowest box
  EXPECT_EQ(Place->ContentRect().Bottom, 438);  // HierarchyMember5's bottom
}

TEST_F(TContentTest, ThePngHoldsTheScreensPixelsWhereverThePlaceIsScrolled) {
  const struct {
    const char* Name;
    int X, Y;
  } positions[] = {{"unscrolled", 0, 0}, {"scrolled to the end", 1000, 1000}, {"scrolled partly", 13, 77}};
  for (const auto& p : positions) {
    ScrollTo(p.X, p.Y);
    const auto [differences, compared] = PngAgainstTheScreen(Folder.File(std::string(p.Name) + ".png"));
    EXPECT_GT(compared, 40000) << p.Name;
    EXPECT_EQ(differences, 0) << p.Name;
  }
}

TEST_F(TContentTest, ThePngHoldsWhatTheScreenDoesNotShow) {
  // HierarchyMember6 (yellow, 384..484 x 400..441) lies below the client area and its wrapped caption with it.
  ASSERT_LT(Place->ClientHeight(), 400);
  Place->SaveContentToFile(Folder.File("whole.png"));
  const TPageImage png = ReadPng(Folder.File("whole.png"));
  ASSERT_EQ(png.Width, kDemoContent.Width());
  ASSERT_EQ(png.Height, kDemoContent.Height());
  const int left = 384 - kDemoContent.Left, top = 400 - kDemoContent.Top;
  EXPECT_EQ(png.At(left + 3, top + 38), ColorToPixel(clYellow));
  int dark = 0;  // the caption's glyphs on the face
  for (int y = top + 2; y < top + 39; ++y)
    for (int x = left + 2; x < left + 98; ++x) dark += (png.At(x, y) & 0xFF) < 0x80 ? 1 : 0;
  EXPECT_GT(dark, 100);
  // The connector from HierarchyMember3 (centre 474, 324) down to it (centre 434, 420) crosses the white
  // between the two boxes.
  int black = 0;
  for (int x = 424 - kDemoContent.Left; x < 484 - kDemoContent.Left; ++x) black += png.At(x, 370 - kDemoContent.Top) == 0 ? 1 : 0;
  EXPECT_EQ(black, 1);
}

TEST_F(TContentTest, TheExtensionChoosesTheFormatWhateverItsCase) {
  Place->SaveContentToFile(Folder.File("upper.PNG"));
  EXPECT_EQ(ReadPng(Folder.File("upper.PNG")).Width, kDemoContent.Width());
  EXPECT_EQ(SortedNames(Folder), std::vector<std::string>{"upper.PNG"});
}

TEST_F(TContentTest, PaintingTheContentKeepsTheDeviceContextsState) {
  TBitmap bitmap;
  bitmap.SetSize(600, 500);
  const HDC dc = bitmap.Canvas()->Handle();
  SetViewportOrgEx(dc, 5, 7, nullptr);
  IntersectClipRect(dc, 0, 0, 400, 300);
  // HierarchyMember3's box (424, 312) lands at 5 + 20 + 408, 7 + 30 + 296 on the bitmap: outside the clip.
  const TColor outside = bitmap.Canvas()->Pixels(450, 345);
  Place->PaintContentTo(dc, 20, 30);
  TPoint origin;
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin, (TPoint{5, 7}));
  TRect clip;
  GetClipBox(dc, &clip);
  EXPECT_EQ(clip, Rect(0, 0, 400, 300));
  // TObject's box (152, 16) lands at 5 + 20 + 136, 7 + 30 + 0.
  SetViewportOrgEx(dc, 0, 0, nullptr);
  EXPECT_EQ(bitmap.Canvas()->Pixels(161 + 10, 37 + 3), kCream);
  EXPECT_EQ(bitmap.Canvas()->Pixels(450, 345), outside);
}

// ---- Refused exports ----

struct TRefusalCase {
  const char* Name;
  const char* File;    // in the scratch folder
  bool FileError;      // EFCreateError (the file cannot be made or written), else EInvalidGraphic
  const char* Prefix;  // the start of the error's message
};

TEST_F(TContentTest, RefusedExportsSayWhyAndLeaveNoFile) {
  std::ofstream(Folder.File("old.png")) << "kept";
  mkdir(Folder.File("folder.png").c_str(), 0755);
  const std::string missing = Folder.File("missing");
  const TRefusalCase cases[] = {
      {"unknown extension", "content.bmp", false, "Unknown picture file extension (.bmp)"},
      {"no extension", "content", false, "Unknown picture file extension (none)"},
      {"a PNG in a folder that does not exist", "missing/content.png", true, "Cannot create file"},
      {"a PDF in a folder that does not exist", "missing/content.pdf", true, "Cannot create file"},
      {"an SVG in a folder that does not exist", "missing/content.svg", true, "Cannot create file"},
      {"PostScript in a folder that does not exist", "missing/content.ps", true, "Cannot create file"},
      {"a PNG over a folder", "folder.png", true, "Cannot write file"},
  };
  for (const TRefusalCase& c : cases) {
    const auto save = [&] { Place->SaveContentToFile(Folder.File(c.File)); };
    const std::string message = c.FileError ? MessageOf<EFCreateError>(save) : MessageOf<EInvalidGraphic>(save);
    EXPECT_EQ(message.rfind(c.Prefix, 0), 0u) << c.Name << ": " << message;
    EXPECT_EQ(SortedNames(Folder), (std::vector<std::string>{"folder.png", "old.png"})) << c.Name;
  }
  EXPECT_EQ(FileBytes(Folder.File("old.png")), "kept");
}

TEST_F(TContentTest, AContentTooLargeForARasterImageIsRefusedBeforeAnythingIsWritten) {
  std::ofstream(Folder.File("old.png")) << "kept";
  Form->HierarchyMember6->SetLeft(40000);
  const std::string message = MessageOf<EOutOfResources>([&] { Place->SaveContentToFile(Folder.File("old.png")); });
  EXPECT_NE(message.find("too large for a raster image"), std::string::npos) << message;
  EXPECT_EQ(SortedNames(Folder), std::vector<std::string>{"old.png"});
  EXPECT_EQ(FileBytes(Folder.File("old.png")), "kept");
}

TEST_F(TContentTest, AnEmptyPlaceHasNothingToSaveOrPrint) {
  for (THierarchyMember* m : {Form->HierarchyMember1, Form->HierarchyMember2, Form->HierarchyMember3,
                              Form->HierarchyMember4, Form->HierarchyMember5, Form->HierarchyMember6,
                              Form->HierarchyMember7, Form->HierarchyMember8, Form->HierarchyMember9,
                              Form->HierarchyMember10, Form->HierarchyMember11, Form->HierarchyMember12,
                              Form->HierarchyMember13})
    m->SetVisible(false);
  EXPECT_TRUE(Place->ContentRect().IsEmpty());
  EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { Place->SaveContentToFile(Folder.File("empty.png")); }),
            "The place has no member to save");
  EXPECT_TRUE(SortedNames(Folder).empty());
  // Refused before any job is asked for: no printing system is needed to say so.
  EXPECT_EQ(MessageOf<EPrinter>([&] { Place->PrintContent(cpFitToPage); }), "The place has no member to print");
  EXPECT_FALSE(Printer()->Printing());
}

}  // namespace
}  // namespace Velmorin::test

namespace Velmorin::test {
namespace {

TEST_F(TLargeContentTest, ThePngHoldsEveryMemberAndTheScreensPixelsWhereItShows) {
  ASSERT_EQ(Place->ContentRect(), Rect(8, 8, 7992, 3196));
  Place->SaveContentToFile(Folder.File("large.png"));
  const TPageImage png = ReadPng(Folder.File("large.png"));
  ASSERT_EQ(png.Width, 7984);
  ASSERT_EQ(png.Height, 3188);
  // The face of the last member (7928, 3176), far outside the client area, and the connector to its centre from
  // the centre of its parent (7848, 3144), which crosses the row 3170 between the boxes near x 7920.
  EXPECT_EQ(png.At(7928 + 2 - 8, 3176 + 17 - 8), ColorToPixel(kCream));
  int black = 0;
  for (int x = 7915; x < 7926; ++x) black += png.At(x - 8, 3170 - 8) == 0 ? 1 : 0;
  EXPECT_GE(black, 2);
  EXPECT_LE(black, 3);
  int differences = 0;
  TRect window;
  GetWindowRect(Form->Handle(), &window);
  for (int y = 8; y < Place->ClientHeight(); ++y)
    for (int x = 8; x < Place->ClientWidth(); ++x) {
      const TPoint screen = Place->ClientToScreen({x, y});
      const TColor shown = Display().SurfaceColor(Form->Handle(), screen.X - window.Left, screen.Y - window.Top);
      differences += png.At(x - 8, y - 8) != ColorToPixel(shown) ? 1 : 0;
    }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace Velmorin::test
