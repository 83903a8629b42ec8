// Printing the demo's place on the private cupsd: the delivered page read back with poppler at the queue's
// 300 dpi against the place's client area on the window, and every failure leaving the place as it was.
#include <chrono>
#include <fstream>
#include <memory>

#include "base/muldiv.h"
#include "base/sysutils.h"
#include "demo_form_fixture.h"
#include "controls/screen_mouse.h"
#include "errors.h"
#include "print_queue.h"
#include "printers/printers.h"
#include "private_cupsd.h"

namespace Velmorin::test {
namespace {

using vcl::test::QueueOutput;

// The queue's printable area starts at (18, 36) pt: (75, 150) at 300 dpi.
constexpr int kOffsetX = 75, kOffsetY = 150;

class TPrintTest : public TDemoFormFixture {
 protected:
  void SetUp() override {
    VELMORIN_REQUIRE_PRINT_QUEUE();
    vcl::test::ResetQueues();
    delete SetPrinter(nullptr);  // a fresh printer object: nothing chosen yet
    TDemoFormFixture::SetUp();
    Place = Form->HierarchyPlace1;
  }
  void TearDown() override {
    if (Form) TDemoFormFixture::TearDown();
    delete SetPrinter(nullptr);
  }

  // The place's client area as the window shows it: a top-down 32-bit DIB.
  struct TClientPicture {
    BITMAPINFO Info{};
    std::vector<std::uint32_t> Pixels;
  };
  TClientPicture WindowPicture() const {
    TClientPicture p;
    const int w = Place->ClientWidth(), h = Place->ClientHeight();
    p.Info.bmiHeader.biWidth = w;
    p.Info.bmiHeader.biHeight = -h;
    p.Info.bmiHeader.biBitCount = 32;
    p.Pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.Pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = ColorToPixel(PlacePixel(x, y));
    return p;
  }

  // The delivered page shows the client area scaled 300/96 at the printable area's corner, and nothing else.
  void ExpectPageShowsTheClientArea(const TClientPicture& Picture, const char* What) {
    ASSERT_TRUE(vcl::test::WaitForJobs()) << What;
    const vcl::test::TPageImage page = vcl::test::RenderPage(QueueOutput());
    ASSERT_GT(page.Width, 0) << What;
    const int w = Picture.Info.bmiHeader.biWidth, h = -Picture.Info.bmiHeader.biHeight;
    const int dw = MulDiv(w, 300, Screen->PixelsPerInch()), dh = MulDiv(h, 300, Screen->PixelsPerInch());
    const std::vector<std::uint32_t> expected =
        vcl::test::StretchedByTheDrawingService(Picture.Info, Picture.Pixels.data(), dw, dh);
    const vcl::test::TPageMatch match = vcl::test::MatchPicture(
        vcl::test::PrinterPixels(QueueOutput(), 300, kOffsetX, kOffsetY, dw, dh), expected, dw, dh);
    EXPECT_EQ(match.Mismatches, 0) << What << ": first at " << match.FirstX << ", " << match.FirstY << ": "
                                   << std::hex << match.Got << " for " << match.Want;
    // Nothing outside the picture (one pixel of poppler's rounding at the right and bottom).
    const vcl::test::TInkBox ink = vcl::test::InkBox(page);
    EXPECT_GE(ink.Left, kOffsetX) << What;
    EXPECT_GE(ink.Top, kOffsetY) << What;
    EXPECT_LE(ink.Right, kOffsetX + dw + 1) << What;
    EXPECT_LE(ink.Bottom, kOffsetY + dh + 1) << What;
  }

  // What a failing Print must leave: the place as it was, its canvas free, the printer idle.
  void ExpectUnchanged(const TClientPicture& Before, const char* What) {
    Pump();
    EXPECT_EQ(WindowPicture().Pixels, Before.Pixels) << What;
    EXPECT_EQ(Place->PlaceCanvas()->LockCount(), 0) << What;
    EXPECT_FALSE(Printer()->Printing()) << What;
  }

  // The message of the error Print raises.
  std::string PrintError() {
    return vcl::test::MessageOf([&] { Place->Print(); });
  }

