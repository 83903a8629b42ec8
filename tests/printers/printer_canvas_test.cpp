// The printer's canvas draws what a screen canvas draws, over several pages, and the job's surface: its title,
// copies, orientation and the destination chosen by PrinterIndex, read back from the private cupsd and poppler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "base/sysutils.h"
#include "errors.h"
#include "gdi/gdi.h"
#include "graphics/colors.h"
#include "print_queue.h"
#include "printer_fixture.h"
#include "printers/printers.h"

namespace vcl {
namespace {

using test::QueueOutput;

// Prints through the printer object to the private queue and checks the result from outside, in
// the delivered PDF's text, size and pixels and in the printing system's job list. The tests end
// the document and wait for the jobs before they read a file, since EndDoc only hands the job
// over. Canvas positions count from the corner of the printable area, so the same place on the
// rendered sheet is found by adding kOffsetX and kOffsetY. PageText names one page as both first
// and last, counting from 1.
std::string PageText(const std::string& Pdf, int Page) {
  return test::ReadCommand("pdftotext -f " + std::to_string(Page) + " -l " + std::to_string(Page) + " '" + Pdf +
                           "' - 2>/dev/null");
}

TEST_F(PrinterTest, CanvasTextLinesAndShapesReachThePage) {
  TPrinter* printer = Printer();
  printer->BeginDoc();
  TCanvas* canvas = printer->Canvas();
  canvas->Font()->SetHeight(-60);  // printer pixels: about 14 points at 300 dpi
  canvas->TextOut(100, 100, "Velmorin canvas");
  canvas->Pen()->SetColor(clBlack);
  canvas->MoveTo(100, 400);
  canvas->LineTo(1100, 400);
  canvas->Rectangle(100, 500, 600, 800);
  TRect r{100, 900, 1500, 1200};
  // The -1 lets DrawTextA find the end of the string itself; its result is the height of the text
  // drawn, and 0 would mean failure.
  EXPECT_GT(DrawTextA(canvas->Handle(), "Drawn text wraps inside its box", -1, &r, DT_WORDBREAK), 0);
  printer->EndDoc();
  // An assertion, because the checks after it read the delivered file.
  ASSERT_TRUE(Delivered());
  const std::string text = PageText(QueueOutput(), 1);
  EXPECT_NE(text.find("Velmorin canvas"), std::string::npos) << text;
  // Only the first words are sought, since wrapping may put the rest on another line of the
  // extracted text.
  EXPECT_NE(text.find("Drawn text wraps"), std::string::npos) << text;
  const test::TPageImage page = test::RenderPage(QueueOutput());
  // The line: its row from its first pixel up to the one before its end point.
  for (int x : {100, 600, 1099}) EXPECT_EQ(page.At(kOffsetX + x, kOffsetY + 400), 0x000000u) << x;
  // LineTo leaves out its end point, so the line covers 100 to 1099; the check stays one pixel
  // clear of 1100.
  EXPECT_EQ(page.At(kOffsetX + 1101, kOffsetY + 400), 0xFFFFFFu);
  // The rectangle's outline in the pen, its inside in the brush (white).
  EXPECT_EQ(page.At(kOffsetX + 100, kOffsetY + 650), 0x000000u);
  // The right edge of a rectangle is exclusive: with 600 given, the outline's last column is 599.
  EXPECT_EQ(page.At(kOffsetX + 599, kOffsetY + 650), 0x000000u);
  EXPECT_EQ(page.At(kOffsetX + 350, kOffsetY + 500), 0x000000u);
  EXPECT_EQ(page.At(kOffsetX + 350, kOffsetY + 650), 0xFFFFFFu);
  // The caption's ink starts at its cell and is as tall as the font's letters.
  const test::TPageImage band = test::RenderArea(QueueOutput(), 300, 0, kOffsetY + 90, 2479, 90);
  // The band covers canvas rows 90 to 179, which hold the caption and end well before the line at
  // 400. It starts at the sheet's left edge, so ink.Left is a sheet position, while Top and Bottom
  // count from the band.
  const test::TInkBox ink = test::InkBox(band);
  EXPECT_NEAR(ink.Left, kOffsetX + 100, 8);
  EXPECT_GT(ink.Bottom - ink.Top, 35);
}

TEST_F(PrinterTest, NewPageStartsTheNextPageOfTheSameJob) {
  TPrinter* printer = Printer();
  // Without a document there is no page to follow, so NewPage is refused before BeginDoc.
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->NewPage(); }), "Printer is not currently printing");
  printer->BeginDoc();
  EXPECT_EQ(printer->PageNumber(), 1);
  const HDC dc = printer->Handle();
  printer->Canvas()->Font()->SetHeight(-50);
  for (int page = 1; page <= 3; ++page) {
    // BeginDoc has already opened page 1, so only pages 2 and 3 need a call.
    if (page > 1) printer->NewPage();
    EXPECT_EQ(printer->PageNumber(), page);
    // The device context stays the same from page to page, so a handle taken at the start remains
    // usable for the whole job.
    EXPECT_EQ(printer->Handle(), dc);
    printer->Canvas()->TextOut(200, 200 * page, Format("Sheet number %d", page));
  }
  printer->EndDoc();
  // Ending the document does not reset the page number; it keeps the last page's.
  EXPECT_EQ(printer->PageNumber(), 3);
  ASSERT_TRUE(Delivered());
  EXPECT_EQ(test::JobCount(), 1);
  EXPECT_EQ(test::PdfPages(QueueOutput()), 3);
  for (int page = 1; page <= 3; ++page) {
    const std::string text = PageText(QueueOutput(), page);
    EXPECT_NE(text.find(Format("Sheet number %d", page)), std::string::npos) << page << ": " << text;
  }
}

