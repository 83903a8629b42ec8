// The printer object: the job's state, its page device context and canvas, and the process's one instance.
#include "printers/printers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/scope.h"
#include "base/sysutils.h"
#include "cups_destination.h"
#include "gdi/dc_scope.h"
#include "gdi/vector_document.h"
#include "graphics/canvas_scope.h"

namespace vcl {

namespace {

// The page turned for landscape: the sheet, its printable area and the resolution across and down swap.
TPrinterPage Oriented(TPrinterPage Page, TPrinterOrientation Orientation) {
  if (Orientation != poLandscape) return Page;
  TPageFormat& f = Page.Format;
  std::swap(f.WidthPt, f.HeightPt);
  std::swap(f.LeftPt, f.TopPt);
  std::swap(f.DpiX, f.DpiY);
  TDeviceCaps& c = Page.Caps;
  std::swap(c.HorzRes, c.VertRes);
  std::swap(c.LogPixelsX, c.LogPixelsY);
  std::swap(c.PhysicalWidth, c.PhysicalHeight);
  std::swap(c.PhysicalOffsetX, c.PhysicalOffsetY);
  std::swap(c.HorzSizeMM, c.VertSizeMM);
  return Page;
}

}  // namespace

// The running job's pages: a PDF document in memory on the vector device, one logical unit a printer pixel from
// the printable area's corner, and the printer's canvas bound to its DC. Made by BeginDoc, freed by EndDoc or
// Abort, in reverse order.
class TPrinterDevice {
 public:
  TPrinterDevice(const TPrinterPage& Page, TCanvas& Canvas)
      : FPage(Page),
        FCaps(Page.Caps),
        FDocument(TVectorFormat::Pdf,
                  [this](const unsigned char* Data, std::size_t Length) {
                    FBytes.insert(FBytes.end(), Data, Data + Length);
                    return true;
                  },
                  Page.Format.WidthPt, Page.Format.HeightPt) {
    FDocument.SetPageTransform(72.0 / Page.Format.DpiX, 72.0 / Page.Format.DpiY, Page.Format.LeftPt,
                               Page.Format.TopPt);
    FDocument.SetDeviceCaps(Page.Caps);
    FBinding.emplace(Canvas, FDocument.DC());
  }
  TPrinterDevice(const TPrinterDevice&) = delete;
  TPrinterDevice& operator=(const TPrinterDevice&) = delete;

  const TDeviceCaps& Caps() const { return FCaps; }
  HDC DC() const { return FDocument.DC(); }
  void NewPage() { FDocument.NewPage(); }
  // A logical unit of ScaleX x ScaleY printer pixels: the page transform and what the DC reports, in that unit.
  void SetScale(double ScaleX, double ScaleY) {
    const TPageFormat& f = FPage.Format;
    const TDeviceCaps& c = FPage.Caps;
    const auto units = [](int Pixels, double Scale) { return int(Pixels / Scale + 1e-9); };
    FCaps = c;
    FCaps.HorzRes = units(c.HorzRes, ScaleX);
    FCaps.VertRes = units(c.VertRes, ScaleY);
    FCaps.LogPixelsX = std::max(1, int(std::lround(c.LogPixelsX / ScaleX)));
    FCaps.LogPixelsY = std::max(1, int(std::lround(c.LogPixelsY / ScaleY)));
    FCaps.PhysicalWidth = units(c.PhysicalWidth, ScaleX);
    FCaps.PhysicalHeight = units(c.PhysicalHeight, ScaleY);
    FCaps.PhysicalOffsetX = units(c.PhysicalOffsetX, ScaleX);
    FCaps.PhysicalOffsetY = units(c.PhysicalOffsetY, ScaleY);
    FDocument.SetPageTransform(72.0 * ScaleX / f.DpiX, 72.0 * ScaleY / f.DpiY, f.LeftPt, f.TopPt);
    FDocument.SetDeviceCaps(FCaps);
  }
  // Ends the document and gives its bytes. Raises EPrinter with cairo's text when writing failed.
  std::vector<std::uint8_t> Finish() {
    FBinding.reset();  // the canvas lets go of the DC before the document ends it
    try {
      FDocument.Close();
    } catch (const EFCreateError& e) {
      throw EPrinter(e.Message());
    }
    return std::move(FBytes);
  }

