// The printer object on the private cupsd: the page's device capabilities, what a job delivers (read back with
// poppler at the queue's 300 dpi), and every way choosing, starting and sending a job can fail.
#include <cups/ipp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "base/muldiv.h"
#include "base/sysutils.h"
#include "gdi/gdi.h"
#include "graphics/colors.h"
#include "errors.h"
#include "print_queue.h"
#include "printer_fixture.h"
#include "printers/printers.h"

namespace vcl {
namespace {

using test::InkBox;
using test::QueueOutput;
using test::RenderPage;

// A 100 x 50 bottom-up 32-bit DIB: red left half, blue right half, a green top row.
struct TTestDib {
  BITMAPINFO Info = test::DibHeader(100, 50);
  std::vector<std::uint32_t> Bits = std::vector<std::uint32_t>(100 * 50);
  TTestDib() {
    for (int row = 0; row < 50; ++row)
      for (int x = 0; x < 100; ++x) {
        const int y = 49 - row;  // stored bottom row first
        Bits[std::size_t(row * 100 + x)] = y == 0 ? 0x00FF00 : x < 50 ? 0xFF0000 : 0x0000FF;
      }
  }
};

TEST_F(PrinterTest, PageReportsTheQueuesResolutionAndPrintableArea) {
  TPrinter* printer = Printer();
  EXPECT_FALSE(printer->Printing());
  EXPECT_EQ(printer->Handle(), nullptr);
  printer->BeginDoc();
  ASSERT_TRUE(printer->Printing());
  const HDC dc = printer->Canvas()->Handle();
  EXPECT_EQ(dc, printer->Handle());
  struct TCase {
    int Index, Expected;
  } cases[] = {{LOGPIXELSX, 300},     {LOGPIXELSY, 300},       {TECHNOLOGY, DT_RASPRINTER},
               {HORZRES, 2329},       {VERTRES, 3208},         {PHYSICALWIDTH, 2479},
               {PHYSICALHEIGHT, 3508}, {PHYSICALOFFSETX, kOffsetX}, {PHYSICALOFFSETY, kOffsetY}};
  for (const TCase& c : cases) EXPECT_EQ(GetDeviceCaps(dc, c.Index), c.Expected) << "index " << c.Index;
  EXPECT_EQ(printer->PageWidth(), 2329);
  EXPECT_EQ(printer->PageHeight(), 3208);
  printer->EndDoc();
  EXPECT_FALSE(printer->Printing());
}

TEST_F(PrinterTest, StretchedDibLandsOnceAtThePrintableCornerAtPrinterScale) {
  TPrinter* printer = Printer();
  TTestDib dib;
  printer->BeginDoc();
  EXPECT_EQ(StretchDIBits(printer->Canvas()->Handle(), 0, 0, MulDiv(100, 300, 96), MulDiv(50, 300, 96), 0, 0, 100,
                          50, dib.Bits.data(), &dib.Info, DIB_RGB_COLORS, SRCCOPY),
            50);
  printer->EndDoc();
  ASSERT_TRUE(Delivered());

  const test::TPageImage page = RenderPage(QueueOutput());
  // poppler rounds the sheet up: 2479.2 x 3508.3 pixels render as 2480 x 3509.
  ASSERT_EQ(page.Width, 2480);
  ASSERT_EQ(page.Height, 3509);
  const test::TInkBox ink = InkBox(page);
  EXPECT_EQ(ink.Left, kOffsetX);
  EXPECT_EQ(ink.Top, kOffsetY);
  // 313 x 156, with one pixel of poppler's rounding allowed at the right and bottom.
  EXPECT_NEAR(ink.Right - ink.Left, 313, 1);
  EXPECT_NEAR(ink.Bottom - ink.Top, 156, 1);
  // The same DIB stretched by the drawing service onto a bitmap is what the page must show.
  const std::vector<std::uint32_t> expected = test::StretchedByTheDrawingService(dib.Info, dib.Bits.data(), 313, 156);
  const test::TPageMatch match = test::MatchPicture(
      test::PrinterPixels(QueueOutput(), 300, kOffsetX, kOffsetY, 313, 156), expected, 313, 156);
  EXPECT_EQ(match.Mismatches, 0) << "first at " << match.FirstX << ", " << match.FirstY << ": " << std::hex
                                 << match.Got << " for " << match.Want;
  EXPECT_EQ(page.At(kOffsetX + 10, kOffsetY + 10), 0xFF0000u);
  EXPECT_EQ(page.At(kOffsetX + 300, kOffsetY + 100), 0x0000FFu);

  EXPECT_EQ(test::PdfPages(QueueOutput()), 1) << test::PdfInfo(QueueOutput());
  EXPECT_FALSE(test::PdfHasTitle(QueueOutput())) << test::PdfInfo(QueueOutput());
  // The page holds the picture's 100 x 50 pixels once, not a page-sized raster.
  FILE* p = popen(("pdfimages -list '" + QueueOutput() + "'").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string list;
  char line[512];
  while (fgets(line, sizeof line, p)) list += line;
  pclose(p);
  EXPECT_NE(list.find("   100    50  rgb"), std::string::npos) << list;
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list;  // two heading lines and one image
  EXPECT_EQ(test::JobTitles(), std::vector<std::string>{""});
}

TEST_F(PrinterTest, FillRectRecordsASolidRectangle) {
  TPrinter* printer = Printer();
  printer->BeginDoc();
  printer->Canvas()->Brush()->SetColor(clRed);
  printer->Canvas()->FillRect(Rect(100, 200, 400, 260));
  printer->EndDoc();
  ASSERT_TRUE(Delivered());
  const test::TPageImage page = RenderPage(QueueOutput());
  const test::TInkBox ink = InkBox(page);
  EXPECT_EQ(ink.Left, kOffsetX + 100);
  EXPECT_EQ(ink.Top, kOffsetY + 200);
  EXPECT_NEAR(ink.Right, kOffsetX + 400, 1);
  EXPECT_NEAR(ink.Bottom, kOffsetY + 260, 1);
  EXPECT_EQ(page.At(kOffsetX + 250, kOffsetY + 230), 0xFF0000u);
}

TEST_F(PrinterTest, SecondBeginDocFailsAndAbortSendsNothing) {
  TPrinter* printer = Printer();
  printer->BeginDoc();
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->BeginDoc(); }), "Printing in progress");
  EXPECT_TRUE(printer->Printing());
  printer->Abort();
  EXPECT_FALSE(printer->Printing());
  EXPECT_TRUE(printer->Aborted());
  EXPECT_EQ(printer->Handle(), nullptr);
  printer->EndDoc();  // nothing left to end
  EXPECT_TRUE(test::WaitForJobs());
  EXPECT_EQ(test::JobCount(), 0);
}

