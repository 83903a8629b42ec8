// Vector documents and PNG files: what lands in the file (read back with poppler, xmllint and cairo), pages and
// their sizes, the page transform, and that a failed or abandoned document leaves no file.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/vector_document.h"
#include "poppler_pages.h"
#include "scratch_folder.h"
#include "text_fixture.h"

namespace vcl {
namespace {

using TScratch = test::TScratchFolder;

std::string Contents(const std::string& File) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
  // so a missing file fails the comparisons instead of stopping the test.
  std::ifstream in(File, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& File) { return access(File.c_str(), F_OK) == 0; }

// Puts a line of text and, 20 units below its top, a red block on the page, so a document holds
// both text and a shape. The font is deselected before its handle goes out of scope.
void DrawCaption(HDC DC, const char* Text, int Y = 10) {
  testing::TFontHandle font(testing::FormFont());
  const HGDIOBJ old = SelectObject(DC, font.Get());
  TextOutA(DC, 10, Y, Text, int(std::strlen(Text)));
  SelectObject(DC, old);
  const HBRUSH brush = CreateSolidBrush(0x0000FF);
  const TRect r{10, Y + 20, 60, Y + 40};
  FillRect(DC, &r, brush);
  DeleteObject(brush);
}

struct TFormatCase {
  const char* Name;
  TVectorFormat Format;
  const char* Extension;
  const char* Start;  // what the file begins with
};

class TDocumentFormat : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(TDocumentFormat, IsWrittenWholeOnCloseAndOnlyThen) {
  TScratch folder;
  const std::string file = folder.File(std::string("chart.") + GetParam().Extension);
  TVectorDocument doc(GetParam().Format, file, 300, 200);
  EXPECT_EQ(doc.Format(), GetParam().Format);
  DrawCaption(doc.DC(), "HierarchyMember1");
  EXPECT_FALSE(Exists(file)) << "the file appears only once it is whole";
  doc.Close();
  // A closed document has no DC any more, so a caller must not go on using one it fetched earlier.
  EXPECT_EQ(doc.DC(), nullptr);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{file.substr(file.rfind('/') + 1)}) << "no temporary left";
  const std::string bytes = Contents(file);
  // rfind with position 0 can match at the very start and nowhere else, which makes this a test
  // for a prefix.
  EXPECT_EQ(bytes.rfind(GetParam().Start, 0), 0u) << bytes.substr(0, 40);
  doc.Close();  // closing again does nothing
}

INSTANTIATE_TEST_SUITE_P(Formats, TDocumentFormat,
                         ::testing::Values(TFormatCase{"Pdf", TVectorFormat::Pdf, "pdf", "%PDF-"},
                                           TFormatCase{"Svg", TVectorFormat::Svg, "svg", "<?xml"},
                                           TFormatCase{"PostScript", TVectorFormat::PostScript, "ps", "%!PS"}),
                         [](const ::testing::TestParamInfo<TFormatCase>& info) { return info.param.Name; });

TEST(VectorDocument, NewPagesKeepTheDCAndMayChangeTheSize) {
  TScratch folder;
  const std::string pdf = folder.File("pages.pdf");
  TVectorDocument doc(TVectorFormat::Pdf, pdf, 300, 200);
  // Fetched once and used for all three pages: starting a page must not make the caller's handle
  // invalid.
  const HDC dc = doc.DC();
  EXPECT_EQ(doc.PageNumber(), 1);
  DrawCaption(dc, "FirstPage");
  doc.NewPage();
  EXPECT_EQ(doc.DC(), dc);
  EXPECT_EQ(doc.PageNumber(), 2);
  DrawCaption(dc, "SecondPage");
  doc.NewPage(200, 400);
  EXPECT_EQ(doc.PageWidth(), 200);
  // The DC's area follows the page: 400 points at 0.75 points per unit.
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 534);
  // The first two pages end at 200 / 0.75, about 267 units, so a caption at 500 would be off the
  // page if the DC's area had not grown with it.
  DrawCaption(dc, "ThirdPage", 500);
  doc.Close();
  EXPECT_EQ(test::PdfPages(pdf), 3);
  const std::string info = test::ReadCommand("pdfinfo -f 1 -l 3 '" + pdf + "'");
  EXPECT_NE(info.find("Page    1 size:  300 x 200 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    3 size:  200 x 400 pts"), std::string::npos) << info;
  // Text is extracted page by page, so a caption that landed on the wrong page is noticed. Pages
  // count from 1, the array from 0.
  for (int page = 1; page <= 3; ++page) {
    const std::string text = test::ReadCommand("pdftotext -f " + std::to_string(page) + " -l " +
                                               std::to_string(page) + " '" + pdf + "' -");
    const char* want[] = {"FirstPage", "SecondPage", "ThirdPage"};
    EXPECT_NE(text.find(want[page - 1]), std::string::npos) << page << ": " << text;
  }
}