  THierarchyPlace* Place = nullptr;
};

TEST_F(TPrintTest, DemoPlacePrintsItsClientAreaScaledOnOnePageWithoutTitle) {
  const TClientPicture picture = WindowPicture();
  Place->Print();
  ExpectPageShowsTheClientArea(picture, "demo place");
  EXPECT_EQ(vcl::test::PdfPages(QueueOutput()), 1) << vcl::test::PdfInfo(QueueOutput());
  EXPECT_FALSE(vcl::test::PdfHasTitle(QueueOutput())) << vcl::test::PdfInfo(QueueOutput());
  EXPECT_EQ(vcl::test::JobTitles(), std::vector<std::string>{""});
  EXPECT_EQ(Place->PlaceCanvas()->LockCount(), 0);
  EXPECT_FALSE(Printer()->Printing());
}

TEST_F(TPrintTest, ScrolledToTheMiddlePrintsExactlyTheVisiblePart) {
  Place->HorzScrollBar()->SetPosition(Place->HorzScrollBar()->Range() / 4);
  Place->VertScrollBar()->SetPosition(Place->VertScrollBar()->Range() / 4);
  Pump();
  const TClientPicture picture = WindowPicture();
  Place->Print();
  ExpectPageShowsTheClientArea(picture, "scrolled");
}

TEST_F(TPrintTest, EveryBorderStylePrintsTheClientAreaOnly) {
  struct TCase {
    const char* Name;
    TBorderStyle Style;
    bool Ctl3D;
  } cases[] = {{"plain border", bsSingle, false}, {"no border", bsNone, true}, {"sunken edge", bsSingle, true}};
  for (const TCase& c : cases) {
    Place->SetCtl3D(c.Ctl3D);
    Place->SetBorderStyle(c.Style);
    Pump();
    std::remove(QueueOutput().c_str());
    const TClientPicture picture = WindowPicture();
    Place->Print();
    ExpectPageShowsTheClientArea(picture, c.Name);
  }
}

TEST_F(TPrintTest, NothingIsCachedBetweenTwoPrints) {
  Place->Print();
  ASSERT_TRUE(vcl::test::WaitForJobs());
  Form->HierarchyMember13->SetLeft(0);
  Form->HierarchyMember13->SetTop(0);
  Place->Refresh();
  Pump();
  std::remove(QueueOutput().c_str());
  const TClientPicture picture = WindowPicture();
  Place->Print();
  ExpectPageShowsTheClientArea(picture, "second print after a move");
  EXPECT_EQ(vcl::test::JobCount(), 2);
}

TEST_F(TPrintTest, NoDefaultPrinterFailsBeforeAnythingAndALaterPrinterIsUsed) {
  vcl::test::RemoveQueue(vcl::test::kQueue);
  const TClientPicture before = WindowPicture();
  EXPECT_EQ(PrintError(), "There is no default printer currently selected");
  ExpectUnchanged(before, "no default printer");
  vcl::test::AddQueue();
  Place->Print();
  ExpectPageShowsTheClientArea(before, "printer added later");
}

TEST_F(TPrintTest, UnreachablePrintingSystemFailsWithItsCode) {
  const TClientPicture before = WindowPicture();
  {
    vcl::test::TOtherCupsServer nowhere(std::string(std::getenv("VELMORIN_CUPSD_DIR")) + "/no-such.sock");
    const std::string error = PrintError();
    EXPECT_EQ(error.rfind("Win32 Error.  Code: 1282.\nThe printing system is not running or cannot be reached", 0),
              0u)
        << error;
  }
  ExpectUnchanged(before, "unreachable");
  EXPECT_EQ(vcl::test::JobCount(), 0);
}

TEST_F(TPrintTest, QueueRemovedAfterTheFirstJobFailsTheNextPrint) {
  Place->Print();
  ASSERT_TRUE(vcl::test::WaitForJobs());
  vcl::test::RemoveQueue(vcl::test::kQueue);
  const TClientPicture before = WindowPicture();
  // The printer's page is kept from the first job: sending fails, with the printing system's text; the next Print
  // asks the printer again and finds it gone.
  EXPECT_EQ(PrintError(), "The printer or class does not exist.");
  ExpectUnchanged(before, "queue removed");
  EXPECT_EQ(PrintError(), "Printer selected is not valid");
  ExpectUnchanged(before, "queue removed, again");
  EXPECT_EQ(vcl::test::JobCount(), 0);  // the first job went with its queue; no new one
}

TEST_F(TPrintTest, ClientAreaOfZeroFailsAndCancelsTheJob) {
  Place->SetHeight(4);  // the sunken edge takes it all
  Pump();
  ASSERT_EQ(Place->ClientHeight(), 0);
  const TClientPicture before = WindowPicture();
  EXPECT_EQ(PrintError(), "Bitmap image is not valid");
  ExpectUnchanged(before, "client area of 0");
  EXPECT_TRUE(Printer()->Aborted());
  EXPECT_TRUE(vcl::test::WaitForJobs());
  EXPECT_EQ(vcl::test::JobCount(), 0);  // no empty page reaches the printer
  EXPECT_FALSE(std::ifstream(QueueOutput()).good());
}

TEST_F(TPrintTest, ASecondPrintWhileTheFirstIsSentFailsAndLeavesTheFirstAlone) {
  // A click on Print waits in the queue; the first Print's transfer runs the application's message pump, which
  // delivers the click: its Print fails at once and the error goes to the application's error handling.
  TErrorCollector errors;
  const TPoint button = Form->Button2->ClientToScreen({Form->Button2->Width() / 2, Form->Button2->Height() / 2});
  const TClientPicture picture = WindowPicture();
  Display().Click(button.X, button.Y);
  Place->Print();
  EXPECT_EQ(errors.Errors, std::vector<std::string>{"Printing in progress"});
  ExpectPageShowsTheClientArea(picture, "the first job");
  EXPECT_EQ(vcl::test::JobCount(), 1);
  EXPECT_EQ(Place->PlaceCanvas()->LockCount(), 0);
}

TEST_F(TPrintTest, AFormFreedByACloseRequestDuringItsButtonsPrintIsTouchedNoMore) {
  // The click asks for the form to close, then prints. The transfer's message pump handles the request: OnClose
  // frees the form (caFree), and its release, handled by the same pump, takes the form, the place and the button
  // away while Print and the button's click are still running. The job still goes out whole.
  TErrorCollector errors;
  vcl::TComponentWatch form(Form);
  Form->OnClose = TCloseEvent(std::function<void(TObject*, TCloseAction&)>(
      [](TObject*, TCloseAction& Action) { Action = caFree; }));
  Form->Button2->OnClick = TNotifyEvent(std::function<void(TObject*)>([this](TObject*) {
    PostMessageA(Form->Handle(), WM_CLOSE, 0, 0);
    Form->HierarchyPlace1->Print();
  }));
  const TPoint button = Form->Button2->ClientToScreen({Form->Button2->Width() / 2, Form->Button2->Height() / 2});
  Display().Click(button.X, button.Y);
  Pump();
  EXPECT_EQ(form.Get(), nullptr) << "the close request freed the form";
  Form = nullptr;
  EXPECT_EQ(errors.Errors, std::vector<std::string>{});
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Printer()->Printing());
  ASSERT_TRUE(vcl::test::WaitForJobs());
  EXPECT_EQ(vcl::test::JobCount(), 1);
  EXPECT_GT(vcl::test::RenderPage(QueueOutput()).Width, 0) << "the page was delivered";
}

// The demo's place printed while the printing system stalls under the job: a cupsd of the test's own (never the
// one of the other print tests), which has printed the place once (so the printer is chosen and its page known),
// is stopped before the next Print, whose job then waits from its first request on. The application's own abort
// procedure runs throughout; around it, each run marks a member for repainting (as anything changing on the form
// would), so the paints done during the wait show that the window stays live.
class TStalledPrintTest : public TDemoFormFixture {
 protected:
  static constexpr int kLimitMs = 1500;
  static constexpr int kLongLimitMs = 5000;  // for the cases that must end the wait long before any limit would