 private:
  TPrinterPage FPage;  // as the destination gives it, at the printer's own resolution
  TDeviceCaps FCaps;
  std::vector<std::uint8_t> FBytes;
  TVectorDocument FDocument;
  std::optional<TCanvasBinding> FBinding;  // unbound before the DC goes
};

namespace {

TAbortProc& InstalledAbortProc() {
  static TAbortProc proc;
  return proc;
}

std::unique_ptr<TPrinter>& ThePrinter() {
  static std::unique_ptr<TPrinter> printer;
  return printer;
}

}  // namespace

TPrinter::TPrinter() : FCanvas(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter() = default;

void TPrinter::SetAbortProc(TAbortProc Proc) { InstalledAbortProc() = std::move(Proc); }

const TAbortProc& TPrinter::AbortProc() { return InstalledAbortProc(); }

void TPrinter::SetTimeLimit(int Milliseconds) {
  if (Milliseconds <= 0) throw EPrinter("The printing time limit must be positive");
  FTimeLimit = Milliseconds;
}

bool TPrinter::Printing() const { return FDevice || FStarting || FSpooling; }

HDC TPrinter::Handle() const { return FDevice ? FDevice->DC() : nullptr; }

int TPrinter::PageWidth() const { return FDevice ? FDevice->Caps().HorzRes : 0; }

int TPrinter::PageHeight() const { return FDevice ? FDevice->Caps().VertRes : 0; }

TCupsPatience TPrinter::Patience() {
  return TCupsPatience{FTimeLimit, [this] {
                         const TAbortProc proc = InstalledAbortProc();  // it may replace itself
                         if (proc && !proc()) FAbortRequested = true;
                         return !FAbortRequested;
                       }};
}

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter(strings::SPrinting);
  // The printer is busy while the printing system is asked: the abort procedure runs meanwhile.
  TTemporaryValue<bool> starting(FStarting, true);
  FAborted = false;
  FAbortRequested = false;
  const TCupsPatience patience = Patience();
  if (!FDestination)
    FDestination = FPrinterIndex < 0 ? TCupsDestination::ChooseDefault(patience)
                                     : TCupsDestination::ChooseNamed(FPrinterName, patience);
  const TPrinterPage* page = FDestination ? FDestination->Page(patience) : nullptr;
  if (!page) {
    FAborted = true;
    throw EAbort(strings::SOperationAborted);
  }
  FDevice = std::make_unique<TPrinterDevice>(Oriented(*page, FOrientation), *FCanvas);
  FPageNumber = 1;
}

void TPrinter::NewPage() {
  if (!FDevice) throw EPrinter(strings::SNotPrinting);
  FDevice->NewPage();
  ++FPageNumber;
}

void TPrinter::SetPageScale(double ScaleX, double ScaleY) {
  if (!FDevice) throw EPrinter(strings::SNotPrinting);
  if (!(ScaleX > 0) || !(ScaleY > 0)) throw EPrinter("The page's scale must be positive");
  FDevice->SetScale(ScaleX, ScaleY);
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  if (Printing()) throw EPrinter(strings::SPrinting);
  FOrientation = Value;
}

void TPrinter::SetCopies(int Value) {
  if (Value < 1) throw EPrinter("The number of copies must be at least 1");
  FCopies = Value;
}

std::vector<std::string> TPrinter::Printers() { return TCupsDestination::Names(Patience()); }

void TPrinter::SetPrinterIndex(int Value) {
  if (Printing()) throw EPrinter(strings::SPrinting);
  std::string name;
  if (Value >= 0) {
    const std::vector<std::string> names = Printers();
    if (std::size_t(Value) >= names.size()) throw EPrinter(strings::SPrinterIndexError);
    name = names[std::size_t(Value)];
  } else if (Value != -1) {
    throw EPrinter(strings::SPrinterIndexError);
  }
  FPrinterIndex = Value;
  FPrinterName = std::move(name);
  // The next job asks for its destination again.
  FDestination.reset();
}

void TPrinter::EndDoc() {
  if (!FDevice || FSpooling) return;
  // The printer stays busy until the job is handed over; the page goes on every path.
  TTemporaryValue<bool> spooling(FSpooling, true);
  const std::unique_ptr<TPrinterDevice> device = std::move(FDevice);
  bool sent = false;
  try {
    sent = FDestination->Send([&] { return device->Finish(); }, TCupsDestination::TJobTicket{FTitle, FCopies},
                              Patience());
  } catch (...) {
    // The destination may have changed or gone: the next job asks it again.
    FDestination->ForgetInfo();
    throw;
  }
  FAborted = !sent;
}

void TPrinter::Abort() {
  if (FSpooling || FStarting) {
    // Asked from the abort procedure while the printing system is asked or the job handed over: the wait or the
    // transfer stops at its next pause or piece.
    FAbortRequested = true;
    return;
  }
  if (!FDevice) return;
  FDevice.reset();
  FAborted = true;
}

TPrinter* Printer() {
  std::unique_ptr<TPrinter>& printer = ThePrinter();
  if (!printer) printer = std::make_unique<TPrinter>();
  return printer.get();
}

TPrinter* SetPrinter(TPrinter* NewPrinter) {
  TPrinter* old = ThePrinter().release();
  ThePrinter().reset(NewPrinter);
  return old;
}

}  // namespace vcl