TEST(VectorDocument, ThePageTransformPlacesLogicalUnitsOnThePage) {
  TScratch folder;
  const std::string pdf = folder.File("transform.pdf");
  TVectorDocument doc(TVectorFormat::Pdf, pdf, 288, 288);
  EXPECT_EQ(GetDeviceCaps(doc.DC(), LOGPIXELSX), 96);  // by default a logical unit is a 96-dpi pixel
  // 288 points / 0.75 points per unit = 384 units.
  EXPECT_EQ(GetDeviceCaps(doc.DC(), HORZRES), 384);
  doc.SetPageTransform(1.5, 36, 72);
  // One unit is now 1.5 points, and 72 points make an inch: 72 / 1.5 = 48 units per inch.
  EXPECT_EQ(GetDeviceCaps(doc.DC(), LOGPIXELSX), 48);
  EXPECT_EQ(GetDeviceCaps(doc.DC(), HORZRES), 168);  // (288 - 36) / 1.5
  const HBRUSH brush = CreateSolidBrush(0x000000);
  const TRect r{0, 0, 20, 10};
  EXPECT_EQ(FillRect(doc.DC(), &r, brush), 1);
  DeleteObject(brush);
  doc.Close();
  // At 72 dpi a rendered pixel is one point, so the numbers below are points: left 36, top 72,
  // right 36 + 20 * 1.5 = 66, bottom 72 + 10 * 1.5 = 87.
  const test::TInkBox ink = test::InkBox(test::RenderPage(pdf, 72));
  EXPECT_NEAR(ink.Left, 36, 1);
  EXPECT_NEAR(ink.Top, 72, 1);
  EXPECT_NEAR(ink.Right, 66, 1);
  EXPECT_NEAR(ink.Bottom, 87, 1);
  EXPECT_THROW(doc.SetPageTransform(0, 0, 0), EInvalidOperation);
}

TEST(VectorDocument, AnSvgHoldsItsTextAsTextAndOnePage) {
  TScratch folder;
  const std::string svg = folder.File("chart.svg");
  TVectorDocument doc(TVectorFormat::Svg, svg, 300, 200);
  // '&', '<' and '>' have to be escaped in XML. The file parses only if that was done, and the
  // text read back below must be the plain characters again.
  DrawCaption(doc.DC(), "Members & <Parents>");
  // The refusal must leave the document usable: it is closed and read afterwards.
  EXPECT_THROW(doc.NewPage(), EInvalidOperation);
  doc.Close();
  EXPECT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0);
  // local-name() matches the element whatever its namespace; a plain "text" in the path would miss
  // elements in the SVG namespace.
  const std::string text = test::ReadCommand("xmllint --xpath \"string(//*[local-name()='text'])\" '" + svg + "'");
  // Strips the newlines the command prints after the text. If there were nothing else, npos + 1
  // wraps to 0 and the result is empty.
  EXPECT_EQ(text.substr(0, text.find_last_not_of('\n') + 1), "Members & <Parents>");
}

TEST(VectorDocument, DroppedWithoutCloseLeavesNoFileAndTheOldOneAsItWas) {
  TScratch folder;
  const std::string pdf = folder.File("kept.pdf");
  {
    // The unnamed stream is closed at the end of the statement, so the old content is on disk
    // before the document is made.
    std::ofstream(pdf) << "the old document";
  }
  {
    // Leaves its scope without Close(), so the destructor has to discard what was drawn and any
    // temporary file.
    TVectorDocument doc(TVectorFormat::Pdf, pdf, 300, 200);
    DrawCaption(doc.DC(), "Dropped");
  }
  EXPECT_EQ(Contents(pdf), "the old document");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.pdf"});
}

