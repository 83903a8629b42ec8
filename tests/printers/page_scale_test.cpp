// A job's logical unit scaled (SetPageScale): what the page's DC reports in the new unit, where a rectangle of
// logical units lands on the delivered page, the next page keeping the scale, and the refusals.
#include <gtest/gtest.h>

#include "errors.h"
#include "gdi/gdi.h"
#include "print_queue.h"
#include "printer_fixture.h"
#include "printers/printers.h"

namespace vcl {
namespace {

TEST_F(PrinterTest, AScaledPageCountsAndDrawsInTheNewUnit) {
  TPrinter* printer = Printer();
  printer->BeginDoc();
  // A 96-dpi screen pixel at its physical size: 300 / 96 printer pixels.
  printer->SetPageScale(300.0 / 96, 300.0 / 96);
  const HDC dc = printer->Handle();
  struct TCase {
    int Index, Expected;
  } cases[] = {{LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {HORZRES, 745}, {VERTRES, 1026}, {PHYSICALOFFSETX, 24},
               {PHYSICALOFFSETY, 48}};
  for (const TCase& c : cases) EXPECT_EQ(GetDeviceCaps(dc, c.Index), c.Expected) << "index " << c.Index;
  EXPECT_EQ(printer->PageWidth(), 745);
  EXPECT_EQ(printer->PageHeight(), 1026);
  // 96 x 48 logical units from (96, 96): an inch by half an inch, an inch from the printable area's corner.
  const TRect r = Rect(96, 96, 192, 144);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  printer->NewPage();
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  printer->EndDoc();
  ASSERT_TRUE(Delivered());
  for (int page = 1; page <= 2; ++page) {
    const test::TInkBox ink = test::InkBox(test::RenderArea(test::QueueOutput(), 300, 0, 0, 0, 0, page));
    EXPECT_NEAR(ink.Left, kOffsetX + 300, 1) << "page " << page;
    EXPECT_NEAR(ink.Top, kOffsetY + 300, 1) << "page " << page;
    EXPECT_NEAR(ink.Right, kOffsetX + 600, 1) << "page " << page;
    EXPECT_NEAR(ink.Bottom, kOffsetY + 450, 1) << "page " << page;
  }
}

TEST_F(PrinterTest, ANewJobStartsAtThePrintersOwnUnit) {
  TPrinter* printer = Printer();
  printer->BeginDoc();
  printer->SetPageScale(2, 4);
  EXPECT_EQ(printer->PageWidth(), 2329 / 2);
  EXPECT_EQ(printer->PageHeight(), 3208 / 4);
  printer->Abort();
  printer->BeginDoc();
  EXPECT_EQ(printer->PageWidth(), 2329);
  EXPECT_EQ(GetDeviceCaps(printer->Handle(), LOGPIXELSX), 300);
  printer->Abort();
}

TEST_F(PrinterTest, SetPageScaleIsRefusedWithoutAJobOrForAScaleBelowZero) {
  TPrinter* printer = Printer();
  EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->SetPageScale(1, 1); }), "Printer is not currently printing");
  printer->BeginDoc();
  for (const double scale : {0.0, -1.0})
    EXPECT_EQ(test::MessageOf<EPrinter>([&] { printer->SetPageScale(scale, 1); }), "The page's scale must be positive")
        << scale;
  EXPECT_EQ(printer->PageWidth(), 2329);  // unchanged by a refusal
  printer->Abort();
}

}  // namespace
}  // namespace vcl