  void SetUp() override {
    delete SetPrinter(nullptr);
    Cupsd = std::make_unique<vcl::test::TPrivateCupsd>();
    if (!Cupsd->Unavailable().empty()) GTEST_SKIP() << Cupsd->Unavailable();
    Printer()->SetTimeLimit(kLimitMs);
    TDemoFormFixture::SetUp();
    Place = Form->HierarchyPlace1;
    Member = new TSpyMember(Form, &Paints);
    Member->SetParent(Place);
    Member->SetBounds(10, 10, 100, 24);
    Pump();
    Place->Print();
    Cupsd->Stop();
    ApplicationProc = TPrinter::AbortProc();
    MemberWatch.Watch(Member);
    TPrinter::SetAbortProc([this] {
      if (++Waits == QuitAtWait) Display().QuitRequest();
      if (OnWait) OnWait();
      if (auto* member = MemberWatch.As<TSpyMember>()) member->Invalidate();
      return ApplicationProc();
    });
    Paints = 0;
  }
  void TearDown() override {
    if (ApplicationProc) TPrinter::SetAbortProc(ApplicationProc);
    Application->ResetTerminated();
    if (Form) TDemoFormFixture::TearDown();
    delete SetPrinter(nullptr);
    Cupsd.reset();
  }
  static long long Since(std::chrono::steady_clock::time_point Start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start).count();
  }

  std::unique_ptr<vcl::test::TPrivateCupsd> Cupsd;
  THierarchyPlace* Place = nullptr;
  TSpyMember* Member = nullptr;
  vcl::TComponentWatch MemberWatch;
  std::function<void()> OnWait;  // run at every wait, before the application's procedure
  TAbortProc ApplicationProc;
  int Paints = 0;
  int Waits = 0;
  int QuitAtWait = -1;
};