TEST_F(PrinterTest, TheJobCarriesItsTitleAndCopies) {
  TPrinter* printer = Printer();
  EXPECT_EQ(printer->Title(), "");
  EXPECT_EQ(printer->Copies(), 1);
  EXPECT_THROW(printer->SetCopies(0), EPrinter);
  printer->SetTitle("Velmorin chart");
  printer->SetCopies(2);
  // Nothing is drawn: a document with an empty page is still sent and delivered.
  printer->BeginDoc();
  printer->EndDoc();
  ASSERT_TRUE(Delivered());
  // Comparing the whole list also shows that two copies make one job, the count being an attribute
  // of that job.
  EXPECT_EQ(test::JobTitles(), std::vector<std::string>{"Velmorin chart"});
  EXPECT_EQ(test::LastJobInteger("copies"), 2);
}

TEST_F(PrinterTest, LandscapeTurnsTheSheetAndItsPrintableArea) {
  TPrinter* printer = Printer();
  EXPECT_EQ(printer->Orientation(), poPortrait);
  printer->SetOrientation(poLandscape);
  printer->BeginDoc();
  // The orientation is fixed while a document is open, and the refused change leaves the landscape
  // sizes checked next.
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->SetOrientation(poPortrait); }), "Printing in progress");
  // The portrait area of 2329 x 3208 pixels with its sides exchanged; the offsets change places
  // too, so X now has 150 and Y 75.
  EXPECT_EQ(printer->PageWidth(), 3208);
  EXPECT_EQ(printer->PageHeight(), 2329);
  EXPECT_EQ(GetDeviceCaps(printer->Handle(), PHYSICALOFFSETX), kOffsetY);
  printer->Canvas()->Brush()->SetColor(clRed);
  // Fills from the canvas origin, so the ink's left and top edges on the sheet show the printable
  // area's offsets directly.
  printer->Canvas()->FillRect(Rect(0, 0, 100, 100));
  printer->EndDoc();
  ASSERT_TRUE(Delivered());
  EXPECT_NE(test::PdfInfo(QueueOutput()).find("842.003 x 594.992 pts"), std::string::npos) << test::PdfInfo(QueueOutput());
  const test::TInkBox ink = test::InkBox(test::RenderPage(QueueOutput()));
  EXPECT_EQ(ink.Left, kOffsetY);
  EXPECT_EQ(ink.Top, kOffsetX);
}

TEST_F(PrinterTest, PrinterIndexChoosesTheDestinationOfPrinters) {
  test::AddQueue("Second");
  // AddQueue has just made "Second" the default, so the test queue must be set again for the first
  // job to go there.
  test::SetDefaultQueue(test::kQueue);
  TPrinter* printer = Printer();
  const std::vector<std::string> names = printer->Printers();
  const auto second = std::find(names.begin(), names.end(), "Second");
  // The index used below is the distance to this iterator, which means something only if the name
  // was found.
  ASSERT_NE(second, names.end());
  ASSERT_NE(std::find(names.begin(), names.end(), test::kQueue), names.end());
  EXPECT_EQ(printer->PrinterIndex(), -1);
  printer->BeginDoc();  // the default is chosen first, and then kept
  printer->EndDoc();
  ASSERT_TRUE(Delivered());
  // Removes the first job's file, so that its absence after the second job proves that nothing
  // more went to the default queue.
  std::remove(QueueOutput().c_str());

  printer->SetPrinterIndex(int(second - names.begin()));
  EXPECT_EQ(printer->PrinterIndex(), int(second - names.begin()));
  printer->BeginDoc();
  printer->Canvas()->TextOut(100, 100, "To the second queue");
  printer->EndDoc();
  // Delivered would look for the default queue's file, which must not exist here, so this waits
  // for the jobs alone.
  ASSERT_TRUE(test::WaitForJobs());
  EXPECT_TRUE(std::ifstream(QueueOutput("Second")).good());
  EXPECT_FALSE(std::ifstream(QueueOutput()).good());
  EXPECT_NE(PageText(QueueOutput("Second"), 1).find("To the second queue"), std::string::npos);

  // Back to -1, the next job goes to the default queue again, whose file Delivered then finds.
  printer->SetPrinterIndex(-1);
  printer->BeginDoc();
  printer->EndDoc();
  EXPECT_TRUE(Delivered());
  // The indexes accepted run from -1 to size - 1, so size and -2 are the nearest values outside;
  // neither refusal changes the index.
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->SetPrinterIndex(int(names.size())); }),
            "Printer index out of range");
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->SetPrinterIndex(-2); }), "Printer index out of range");
  EXPECT_EQ(printer->PrinterIndex(), -1);
}

}  // namespace
}  // namespace vcl
