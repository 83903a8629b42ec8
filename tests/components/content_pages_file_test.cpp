// A place's whole content saved on pages of A4 (SaveContentToFile with a TContentPrintMode): 10,000 members fitted
// on one page, or at actual size tiled over the pages in reading order with their footers, as PDF and as
// PostScript; the single-picture formats refused without a file.
#include <sstream>

#include "content_fixture.h"
#include "errors.h"
#include "poppler_pages.h"

namespace Velmorin::test {
namespace {

using TPagesFileTest = TLargeContentTest;

// What pdfinfo says of Pdf's Key ("Pages", "Page size").
std::string PdfField(const std::string& Pdf, const std::string& Key) {
  std::istringstream in(RunCommand("pdfinfo " + Quoted(Pdf)).Text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(Key + ":", 0) == 0) return line.substr(line.find_first_not_of(' ', Key.size() + 1));
  return {};
}

std::map<std::string, int> PageWords(const std::string& Pdf, int Page) {
  const std::string page = std::to_string(Page);
  return Words(RunCommand("pdftotext -f " + page + " -l " + page + " " + Quoted(Pdf) + " -").Text);
}

constexpr const char* kA4 = "595 x 842 pts (A4)";

TEST_F(TPagesFileTest, FitToPageGivesOneA4PageWithEveryCaptionOnceAcrossItsWidth) {
  const std::string pdf = Folder.File("fit.pdf");
  Place->SaveContentToFile(pdf, cpFitToPage);
  EXPECT_EQ(PdfField(pdf, "Pages"), "1");
  EXPECT_EQ(PdfField(pdf, "Page size"), kA4);
  ExpectEveryCaptionOnce(PageWords(pdf, 1));
  // Made smaller to the page's width (the content is 7984 screen pixels wide, the page 793), from its corner.
  const vcl::test::TInkBox ink = vcl::test::InkBox(vcl::test::RenderArea(pdf, 96, 0, 0, 0, 0, 1));
  EXPECT_NEAR(ink.Left, 0, 1);
  EXPECT_NEAR(ink.Top, 0, 1);
  EXPECT_NEAR(ink.Right, 793, 2);
}

TEST_F(TPagesFileTest, ActualSizeTilesA4PagesInReadingOrderWithTheirFooters) {
  // 7984 x 3188 screen pixels of content on pages of 793 x 1122 screen pixels less the footer's band of 20:
  // 11 columns and 3 rows.
  ASSERT_EQ(Place->ContentRect().Width(), 7984);
  ASSERT_EQ(Place->ContentRect().Height(), 3188);
  const std::string pdf = Folder.File("actual.pdf");
  Place->SaveContentToFile(pdf, cpActualSize);
  ASSERT_EQ(PdfField(pdf, "Pages"), "33");
  EXPECT_EQ(PdfField(pdf, "Page size"), kA4);
  for (int p = 1; p <= 33; ++p) {
    const std::string footer = Format("Page %d of 33 (row %d, column %d)", p, (p - 1) / 11 + 1, (p - 1) % 11 + 1);
    const std::map<std::string, int> words = PageWords(pdf, p);
    std::istringstream footerWords(footer);
    for (std::string w; footerWords >> w;) EXPECT_GE(words.count(w), 1u) << footer << ": " << w;
  }
  // The first page shows the content's top-left corner, a screen pixel per pixel of a 96-dpi rendering: the first
  // member's caption, and ink from the page's corner to the tenth member's right edge (720 + 64: the eleventh
  // starts at 800, past the page's 793).
  EXPECT_EQ(PageWords(pdf, 1).count(Caption(0)), 1u);
  const vcl::test::TInkBox ink = vcl::test::InkBox(vcl::test::RenderArea(pdf, 96, 0, 0, 0, 0, 1));
  EXPECT_NEAR(ink.Left, 0, 1);
  EXPECT_NEAR(ink.Top, 0, 1);
  EXPECT_NEAR(ink.Right, 784, 1);
  // PostScript gets the same pages.
  const std::string ps = Folder.File("actual.ps");
  Place->SaveContentToFile(ps, cpActualSize);
  const std::string text = FileBytes(ps);
  EXPECT_NE(text.find("%%Pages: 33\n"), std::string::npos);
  EXPECT_NE(text.find("%%DocumentMedia: A4 595 842"), std::string::npos);
}

TEST_F(TPagesFileTest, SingleFigureFormatsAndAnEmptyPlaceAreRefusedWithoutAFile) {
  const struct {
    const char* File;
    TContentPrintMode Mode;
    const char* Message;
  } cases[] = {
      {"chart.svg", cpFitToPage, "The content is saved on pages only as .pdf or .ps, not as .svg"},
      {"chart.PNG", cpActualSize, "The content is saved on pages only as .pdf or .ps, not as .png"},
      {"chart.txt", cpFitToPage,
       "Unknown picture file extension (.txt): the content is saved as .pdf, .svg, .ps or .png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::test::MessageOf<EInvalidGraphic>([&] { Place->SaveContentToFile(Folder.File(c.File), c.Mode); }),
              c.Message)
        << c.File;
  }
  for (int i = 0; i < Place->ControlCount(); ++i) Place->Controls(i)->SetVisible(false);
  EXPECT_EQ(vcl::test::MessageOf<EInvalidGraphic>(
                [&] { Place->SaveContentToFile(Folder.File("empty.pdf"), cpActualSize); }),
            "The place has no member to save");
  EXPECT_TRUE(SortedNames(Folder).empty());
}

}  // namespace
}  // namespace Velmorin::test