TEST_F(PrinterTest, NoDefaultPrinterThenOneAddedLaterIsUsed) {
  test::RemoveQueue(test::kQueue);
  TPrinter* printer = Printer();
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->BeginDoc(); }), "There is no default printer currently selected");
  EXPECT_FALSE(printer->Printing());
  test::AddQueue();
  printer->BeginDoc();
  printer->EndDoc();
  EXPECT_TRUE(Delivered());
  EXPECT_FALSE(printer->Aborted());
}

TEST_F(PrinterTest, DefaultNamingNoInstalledPrinterIsNoDefault) {
  setenv("LPDEST", "NoSuchQueue", 1);
  TPrinter* printer = Printer();
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->BeginDoc(); }), "There is no default printer currently selected");
  unsetenv("LPDEST");
  printer->BeginDoc();  // nothing was chosen: this job chooses again
  printer->Abort();
}

TEST_F(PrinterTest, UnreachablePrintingSystemReportsItsCodeAndText) {
  TPrinter* printer = Printer();
  {
    const std::string socket = std::string(std::getenv("VELMORIN_CUPSD_DIR")) + "/no-such.sock";
    test::TOtherCupsServer nowhere(socket);
    try {
      printer->BeginDoc();
      FAIL() << "a job began without a printing system";
    } catch (const EOSError& e) {
      EXPECT_EQ(e.ErrorCode(), IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
      // 0x0502, followed by what happened in words, with the cause the socket gave.
      EXPECT_EQ(e.Message(), "Win32 Error.  Code: 1282.\nThe printing system is not running or cannot be reached "
                             "(CUPS at " + socket + ": No such file or directory).");
    }
    EXPECT_FALSE(printer->Printing());
  }
  printer->BeginDoc();
  printer->EndDoc();
  EXPECT_TRUE(Delivered());
}

TEST_F(PrinterTest, QueueRemovedAfterTheFirstJobStaysChosenAndIsNotValid) {
  TPrinter* printer = Printer();
  printer->BeginDoc();
  printer->EndDoc();
  ASSERT_TRUE(Delivered());
  test::RemoveQueue(test::kQueue);
  test::AddQueue("Other");  // a new default does not change the printer once chosen
  // The page of the chosen printer is kept from the first job, so the next job fails when it is sent, with the
  // printing system's text; the one after that asks the printer again and finds it gone.
  printer->BeginDoc();
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->EndDoc(); }), "The printer or class does not exist.");
  EXPECT_FALSE(printer->Printing());
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->BeginDoc(); }), "Printer selected is not valid");
  EXPECT_FALSE(printer->Printing());
  EXPECT_TRUE(test::WaitForJobs());
  EXPECT_EQ(test::JobCount(), 0);  // the first job went with its queue, and "Other" got none
}