TEST(VectorDocument, APathThatCannotBeWrittenFailsNamingTheFile) {
  TScratch folder;
  {
    std::ofstream(folder.File("plain")) << "a file, not a folder";
  }
  // Two ways for the folder to be unusable: it does not exist, or the name belongs to an ordinary
  // file. Both have to fail in the constructor, before anything is drawn.
  for (const std::string& target : {folder.File("missing/chart.pdf"), folder.File("plain/chart.pdf")}) {
    try {
      TVectorDocument doc(TVectorFormat::Pdf, target, 300, 200);
      ADD_FAILURE() << "made " << target;
    } catch (const EFCreateError& e) {
      EXPECT_NE(e.Message().find("Cannot create file \"" + target + "\""), std::string::npos) << e.Message();
    }
  }
  EXPECT_THROW(TVectorDocument(TVectorFormat::Pdf, folder.File("empty.pdf"), 0, 100), EInvalidOperation);
  // Also shows that the refused zero width left no empty.pdf behind.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain"});
}

TEST(VectorDocument, ASinkThatFailsFailsTheClose) {
  std::string written;
  // Declared before the document, like the string above, because the sink refers to both and the
  // document may call it until it is destroyed.
  bool accept = true;
  TVectorDocument doc(TVectorFormat::Pdf, [&](const unsigned char* Data, std::size_t Length) {
    written.append(reinterpret_cast<const char*>(Data), Length);
    return accept;
  }, 300, 200);
  DrawCaption(doc.DC(), "Sunk");
  // Switched after the drawing, so whatever was handed over earlier was accepted and the refusal
  // meets the data written by Close().
  accept = false;
  EXPECT_THROW(doc.Close(), EFCreateError);
  // A sink that takes everything gets a whole document.
  std::string whole;
  TVectorDocument good(TVectorFormat::Pdf, [&](const unsigned char* Data, std::size_t Length) {
    whole.append(reinterpret_cast<const char*>(Data), Length);
    return true;
  }, 300, 200);
  DrawCaption(good.DC(), "Sunk");
  good.Close();
  EXPECT_EQ(whole.rfind("%PDF-", 0), 0u);
  // The marker stands at the end of a PDF, so finding it shows the tail was delivered too.
  EXPECT_NE(whole.find("%%EOF"), std::string::npos);
}

TEST(PngFile, HoldsTheBitmapsPixelsAndFailsWithoutAPartialFile) {
  TScratch folder;
  const HBITMAP bitmap = CreateBitmapFromSurface(7, 5);
  TSurface& s = *GetBitmapSurface(bitmap);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) s.Row(y)[x] = std::uint32_t(x * 0x250000 + y * 0x3300 + (x ^ y) * 0x11);
  const std::uint32_t unused = 0xA5000000;  // the pixel's unused byte, whatever it holds, is not part of the image
  s.Row(4)[6] |= unused;
  const std::string png = folder.File("picture.png");
  SaveBitmapToPng(bitmap, png);
  cairo_surface_t* read = cairo_image_surface_create_from_png(png.c_str());
  // On failure cairo returns a surface in an error state, not a null pointer, so the status is
  // checked before anything is read.
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(read), 7);
  ASSERT_EQ(cairo_image_surface_get_height(read), 5);
  const unsigned char* data = cairo_image_surface_get_data(read);
  // In bytes, and possibly more than 7 * 4, so rows are found through it and not through the
  // width.
  const int stride = cairo_image_surface_get_stride(read);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF, s.Row(y)[x] & ~unused)
          << x << "," << y;
  cairo_surface_destroy(read);
  EXPECT_THROW(SaveBitmapToPng(bitmap, folder.File("missing/picture.png")), EFCreateError);
  EXPECT_THROW(SaveBitmapToPng(nullptr, folder.File("none.png")), EInvalidGraphic);
  // Neither failed save may leave a file, not even an empty one.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"picture.png"});
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace vcl