TEST_F(TStalledPrintTest, TheWindowPaintsWhileTheJobWaitsAndTheErrorNamesThePrintingSystem) {
  const auto start = std::chrono::steady_clock::now();
  const std::string error = vcl::test::MessageOf([&] { Place->Print(); });
  EXPECT_GE(Since(start), kLimitMs);
  EXPECT_EQ(error.rfind("The printing system (CUPS at " + Cupsd->Socket() + ") did not answer for 1.5 seconds.", 0),
            0u)
      << error;
  EXPECT_GE(Paints, 5) << "the place's member painted during the wait";
  EXPECT_EQ(Place->PlaceCanvas()->LockCount(), 0);
  EXPECT_FALSE(Printer()->Printing());
  Cupsd->Resume();
  Place->Print();  // the daemon back: the next job prints, after the cancel it was owed
  EXPECT_TRUE(Cupsd->NoJobLeft());
}

// SIGTERM or SIGINT (the system's quit request) during the stall: the application ends its loop and the job is
// given up at once, without an error box; nothing of it is left once the daemon goes on.
TEST_F(TStalledPrintTest, AQuitRequestDuringTheStallCancelsTheJobAndEndsTheApplication) {
  QuitAtWait = 2;
  Printer()->SetTimeLimit(kLongLimitMs);
  const auto start = std::chrono::steady_clock::now();
  Place->Print();
  EXPECT_LT(Since(start), kLongLimitMs);
  EXPECT_TRUE(Printer()->Aborted());
  EXPECT_TRUE(Application->Terminated());
  EXPECT_GE(Paints, 2);
  Application->ResetTerminated();
  Cupsd->Resume();
  Place->Print();
  EXPECT_TRUE(Cupsd->NoJobLeft());
  const std::vector<ipp_jstate_t> states = Cupsd->JobStates();
  EXPECT_EQ(states.back(), IPP_JSTATE_COMPLETED);
}

// The daemon stopped before the first job of a fresh printer object: the click's Print waits while it asks for
// the printer, and a quit request then ends it silently (EAbort reaches no error report).
TEST_F(TStalledPrintTest, AQuitRequestWhileThePrinterIsAskedForEndsThePrintSilently) {
  QuitAtWait = 2;
  delete SetPrinter(nullptr);
  Printer()->SetTimeLimit(kLongLimitMs);
  TErrorCollector errors;
  const TPoint button = Form->Button2->ClientToScreen({Form->Button2->Width() / 2, Form->Button2->Height() / 2});
  Display().Click(button.X, button.Y);
  const auto start = std::chrono::steady_clock::now();
  try {
    Pump();
  } catch (...) {
    Application->HandleException(Application);
  }
  EXPECT_LT(Since(start), kLongLimitMs);
  EXPECT_GE(Waits, QuitAtWait);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(Printer()->Aborted());
  EXPECT_EQ(errors.Errors, std::vector<std::string>{});
  EXPECT_FALSE(Printer()->Printing());
  Cupsd->Resume();
  EXPECT_TRUE(Cupsd->NoJobLeft());
  EXPECT_EQ(Cupsd->JobStates(), std::vector<ipp_jstate_t>{IPP_JSTATE_COMPLETED});  // the first job only
}

// The click frees its form (a close request with caFree) and prints, with the daemon stopped before the first job
// of a fresh printer object: the message pump that runs while the printer is asked for handles the close, the
// release takes the form and its place away, and then the daemon answers. Print must not go on to take the freed
// place's picture: the job is given up and nothing is printed.
TEST_F(TStalledPrintTest, AFormFreedWhileThePrinterIsAskedForIsTouchedNoMoreAndNothingPrints) {
  delete SetPrinter(nullptr);
  Printer()->SetTimeLimit(kLimitMs);
  TErrorCollector errors;
  vcl::TComponentWatch form(Form);
  OnWait = [&] {
    if (!form.Get() && Cupsd) Cupsd->Resume();  // the form gone: the printing system answers from now on
  };
  Form->OnClose = TCloseEvent(std::function<void(TObject*, TCloseAction&)>(
      [](TObject*, TCloseAction& Action) { Action = caFree; }));
  THierarchyPlace* place = Place;
  const HWND window = Form->Handle();
  Form->Button2->OnClick = TNotifyEvent(std::function<void(TObject*)>([place, window](TObject*) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    place->Print();
  }));
  const TPoint button = Form->Button2->ClientToScreen({Form->Button2->Width() / 2, Form->Button2->Height() / 2});
  Display().Click(button.X, button.Y);
  try {
    Pump();
  } catch (...) {
    Application->HandleException(Application);
  }
  EXPECT_EQ(form.Get(), nullptr) << "the close request freed the form";
  Form = nullptr;
  EXPECT_EQ(errors.Errors, std::vector<std::string>{});
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(Printer()->Aborted());
  Cupsd->Resume();
  EXPECT_TRUE(Cupsd->NoJobLeft());
  EXPECT_EQ(Cupsd->JobStates(), std::vector<ipp_jstate_t>{IPP_JSTATE_COMPLETED});  // the first job only
}

}  // namespace
}  // namespace Velmorin::test