TEST_F(PrinterTest, QueueRemovedDuringTheJobFailsWithTheSystemsTextAndLeavesNoJob) {
  TPrinter* printer = Printer();
  printer->BeginDoc();
  test::RemoveQueue(test::kQueue);
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->EndDoc(); }), "The printer or class does not exist.");
  EXPECT_FALSE(printer->Printing());
  EXPECT_EQ(printer->Handle(), nullptr);
  EXPECT_TRUE(test::WaitForJobs());
}

TEST_F(PrinterTest, AbortProcRunsWhileSendingAndASecondJobIsRefusedMeanwhile) {
  TPrinter* printer = Printer();
  int calls = 0;
  std::string refused;
  TPrinter::SetAbortProc([&] {
    ++calls;
    refused = test::MessageOf<EPrinter>([&] { printer->BeginDoc(); });
    return true;
  });
  TTestDib dib;
  printer->BeginDoc();
  StretchDIBits(printer->Handle(), 0, 0, 313, 156, 0, 0, 100, 50, dib.Bits.data(), &dib.Info, DIB_RGB_COLORS,
                SRCCOPY);
  printer->EndDoc();
  EXPECT_GE(calls, 1);
  EXPECT_EQ(refused, "Printing in progress");
  ASSERT_TRUE(Delivered());
  EXPECT_EQ(test::JobCount(), 1);
  EXPECT_EQ(InkBox(RenderPage(QueueOutput())).Left, kOffsetX);  // the first job unharmed
}

TEST_F(PrinterTest, TimeLimitIsThirtySecondsAndOnlyPositive) {
  TPrinter printer;
  EXPECT_EQ(printer.TimeLimit(), 30000);
  printer.SetTimeLimit(1);
  EXPECT_EQ(printer.TimeLimit(), 1);
  EXPECT_THROW(printer.SetTimeLimit(0), EPrinter);
  EXPECT_EQ(printer.TimeLimit(), 1);
}

TEST_F(PrinterTest, AbortProcAnsweringFalseCancelsTheJob) {
  TPrinter* printer = Printer();
  TPrinter::SetAbortProc([] { return false; });
  printer->BeginDoc();
  printer->EndDoc();
  EXPECT_TRUE(printer->Aborted());
  EXPECT_FALSE(printer->Printing());
  EXPECT_TRUE(test::WaitForJobs());
  EXPECT_FALSE(std::ifstream(QueueOutput()).good());
}

}  // namespace
}  // namespace vcl
