// Printing a place's whole content on the private cupsd: 10,000 members fitted on one page, and at actual size over
// the pages it takes in reading order, each with its footer, the pages together the same picture as the PNG
// export; a printing failure raises and prints nothing.
#include <map>
#include <sstream>

#include "content_fixture.h"
#include "content_pages.h"
#include "errors.h"
#include "print_queue.h"
#include "printers/printers.h"

namespace Velmorin::test {
namespace {

using vcl::test::QueueOutput;

// The queue's A4 page at 96 dpi: 794 x 1123 pixels; its printable area from (18, 36) pt: (24, 48).
constexpr int kPageDpi = 96, kOffsetX = 24, kOffsetY = 48;

class TContentPrintTest : public TLargeContentTest {
 protected:
  void SetUp() override {
    VELMORIN_REQUIRE_PRINT_QUEUE();
    vcl::test::ResetQueues();
    delete SetPrinter(nullptr);
    TLargeContentTest::SetUp();
  }
  void TearDown() override {
    if (Form) TLargeContentTest::TearDown();
    delete SetPrinter(nullptr);
  }
  std::map<std::string, int> PageWords(int Page) const {
    const std::string page = std::to_string(Page);
    return Words(RunCommand("pdftotext -f " + page + " -l " + page + " " + Quoted(QueueOutput()) + " -").Text);
  }
};

TEST_F(TContentPrintTest, FitToPageGivesOnePageWithEveryCaptionOnce) {
  Place->PrintContent(cpFitToPage);
  ASSERT_TRUE(vcl::test::WaitForJobs());
  ASSERT_EQ(vcl::test::PdfPages(QueueOutput()), 1);
  ExpectEveryCaptionOnce(PageWords(1));
  // Scaled down to the printable area's width (745 of the content's 7984 pixels) and drawn from its corner.
  const TPageImage page = vcl::test::RenderArea(QueueOutput(), kPageDpi, 0, 0, 0, 0, 1);
  ASSERT_GT(page.Width, 0);
  int left = page.Width, right = 0;
  for (int y = 0; y < page.Height; ++y)
    for (int x = 0; x < page.Width; ++x)
      if (page.At(x, y) != 0xFFFFFF) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
  EXPECT_NEAR(left, kOffsetX, 1);
  EXPECT_NEAR(right, kOffsetX + 745, 2);
}

TEST_F(TContentPrintTest, ActualSizeTilesThePagesInReadingOrderAndTheyMakeUpThePng) {
  Place->SaveContentToFile(Folder.File("whole.png"));
  const TPageImage whole = ReadPng(Folder.File("whole.png"));
  ASSERT_EQ(whole.Width, 7984);
  Place->PrintContent(cpActualSize);
  ASSERT_TRUE(vcl::test::WaitForJobs());
  // 745 x 1026 screen pixels of printable area, less the footer's band: 11 columns, 4 rows.
  const int pages = vcl::test::PdfPages(QueueOutput());
  ASSERT_EQ(pages, 44);
  TPageImage stitched;
  stitched.Width = whole.Width;
  stitched.Height = whole.Height;
  stitched.Pixels.assign(whole.Pixels.size(), 0x123456);
  int column = 0, row = 0, left = 0, top = 0, rowHeight = 0;
  for (int p = 1; p <= pages; ++p) {
    const std::string footer = Format("Page %d of %d (row %d, column %d)", p, pages, row + 1, column + 1);
    const std::map<std::string, int> words = PageWords(p);
    std::istringstream footerWords(footer);
    std::string w;
    while (footerWords >> w) EXPECT_GE(words.count(w), 1u) << footer << ": " << w;
    const TPageImage page = vcl::test::RenderArea(QueueOutput(), kPageDpi, 0, 0, 0, 0, p);
    ASSERT_GT(page.Width, 0);
    // The tile is the printable area's width (the last column what is left), up to the footer's band.
    const int width = std::min(745, whole.Width - left);
    int height = std::min(1026 - kContentFooterBand, whole.Height - top);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        stitched.Pixels[std::size_t(top + y) * std::size_t(whole.Width) + std::size_t(left + x)] =
            page.At(kOffsetX + x, kOffsetY + y);
    rowHeight = height;
    left += width;
    if (++column == 11) {
      column = 0;
      left = 0;
      ++row;
      top += rowHeight;
    }
  }
  const TGeometryMatch match = MatchGeometry(stitched, whole);
  EXPECT_EQ(match.Misplaced, 0) << "first at " << match.FirstX << ", " << match.FirstY;
  if (match.Misplaced != 0 && std::getenv("VELMORIN_KEEP_PICTURES")) {
    WritePng(stitched, std::string(std::getenv("VELMORIN_KEEP_PICTURES")) + "/stitched.png");
    WritePng(whole, std::string(std::getenv("VELMORIN_KEEP_PICTURES")) + "/whole.png");
  }
}

TEST_F(TContentPrintTest, FitToPageNeverEnlargesASmallContent) {
  // Only the first row's first five members: 384 x 20 screen pixels, printed at their own size.
  for (int i = 0; i < Place->ControlCount(); ++i)
    if (i >= 5) Place->Controls(i)->SetVisible(false);
  ASSERT_EQ(Place->ContentRect().Width(), 384);
  Place->PrintContent(cpFitToPage);
  ASSERT_TRUE(vcl::test::WaitForJobs());
  ASSERT_EQ(vcl::test::PdfPages(QueueOutput()), 1);
  const vcl::test::TInkBox ink = vcl::test::InkBox(vcl::test::RenderArea(QueueOutput(), kPageDpi, 0, 0, 0, 0, 1));
  EXPECT_NEAR(ink.Left, kOffsetX, 1);
  EXPECT_NEAR(ink.Top, kOffsetY, 1);
  EXPECT_NEAR(ink.Right, kOffsetX + 384, 1);
  EXPECT_NEAR(ink.Bottom, kOffsetY + 20, 1);
}

TEST_F(TContentPrintTest, APrintingFailureRaisesAndPrintsNothing) {
  vcl::test::RemoveQueue(vcl::test::kQueue);
  EXPECT_EQ(vcl::test::MessageOf<EPrinter>([&] { Place->PrintContent(cpActualSize); }),
            "There is no default printer currently selected");
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_EQ(vcl::test::JobCount(), 0);
}

}  // namespace
}  // namespace Velmorin::test
